/*
 * Tests the cheque settings loader and the due-date warning helpers. Before each test, init sets a
 * fresh temporary folder as the program directory. A test writes a settings file there with
 * writeIni, often putting key lines under the [CEK_AYARLARI] header through section, and reads it
 * back into a CheckSettings with CheckSettingsLoader::load. The DueWarnings tests check the
 * status-bar texts, the count query, the warning date and the blink colours against fixed dates
 * and colours. The colouring rows give ChequeColouring::rowColours a register, a status text, a
 * due date relative to a fixed today and the switches, then check which colour pair comes back, if
 * any.
 */
#include "config/program_paths.h"
#include "warnings/check_settings.h"
#include "warnings/due_warnings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "domain/cheque_register.h"
#include "register_metatype.h"

namespace {
// The content start-up writes when the settings file is missing.
const char DefaultIni[] =
    "; Bo dosya \xfczerine el ile kesinlikle m\xfc" "dahale etmeyiniz. \r\n"
    "; Denemek isterseniz enaz\xfdndan dosyan\xfdn yede\xf0ini bir yere al\xfdn\xfdz.\r\n"
    "; www.vorlen.example.org\r\n\r\n\r\n"
    "[BOYUTLAR]\r\nBOYUT_TURU=3F0$01\r\nDURUM=F$10$1\r\n\r\n"
    "[AYARLAR]\r\nDURUM=5.0\r\nBIRIMLER=0\r\nILETI=20\r\nOTOYEDEK=1\r\n\r\n"
    "[CEK_AYARLARI]\r\nGUN=1\r\nRENK_DURUMU=0\r\nVADEDOL=clBlue\r\nSECILEN=clYellow";

// Truncate makes sure a file written earlier is fully replaced; without the Text flag the bytes go
// out as given, with no line-ending conversion.
void writeIni(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Callers end each key line with CRLF, matching the default content.
QByteArray section(const QByteArray &lines)
{
    return "[CEK_AYARLARI]\r\n" + lines;
}
} // namespace

class TestWarnings : public QObject
{
    Q_OBJECT

private:
    // init recreates this before every test, so no settings file carries over from one test to the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Ayarlar.ini")); }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder from
        // disk.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramDir(m_dir->path() + QLatin1Char('/'));
    }

    // Without a settings file the fixed starting values apply and the settled-colour values
    // keep what they had.
    void missingFileKeepsSettledValues()
    {
        // Every field is first moved away from its starting value, so the checks below show which
        // fields load resets and which it leaves alone; dueText is set to black only to prove it
        // gets overwritten.
        CheckSettings s;
        s.colourDue = false;
        s.earlyWarningDays = 9;
        s.liveQuery = true;
        s.colourSettled = true;
        s.settledBackground = Qt::red;
        s.settledText = Qt::green;
        s.dueText = Qt::black;
        const QStringList errors = CheckSettingsLoader::load(s, iniPath());
        QVERIFY(errors.isEmpty());
        QCOMPARE(s.colourDue, true);
        QCOMPARE(s.reportDueAtStart, true);
        QCOMPARE(s.earlyWarningDays, qint16(0));
        QCOMPARE(s.liveQuery, false);
        QCOMPARE(s.dueText, QColor(0, 0, 255));
        QCOMPARE(s.dueBackground, QColor(255, 255, 0));
        // With no file, the settled switch and both settled colours are left untouched and keep
        // the values set above.
        QCOMPARE(s.colourSettled, true);
        QCOMPARE(s.settledBackground, QColor(Qt::red));
        QCOMPARE(s.settledText, QColor(Qt::green));
    }

