// The export writers and the export job, driven without a window or a database: every format
// writes a small register with Turkish text, quotes, semicolons, line breaks, dates and amounts,
// and the file is read back and compared.
#include "export/export_job.h"
#include "export/export_writer.h"
#include "config/clock.h"
#include "config/program_paths.h"
#include "full_disk.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QtTest>

#include <shapefil.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

using namespace Export;

namespace {

using Rows = QList<QStringList>;

// The five sample columns in the order the writers emit them. Each gives the field name, the
// header label, the field type and two integers. The labels must match headerLabels().
QList<Column> registerColumns()
{
    return {
        {QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), FieldType::Date, 0, 10},
        {QStringLiteral("CEK_TUTARI"), QStringLiteral("Çek Tutarı"), FieldType::Money, 0, 14},
        {QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), FieldType::Text, 30, 20},
        {QStringLiteral("CEKI_ALAN"), QStringLiteral("Çeki Alan"), FieldType::Text, 40, 25},
        {QStringLiteral("CEK_DURUMU"), QStringLiteral("Çek Durumu"), FieldType::Text, 15, 15},
    };
}

// A small register whose texts carry everything that breaks careless writers.
MemoryTable sampleRegister()
{
    // Values are given positionally and follow the column order.
    MemoryTable t(registerColumns());
    t.addRow({QDate(2026, 12, 13), 1234.5, QStringLiteral("Türkiye İş Bankası"),
              QStringLiteral("Şükrü \"Öztürk\"; Ltd"), QStringLiteral("PORTFÖYDE")});
    t.addRow({QDate(2027, 2, 1), -75.25, QStringLiteral("Garanti;Şube"),
              QStringLiteral("Çağlar\r\nĞıda"), QStringLiteral("ÖDENDİ")});
    // Null QVariants for the date and the amount. Text formats show them as empty cells; SQL and
    // dBase show them as NULL.
    t.addRow({QVariant(), QVariant(), QStringLiteral("O'Neil & <Ortak>"),
              QStringLiteral("ığüşöç İĞÜŞÖÇ"), QString()});
    return t;
}

QStringList headerLabels()
{
    return {QStringLiteral("Vade Tarihi"), QStringLiteral("Çek Tutarı"), QStringLiteral("Banka Adı"),
            QStringLiteral("Çeki Alan"), QStringLiteral("Çek Durumu")};
}

// The register as the text formats show it (line breaks as "\n").
Rows expectedDisplayRows()
{
    // Dates appear as dd.MM.yyyy and amounts with Turkish grouping and two decimals. The null
    // values of the third row show as empty strings.
    return {
        {"13.12.2026", "1.234,50", "Türkiye İş Bankası", "Şükrü \"Öztürk\"; Ltd", "PORTFÖYDE"},
        {"01.02.2027", "-75,25", "Garanti;Şube", "Çağlar\nĞıda", "ÖDENDİ"},
        {"", "", "O'Neil & <Ortak>", "ığüşöç İĞÜŞÖÇ", ""},
    };
}

