#include "config/app_error.h"
#include "config/color_text.h"
#include "config/ini_file.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray cp1254(const QString &s)
{
    QStringEncoder enc("windows-1254");
    return enc.encode(s);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("Ayarlar.ini")); }

private slots:
    void init() { QFile::remove(path()); }

    // What a line in the file reads as, through each typed reader.
    void readers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("asInteger");   // default 7
        QTest::addColumn<bool>("asBool");     // default true
        QTest::addColumn<QString>("asString");

        QTest::newRow("decimal") << "K=12" << 12 << true << "12";
        QTest::newRow("negative") << "K=-3" << -3 << true << "-3";
        QTest::newRow("dollar hex") << "K=$1F" << 31 << true << "$1F";
        QTest::newRow("0x hex") << "K=0x10" << 16 << true << "0x10";
        QTest::newRow("0X hex") << "K=0X0" << 0 << false << "0X0";
        QTest::newRow("zero") << "K=0" << 0 << false << "0";
        QTest::newRow("word True") << "K=True" << 7 << true << "True";
        QTest::newRow("blanks around") << "K =   5   " << 5 << true << "5";
        QTest::newRow("empty") << "K=" << 7 << true << "";
        QTest::newRow("float") << "K=5.0" << 7 << true << "5.0";
        QTest::newRow("overflow") << "K=99999999999" << 7 << true << "99999999999";
        QTest::newRow("key case") << "k=4" << 4 << true << "4";
        QTest::newRow("no equals") << "K" << 7 << true << "dflt";
        QTest::newRow("comment") << ";K=3" << 7 << true << "dflt";
    }
    void readers()
    {
        QFETCH(QString, line);
        QFETCH(int, asInteger);
        QFETCH(bool, asBool);
        QFETCH(QString, asString);
        writeBytes(path(), cp1254(QStringLiteral("[s]\r\n") + line + QStringLiteral("\r\n")));
        IniFile ini(path());
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), asInteger);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), asBool);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("dflt")), asString);
    }

    void firstOccurrenceCountsAndSectionTwice()
    {
        writeBytes(path(), "[A]\r\nX=1\r\nX=2\r\n[B]\r\nX=9\r\n[a]\r\nX=3\r\nY=4\r\n");
        IniFile ini(path());
        QCOMPARE(ini.readInteger("A", "X", 0), 1);
        QCOMPARE(ini.readInteger("B", "x", 0), 9);
        // Only the first section of a name is read.
        QCOMPARE(ini.readInteger("A", "Y", -1), -1);
    }

    void missingFileSectionOrKeyGivesDefault()
    {
        IniFile ini(path());
        QVERIFY(!ini.exists());
        QCOMPARE(ini.readInteger("CEK", "SearhFields1", 0), 0);
        QCOMPARE(ini.readColor("CEK_AYARLARI", "VADEDOL", QColor(0, 0, 255)), QColor(0, 0, 255));
    }

    void valueCutAt2047Characters()
    {
        writeBytes(path(), "[S]\r\nK=" + QByteArray(10000, 'x') + "\r\nL=1");
        IniFile ini(path());
        QCOMPARE(ini.readString("S", "K", QString()).size(), 2047);
        QCOMPARE(ini.readInteger("S", "L", 0), 1);
    }

    void binaryJunkReadsWithoutCrash()
    {
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37) % 256));
        writeBytes(path(), junk + "\r\n[CEK_AYARLARI]\r\nGUN=3\r\n");
        IniFile ini(path());
        QCOMPARE(ini.readInteger("CEK_AYARLARI", "GUN", 0), 3);
        QCOMPARE(ini.readBool("CEK_AYARLARI", "RENK_DURUMU", true), true);
    }

    void turkishTextRoundTripsInWindows1254()
    {
        IniFile ini(path());
        ini.writeString("S", "K", QStringLiteral("ÇĞİÖŞÜçğıöşü"));
        QCOMPARE(ini.readString("S", "K", QString()), QStringLiteral("ÇĞİÖŞÜçğıöşü"));
        QCOMPARE(readBytes(path()), QByteArray("[S]\r\nK=\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC\r\n"));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("name") << "clRed" << QColor(255, 0, 0);
        QTest::newRow("name any case") << "CLSKYBLUE" << QColor(166, 202, 240);
        QTest::newRow("dollar BBGGRR") << "$00FF8040" << QColor(64, 128, 255);
        QTest::newRow("decimal") << "255" << QColor(255, 0, 0);
        QTest::newRow("medgray") << "clMedGray" << QColor(160, 160, 164);
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(ColorText::parse(text), std::optional<QColor>(colour));
    }

    // Every display-element colour name of the toolkit reads as a colour of the current
    // palette, in any case; none of them is ever written.
    void systemColourNameReadsThePalette_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu",
                              "clWindow", "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText",
                              "clActiveBorder", "clInactiveBorder", "clAppWorkSpace", "clHighlight",
                              "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
                              "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight",
                              "clInfoText", "clInfoBk", "clHotLight", "clGradientActiveCaption",
                              "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void systemColourNameReadsThePalette()
    {
        QFETCH(QString, name);
        QVERIFY(ColorText::parse(name).has_value());
        QVERIFY(ColorText::parse(name.toUpper()).has_value());
        writeBytes(path(), QStringLiteral("[CEK_AYARLARI]\r\nVADEDOL=%1\r\n").arg(name).toLatin1());
        IniFile ini(path());
        QCOMPARE(ini.readColor("CEK_AYARLARI", "VADEDOL", QColor(1, 2, 3)), *ColorText::parse(name));
    }

    void unreadableColourIsAnError()
    {
        writeBytes(path(), "[CEK_AYARLARI]\r\nVADEDOL=mavi\r\n");
        IniFile ini(path());
        QVERIFY_THROWS_EXCEPTION(AppError, ini.readColor("CEK_AYARLARI", "VADEDOL", Qt::blue));
    }

    void colourWrittenAsNameOrHex()
    {
        QCOMPARE(ColorText::format(QColor(255, 0, 0)), QStringLiteral("clRed"));
        QCOMPARE(ColorText::format(QColor(64, 128, 255)), QStringLiteral("$00FF8040"));
        QCOMPARE(ColorText::format(QColor(128, 128, 128)), QStringLiteral("clGray"));
    }

    void writeKeepsEveryOtherLine()
    {
        const QByteArray before = "; yorum\r\n\r\n[AYARLAR]\r\nDURUM=5.0\r\n\r\n[CEK_AYARLARI]\r\nGUN=1\r\nVADEDOL=clBlue";
        writeBytes(path(), before);
        IniFile ini(path());
        ini.writeInteger("cek_ayarlari", "gun", 5);
        QCOMPARE(readBytes(path()), QByteArray("; yorum\r\n\r\n[AYARLAR]\r\nDURUM=5.0\r\n\r\n[CEK_AYARLARI]\r\ngun=5\r\nVADEDOL=clBlue"));
    }

    void carriageReturnEndingTheFileIsKept()
    {
        // The file ends in a CR without an LF: that CR is the last line's, not a line end.
        writeBytes(path(), "[A]\r\nX=1\r\n[B]\r\nY=2\r");
        IniFile ini(path());
        ini.writeString("A", "X", "5");
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=5\r\n[B]\r\nY=2\r"));
        ini.writeString("A", "X", "6");
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=6\r\n[B]\r\nY=2\r"));
        QCOMPARE(ini.readString("B", "Y", QString()), QString("2"));
    }

    void newKeyGoesToEndOfItsSection()
    {
        writeBytes(path(), "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n");
        IniFile ini(path());
        ini.writeString("A", "Z", "3");
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"));
    }

    void newSectionGoesToEndOfFile()
    {
        writeBytes(path(), "[A]\r\nX=1");
        IniFile ini(path());
        ini.writeBool("CEK", "SearhFields1", true);
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=1\r\n[CEK]\r\nSearhFields1=1\r\n"));
    }

    void writeToMissingFileCreatesIt()
    {
        IniFile ini(path());
        ini.writeColor("CEK_AYARLARI", "SECILEN", QColor(64, 128, 255));
        QCOMPARE(readBytes(path()), QByteArray("[CEK_AYARLARI]\r\nSECILEN=$00FF8040\r\n"));
    }

    void refusedWriteRaisesUnableToWrite()
    {
        const QString missingFolder = m_dir.filePath(QStringLiteral("yok/Ayarlar.ini"));
        IniFile ini(missingFolder);
        try {
            ini.writeString("S", "K", "1");
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Unable to write to ")));
            QVERIFY(e.message().contains(QStringLiteral("Ayarlar.ini")));
        }
    }

    void sectionValuesReplacedAtOnce()
    {
        writeBytes(path(), "[G1]\r\na=1\r\nb=2\r\n\r\n[G2]\r\nc=3\r\n");
        IniFile ini(path());
        ini.writeSectionValues("G1", {{"x", "9"}});
        QCOMPARE(ini.readSection("G1"), QStringList({"x"}));
        QCOMPARE(ini.readInteger("G2", "c", 0), 3);
        ini.writeSectionValues("G3", {{"y", "1;;2"}});
        QCOMPARE(ini.readString("G3", "y", QString()), QStringLiteral("1;;2"));
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
