#include "config/program_paths.h"
#include "warnings/check_settings.h"
#include "warnings/due_warnings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ChequeColouring::Register;

namespace {
// The content start-up writes when the settings file is missing.
const char DefaultIni[] =
    "; Bo dosya \xfczerine el ile kesinlikle m\xfc" "dahale etmeyiniz. \r\n"
    "; Denemek isterseniz enaz\xfdndan dosyan\xfdn yede\xf0ini bir yere al\xfdn\xfdz.\r\n"
    "; www.vorlen.example.org\r\n\r\n\r\n"
    "[BOYUTLAR]\r\nBOYUT_TURU=3F0$01\r\nDURUM=F$10$1\r\n\r\n"
    "[AYARLAR]\r\nDURUM=5.0\r\nBIRIMLER=0\r\nILETI=20\r\nOTOYEDEK=1\r\n\r\n"
    "[CEK_AYARLARI]\r\nGUN=1\r\nRENK_DURUMU=0\r\nVADEDOL=clBlue\r\nSECILEN=clYellow";

void writeIni(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray section(const QByteArray &lines)
{
    return "[CEK_AYARLARI]\r\n" + lines;
}
} // namespace

class TestWarnings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Ayarlar.ini")); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramDir(m_dir->path() + QLatin1Char('/'));
    }

    // Without a settings file the fixed starting values apply and the settled-colour values
    // keep what they had.
    void missingFileKeepsSettledValues()
    {
        CheckSettings s;
        s.RENK_DURUMU = false;
        s.GUN = 9;
        s.ES_ANLI_SORGULA = true;
        s.TAHSIL_RENK = true;
        s.TAHSIL_YAZI = Qt::red;
        s.TAHSIL_ZEMIN = Qt::green;
        s.VADEDOL = Qt::black;
        const QStringList errors = CheckSettingsLoader::load(s, iniPath());
        QVERIFY(errors.isEmpty());
        QCOMPARE(s.RENK_DURUMU, true);
        QCOMPARE(s.KASA_GRS_GOSTER, true);
        QCOMPARE(s.GUN, qint16(0));
        QCOMPARE(s.ES_ANLI_SORGULA, false);
        QCOMPARE(s.VADEDOL, QColor(0, 0, 255));
        QCOMPARE(s.SECILEN, QColor(255, 255, 0));
        QCOMPARE(s.TAHSIL_RENK, true);
        QCOMPARE(s.TAHSIL_YAZI, QColor(Qt::red));
        QCOMPARE(s.TAHSIL_ZEMIN, QColor(Qt::green));
    }

    void defaultFileContent()
    {
        writeIni(iniPath(), QByteArray(DefaultIni));
        CheckSettings s;
        QVERIFY(CheckSettingsLoader::load(s, iniPath()).isEmpty());
        QCOMPARE(s.GUN, qint16(1));
        QCOMPARE(s.RENK_DURUMU, false);
        QCOMPARE(s.KASA_GRS_GOSTER, true);
        QCOMPARE(s.ES_ANLI_SORGULA, false);
        QCOMPARE(s.TAHSIL_RENK, false);
        QCOMPARE(s.VADEDOL, QColor(0, 0, 255));
        QCOMPARE(s.SECILEN, QColor(255, 255, 0));
        QCOMPARE(s.TAHSIL_YAZI, QColor(255, 255, 255));
        QCOMPARE(s.TAHSIL_ZEMIN, QColor(128, 128, 128));
    }

    void keyValues_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("renk");
        QTest::addColumn<qint16>("gun");
        QTest::addColumn<bool>("esAnli");
        QTest::addColumn<QColor>("tahsilYazi");

        QTest::newRow("word True reads as the default")
            << QByteArray("RENK_DURUMU=True\r\n") << true << qint16(0) << false << QColor(255, 255, 255);
        QTest::newRow("0x0 reads as off") << QByteArray("RENK_DURUMU=0x0\r\n") << false << qint16(0) << false
                                          << QColor(255, 255, 255);
        QTest::newRow("GUN keeps its low 16 bits") << QByteArray("GUN=65539\r\n") << true << qint16(3) << false
                                                   << QColor(255, 255, 255);
        QTest::newRow("GUN 65535 is -1") << QByteArray("GUN=65535\r\n") << true << qint16(-1) << false
                                         << QColor(255, 255, 255);
        QTest::newRow("hex colour and live query")
            << QByteArray("ES_ANLI_SORGULA=1\r\nTAHSIL_YAZI=$00FF8040\r\n") << true << qint16(0) << true
            << QColor(64, 128, 255);
    }

    void keyValues()
    {
        QFETCH(QByteArray, lines);
        writeIni(iniPath(), section(lines));
        CheckSettings s;
        QVERIFY(CheckSettingsLoader::load(s, iniPath()).isEmpty());
        QTEST(s.RENK_DURUMU, "renk");
        QTEST(s.GUN, "gun");
        QTEST(s.ES_ANLI_SORGULA, "esAnli");
        QTEST(s.TAHSIL_YAZI, "tahsilYazi");
    }

    // An unreadable colour is reported, takes its default, and does not stop the other keys.
    void unreadableColourFallsBack()
    {
        writeIni(iniPath(), section("VADEDOL=mavi\r\nSECILEN=clRed\r\nTAHSIL_ZEMIN=xyz\r\nTAHSIL_RENK=1\r\n"
                                    "ES_ANLI_SORGULA=1\r\n"));
        CheckSettings s;
        s.TAHSIL_ZEMIN = Qt::black;
        const QStringList errors = CheckSettingsLoader::load(s, iniPath());
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors[0].contains(QStringLiteral("mavi")));
        QVERIFY(errors[1].contains(QStringLiteral("xyz")));
        QCOMPARE(s.VADEDOL, QColor(0, 0, 255));
        QCOMPARE(s.SECILEN, QColor(255, 0, 0));
        QCOMPARE(s.TAHSIL_ZEMIN, QColor(128, 128, 128));
        QCOMPARE(s.TAHSIL_RENK, true);
        QCOMPARE(s.ES_ANLI_SORGULA, true);
    }

    void statusTexts()
    {
        QCOMPARE(DueWarnings::dueCountText(3, QDate(2017, 1, 6)),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:3  | Uyarı sistemine göre aranan tarih:06.01.2017 |"));
        QCOMPARE(DueWarnings::dueCountText(0, QDate(2026, 12, 31)),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:0  | Uyarı sistemine göre aranan tarih:31.12.2026 |"));
        QCOMPARE(DueWarnings::shownCountText(1234), QStringLiteral("Gösterilen Çek Sayısı :1234"));
        QCOMPARE(DueWarnings::DueHint, QStringLiteral("Rapor için çift tıklayın..."));
    }

    void countQueryText()
    {
        QCOMPARE(DueWarnings::countSql(QStringLiteral("firma_cek"), QDate(2017, 1, 5)),
                 QStringList({QStringLiteral("SELECT count(*) as RECCNT FROM firma_cek"),
                              QStringLiteral("WHERE VADE_TARIHI = '05.01.2017'")}));
        QCOMPARE(DueWarnings::countSql(QStringLiteral("museri_cek"), QDate(2016, 12, 31)).join(QLatin1Char('\n')),
                 QStringLiteral("SELECT count(*) as RECCNT FROM museri_cek\nWHERE VADE_TARIHI = '31.12.2016'"));
    }

    void warningDate()
    {
        QCOMPARE(DueWarnings::warningDate(QDate(2016, 12, 31), 1), QDate(2017, 1, 1));
        QCOMPARE(DueWarnings::warningDate(QDate(2017, 3, 1), 0), QDate(2017, 3, 1));
        QCOMPARE(DueWarnings::warningDate(QDate(2017, 3, 1), -1), QDate(2017, 2, 28));
    }

    void blinkAlternates()
    {
        QColor c = DueWarnings::BlinkGreen;
        c = DueWarnings::nextBlinkColor(c);
        QCOMPARE(c, QColor(0, 0, 255));
        c = DueWarnings::nextBlinkColor(c);
        QCOMPARE(c, QColor(0, 128, 0));
        // Any other colour turns green at the next tick.
        QCOMPARE(DueWarnings::nextBlinkColor(QColor(Qt::black)), QColor(0, 128, 0));
    }

    // Status, due date relative to today, GUN and the switches -> which colours a row gets.
    void colouring_data()
    {
        QTest::addColumn<int>("reg");          // 0 company, 1 customer
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueOffset");    // days from today; 9999 = no due date
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("renk");
        QTest::addColumn<bool>("tahsil");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("expected"); // "", "due", "settled"

        const QString portfoy = QStringLiteral("PORTFÖYDE");
        const QString odenmedi = QStringLiteral("ÖDENMEDİ");
        const QString odendi = QStringLiteral("ÖDENDİ");
        const QString tahsil = QStringLiteral("TAHSİL EDİLDİ");
        QTest::newRow("customer due today, GUN 0") << 1 << portfoy << 0 << 0 << true << true << false << "due";
        QTest::newRow("customer due tomorrow, GUN 0") << 1 << portfoy << 1 << 0 << true << true << false << "";
        QTest::newRow("customer due in 3, GUN 3") << 1 << portfoy << 3 << 3 << true << false << false << "due";
        QTest::newRow("customer due in 4, GUN 3") << 1 << portfoy << 4 << 3 << true << false << false << "";
        QTest::newRow("customer overdue last month") << 1 << portfoy << -31 << 0 << true << false << false << "due";
        QTest::newRow("due colouring off") << 1 << portfoy << -31 << 0 << false << true << false << "";
        QTest::newRow("company unpaid due today") << 0 << odenmedi << 0 << 0 << true << false << false << "due";
        QTest::newRow("company PORTFÖYDE is not a company due status")
            << 0 << portfoy << -5 << 0 << true << true << false << "";
        QTest::newRow("company paid, past due, settled on") << 0 << odendi << -10 << 0 << true << true << false
                                                           << "settled";
        QTest::newRow("company paid, settled off") << 0 << odendi << -10 << 0 << true << false << false << "";
        QTest::newRow("customer collected, settled on") << 1 << tahsil << 5 << 0 << true << true << false
                                                       << "settled";
        QTest::newRow("customer ÖDENDİ is not settled") << 1 << odendi << -1 << 0 << true << true << false << "";
        QTest::newRow("lower-case ödendi") << 0 << QStringLiteral("ödendi") << -1 << 0 << true << true << false << "";
        QTest::newRow("trailing blank") << 0 << QStringLiteral("ÖDENMEDİ ") << -1 << 0 << true << true << false
                                        << "";
        QTest::newRow("endorsed") << 1 << QStringLiteral("CİRO EDİLDİ") << -1 << 0 << true << true << false << "";
        QTest::newRow("at the bank") << 1 << QStringLiteral("BANKA TAHSİLDE") << -1 << 0 << true << true << false
                                     << "";
        QTest::newRow("empty status") << 0 << QString() << -1 << 0 << true << true << false << "";
        QTest::newRow("highlighted due row") << 1 << portfoy << 0 << 0 << true << true << true << "";
        QTest::newRow("highlighted settled row") << 0 << odendi << 0 << 0 << true << true << true << "";
        QTest::newRow("no due date") << 1 << portfoy << 9999 << 0 << true << true << false << "";
    }

    void colouring()
    {
        QFETCH(int, reg);
        QFETCH(QString, status);
        QFETCH(int, dueOffset);
        QFETCH(int, gun);
        QFETCH(bool, renk);
        QFETCH(bool, tahsil);
        QFETCH(bool, highlighted);
        QFETCH(QString, expected);

        CheckSettings s;
        s.GUN = qint16(gun);
        s.RENK_DURUMU = renk;
        s.TAHSIL_RENK = tahsil;
        s.VADEDOL = QColor(1, 2, 3);
        s.SECILEN = QColor(4, 5, 6);
        s.TAHSIL_YAZI = QColor(7, 8, 9);
        s.TAHSIL_ZEMIN = QColor(10, 11, 12);
        const QDate today(2017, 1, 5);
        const QDate due = dueOffset == 9999 ? QDate() : today.addDays(dueOffset);
        const auto c = ChequeColouring::rowColours(s, reg == 0 ? Register::Company : Register::Customer, status,
                                                   due, today, highlighted);
        if (expected.isEmpty()) {
            QVERIFY(!c.has_value());
        } else if (expected == QLatin1String("due")) {
            QVERIFY(c.has_value());
            QCOMPARE(c->background, s.SECILEN);
            QCOMPARE(c->text, s.VADEDOL);
        } else {
            QVERIFY(c.has_value());
            // Background from TAHSIL_YAZI, text from TAHSIL_ZEMIN.
            QCOMPARE(c->background, s.TAHSIL_YAZI);
            QCOMPARE(c->text, s.TAHSIL_ZEMIN);
        }
    }
};

QTEST_GUILESS_MAIN(TestWarnings)
#include "tst_warnings.moc"