    void defaultFileContent()
    {
        // Here the file exists but has no TAHSIL_ keys, so, unlike the missing-file case, the
        // settled switch turns off and the settled colours take white and (128, 128, 128).
        writeIni(iniPath(), QByteArray(DefaultIni));
        CheckSettings s;
        QVERIFY(CheckSettingsLoader::load(s, iniPath()).isEmpty());
        // GUN=1 gives one day, and RENK_DURUMU=0 turns due colouring off.
        QCOMPARE(s.earlyWarningDays, qint16(1));
        QCOMPARE(s.colourDue, false);
        QCOMPARE(s.reportDueAtStart, true);
        QCOMPARE(s.liveQuery, false);
        QCOMPARE(s.colourSettled, false);
        QCOMPARE(s.dueText, QColor(0, 0, 255));
        QCOMPARE(s.dueBackground, QColor(255, 255, 0));
        QCOMPARE(s.settledBackground, QColor(255, 255, 255));
        QCOMPARE(s.settledText, QColor(128, 128, 128));
    }

    void keyValues_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("colourDue");
        QTest::addColumn<qint16>("earlyWarningDays");
        QTest::addColumn<bool>("liveQuery");
        QTest::addColumn<QColor>("settledBackground");

        // Each row writes only its own keys, so every other column expects the no-key value:
        // colourDue on, GUN 0, live query off and a white settled background.
        QTest::newRow("word True reads as the default")
            << QByteArray("RENK_DURUMU=True\r\n") << true << qint16(0) << false << QColor(255, 255, 255);
        // A 0x-prefixed number is read as hex, so 0x0 turns colouring off instead of falling back
        // to on.
        QTest::newRow("0x0 reads as off") << QByteArray("RENK_DURUMU=0x0\r\n") << false << qint16(0) << false
                                          << QColor(255, 255, 255);
        // GUN keeps only the low 16 bits as a signed value: 65539 - 65536 = 3, and 65535 is
        // 0xFFFF, which is -1 as a qint16.
        QTest::newRow("GUN keeps its low 16 bits") << QByteArray("GUN=65539\r\n") << true << qint16(3) << false
                                                   << QColor(255, 255, 255);
        QTest::newRow("GUN 65535 is -1") << QByteArray("GUN=65535\r\n") << true << qint16(-1) << false
                                         << QColor(255, 255, 255);
        // A $ prefix marks hex, and the lowest byte is read as red: $00FF8040 gives 0x40 = 64 red,
        // 0x80 = 128 green and 0xFF = 255 blue.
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
        QTEST(s.colourDue, "colourDue");
        QTEST(s.earlyWarningDays, "earlyWarningDays");
        QTEST(s.liveQuery, "liveQuery");
        QTEST(s.settledBackground, "settledBackground");
    }

    // An unreadable colour is reported, takes its default, and does not stop the other keys.
    void unreadableColourFallsBack()
    {
        // Two unreadable colours, VADEDOL and TAHSIL_ZEMIN, surround a readable one, and two
        // switches follow them that must still take effect.
        writeIni(iniPath(), section("VADEDOL=mavi\r\nSECILEN=clRed\r\nTAHSIL_ZEMIN=xyz\r\nTAHSIL_RENK=1\r\n"
                                    "ES_ANLI_SORGULA=1\r\n"));
        CheckSettings s;
        s.settledText = Qt::black;
        const QStringList errors = CheckSettingsLoader::load(s, iniPath());
        // One error comes back for each unreadable value, VADEDOL's first, each naming the bad
        // text.
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors[0].contains(QStringLiteral("mavi")));
        QVERIFY(errors[1].contains(QStringLiteral("xyz")));
        // The unreadable values fall back to blue and to (128, 128, 128), the latter replacing the
        // black set above, while clRed for SECILEN is read normally.
        QCOMPARE(s.dueText, QColor(0, 0, 255));
        QCOMPARE(s.dueBackground, QColor(255, 0, 0));
        QCOMPARE(s.settledText, QColor(128, 128, 128));
        QCOMPARE(s.colourSettled, true);
        QCOMPARE(s.liveQuery, true);
    }

    void statusTexts()
    {
        // The date is written day.month.year with leading zeros, and two spaces follow the count
        // before the bar.
        QCOMPARE(DueWarnings::dueCountText(3, QDate(2017, 1, 6)),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:3  | Uyarı sistemine göre aranan tarih:06.01.2017 |"));
        QCOMPARE(DueWarnings::dueCountText(0, QDate(2026, 12, 31)),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:0  | Uyarı sistemine göre aranan tarih:31.12.2026 |"));
        QCOMPARE(DueWarnings::shownCountText(1234), QStringLiteral("Gösterilen Çek Sayısı :1234"));
        QCOMPARE(DueWarnings::DueHint, QStringLiteral("Rapor için çift tıklayın..."));
    }

    void countQueryText()
    {
        // The query comes back as two lines, with the table name inserted as given and the date
        // quoted as dd.MM.yyyy; joining them with a newline gives the full text.
        QCOMPARE(DueWarnings::countSql(QStringLiteral("firma_cek"), QDate(2017, 1, 5)),
                 QStringList({QStringLiteral("SELECT count(*) as RECCNT FROM firma_cek"),
                              QStringLiteral("WHERE VADE_TARIHI = '05.01.2017'")}));
        QCOMPARE(DueWarnings::countSql(QStringLiteral("museri_cek"), QDate(2016, 12, 31)).join(QLatin1Char('\n')),
                 QStringLiteral("SELECT count(*) as RECCNT FROM museri_cek\nWHERE VADE_TARIHI = '31.12.2016'"));
    }

    void warningDate()
    {
        // The given day is moved by the signed count: one day past 31 Dec 2016 is 1 Jan 2017, and
        // one day back from 1 Mar 2017 is 28 Feb, since 2017 has no 29 Feb.
        QCOMPARE(DueWarnings::warningDate(QDate(2016, 12, 31), 1), QDate(2017, 1, 1));
        QCOMPARE(DueWarnings::warningDate(QDate(2017, 3, 1), 0), QDate(2017, 3, 1));
        QCOMPARE(DueWarnings::warningDate(QDate(2017, 3, 1), -1), QDate(2017, 2, 28));
    }

    void blinkAlternates()
    {
        // Starting green, the colour turns blue and then back to (0, 128, 0), so it alternates
        // between the two on each tick.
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
        // Register can be a data column only if it is declared as a Qt meta-type.
        QTest::addColumn<Register>("reg");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueOffset");    // days from today; 9999 = no due date
        QTest::addColumn<int>("earlyWarningDays");
        QTest::addColumn<bool>("colourDue");
        QTest::addColumn<bool>("colourSettled");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("expected"); // "", "due", "settled"

        // Customer cheques are due while PORTFÖYDE and settled when TAHSİL EDİLDİ, company cheques
        // are due while ÖDENMEDİ and settled when ÖDENDİ, and the rows below show that lower case
        // or a trailing blank is not recognised.
        const QString inPortfolio = QStringLiteral("PORTFÖYDE");
        const QString unpaid = QStringLiteral("ÖDENMEDİ");
        const QString paid = QStringLiteral("ÖDENDİ");
        const QString collected = QStringLiteral("TAHSİL EDİLDİ");
        // With today fixed at 5 Jan 2017, a row is due when its date is on or before today plus
        // GUN: with GUN 3 the 8th is due and the 9th is not, and overdue dates count too.
        QTest::newRow("customer due today, GUN 0") << Register::Customer << inPortfolio << 0 << 0 << true << true << false << "due";
        QTest::newRow("customer due tomorrow, GUN 0") << Register::Customer << inPortfolio << 1 << 0 << true << true << false << "";
        QTest::newRow("customer due in 3, GUN 3") << Register::Customer << inPortfolio << 3 << 3 << true << false << false << "due";
        QTest::newRow("customer due in 4, GUN 3") << Register::Customer << inPortfolio << 4 << 3 << true << false << false << "";
        QTest::newRow("customer overdue last month") << Register::Customer << inPortfolio << -31 << 0 << true << false << false << "due";
        // With colourDue off, even an overdue cheque gets no due colours.
        QTest::newRow("due colouring off") << Register::Customer << inPortfolio << -31 << 0 << false << true << false << "";
        QTest::newRow("company unpaid due today") << Register::Company << unpaid << 0 << 0 << true << false << false << "due";
        QTest::newRow("company PORTFÖYDE is not a company due status")
            << Register::Company << inPortfolio << -5 << 0 << true << true << false << "";
        QTest::newRow("company paid, past due, settled on") << Register::Company << paid << -10 << 0 << true << true << false
                                                           << "settled";
        QTest::newRow("company paid, settled off") << Register::Company << paid << -10 << 0 << true << false << false << "";
        // A collected cheque due in five days still gets the settled colours.
        QTest::newRow("customer collected, settled on") << Register::Customer << collected << 5 << 0 << true << true << false
                                                       << "settled";
        QTest::newRow("customer ÖDENDİ is not settled") << Register::Customer << paid << -1 << 0 << true << true << false << "";
        QTest::newRow("lower-case ödendi") << Register::Company << QStringLiteral("ödendi") << -1 << 0 << true << true << false << "";
        QTest::newRow("trailing blank") << Register::Company << QStringLiteral("ÖDENMEDİ ") << -1 << 0 << true << true << false
                                        << "";
        QTest::newRow("endorsed") << Register::Customer << QStringLiteral("CİRO EDİLDİ") << -1 << 0 << true << true << false << "";
        QTest::newRow("at the bank") << Register::Customer << QStringLiteral("BANKA TAHSİLDE") << -1 << 0 << true << true << false
                                     << "";
        QTest::newRow("empty status") << Register::Company << QString() << -1 << 0 << true << true << false << "";
        // A highlighted row gets no colours, whether it would be due or settled.
        QTest::newRow("highlighted due row") << Register::Customer << inPortfolio << 0 << 0 << true << true << true << "";
        QTest::newRow("highlighted settled row") << Register::Company << paid << 0 << 0 << true << true << true << "";
        // Without a valid due date a customer cheque in a due status gets no colour.
        QTest::newRow("no due date") << Register::Customer << inPortfolio << 9999 << 0 << true << true << false << "";
    }

    void colouring()
    {
        QFETCH(Register, reg);
        QFETCH(QString, status);
        QFETCH(int, dueOffset);
        QFETCH(int, earlyWarningDays);
        QFETCH(bool, colourDue);
        QFETCH(bool, colourSettled);
        QFETCH(bool, highlighted);
        QFETCH(QString, expected);

        CheckSettings s;
        s.earlyWarningDays = qint16(earlyWarningDays);
        s.colourDue = colourDue;
        s.colourSettled = colourSettled;
        // Each colour is distinct, so the comparisons below show which field went to the
        // background and which to the text.
        s.dueText = QColor(1, 2, 3);
        s.dueBackground = QColor(4, 5, 6);
        s.settledBackground = QColor(7, 8, 9);
        s.settledText = QColor(10, 11, 12);
        // today is passed in rather than read from the clock, so the rows give the same result on
        // any day.
        const QDate today(2017, 1, 5);
        const QDate due = dueOffset == 9999 ? QDate() : today.addDays(dueOffset);
        const auto c = ChequeColouring::rowColours(s, reg, status, due, today, highlighted);
        if (expected.isEmpty()) {
            // No value means that no colour pair was chosen for the row.
            QVERIFY(!c.has_value());
        } else if (expected == QLatin1String("due")) {
            QVERIFY(c.has_value());
            QCOMPARE(c->background, s.dueBackground);
            QCOMPARE(c->text, s.dueText);
        } else {
            QVERIFY(c.has_value());
            // Background from TAHSIL_YAZI, text from TAHSIL_ZEMIN.
            QCOMPARE(c->background, s.settledBackground);
            QCOMPARE(c->text, s.settledText);
        }
    }
};

QTEST_GUILESS_MAIN(TestWarnings)
#include "tst_warnings.moc"
