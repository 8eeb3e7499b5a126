/*
 * Tests the INI settings class against files written byte by byte into a temporary folder. The
 * typed readers (integer, bool, string, colour, whole sections) are checked for parsing, defaults,
 * case folding and first-occurrence rules. The writers are checked for the exact bytes they leave
 * on disk. Each test writes its input with writeBytes, builds a fresh IniFile on that path, then
 * compares the values read or re-reads the raw file with readBytes. init deletes the shared file
 * before every test, so no test sees another's output.
 */
#include "config/app_error.h"
#include "config/color_text.h"
#include "config/ini_file.h"
#include "full_disk.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Encodes text as Windows-1254, so each Turkish letter becomes one byte in the file, the form the
// INI class is expected to read and write.
QByteArray cp1254(const QString &s)
{
    QStringEncoder enc("windows-1254");
    return enc.encode(s);
}

// A failed open fails the test through QVERIFY, but QVERIFY only returns from this helper, so the
// calling test keeps running after that failure is recorded.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file compares equal to
// expected empty content.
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
    // One temporary folder lives as long as the test object, and path() always names the same file
    // inside it.
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("Ayarlar.ini")); }

private slots:
    // Runs before every test function, so each test starts with no settings file unless it writes
    // one itself.
    void init() { QFile::remove(path()); }

    // What a line in the file reads as, through each typed reader.
    void readers_data()
    {
        // Every line is placed under a lower-case "[s]" header while the reads ask for "S", so
        // every row also checks that section names match in any case.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("asInteger");   // default 7
        QTest::addColumn<bool>("asBool");     // default true
        QTest::addColumn<QString>("asString");

        QTest::newRow("decimal") << "K=12" << 12 << true << "12";
        QTest::newRow("negative") << "K=-3" << -3 << true << "-3";
        // Both prefixes are read as hex: "$1F" gives 31 and "0x10" gives 16, while the string
        // reader returns the text as written.
        QTest::newRow("dollar hex") << "K=$1F" << 31 << true << "$1F";
        QTest::newRow("0x hex") << "K=0x10" << 16 << true << "0x10";
        // A zero in any spelling reads as false for the bool reader, and a nonzero number reads as
        // true.
        QTest::newRow("0X hex") << "K=0X0" << 0 << false << "0X0";
        QTest::newRow("zero") << "K=0" << 0 << false << "0";
        QTest::newRow("word True") << "K=True" << 7 << true << "True";
        // Blanks around the key and the value are trimmed, so the integer is 5 and the string is
        // "5".
        QTest::newRow("blanks around") << "K =   5   " << 5 << true << "5";
        // An empty value, "5.0" and a number beyond int range all give the integer default 7,
        // while the string reader still returns the text.
        QTest::newRow("empty") << "K=" << 7 << true << "";
        QTest::newRow("float") << "K=5.0" << 7 << true << "5.0";
        QTest::newRow("overflow") << "K=99999999999" << 7 << true << "99999999999";
        QTest::newRow("key case") << "k=4" << 4 << true << "4";
        // A line without '=' and a line starting with ';' hold no key, so even the string reader
        // falls back to "dflt".
        QTest::newRow("no equals") << "K" << 7 << true << "dflt";
        QTest::newRow("comment") << ";K=3" << 7 << true << "dflt";
    }
    void readers()
    {
        QFETCH(QString, line);
        QFETCH(int, asInteger);
        QFETCH(bool, asBool);
        QFETCH(QString, asString);
        // Each line ends in CR LF, the line end the writer tests below also expect.
        writeBytes(path(), cp1254(QStringLiteral("[s]\r\n") + line + QStringLiteral("\r\n")));
        IniFile ini(path());
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), asInteger);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), asBool);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("dflt")), asString);
    }

    void firstOccurrenceCountsAndSectionTwice()
    {
        // The first X in [A] wins (1, not 2); the later "[a]" section matches A in any case, but
        // only the first [A] is searched.
        writeBytes(path(), "[A]\r\nX=1\r\nX=2\r\n[B]\r\nX=9\r\n[a]\r\nX=3\r\nY=4\r\n");
        IniFile ini(path());
        QCOMPARE(ini.readInteger("A", "X", 0), 1);
        // The key "x" finds "X" in [B], so keys also match in any case.
        QCOMPARE(ini.readInteger("B", "x", 0), 9);
        // Only the first section of a name is read.
        QCOMPARE(ini.readInteger("A", "Y", -1), -1);
    }

    void missingFileSectionOrKeyGivesDefault()
    {
        // Nothing is written, so exists() is false and every reader returns its default, including
        // the colour reader.
        IniFile ini(path());
        QVERIFY(!ini.exists());
        QCOMPARE(ini.readInteger("CEK", "SearhFields1", 0), 0);
        QCOMPARE(ini.readColor("CEK_AYARLARI", "VADEDOL", QColor(0, 0, 255)), QColor(0, 0, 255));
    }

    void valueCutAt2047Characters()
    {
        // The 10000-character value comes back cut to 2047, and the next line L=1 is still parsed,
        // so the long line does not swallow what follows it.
        writeBytes(path(), "[S]\r\nK=" + QByteArray(10000, 'x') + "\r\nL=1");
        IniFile ini(path());
        QCOMPARE(ini.readString("S", "K", QString()).size(), 2047);
        QCOMPARE(ini.readInteger("S", "L", 0), 1);
    }

    void binaryJunkReadsWithoutCrash()
    {
        // 4096 bytes stepping through all byte values (i*37 mod 256) come before a valid section,
        // which must still be found; the missing key gives its default.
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
        // Writing to a missing file creates it; the raw comparison checks one byte per letter and
        // a CR LF line end after the value.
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
        // The dollar form is read as BBGGRR: blue FF=255, green 80=128, red 40=64, giving
        // (64,128,255); decimal 255 is the same number with only red set.
        QTest::newRow("dollar BBGGRR") << "$00FF8040" << QColor(64, 128, 255);
        QTest::newRow("decimal") << "255" << QColor(255, 0, 0);
        QTest::newRow("medgray") << "clMedGray" << QColor(160, 160, 164);
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // parse returns an optional, so an unknown name compares unequal instead of throwing here.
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
        // Each name must parse as written and upper-cased.
        QVERIFY(ColorText::parse(name).has_value());
        QVERIFY(ColorText::parse(name.toUpper()).has_value());
        // toLatin1 is enough here because all the names are ASCII.
        writeBytes(path(), QStringLiteral("[CEK_AYARLARI]\r\nVADEDOL=%1\r\n").arg(name).toLatin1());
        IniFile ini(path());
        // readColor must return the parsed palette colour, not the (1,2,3) default.
        QCOMPARE(ini.readColor("CEK_AYARLARI", "VADEDOL", QColor(1, 2, 3)), *ColorText::parse(name));
    }

    void unreadableColourIsAnError()
    {
        writeBytes(path(), "[CEK_AYARLARI]\r\nVADEDOL=mavi\r\n");
        IniFile ini(path());
        // Text that parses as no colour makes readColor throw AppError instead of returning the
        // default.
        QVERIFY_THROWS_EXCEPTION(AppError, ini.readColor("CEK_AYARLARI", "VADEDOL", Qt::blue));
    }

    void colourWrittenAsNameOrHex()
    {
        // format writes a name when one matches exactly, otherwise "$00" plus BBGGRR hex, so
        // (64,128,255) gives "$00FF8040".
        QCOMPARE(ColorText::format(QColor(255, 0, 0)), QStringLiteral("clRed"));
        QCOMPARE(ColorText::format(QColor(64, 128, 255)), QStringLiteral("$00FF8040"));
        QCOMPARE(ColorText::format(QColor(128, 128, 128)), QStringLiteral("clGray"));
    }

    void writeKeepsEveryOtherLine()
    {
        const QByteArray before = "; yorum\r\n\r\n[AYARLAR]\r\nDURUM=5.0\r\n\r\n[CEK_AYARLARI]\r\nGUN=1\r\nVADEDOL=clBlue";
        writeBytes(path(), before);
        IniFile ini(path());
        // Section and key are found in any case, but the key is rewritten in the case given
        // ("gun=5"); every other line, including the final one without a line end, stays byte for
        // byte.
        ini.writeInteger("cek_ayarlari", "gun", 5);
        QCOMPARE(readBytes(path()), QByteArray("; yorum\r\n\r\n[AYARLAR]\r\nDURUM=5.0\r\n\r\n[CEK_AYARLARI]\r\ngun=5\r\nVADEDOL=clBlue"));
    }

    void carriageReturnEndingTheFileIsKept()
    {
        // The file ends in a CR without an LF: that CR is the last line's, not a line end.
        writeBytes(path(), "[A]\r\nX=1\r\n[B]\r\nY=2\r");
        IniFile ini(path());
        // Two writes in a row check that the trailing CR survives each rewrite; the value read
        // back through it is "2", without the CR.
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
        // The new key goes after A's last key and before the blank line that separates [A] from
        // [B].
        ini.writeString("A", "Z", "3");
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"));
    }

    void newSectionGoesToEndOfFile()
    {
        writeBytes(path(), "[A]\r\nX=1");
        IniFile ini(path());
        // The file ends without a line end, so the writer first ends the last line with CR LF
        // before appending the new section; true is stored as "1".
        ini.writeBool("CEK", "SearhFields1", true);
        QCOMPARE(readBytes(path()), QByteArray("[A]\r\nX=1\r\n[CEK]\r\nSearhFields1=1\r\n"));
    }

    void writeToMissingFileCreatesIt()
    {
        IniFile ini(path());
        // No colour name matches (64,128,255), so it is written in the dollar hex form.
        ini.writeColor("CEK_AYARLARI", "SECILEN", QColor(64, 128, 255));
        QCOMPARE(readBytes(path()), QByteArray("[CEK_AYARLARI]\r\nSECILEN=$00FF8040\r\n"));
    }

    void refusedWriteRaisesUnableToWrite()
    {
        // The folder "yok" is never created, so the write fails.
        const QString missingFolder = m_dir.filePath(QStringLiteral("yok/Ayarlar.ini"));
        IniFile ini(missingFolder);
        try {
            ini.writeString("S", "K", "1");
            // Reached only if writeString returns without throwing.
            QFAIL("no error");
        } catch (const AppError &e) {
            // The message starts with a fixed prefix and names the file.
            QVERIFY(e.message().startsWith(QStringLiteral("Unable to write to ")));
            QVERIFY(e.message().contains(QStringLiteral("Ayarlar.ini")));
        }
    }

    // A full disk while the settings are saved (F12, a grid layout): the file keeps every byte
    // and the user is told which file and why.
    void fullDiskKeepsTheFileWhole_data()
    {
        // The kind is carried as int and cast back to FullDisk::Kind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("grid");
        QTest::newRow("key, file size limit") << int(FullDisk::Kind::FileSizeLimit) << false;
        QTest::newRow("grid, file size limit") << int(FullDisk::Kind::FileSizeLimit) << true;
        QTest::newRow("key, full tmpfs") << int(FullDisk::Kind::FullTmpfs) << false;
        QTest::newRow("grid, full tmpfs") << int(FullDisk::Kind::FullTmpfs) << true;
    }
    void fullDiskKeepsTheFileWhole()
    {
        QFETCH(int, kind);
        QFETCH(bool, grid);
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        // When prepare returns false, the test is skipped with the reason it filled in.
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        const QString file = disk.filePath(QStringLiteral("Ayarlar.ini"));
        const QByteArray before = cp1254(QStringLiteral(
            "; Ayarlar\r\n\r\n[AYARLAR]\r\nDURUM=5.0\r\nILETI=20\r\n\r\n[CEK_AYARLARI]\r\nGUN=1\r\n"
            "VADEDOL=clBlue\r\n\r\n[Firma_Grid]\r\nVADE_TARIHI=80\r\nÇEKİ_ALAN=160\r\nCEK_TUTARI=90\r\n"));
        // The content is complete on disk before makeFull, so the check below compares against a
        // whole file.
        writeBytes(file, before);
        disk.makeFull();
        QString message;
        try {
            IniFile ini(file);
            if (grid)
                ini.writeSectionValues("Firma_Grid", {{"VADE_TARIHI", "85"}, {"CEK_TUTARI", "95"}});
            else
                ini.writeInteger("CEK_AYARLARI", "GUN", 7);
        } catch (const AppError &e) {
            message = e.message();
        }
        // The space is released before the file and the folder are checked.
        disk.release();
        QCOMPARE(readBytes(file), before);
        // The expected message is the file path with native separators, CR LF, and then the cause
        // FullDisk expects for this kind.
        QCOMPARE(message, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(file)
                              + QStringLiteral("\r\n") + disk.expectedCause());
        // Hidden files are listed too. Apart from the file named "dolgu", only the settings file
        // may remain, so the failed save leaves no extra file behind.
        QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("dolgu"));
        QCOMPARE(files, QStringList{QStringLiteral("Ayarlar.ini")});
    }

    // Temporary files of an interrupted save go at the next save of the same file; a person's
    // own copies named alike stay.
    void nextWriteRemovesInterruptedSaves()
    {
        QTemporaryDir dir;
        // Three names are expected to go and five to stay, among them the same suffix on another
        // file and the file itself.
        const QStringList leftovers = {QStringLiteral("Ayarlar.ini.ZqRTbw"), QStringLiteral("Ayarlar.ini.kXmQzR"),
                                       QStringLiteral(".Ayarlar.vorlen-tmp-Ab12Cd.ini")};
        const QStringList kept = {QStringLiteral("Ayarlar.ini"), QStringLiteral("Ayarlar.ini.backup"),
                                  QStringLiteral("Ayarlar.ini.Yedek1"), QStringLiteral("Ayarlar.ini.BackUp"),
                                  QStringLiteral("Mail.ini.ZqRTbw")};
        for (const QString &name : leftovers + kept)
            writeBytes(dir.filePath(name), "[A]\r\nX=1\r\n");
        // One write to the settings file must remove exactly the leftovers and keep every other
        // name, and the new value must still land.
        IniFile(dir.filePath(QStringLiteral("Ayarlar.ini"))).writeInteger("A", "X", 2);
        QStringList expected = kept, actual = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Both lists are sorted, so the order of entryList does not matter.
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
        QCOMPARE(IniFile(dir.filePath(QStringLiteral("Ayarlar.ini"))).readInteger("A", "X", 0), 2);
    }

    void sectionValuesReplacedAtOnce()
    {
        writeBytes(path(), "[G1]\r\na=1\r\nb=2\r\n\r\n[G2]\r\nc=3\r\n");
        IniFile ini(path());
        // Replacing G1 drops a and b and leaves only x, while G2 is untouched.
        ini.writeSectionValues("G1", {{"x", "9"}});
        QCOMPARE(ini.readSection("G1"), QStringList({"x"}));
        QCOMPARE(ini.readInteger("G2", "c", 0), 3);
        // A missing section is created, and ';' inside a value is read back as part of it.
        ini.writeSectionValues("G3", {{"y", "1;;2"}});
        QCOMPARE(ini.readString("G3", "y", QString()), QStringLiteral("1;;2"));
    }

    // A section read whole gives, key by key and in file order, what the one-key readers give.
    void sectionReadWhole_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");   // "key=value"

        QTest::newRow("plain") << QByteArray("[S]\r\na=1\r\nb=2\r\n") << QStringList{"a=1", "b=2"};
        // Among keys that match in any case, the first line's spelling and value are kept.
        QTest::newRow("first occurrence in any case")
            << QByteArray("[S]\r\nA=1\r\na=2\r\nB=3\r\nb=4\r\n") << QStringList{"A=1", "B=3"};
        // Case folding keeps the dotted capital apart from "i", while "I" after "i" is dropped as
        // a duplicate of it.
        QTest::newRow("dotted and dotless i stay apart")
            << QByteArray("[S]\r\n\xdd=1\r\ni=2\r\nI=3\r\n") << QStringList{"İ=1", "i=2"};
        QTest::newRow("blanks around key and value") << QByteArray("[S]\r\n  k  =  v w  \r\n") << QStringList{"k=v w"};
        QTest::newRow("comments, junk and empty keys skipped")
            << QByteArray("[S]\r\n;c=1\r\njunk\r\n=x\r\n  ; d=2\r\ne=\r\n") << QStringList{"e="};
        QTest::newRow("section name in any case") << QByteArray("[s]\r\na=1\r\n") << QStringList{"a=1"};
        QTest::newRow("only the first section of the name")
            << QByteArray("[S]\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nc=3\r\n") << QStringList{"a=1"};
        QTest::newRow("missing section") << QByteArray("[T]\r\na=1\r\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("value cut at 2047 characters")
            << QByteArray("[S]\r\nk=" + QByteArray(3000, 'x') + "\r\n") << QStringList{"k=" + QString(2047, 'x')};
        QTest::newRow("Windows-1254 text") << QByteArray("[S]\r\n\xdd\xde=\xfe\xfd\r\n") << QStringList{"İŞ=şı"};
        // Bare LF line ends and a last line without a line end are read the same as CR LF lines.
        QTest::newRow("no final line end, bare LF") << QByteArray("[S]\na=1\nb=2") << QStringList{"a=1", "b=2"};
    }

    void sectionReadWhole()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        writeBytes(path(), text);
        IniFile ini(path());
        const QList<QPair<QString, QString>> values = ini.readSectionValues(QStringLiteral("S"));
        QStringList seen, keys;
        for (const auto &[key, value] : values) {
            seen << key + QLatin1Char('=') + value;
            keys << key;
            // Each pair is checked against the one-key reader, so the two ways of reading agree.
            QCOMPARE(ini.readString(QStringLiteral("S"), key, QStringLiteral("?")), value);
        }
        QCOMPARE(seen, expected);
        // The key list from readSection must equal the keys of the pairs, in the same order.
        QCOMPARE(keys, ini.readSection(QStringLiteral("S")));
    }

    void sectionReadWholeFromMissingFile()
    {
        IniFile ini(path());
        QVERIFY(!ini.exists());
        // With no file, the whole-section read gives an empty list instead of failing.
        QVERIFY(ini.readSectionValues(QStringLiteral("S")).isEmpty());
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