// Quoted fields keep the CR LF of the source text. Replacing it with "\n" lets them compare with
// expectedDisplayRows().
QString normalized(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file yields an empty array. The compares that follow then fail
    // rather than crash.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A CSV reader that knows quoting, doubled quotes and line breaks inside quotes.
Rows parseCsv(const QString &text, QChar sep, QChar quote = QLatin1Char('"'))
{
    Rows rows;
    QStringList row;
    QString field;
    // fieldStarted remembers whether the last line holds any content. Text without a final newline
    // still yields its last row, and a trailing newline adds no empty row.
    bool inQuotes = false, fieldStarted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == quote) {
                // Inside quotes, a doubled quote is one literal quote, and a single quote closes
                // the field.
                if (i + 1 < text.size() && text.at(i + 1) == quote) {
                    field += quote;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field. Anywhere else it is kept as a plain
        // character.
        if (c == quote && field.isEmpty()) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == sep) {
            row << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Example: "a;b" with no newline leaves fieldStarted true and yields the row {a, b}. "a;b\n"
    // has already stored that row and adds nothing more here.
    if (fieldStarted || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

// One entry of a zip archive, read with libzip.
QByteArray unzipEntry(const QString &path, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened yields an empty array.
    if (!z)
        return QByteArray();
    QByteArray out;
    zip_stat_t st;
    // An entry that is not in the archive also yields an empty array.
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t *f = zip_fopen(z, name, 0);
        // The buffer is sized to the entry's uncompressed size, as reported by zip_stat, before
        // reading.
        out.resize(qsizetype(st.size));
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// Returns the name of the entry at index 0 and reports whether it is stored without compression.
QString firstZipEntryName(const QString &path, bool *stored)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return QString();
    zip_stat_t st;
    zip_stat_index(z, 0, 0, &st);
    const QString name = QString::fromUtf8(st.name);
    *stored = st.comp_method == ZIP_CM_STORE;
    zip_close(z);
    return name;
}

// Rows of an XML table: `rowTag` elements holding `cellTag` elements; a cell's text is the text
// of its `textTag` elements joined by "\n", `breakTag` adding a line break.
Rows xmlTable(const QByteArray &xml, const QString &rowTag, const QString &cellTag, const QString &textTag,
              const QString &breakTag = QString(), QString *sheetName = nullptr)
{
    // QXmlStreamReader::name() is the local name, so the tags match with or without namespace
    // prefixes such as "table:" or "w:".
    Rows rows;
    QXmlStreamReader r(xml);
    QStringList row;
    QString cell;
    int paragraphs = 0;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // Only the first table element sets the sheet name, because later tables find it
            // already filled.
            if (r.name() == QLatin1String("table") && sheetName && sheetName->isEmpty())
                *sheetName = r.attributes().value(QStringLiteral("table:name")).toString();
            if (r.name() == rowTag) {
                row.clear();
            } else if (r.name() == cellTag) {
                inCell = true;
                cell.clear();
                paragraphs = 0;
            } else if (inCell && r.name() == textTag) {
                // OpenDocument writes each line of a cell as its own "p". Every paragraph after
                // the first therefore adds a line break first. Other text tags rely on breakTag
                // for breaks.
                if (textTag == QLatin1String("p") && paragraphs++ > 0)
                    cell += QLatin1Char('\n');
                // IncludeChildElements collects text from nested elements such as spans. It
                // consumes up to the element's end tag, so that end tag never reaches the
                // end-element branch.
                cell += r.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (inCell && !breakTag.isEmpty() && r.name() == breakTag) {
                cell += QLatin1Char('\n');
            }
        } else if (r.isEndElement()) {
            // A cell is stored when it closes and a row when it closes. A cell without text stays
            // an empty string.
            if (r.name() == cellTag) {
                row << cell;
                inCell = false;
            } else if (r.name() == rowTag) {
                rows << row;
            }
        }
    }
    return rows;
}

// Excel's serial day number of a date.
QString excelSerial(const QDate &d)
{
    // Counts days from 30 December 1899. For example, 1 January 1900 gives 2.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The options passed in keep their other settings. Only the format and the target path are
    // overwritten, and every call exports a new copy of the sample register.
    Result exportTo(Format format, const QString &name, ExportOptions o = {})
    {
        o.format = format;
        o.fileName = path(name);
        const MemoryTable t = sampleRegister();
        return run(t, o);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // The program folder becomes the test directory, with a trailing slash. Program files
        // therefore land beside the exports.
        setProgramDir(m_dir->path() + QLatin1Char('/'));
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    // ---- values ---------------------------------------------------------------------------------

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("expected");
        // Worked example: 1234567.5 with two decimals, "," and "." gives 1.234.567,50.
        QTest::newRow("grouped") << 1234567.5 << 2 << "," << "." << "1.234.567,50";
        QTest::newRow("small") << 12.0 << 2 << "," << "." << "12,00";
        QTest::newRow("negative") << -1234.567 << 2 << "," << "." << "-1.234,57";
        QTest::newRow("no grouping") << 1234567.5 << 2 << "." << "" << "1234567.50";
        // 999999.6 rounds up to 1000000, which gains a third group: 1.000.000.
        QTest::newRow("no decimals") << 999999.6 << 0 << "," << "." << "1.000.000";
        // -0.001 rounds to zero and is shown without a minus sign.
        QTest::newRow("negative zero") << -0.001 << 2 << "," << "." << "0,00";
        QTest::newRow("three digits") << 100.0 << 2 << "," << "." << "100,00";
        QTest::newRow("near the kuruş limit") << 9.0e16 << 2 << "," << "." << "90.000.000.000.000.000,00";
        // 1e17 no longer fits as kuruş in 64 bits, yet it is still formatted with the same
        // separators.
        QTest::newRow("beyond the kuruş limit") << 1.0e17 << 2 << "," << "." << "100.000.000.000.000.000,00";
        // The separators may be longer than one character: " ," as the decimal part and "'" as the
        // thousands part.
        QTest::newRow("multi-character separators") << -1234567.5 << 2 << " ," << "'" << "-1'234'567 ,50";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, dec);
        QFETCH(QString, thousands);
        QFETCH(QString, expected);
        QCOMPARE(Values::formatNumber(value, decimals, dec, thousands), expected);
        // An amount column shows the same text, through Money where it has two decimals.
        Column amount;
        amount.name = QStringLiteral("CEK_TUTARI");
        amount.type = FieldType::Money;
        ExportOptions options;
        options.decimals = decimals;
        options.decimalSeparator = dec;
        options.thousandsSeparator = thousands;
        // displayText must agree with formatNumber for a Money column, whatever separators and
        // decimals the options give.
        QCOMPARE(Values::displayText(value, amount, options), expected);
    }

    void dbfFieldNamesAreShortAndUnique()
    {
        const QList<Column> cols = {
            {"VADE_TARIHI", "", FieldType::Date, 0, 10}, {"CEK_NUMARASI", "", FieldType::Text, 10, 10},
            {"CEK_NUMARAS", "", FieldType::Text, 10, 10}, {"ÇEK NO", "", FieldType::Text, 10, 10},
            {"1ALAN", "", FieldType::Text, 10, 10}};
        const QStringList names = DbfWriter::fieldNames(cols);
        // Names are cut to ten characters: VADE_TARIHI becomes VADE_TARIH. CEK_NUMARAS would
        // repeat CEK_NUMARA, so its last character becomes "2". Ç and the space each become "_". A
        // name that starts with a digit gets "F" in front.
        QCOMPARE(names, QStringList({"VADE_TARIH", "CEK_NUMARA", "CEK_NUMAR2", "_EK_NO", "F1ALAN"}));
    }

    // ---- formats ----------------------------------------------------------------------------------

    void csvUsesSemicolonAndQuotesWhatNeedsIt()
    {
        exportTo(Format::Csv, "r.csv");
        const QByteArray bytes = readAll(path("r.csv"));
        const QString text = QString::fromUtf8(bytes);
        // The header row uses the semicolon default and ends in CR LF.
        QVERIFY(text.startsWith(QStringLiteral("Vade Tarihi;Çek Tutarı;Banka Adı;Çeki Alan;Çek Durumu\r\n")));
        // Only the field with a semicolon and quotes is quoted, with its inner quotes doubled. The
        // other fields stay bare.
        QVERIFY(text.contains(QStringLiteral("13.12.2026;1.234,50;Türkiye İş Bankası;\"Şükrü \"\"Öztürk\"\"; Ltd\";PORTFÖYDE\r\n")));
        const Rows rows = parseCsv(text, QLatin1Char(';'));
        // Four rows: the header and three records. The line break inside a quoted field does not
        // start a new row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.first(), headerLabels());
        Rows data = rows.mid(1);
        for (QStringList &r : data)
            for (QString &f : r)
                f = normalized(f);
        QCOMPARE(data, expectedDisplayRows());
    }

    void csvOptions_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<bool>("header");
        // With a single quote as the quote character, the apostrophe in the third row's bank name
        // must be quoted and doubled to read back.
        QTest::newRow("comma, single quote") << "," << "'" << true;
        QTest::newRow("tab, no header") << "\t" << "\"" << false;
        QTest::newRow("pipe") << "|" << "\"" << true;
    }
    void csvOptions()
    {
        QFETCH(QString, separator);
        QFETCH(QString, quote);
        QFETCH(bool, header);
        ExportOptions o;
        o.csvSeparator = separator;
        o.csvQuote = quote;
        o.headerRow = header;
        exportTo(Format::Csv, "o.csv", o);
        // parseCsv takes one character, so each row uses a one-character separator and quote.
        Rows rows = parseCsv(QString::fromUtf8(readAll(path("o.csv"))), separator.at(0), quote.at(0));
        if (header)
            QCOMPARE(rows.takeFirst(), headerLabels());
        for (QStringList &r : rows)
            for (QString &f : r)
                f = normalized(f);
        QCOMPARE(rows, expectedDisplayRows());
    }

    void windows1254KeepsTurkishLetters_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("csv") << int(Format::Csv) << "w.csv";
        QTest::newRow("txt") << int(Format::Text) << "w.txt";
        QTest::newRow("sql") << int(Format::Sql) << "w.sql";
        QTest::newRow("slk") << int(Format::Sylk) << "w.slk";
        QTest::newRow("dif") << int(Format::Dif) << "w.dif";
        QTest::newRow("html") << int(Format::Html) << "w.html";
    }
    void windows1254KeepsTurkishLetters()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        ExportOptions o;
        o.encoding = Encoding::Windows1254;
        exportTo(Format(format), name, o);
        const QByteArray bytes = readAll(path(name));
        // ş is 0xFE and İ is 0xDD in Windows-1254; a UTF-8 file would hold 0xC5 0x9F instead.
        QVERIFY(bytes.contains("\xFE"));
        QVERIFY(bytes.contains("\xDD"));
        QVERIFY(!bytes.contains("\xC5\x9F"));
        // Decoding the file again with the same code page must return the lower and upper case
        // Turkish letters of the third row.
        QVERIFY(Values::decode(bytes, Encoding::Windows1254).contains(QStringLiteral("ığüşöç İĞÜŞÖÇ")));
    }

    void textAlignsColumns()
    {
        exportTo(Format::Text, "r.txt");
        // Lines are split at CR LF. A field's own line break, written as CR LF, therefore also
        // starts a new line here.
        const QStringList lines = QString::fromUtf8(readAll(path("r.txt"))).split(QStringLiteral("\r\n"));
        // The header label is followed by padding and a gap of two spaces.
        QVERIFY(lines.at(0).startsWith(QStringLiteral("Vade Tarihi  ")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("-----------  ")));
        // Amounts are right-aligned: both end in the same column.
        const int end1 = int(lines.at(2).indexOf(QStringLiteral("1.234,50"))) + 8;
        const int end2 = int(lines.at(3).indexOf(QStringLiteral("-75,25"))) + 6;
        // If the amount were missing, indexOf would return -1 and the end would be 7. A value
        // above 8 proves it was found.
        QVERIFY(end1 > 8);
        QCOMPARE(end1, end2);
        // A line break in a field continues on the next line in the same column.
        const int col = int(lines.at(3).indexOf(QStringLiteral("Çağlar")));
        QVERIFY(col > 0);
        QCOMPARE(lines.at(4).indexOf(QStringLiteral("Ğıda")), col);
        QVERIFY(lines.at(2).contains(QStringLiteral("Şükrü \"Öztürk\"; Ltd")));
        QVERIFY(lines.at(5).contains(QStringLiteral("ığüşöç İĞÜŞÖÇ")));
        // Each line is as wide as needed, never wider: no trailing blanks.
        for (const QString &l : lines)
            QVERIFY(!l.endsWith(QLatin1Char(' ')));
    }

    void htmlTableReadsBack()
    {
        ExportOptions o;
        o.title = QStringLiteral("FİRMA ÇEK RAPORU");
        exportTo(Format::Html, "r.html", o);
        const QString html = QString::fromUtf8(readAll(path("r.html")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // Either escaping of the apostrophe is accepted. The ampersand and angle brackets must be
        // escaped.
        QVERIFY(html.contains(QStringLiteral("O&#39;Neil &amp; &lt;Ortak&gt;")) || html.contains(QStringLiteral("O'Neil &amp; &lt;Ortak&gt;")));
        QTextDocument doc;
        doc.setHtml(html);
        QTextTable *table = nullptr;
        // The first QTextTable among the root frame's children is the exported table.
        for (QTextFrame *f : doc.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable *>(f)))
                break;
        QVERIFY(table);
        // Four rows: the header and three records.
        QCOMPARE(table->rows(), 4);
        QCOMPARE(table->columns(), 5);
        Rows rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cur = cell.firstCursorPosition();
                cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // The cell text is selected from its first to its last cursor position. A line
                // break inside the cell comes back as QChar::LineSeparator.
                row << cur.selectedText().replace(QChar::LineSeparator, QLatin1Char('\n'));
            }
            rows << row;
        }
        QCOMPARE(rows.takeFirst(), headerLabels());
        QCOMPARE(rows, expectedDisplayRows());
        QCOMPARE(doc.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("FİRMA ÇEK RAPORU"));
    }

    void xmlKeepsValuesAndTypes()
    {
        exportTo(Format::Xml, "r.xml");
        QXmlStreamReader r(readAll(path("r.xml")));
        QList<QMap<QString, QString>> records;
        QMap<QString, QString> types;
        while (!r.atEnd()) {
            r.readNext();
            // Each ALAN element declares a field: its "ad" attribute is the name and its "tur"
            // attribute the type.
            if (r.isStartElement() && r.name() == QLatin1String("ALAN"))
                types.insert(r.attributes().value("ad").toString(), r.attributes().value("tur").toString());
            if (r.isStartElement() && r.name() == QLatin1String("KAYIT")) {
                QMap<QString, QString> rec;
                // Each child of a KAYIT is one field, with the element name as the key and its
                // text as the value. The loop stops at the KAYIT end tag.
                while (r.readNextStartElement())
                    rec.insert(r.name().toString(), r.readElementText());
                records << rec;
            }
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(types.value("VADE_TARIHI"), QStringLiteral("date"));
        QCOMPARE(types.value("CEK_TUTARI"), QStringLiteral("money"));
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].value("VADE_TARIHI"), QStringLiteral("2026-12-13"));
        // The XML file stores the amount in machine form, with a point and two decimals, and no
        // grouping.
        QCOMPARE(records[0].value("CEK_TUTARI"), QStringLiteral("1234.50"));
        QCOMPARE(records[0].value("CEKI_ALAN"), QStringLiteral("Şükrü \"Öztürk\"; Ltd"));
        QCOMPARE(records[1].value("CEK_TUTARI"), QStringLiteral("-75.25"));
        // XML readers turn a CR LF into one line feed; the line break itself is kept.
        QCOMPARE(records[1].value("CEKI_ALAN"), QStringLiteral("Çağlar\nĞıda"));
        QCOMPARE(records[2].value("BANKA_ADI"), QStringLiteral("O'Neil & <Ortak>"));
        // A null date is written as an element with no text.
        QCOMPARE(records[2].value("VADE_TARIHI"), QString());
    }

    void xlsIsXmlSpreadsheet()
    {
        exportTo(Format::Xls, "r.xls");
        const QByteArray xml = readAll(path("r.xls"));
        QVERIFY(xml.contains("<?mso-application progid=\"Excel.Sheet\"?>"));
        QXmlStreamReader r(xml);
        QString sheet, footer, style;
        QMap<QString, QString> numberFormats;
        Rows rows;
        QStringList types;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            // Attributes are looked up by namespace URI and local name, whatever prefix the file
            // uses.
            if (r.name() == QLatin1String("Worksheet"))
                sheet = r.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Name").toString();
            else if (r.name() == QLatin1String("Footer"))
                footer = r.attributes().value("urn:schemas-microsoft-com:office:excel", "Data").toString();
            else if (r.name() == QLatin1String("Style"))
                style = r.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "ID").toString();
            else if (r.name() == QLatin1String("NumberFormat"))
                numberFormats[style] = r.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Format").toString();
            else if (r.name() == QLatin1String("Row"))
                rows << QStringList();
            else if (r.name() == QLatin1String("Cell") && r.isStartElement())
                rows.last() << QString();
            else if (r.name() == QLatin1String("Data")) {
                types << r.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Type").toString();
                rows.last().last() = r.readElementText();
            }
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(sheet, QStringLiteral("Sheet 1"));
        QCOMPARE(footer, QStringLiteral("Page &P of &N"));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], headerLabels());
        // The date cell holds an ISO date-time and the amount a number with a point. The display
        // forms come from the styles.
        QCOMPARE(rows[1], QStringList({"2026-12-13T00:00:00.000", "1234.50", "Türkiye İş Bankası",
                                       "Şükrü \"Öztürk\"; Ltd", "PORTFÖYDE"}));
        QCOMPARE(rows[2].at(3), QStringLiteral("Çağlar\nĞıda"));
        QCOMPARE(rows[3].at(0), QString());
        // The first five Data elements are the header strings. Elements 5 and 6 are therefore the
        // first record's date and amount.
        QCOMPARE(types.mid(5, 2), QStringList({"DateTime", "Number"}));
        // Dates show as dd.mm.yyyy whatever the reader's regional date separator.
        QCOMPARE(numberFormats.value(QStringLiteral("date")), QStringLiteral("dd.mm.yyyy"));
    }

    void xlsxHasDatesAndNumbers()
    {
        exportTo(Format::Xlsx, "r.xlsx");
        const QByteArray workbook = unzipEntry(path("r.xlsx"), "xl/workbook.xml");
        QVERIFY(workbook.contains("name=\"Sheet 1\""));
        const QByteArray sheet = unzipEntry(path("r.xlsx"), "xl/worksheets/sheet1.xml");
        QVERIFY(!sheet.isEmpty());
        // The footer's ampersands appear escaped as &amp; in the XML.
        QVERIFY(sheet.contains("<oddFooter>Page &amp;P of &amp;N</oddFooter>"));
        // Cells by reference: value and type.
        QMap<QString, QPair<QString, QString>> cells;
        QXmlStreamReader r(sheet);
        QString ref, type;
        while (!r.atEnd()) {
            r.readNext();
            // Cells are keyed by their reference, such as B2. The "t" attribute gives the type,
            // and a "v" or inline "t" child gives the value.
            if (r.isStartElement() && r.name() == QLatin1String("c")) {
                ref = r.attributes().value("r").toString();
                type = r.attributes().value("t").toString();
                cells[ref] = {type, QString()};
            } else if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
                cells[ref].second = r.readElementText();
            }
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(cells.value("B1").second, QStringLiteral("Çek Tutarı"));
        // Numeric cells have no type attribute. The date is stored as its serial day number.
        QCOMPARE(cells.value("A2"), qMakePair(QString(), excelSerial(QDate(2026, 12, 13))));
        // The number is written in its shortest form, so 1234.50 appears as 1234.5.
        QCOMPARE(cells.value("B2"), qMakePair(QString(), QStringLiteral("1234.5")));
        QCOMPARE(cells.value("B3").second, QStringLiteral("-75.25"));
        QCOMPARE(cells.value("D2").second, QStringLiteral("Şükrü \"Öztürk\"; Ltd"));
        QCOMPARE(cells.value("D3").second, QStringLiteral("Çağlar\nĞıda"));
        QCOMPARE(cells.value("C4").second, QStringLiteral("O'Neil & <Ortak>"));
        // The null date produces no cell at all at A4, not an empty one.
        QVERIFY(!cells.contains("A4"));
        // Dates carry a date format.
        const QByteArray styles = unzipEntry(path("r.xlsx"), "xl/styles.xml");
        QVERIFY(styles.contains("formatCode=\"dd.mm.yyyy\""));
    }

    void odsHasTypedCells()
    {
        exportTo(Format::Ods, "r.ods");
        bool stored = false;
        // The mimetype entry must come first and be stored uncompressed.
        QCOMPARE(firstZipEntryName(path("r.ods"), &stored), QStringLiteral("mimetype"));
        QVERIFY(stored);
        QCOMPARE(unzipEntry(path("r.ods"), "mimetype"), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        QVERIFY(unzipEntry(path("r.ods"), "META-INF/manifest.xml").contains("content.xml"));
        const QByteArray content = unzipEntry(path("r.ods"), "content.xml");
        QString sheet;
        Rows rows = xmlTable(content, "table-row", "table-cell", "p", QString(), &sheet);
        QCOMPARE(sheet, QStringLiteral("Sheet 1"));
        QCOMPARE(rows.takeFirst(), headerLabels());
        QCOMPARE(rows, expectedDisplayRows());
        // Besides the text in each cell, date and amount cells carry typed values that a
        // spreadsheet can calculate with.
        QVERIFY(content.contains("office:value-type=\"date\" office:date-value=\"2026-12-13\""));
        QVERIFY(content.contains("office:value-type=\"float\" office:value=\"1234.50\""));
    }

    void odtHasTable()
    {
        exportTo(Format::Odt, "r.odt");
        QCOMPARE(unzipEntry(path("r.odt"), "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
        Rows rows = xmlTable(unzipEntry(path("r.odt"), "content.xml"), "table-row", "table-cell", "p");
        QCOMPARE(rows.takeFirst(), headerLabels());
        QCOMPARE(rows, expectedDisplayRows());
    }

    void docxHasTable()
    {
        exportTo(Format::Docx, "r.docx");
        // The content-types part must register the main document part, and the root relationships
        // must point to it.
        QVERIFY(unzipEntry(path("r.docx"), "[Content_Types].xml").contains("/word/document.xml"));
        QVERIFY(unzipEntry(path("r.docx"), "_rels/.rels").contains("word/document.xml"));
        // Word tables use tr rows and tc cells with text in t runs. A br element inside a cell
        // marks the line break.
        Rows rows = xmlTable(unzipEntry(path("r.docx"), "word/document.xml"), "tr", "tc", "t", "br");
        QCOMPARE(rows.takeFirst(), headerLabels());
        QCOMPARE(rows, expectedDisplayRows());
    }

    void rtfAndDocReadBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("rtf") << int(Format::Rtf) << "r.rtf";
        QTest::newRow("doc") << int(Format::Doc) << "r.doc";
    }
    void rtfAndDocReadBack()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        exportTo(Format(format), name);
        const QByteArray bytes = readAll(path(name));
        QVERIFY(bytes.startsWith("{\\rtf1"));
        // Each byte is below 0x80.
        for (char ch : bytes)
            QVERIFY(uchar(ch) < 0x80); // every other letter is escaped
        // Decode the cells: text between "\intbl" and "\cell", rows ending in "\row".
        Rows rows;
        // Each piece between \row markers holds one table row. Pieces without cells, such as the
        // document header, add no row.
        for (const QString &rowText : QString::fromLatin1(bytes).split(QStringLiteral("\\row"))) {
            QStringList row;
            // Cell text follows "\pard\intbl", optionally "\qr" (right aligned) or "\b" (bold),
            // and a space, and it runs to "\cell ". The lazy match keeps each cell separate.
            static const QRegularExpression cellRe(QStringLiteral("\\\\pard\\\\intbl(?:\\\\qr|\\\\b)? (.*?)\\\\cell "),
                                                   QRegularExpression::DotMatchesEverythingOption);
            for (auto it = cellRe.globalMatch(rowText); it.hasNext();) {
                QString s = it.next().captured(1);
                // The header's bold switch-off \b0 is dropped from the cell text.
                s.remove(QStringLiteral("\\b0"));
                s.replace(QStringLiteral("\\line "), QStringLiteral("\n"));
                static const QRegularExpression uRe(QStringLiteral("\\\\u(-?\\d+)\\?"));
                QString out;
                int last = 0;
                for (auto u = uRe.globalMatch(s); u.hasNext();) {
                    const auto m = u.next();
                    out += s.mid(last, m.capturedStart() - last);
                    out += QChar(ushort(m.captured(1).toInt()));
                    last = int(m.capturedEnd());
                }
                out += s.mid(last);
                out.replace(QStringLiteral("\\{"), QStringLiteral("{")).replace(QStringLiteral("\\}"), QStringLiteral("}"));
                out.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                row << out;
            }
            if (!row.isEmpty())
                rows << row;
        }
        QCOMPARE(rows.takeFirst(), headerLabels());
        QCOMPARE(rows, expectedDisplayRows());
    }

    void difReadsBack()
    {
        exportTo(Format::Dif, "r.dif");
        const QString text = QString::fromUtf8(readAll(path("r.dif")));
        // In DIF headers, VECTORS counts columns and TUPLES counts rows, the header row included:
        // 5 and 4.
        QVERIFY(text.startsWith(QStringLiteral("TABLE\r\n0,1\r\n")));
        QVERIFY(text.contains(QStringLiteral("VECTORS\r\n0,5\r\n")));
        QVERIFY(text.contains(QStringLiteral("TUPLES\r\n0,4\r\n")));
        // Parse the data part: BOT starts a row; "0,v" + "V" is a number; "1,0" + a quoted text.
        const QString marker = QStringLiteral("DATA\r\n0,0\r\n\"\"\r\n");
        const int data = int(text.indexOf(marker));
        QVERIFY(data > 0);
        const QString rest = text.mid(data + marker.size());
        Rows rows;
        int i = 0;
        // Reads up to the next CR LF and moves i past it.
        const auto readLine = [&]() {
            const int e = int(rest.indexOf(QStringLiteral("\r\n"), i));
            const QString l = rest.mid(i, e - i);
            i = e + 2;
            return l;
        };
        while (i < rest.size()) {
            const QString head = readLine();
            // A "-1,0" item is special. The line after it is BOT, which starts a row, or EOD,
            // which ends the data.
            if (head == QLatin1String("-1,0")) {
                const QString kind = readLine();
                if (kind == QLatin1String("EOD"))
                    break;
                rows << QStringList();
            } else if (head.startsWith(QLatin1String("0,"))) {
                QCOMPARE(readLine(), QStringLiteral("V"));
                rows.last() << head.mid(2);
            } else {
                // A string item is "1,0" with a quoted value on the next line. The value may
                // contain CR LF, so it is scanned character by character, not with readLine.
                QCOMPARE(head, QStringLiteral("1,0"));
                QVERIFY(rest.at(i) == QLatin1Char('"'));
                QString s;
                int k = i + 1;
                for (;; ++k) {
                    if (rest.at(k) == QLatin1Char('"')) {
                        if (rest.at(k + 1) == QLatin1Char('"')) {
                            s += QLatin1Char('"');
                            ++k;
                            continue;
                        }
                        break;
                    }
                    s += rest.at(k);
                }
                // Skips the closing quote and the CR LF after it.
                i = k + 3;
                rows.last() << s;
            }
        }
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], headerLabels());
        // Amounts are numeric items in machine form, such as 1234.50. Dates are string items in
        // dd.MM.yyyy.
        QCOMPARE(rows[1], QStringList({"13.12.2026", "1234.50", "Türkiye İş Bankası", "Şükrü \"Öztürk\"; Ltd", "PORTFÖYDE"}));
        QCOMPARE(rows[2], QStringList({"01.02.2027", "-75.25", "Garanti;Şube", "Çağlar\nĞıda", "ÖDENDİ"}));
        QCOMPARE(rows[3], QStringList({"", "", "O'Neil & <Ortak>", "ığüşöç İĞÜŞÖÇ", ""}));
    }

    void sylkReadsBack()
    {
        exportTo(Format::Sylk, "r.slk");
        const QString text = QString::fromUtf8(readAll(path("r.slk")));
        // A SYLK file opens with an ID record and ends with an E record.
        QVERIFY(text.startsWith(QStringLiteral("ID;P")));
        QVERIFY(text.endsWith(QStringLiteral("E\r\n")));
        QMap<QPair<int, int>, QString> cells;
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            if (!line.startsWith(QLatin1String("C;")))
                continue;
            // Each cell record has the form C;Y<row>;X<column>;K<value>, with row and column
            // counted from 1.
            static const QRegularExpression re(QStringLiteral("^C;Y(\\d+);X(\\d+);K(.*)$"));
            const auto m = re.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QString v = m.captured(3);
            // A quoted value is text: its outer quotes are stripped, a doubled semicolon is one
            // semicolon, and the sequence ESC, space, colon marks the line break.
            if (v.startsWith(QLatin1Char('"'))) {
                v = v.mid(1, v.size() - 2);
                v.replace(QStringLiteral(";;"), QStringLiteral(";"));
                v.replace(QStringLiteral("\x1b :"), QStringLiteral("\n"));
            }
            cells[{m.captured(1).toInt(), m.captured(2).toInt()}] = v;
        }
        QCOMPARE(cells.value({1, 2}), QStringLiteral("Çek Tutarı"));
        QCOMPARE(cells.value({2, 1}), QStringLiteral("13.12.2026"));
        QCOMPARE(cells.value({2, 2}), QStringLiteral("1234.50"));
        QCOMPARE(cells.value({2, 4}), QStringLiteral("Şükrü \"Öztürk\"; Ltd"));
        QCOMPARE(cells.value({3, 3}), QStringLiteral("Garanti;Şube"));
        QCOMPARE(cells.value({3, 4}), QStringLiteral("Çağlar\nĞıda"));
        // The null date produces no cell record at all.
        QVERIFY(!cells.contains({4, 1}));
        QCOMPARE(cells.value({4, 4}), QStringLiteral("ığüşöç İĞÜŞÖÇ"));
    }

    void latexEscapesSpecialCharacters()
    {
        exportTo(Format::Latex, "r.tex");
        const QString tex = QString::fromUtf8(readAll(path("r.tex")));
        QVERIFY(tex.contains(QStringLiteral("\\usepackage[utf8]{inputenc}")));
        QVERIFY(tex.contains(QStringLiteral("\\begin{longtable}")));
        QVERIFY(tex.contains(QStringLiteral("\\end{document}")));
        // A row is written as cells joined by " & " and ends with "\\".
        QVERIFY(tex.contains(QStringLiteral("13.12.2026 & 1.234,50 & Türkiye İş Bankası & Şükrü \"Öztürk\"; Ltd & PORTFÖYDE \\\\")));
        QVERIFY(tex.contains(QStringLiteral("Çağlar\\newline Ğıda")));
        // The ampersand is escaped, and the angle brackets are left as they are.
        QVERIFY(tex.contains(QStringLiteral("O'Neil \\& <Ortak>")));
        QVERIFY(tex.contains(QStringLiteral("\\textbf{Çek Tutarı}")));
    }

    void sqlScriptRunsAndKeepsValues()
    {
        MemoryTable t = sampleRegister();
        // A text that would end the statement if it were pasted unquoted.
        t.addRow({QDate(2027, 3, 4), 10.0, QStringLiteral("x'); DROP TABLE \"EXPORT_TABLE\"; --"),
                  QStringLiteral("a\\b"), QStringLiteral("Ö")});
        ExportOptions o;
        o.format = Format::Sql;
        o.fileName = path("r.sql");
        run(t, o);
        const QString script = QString::fromUtf8(readAll(path("r.sql")));
        // The script begins with the table definition, and the table name is quoted.
        QVERIFY(script.startsWith(QStringLiteral("CREATE TABLE \"EXPORT_TABLE\" (")));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        char *err = nullptr;
        // sqlite3_exec runs each statement of the script in turn. SQLITE_OK shows that every
        // insert parsed and ran.
        QCOMPARE(sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT VADE_TARIHI, CEK_TUTARI, BANKA_ADI, CEKI_ALAN, CEK_DURUMU "
                                        "FROM EXPORT_TABLE ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
        Rows rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            // NULL columns read as the word NULL, which keeps them apart from empty strings.
            for (int c = 0; c < 5; ++c)
                r << (sqlite3_column_type(st, c) == SQLITE_NULL
                          ? QStringLiteral("NULL")
                          : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
            rows << r;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], QStringList({"2026-12-13", "1234.5", "Türkiye İş Bankası", "Şükrü \"Öztürk\"; Ltd", "PORTFÖYDE"}));
        // Unlike the text formats, the SQL text keeps the CR LF exactly as it is.
        QCOMPARE(rows[1], QStringList({"2027-02-01", "-75.25", "Garanti;Şube", "Çağlar\r\nĞıda", "ÖDENDİ"}));
        QCOMPARE(rows[2], QStringList({"NULL", "NULL", "O'Neil & <Ortak>", "ığüşöç İĞÜŞÖÇ", ""}));
        // The hostile text comes back as data, and the table still exists to be queried.
        QCOMPARE(rows[3].at(2), QStringLiteral("x'); DROP TABLE \"EXPORT_TABLE\"; --"));
        // The backslash is stored as a single character. Quote doubling alone is enough for the
        // SQL literal.
        QCOMPARE(rows[3].at(3), QStringLiteral("a\\b"));
    }

    void accessWritesExportTable()
    {
        // Format::Access writes an SQLite database file.
        exportTo(Format::Access, "r.sqlite");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path("r.sqlite")).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr), SQLITE_OK);
        QStringList tables;
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // EXPORT_TABLE is the only table in the file.
        QCOMPARE(tables, QStringList({"EXPORT_TABLE"}));
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT VADE_TARIHI, CEK_TUTARI, typeof(CEK_TUTARI), CEKI_ALAN FROM EXPORT_TABLE ORDER BY rowid",
                                    -1, &st, nullptr), SQLITE_OK);
        Rows rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            // A NULL value reads as an empty string here. That is why typeof is selected as well,
            // to tell a NULL amount apart.
            for (int c = 0; c < 4; ++c)
                r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            rows << r;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        QCOMPARE(rows.size(), 3);
        // The amount is stored as a real, not as text, and its value is 1234.5.
        QCOMPARE(rows[0], QStringList({"2026-12-13", "1234.5", "real", "Şükrü \"Öztürk\"; Ltd"}));
        QCOMPARE(rows[1], QStringList({"2027-02-01", "-75.25", "real", "Çağlar\r\nĞıda"}));
        QCOMPARE(rows[2], QStringList({"", "", "null", "ığüşöç İĞÜŞÖÇ"}));
    }

    void dbfReadsBack_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("cpg");
        QTest::newRow("utf-8") << int(Encoding::Utf8) << true;
        QTest::newRow("windows-1254") << int(Encoding::Windows1254) << false;
    }
    void dbfReadsBack()
    {
        QFETCH(int, encoding);
        QFETCH(bool, cpg);
        ExportOptions o;
        o.encoding = Encoding(encoding);
        exportTo(Format::Dbf, "r.dbf", o);
        // A .cpg file naming the code page is written beside the table only for UTF-8.
        QCOMPARE(QFile::exists(path("r.cpg")), cpg);
        DBFHandle h = DBFOpen(QFile::encodeName(path("r.dbf")).constData(), "rb");
        QVERIFY(h);
        QCOMPARE(DBFGetRecordCount(h), 3);
        QCOMPARE(DBFGetFieldCount(h), 5);
        // DBFGetFieldInfo writes a field name of up to eleven characters plus a terminator.
        char name[12];
        int width = 0, decimals = 0;
        QStringList names;
        for (int i = 0; i < 5; ++i) {
            DBFGetFieldInfo(h, i, name, &width, &decimals);
            names << QString::fromLatin1(name);
        }
        QCOMPARE(names, QStringList({"VADE_TARIH", "CEK_TUTARI", "BANKA_ADI", "CEKI_ALAN", "CEK_DURUMU"}));
        // The date column is of type 'D' and the amount of type 'N'.
        QCOMPARE(DBFGetNativeFieldType(h, 0), 'D');
        QCOMPARE(DBFGetNativeFieldType(h, 1), 'N');
        // String attributes are decoded with the export's encoding and trimmed of their
        // fixed-width padding.
        const auto str = [&](int r, int c) {
            return Values::decode(QByteArray(DBFReadStringAttribute(h, r, c)), Encoding(encoding)).trimmed();
        };
        // dBase stores dates as YYYYMMDD.
        QCOMPARE(str(0, 0), QStringLiteral("20261213"));
        QCOMPARE(DBFReadDoubleAttribute(h, 0, 1), 1234.5);
        QCOMPARE(DBFReadDoubleAttribute(h, 1, 1), -75.25);
        QCOMPARE(str(0, 2), QStringLiteral("Türkiye İş Bankası"));
        QCOMPARE(str(0, 3), QStringLiteral("Şükrü \"Öztürk\"; Ltd"));
        // The CR LF of the source field comes back as a single line feed.
        QCOMPARE(str(1, 3), QStringLiteral("Çağlar\nĞıda"));
        QCOMPARE(str(2, 3), QStringLiteral("ığüşöç İĞÜŞÖÇ"));
        QVERIFY(DBFIsAttributeNULL(h, 2, 0));
        QVERIFY(DBFIsAttributeNULL(h, 2, 1));
        DBFClose(h);
        // Nothing but the table (and its code page file) is left in the folder.
        QStringList expected{"r.dbf"};
        if (cpg)
            expected << "r.cpg";
        // Hidden files are listed too, so a leftover temporary dot-file would show up.
        QStringList entries = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        entries.sort();
        expected.sort();
        QCOMPARE(entries, expected);
    }

    // The header's last-update bytes (year since 1900, month, day) carry the day of the export.
    void dbfHeaderCarriesToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::newRow("2026-12-13") << QDate(2026, 12, 13);
        QTest::newRow("2001-01-09") << QDate(2001, 1, 9);
    }
    void dbfHeaderCarriesToday()
    {
        QFETCH(QDate, today);
        Clock::setToday(today);
        exportTo(Format::Dbf, "r.dbf");
        // The clock is reset before the checks, so a failing compare does not leave a fixed date
        // for later tests.
        Clock::setToday(QDate());
        // Byte 0 is the version. Bytes 1 to 3 are the year since 1900, the month and the day:
        // 2001-01-09 gives 101, 1 and 9.
        const QByteArray header = readAll(path("r.dbf")).left(4);
        QCOMPARE(header.size(), 4);
        QCOMPARE(int(quint8(header[1])), today.year() - 1900);
        QCOMPARE(int(quint8(header[2])), today.month());
        QCOMPARE(int(quint8(header[3])), today.day());
    }

    void dbfCutsLongTextAtCharacterBoundary()
    {
        MemoryTable t({{"NOT", "Not", FieldType::Memo, 0, 10}});
        // 300 letters ş take two UTF-8 bytes each, 600 bytes in all, well above what one field
        // holds.
        t.addRow({QString(300, QChar(u'ş'))});
        ExportOptions o;
        o.format = Format::Dbf;
        o.fileName = path("m.dbf");
        run(t, o);
        DBFHandle h = DBFOpen(QFile::encodeName(path("m.dbf")).constData(), "rb");
        QVERIFY(h);
        // A half letter at the end would decode as a replacement character and fail the compare.
        const QString s = QString::fromUtf8(DBFReadStringAttribute(h, 0, 0)).trimmed();
        DBFClose(h);
        // 254 bytes hold 127 two-byte letters; no half letter is left at the end.
        QCOMPARE(s, QString(127, QChar(u'ş')));
    }

    void pdfHasTheText()
    {
        ExportOptions o;
        o.title = QStringLiteral("FİRMA ÇEK RAPORU");
        exportTo(Format::Pdf, "r.pdf", o);
        const QByteArray bytes = readAll(path("r.pdf"));
        QVERIFY(bytes.startsWith("%PDF"));
        // Only the %PDF check above always runs. The text checks need pdftotext on the PATH.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess p;
        // -layout keeps the table's rows together on each line, and "-" writes the text to
        // standard output.
        p.start(pdftotext, {QStringLiteral("-layout"), path("r.pdf"), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *s : {"FİRMA ÇEK RAPORU", "Çek Tutarı", "13.12.2026", "1.234,50", "Şükrü", "ığüşöç",
                              "Ğıda", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }

    void pdfBreaksPagesAndCountsThem()
    {
        MemoryTable t(registerColumns());
        // 300 rows are enough to force several pages.
        for (int i = 0; i < 300; ++i)
            t.addRow({QDate(2026, 1, 1).addDays(i), i * 10.0, QStringLiteral("Banka %1").arg(i), "A", "B"});
        ExportOptions o;
        o.format = Format::Pdf;
        o.fileName = path("p.pdf");
        run(t, o);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess p;
        p.start(pdftotext, {path("p.pdf"), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression re(QStringLiteral("Sayfa (\\d+) / (\\d+)"));
        int pages = 0, total = 0;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            ++pages;
            // Each footer must carry the next page number, starting at 1.
            QCOMPARE(m.captured(1).toInt(), pages);
            total = m.captured(2).toInt();
        }
        QVERIFY(pages > 1);
        // The total in the last footer equals the number of pages counted.
        QCOMPARE(total, pages);
        QVERIFY(text.contains(QStringLiteral("Banka 0")));
        QVERIFY(text.contains(QStringLiteral("Banka 299")));
    }

    void clipboardGetsTabSeparatedRows()
    {
        ExportOptions o;
        o.format = Format::Clipboard;
        const MemoryTable t = sampleRegister();
        const Result r = run(t, o);
        // A clipboard export reports its rows and has no file path.
        QCOMPARE(r.rows, 3);
        QVERIFY(r.path.isEmpty());
        const QString text = QGuiApplication::clipboard()->text();
        // The clipboard holds tab-separated rows, the header first, each ending in CR LF.
        QVERIFY(text.startsWith(QStringLiteral("Vade Tarihi\tÇek Tutarı\tBanka Adı\tÇeki Alan\tÇek Durumu\r\n")));
        Rows rows = parseCsv(text, QLatin1Char('\t'));
        QCOMPARE(rows.takeFirst(), headerLabels());
        for (QStringList &row : rows)
            for (QString &f : row)
                f = normalized(f);
        QCOMPARE(rows, expectedDisplayRows());
    }

    // ---- the job: selection, errors, no half-written files -----------------------------------------

    void chosenFieldsInChosenOrder()
    {
        ExportOptions o;
        // The order given here wins over the table's order. A name in lower case still matches its
        // column, and an unknown name is left out.
        o.fields = {QStringLiteral("CEK_TUTARI"), QStringLiteral("vade_tarihi"), QStringLiteral("YOK_BOYLE")};
        exportTo(Format::Csv, "f.csv", o);
        const Rows rows = parseCsv(QString::fromUtf8(readAll(path("f.csv"))), QLatin1Char(';'));
        QCOMPARE(rows.at(0), QStringList({"Çek Tutarı", "Vade Tarihi"}));
        QCOMPARE(rows.at(1), QStringList({"1.234,50", "13.12.2026"}));
    }

    void everyFormatLeavesOnlyTheFinalFile_data()
    {
        QTest::addColumn<int>("format");
        // One row per format, named by its key. The clipboard has no file, so it is left out.
        for (const FormatInfo &f : formats())
            if (f.format != Format::Clipboard)
                QTest::newRow(qPrintable(f.key)) << int(f.format);
    }
    void everyFormatLeavesOnlyTheFinalFile()
    {
        QFETCH(int, format);
        const FormatInfo &f = formatInfo(Format(format));
        const QString name = QStringLiteral("son") + f.extension;
        ExportOptions o;
        // Windows-1254 is used because a dBase table then gets no .cpg, so the final file is the
        // only one expected.
        o.encoding = Encoding::Windows1254;
        const Result r = exportTo(Format(format), name, o);
        QCOMPARE(r.rows, 3);
        QCOMPARE(r.path, QFileInfo(path(name)).absoluteFilePath());
        QVERIFY(QFileInfo(path(name)).size() > 0);
        // The temporary file the job writes first is gone, and nothing but the named file remains.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({name}));
        // A file to open elsewhere: the permissions any new file gets, not a temporary file's.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path(name)).constData(), &st), 0);
        // With a umask of 022, a new file gets 0644.
        QCOMPARE(st.st_mode & 0777, 0666 & ~mask);
    }

    void stoppingKeepsTheOldFile_data()
    {
        everyFormatLeavesOnlyTheFinalFile_data();
    }
    void stoppingKeepsTheOldFile()
    {
        QFETCH(int, format);
        const QString name = QStringLiteral("eski") + formatInfo(Format(format)).extension;
        {
            QFile old(path(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("ESKI");
        }
        ExportOptions o;
        o.format = Format(format);
        o.fileName = path(name);
        const MemoryTable t = sampleRegister();
        int calls = 0;
        try {
            // The progress callback returning false stops the job, which throws ExportCancelled
            // instead of returning.
            run(t, o, [&](int, int) { ++calls; return false; });
            QFAIL("the export was not stopped");
        } catch (const ExportCancelled &e) {
            QCOMPARE(e.message(), QStringLiteral("Aktarım durduruldu; dosya yazılmadı."));
        }
        // The callback must have been reached, so that the stop came from it.
        QVERIFY(calls > 0);
        QCOMPARE(readAll(path(name)), QByteArray("ESKI"));
        // The stopped export leaves no temporary file beside the old one.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({name}));
    }

    // A full disk: every format leaves an older file of the chosen name whole, leaves no
    // temporary file, and says which file could not be written and why.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        // Every file format is run against both kinds of full disk.
        for (const auto &[kind, label] : {std::pair{FullDisk::Kind::FileSizeLimit, "file size limit"},
                                          std::pair{FullDisk::Kind::FullTmpfs, "full tmpfs"}})
            for (const FormatInfo &f : formats())
                if (f.format != Format::Clipboard)
                    QTest::addRow("%s, %s", qPrintable(f.key), label) << int(kind) << int(f.format);
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        // If this machine cannot set up the full disk, the test is skipped with the reason it
        // gives.
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        const QString name = QStringLiteral("eski") + formatInfo(Format(format)).extension;
        const QString target = disk.filePath(name);
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("ESKI");
        }
        ExportOptions o;
        o.format = Format(format);
        o.fileName = target;
        o.encoding = Encoding::Utf8;   // a dBase table then has a .cpg beside it
        const MemoryTable t = sampleRegister();
        // The disk is filled only after the old file is written.
        disk.makeFull();
        QString message;
        try {
            // If run() does not throw, message stays empty and the compare below fails.
            run(t, o);
        } catch (const ExportError &e) {
            message = e.message();
        }
        disk.release();
        QCOMPARE(readAll(target), QByteArray("ESKI"));
        // The message gives a heading, the path in native form and the cause, joined by CR LF.
        QCOMPARE(message, QStringLiteral("Dosya yazılamadı:\r\n%1\r\n%2")
                              .arg(QDir::toNativeSeparators(target), disk.expectedCause()));
        QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        // The file named dolgu is left out of the count.
        files.removeAll(QStringLiteral("dolgu"));
        QCOMPARE(files, QStringList{name});
    }

    // Temporary files of an interrupted export of the same name go at the next export; a
    // person's files named alike stay.
    void nextExportRemovesInterruptedOnes()
    {
        // These names follow the pattern of interrupted exports of rapor.csv and must be removed,
        // including a .cpg and names with a suffix after the extension.
        const QStringList leftovers = {
            QStringLiteral(".rapor.ZqRTbw.csv"), QStringLiteral(".rapor.kXmQzR.dbf"), QStringLiteral(".rapor.kXmQzR.cpg"),
            QStringLiteral(".rapor.vorlen-tmp-Ab12Cd.csv"), QStringLiteral(".rapor.vorlen-tmp-9aB3xZ.ods.Tq7RzL"),
        };
        // These names look alike but must stay. The target itself is among them, and it is
        // overwritten by the export.
        const QStringList kept = {
            QStringLiteral("rapor.csv"), QStringLiteral("rapor.csv.backup"), QStringLiteral(".rapor.backup.csv"),
            QStringLiteral(".rapor.Yedek1.csv"), QStringLiteral(".rapor.ZqRTbw.txt.bak"), QStringLiteral(".baska.ZqRTbw.csv"),
        };
        for (const QString &n : leftovers + kept) {
            QFile f(path(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        exportTo(Format::Csv, QStringLiteral("rapor.csv"));
        QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), expected = kept;
        files.sort();
        expected.sort();
        QCOMPARE(files, expected);
    }

    void progressReachesTheTotal()
    {
        MemoryTable t(registerColumns());
        for (int i = 0; i < 1000; ++i)
            t.addRow({QDate(2026, 1, 1), 1.0, "B", "C", "D"});
        ExportOptions o;
        o.format = Format::Csv;
        o.fileName = path("p.csv");
        QList<int> seen;
        // A wrong total makes the callback return false, which stops the export and fails the
        // test.
        run(t, o, [&](int done, int total) {
            if (total != 1000)
                return false;
            seen << done;
            return true;
        });
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 1000);
        // The reported counts never go down, and the last one is the total.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("noFields");
        QTest::addColumn<QString>("message");
        // Messages are matched by their start, because the path follows.
        QTest::newRow("missing folder") << "yok/klasor/r.csv" << false << false << "Klasör bulunamadı:";
        QTest::newRow("name of a folder") << "bir_klasor" << false << false << "Bu ad bir klasöre ait";
        QTest::newRow("empty file name") << "" << false << false << "Dosya adı boş olamaz.";
        QTest::newRow("no rows") << "r.csv" << true << false << "Aktarılacak kayıt yok.";
        QTest::newRow("no fields") << "r.csv" << false << true << "Aktarılacak alan seçilmedi.";
    }
    void errors()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, empty);
        QFETCH(bool, noFields);
        QFETCH(QString, message);
        // The folder named by the "name of a folder" row. The file listing at the end skips
        // folders, so it does not count.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bir_klasor")));
        const MemoryTable full = sampleRegister();
        const MemoryTable none(registerColumns());
        ExportOptions o;
        o.format = Format::Csv;
        // An empty name is passed as a null QString, not as a path into the directory.
        o.fileName = fileName.isEmpty() ? QString() : path(fileName);
        if (noFields)
            o.fields = {QStringLiteral("YOK")};
        try {
            // The cast gives both branches of the conditional the common base type TableSource.
            run(empty ? static_cast<const TableSource &>(none) : full, o);
            QFAIL("no error");
        } catch (const ExportError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        // No file may be written when the job refuses.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void optionsSurviveASettingsFile()
    {
        ExportOptions o;
        o.format = Format::Ods;
        o.fileName = QStringLiteral("/tmp/çıktı.ods");
        o.fields = {QStringLiteral("CEK_TUTARI"), QStringLiteral("VADE_TARIHI")};
        o.headerRow = false;
        o.csvSeparator = QStringLiteral(",");
        o.csvQuote = QStringLiteral("'");
        o.dateFormat = QStringLiteral("yyyy-MM-dd");
        o.decimalSeparator = QStringLiteral(".");
        o.thousandsSeparator = QString();
        o.decimals = 3;
        o.encoding = Encoding::Windows1254;
        o.title = QStringLiteral("Başlık");
        o.openAfter = true;
        ExportOptions back;
        // fromJson reports success. Writing the read options again must give the same JSON.
        QVERIFY(back.fromJson(o.toJson()));
        QCOMPARE(back.toJson(), o.toJson());
        QCOMPARE(back.format, Format::Ods);
        QCOMPARE(back.encoding, Encoding::Windows1254);
        QCOMPARE(back.fields, o.fields);
        // accessTable was never set, so it reads back as its default.
        QCOMPARE(back.accessTable, QStringLiteral("EXPORT_TABLE"));
    }

    void badSettingsFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("[AYARLAR]\nx=1");
        QTest::newRow("other json") << QByteArray("{\"a\": 1}");
        QTest::newRow("unknown format") << QByteArray("{\"kind\": \"vorlen-export-settings\", \"format\": \"exe\"}");
        // A separator equal to the quote character is refused.
        QTest::newRow("separator equals quote")
            << QByteArray("{\"kind\": \"vorlen-export-settings\", \"csvSeparator\": \"\\\"\"}");
        QTest::newRow("long separator")
            << QByteArray("{\"kind\": \"vorlen-export-settings\", \"csvSeparator\": \";;\"}");
    }
    void badSettingsFilesChangeNothing()
    {
        QFETCH(QByteArray, json);
        ExportOptions o;
        // A title is set so that a partly applied file would show up as a changed JSON.
        o.title = QStringLiteral("kalsın");
        const QByteArray before = o.toJson();
        QVERIFY(!o.fromJson(json));
        // The refused file must leave every option unchanged.
        QCOMPARE(o.toJson(), before);
    }

    void fixedSettings()
    {
        // Default-constructed options carry the fixed defaults checked below.
        const ExportOptions o;
        QCOMPARE(o.csvSeparator, QStringLiteral(";"));
        QCOMPARE(o.accessTable, QStringLiteral("EXPORT_TABLE"));
        QCOMPARE(o.sheetTitle, QStringLiteral("Sheet 1"));
        QCOMPARE(o.pageFooter, QStringLiteral("Page &P of &N"));
        // Every format of the facility is offered once, the clipboard last.
        QCOMPARE(formats().size(), 19);
        QCOMPARE(formats().last().format, Format::Clipboard);
    }

    // ---- optional: LibreOffice reads the spreadsheets back ------------------------------------------

    void libreOfficeReadsSpreadsheets_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx") << int(Format::Xlsx);
        QTest::newRow("xls") << int(Format::Xls);
        QTest::newRow("ods") << int(Format::Ods);
        QTest::newRow("csv") << int(Format::Csv);
        QTest::newRow("slk") << int(Format::Sylk);
        QTest::newRow("dif") << int(Format::Dif);
        QTest::newRow("dbf") << int(Format::Dbf);
    }
    void libreOfficeReadsSpreadsheets()
    {
        QFETCH(int, format);
        // Either executable name is accepted. Without one the test is skipped.
        QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office.isEmpty())
            office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            QSKIP("LibreOffice is not installed");
        const FormatInfo &f = formatInfo(Format(format));
        exportTo(Format(format), QStringLiteral("lo") + f.extension);
        // A new user profile in a temporary directory keeps the conversion away from the user's
        // own profile.
        QTemporaryDir profile;
        QStringList args = {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless")};
        // Formats without a character-set or separator marker are opened the way a user would
        // open them: naming the separator and UTF-8 in the import dialog.
        if (Format(format) == Format::Csv)
            args << QStringLiteral("--infilter=CSV:59,34,76");
        else if (Format(format) == Format::Dif)
            args << QStringLiteral("--infilter=DIF:76");
        else if (Format(format) == Format::Dbf)
            args << QStringLiteral("--infilter=dBase:76");
        // Each file is converted to CSV in the out folder with the same filter settings.
        args << QStringLiteral("--convert-to") << QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76")
             << QStringLiteral("--outdir") << m_dir->filePath(QStringLiteral("out"))
             << path(QStringLiteral("lo") + f.extension);
        QProcess p;
        p.setWorkingDirectory(m_dir->path());
        p.start(office, args);
        // Allows up to two minutes for the headless conversion.
        QVERIFY(p.waitForFinished(120000));
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        const QString csv = QString::fromUtf8(readAll(m_dir->filePath(QStringLiteral("out/lo.csv"))));
        // An office suite without its dBase driver cannot load the table. That case is skipped,
        // not failed.
        if (csv.isEmpty() && Format(format) == Format::Dbf && errors.contains(QStringLiteral("could not be loaded")))
            QSKIP("this LibreOffice has no dBase driver (libreoffice-base-drivers)");
        QVERIFY2(!csv.isEmpty(), qPrintable(errors));
        QVERIFY(csv.contains(QStringLiteral("Türkiye İş Bankası")));
        QVERIFY(csv.contains(QStringLiteral("ığüşöç İĞÜŞÖÇ")));
        // The semicolon inside the bank name must stay part of the text after the round trip.
        QVERIFY(csv.contains(QStringLiteral("Garanti;Şube")));
        // The spreadsheets carry their own date format: the reader shows it as written.
        if (Format(format) == Format::Xlsx || Format(format) == Format::Xls || Format(format) == Format::Ods)
            QVERIFY2(csv.contains(QStringLiteral("13.12.2026")), qPrintable(csv));
    }
};

// Uses a full application object, which the clipboard test needs.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
