// Writers of the zip-packaged XML formats: Word 2007 (.docx) and OpenDocument (.ods, .odt).
#include "export/export_writer.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include <list>

namespace Export {

namespace {

// A zip archive written with libzip. Entries keep their data alive until the archive is closed,
// as libzip reads the buffers only then. Without commit() nothing is written.
class ZipPackage
{
public:
    // Creates or truncates the temporary path, so an earlier file there is replaced. If opening
    // fails, the libzip code becomes a message, and errno is passed on only when the error is a
    // system error. The error names the target path, not the temporary one.
    explicit ZipPackage(const AtomicFile &file) : m_target(file.targetPath())
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(file.tempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!m_zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const int systemError = zip_error_system_type(&ze) == ZIP_ET_SYS ? zip_error_code_system(&ze) : 0;
            const QString msg = QString::fromUtf8(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            throw FileWriteError(m_target, systemError, msg);
        }
    }
    // An archive that was never committed, including one left behind by an exception, is discarded
    // without writing anything.
    ~ZipPackage()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    // The copy goes into a std::list, whose elements never move as more are added, so the pointer
    // given to libzip stays valid until the close. The last argument 0 tells libzip not to free
    // the buffer. With store set, the entry is kept uncompressed.
    void add(const QString &name, const QByteArray &data, bool store = false)
    {
        m_data.push_back(data);
        const QByteArray &kept = m_data.back();
        zip_source_t *src = zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0);
        if (!src)
            fail();
        // Entry names are passed as UTF-8 and flagged as such in the archive.
        const zip_int64_t idx = zip_file_add(m_zip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // The archive did not take the source, so it is freed here before the error is thrown.
            zip_source_free(src);
            fail();
        }
        if (store)
            zip_set_file_compression(m_zip, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // zip_close is where libzip reads the buffers and writes the file. Only on success is m_zip
    // cleared; after a failure the destructor still discards the archive.
    void commit()
    {
        if (zip_close(m_zip) != 0)
            fail();
        m_zip = nullptr;
    }

private:
    // Reads the archive's last error. errno is passed on only for system errors, and the error
    // names the target path.
    [[noreturn]] void fail()
    {
        zip_error_t *ze = zip_get_error(m_zip);
        const int systemError = zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
        throw FileWriteError(m_target, systemError, QString::fromUtf8(zip_strerror(m_zip)));
    }
    QString m_target;
    zip_t *m_zip = nullptr;
    // Owns every added entry's bytes until commit, because libzip keeps only pointers into them.
    std::list<QByteArray> m_data;
};

// These namespace URIs must match the OpenDocument schema exactly, or readers will not recognise
// the elements.
const QString NS_OFFICE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NS_TABLE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NS_TEXT = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NS_STYLE = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString NS_FO = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString NS_NUMBER = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString NS_MANIFEST = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

// Lists two entries: the package root with the given media type and version, and content.xml. A
// package that adds further parts must add them here too.
QByteArray odfManifest(const QString &mediaType)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeNamespace(NS_MANIFEST, QStringLiteral("manifest"));
    x.writeStartElement(NS_MANIFEST, QStringLiteral("manifest"));
    x.writeAttribute(NS_MANIFEST, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto entry = [&](const QString &path, const QString &type) {
        x.writeEmptyElement(NS_MANIFEST, QStringLiteral("file-entry"));
        x.writeAttribute(NS_MANIFEST, QStringLiteral("full-path"), path);
        // Only the root entry carries the version attribute.
        if (path == QLatin1String("/"))
            x.writeAttribute(NS_MANIFEST, QStringLiteral("version"), QStringLiteral("1.2"));
        x.writeAttribute(NS_MANIFEST, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), mediaType);
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Declares every prefix once on the root element and leaves document-content open. The caller
// writes styles and body, then closes it and ends the document.
void odfStartContent(QXmlStreamWriter &x)
{
    x.writeStartDocument();
    x.writeNamespace(NS_OFFICE, QStringLiteral("office"));
    x.writeNamespace(NS_TABLE, QStringLiteral("table"));
    x.writeNamespace(NS_TEXT, QStringLiteral("text"));
    x.writeNamespace(NS_STYLE, QStringLiteral("style"));
    x.writeNamespace(NS_FO, QStringLiteral("fo"));
    x.writeNamespace(NS_NUMBER, QStringLiteral("number"));
    x.writeStartElement(NS_OFFICE, QStringLiteral("document-content"));
    x.writeAttribute(NS_OFFICE, QStringLiteral("version"), QStringLiteral("1.2"));
}

// Each line becomes its own text:p, so line breaks survive as paragraphs. Empty text still gives
// one empty paragraph, since splitting "" yields one empty string.
void odfParagraphs(QXmlStreamWriter &x, const QString &text)
{
    for (const QString &l : textLines(text))
        x.writeTextElement(NS_TEXT, QStringLiteral("p"), l);
}

// Builds and commits the whole archive at once. If any step throws, ZipPackage discards what was
// begun.
void writePackage(const AtomicFile &file, const QString &mediaType, const QByteArray &content)
{
    ZipPackage zip(file);
    // The media type comes first and uncompressed, so a reader can tell the kind from the bytes.
    zip.add(QStringLiteral("mimetype"), mediaType.toUtf8(), true);
    // The manifest and content are compressed; only the mimetype entry is stored.
    zip.add(QStringLiteral("META-INF/manifest.xml"), odfManifest(mediaType));
    zip.add(QStringLiteral("content.xml"), content);
    zip.commit();
}

// Styles: the date as dd.mm.yyyy, the amount with two decimals and grouping, the header bold.
void writeOdsStyles(QXmlStreamWriter &x)
{
    // N1 is the day.month.year date style and N2 is the two-decimal grouped number style. The cell
    // styles below refer to them by these names.
    x.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    x.writeStartElement(NS_NUMBER, QStringLiteral("date-style"));
    x.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("N1"));
    x.writeEmptyElement(NS_NUMBER, QStringLiteral("day"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("style"), QStringLiteral("long"));
    x.writeTextElement(NS_NUMBER, QStringLiteral("text"), QStringLiteral("."));
    x.writeEmptyElement(NS_NUMBER, QStringLiteral("month"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("style"), QStringLiteral("long"));
    x.writeTextElement(NS_NUMBER, QStringLiteral("text"), QStringLiteral("."));
    x.writeEmptyElement(NS_NUMBER, QStringLiteral("year"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("style"), QStringLiteral("long"));
    x.writeEndElement();
    x.writeStartElement(NS_NUMBER, QStringLiteral("number-style"));
    x.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("N2"));
    x.writeEmptyElement(NS_NUMBER, QStringLiteral("number"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("decimal-places"), QStringLiteral("2"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
    x.writeAttribute(NS_NUMBER, QStringLiteral("grouping"), QStringLiteral("true"));
    x.writeEndElement();
    const auto cellStyle = [&](const QString &name, const QString &dataStyle, bool bold) {
        x.writeStartElement(NS_STYLE, QStringLiteral("style"));
        x.writeAttribute(NS_STYLE, QStringLiteral("name"), name);
        x.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-cell"));
        if (!dataStyle.isEmpty())
            x.writeAttribute(NS_STYLE, QStringLiteral("data-style-name"), dataStyle);
        if (bold) {
            x.writeEmptyElement(NS_STYLE, QStringLiteral("text-properties"));
            x.writeAttribute(NS_FO, QStringLiteral("font-weight"), QStringLiteral("bold"));
        }
        x.writeEndElement();
    };
    // ceDate and ceMoney are used by writeOdsCell, and ceHead by the header row in
    // OdsWriter::write.
    cellStyle(QStringLiteral("ceDate"), QStringLiteral("N1"), false);
    cellStyle(QStringLiteral("ceMoney"), QStringLiteral("N2"), false);
    cellStyle(QStringLiteral("ceHead"), QString(), true);
    x.writeEndElement();
}

// A filled cell: dates and numbers keep their value for the spreadsheet, shown as on screen.
void writeOdsCell(QXmlStreamWriter &x, const QVariant &v, const Column &col, const ExportOptions &o)
{
    x.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
    // Only Date columns are parsed as dates. An unparsable date is not numeric, so it falls to the
    // string branch and shows its raw text.
    const QDate d = col.type == FieldType::Date ? Values::toDate(v) : QDate();
    // The shown text is always written as the cell's paragraphs. The value attributes below carry
    // what the spreadsheet calculates with.
    const QString shown = Values::displayText(v, col, o);
    if (d.isValid()) {
        x.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("ceDate"));
        x.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("date"));
        x.writeAttribute(NS_OFFICE, QStringLiteral("date-value"), d.toString(Qt::ISODate));
    } else if (Values::isNumeric(col.type)) {
        if (col.type == FieldType::Money)
            x.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("ceMoney"));
        x.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("float"));
        // dataText gives '.' decimals without grouping, as the attribute needs. Money gives two
        // decimals, so 1234.5 becomes "1234.50".
        x.writeAttribute(NS_OFFICE, QStringLiteral("value"), Values::dataText(v, col));
    } else {
        x.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
    }
    odfParagraphs(x, shown);
    x.writeEndElement();
}

// Paragraph styles for the bold header and right-aligned numbers, and the bordered cell.
void writeOdtStyles(QXmlStreamWriter &x)
{
    // Three styles are written: PHead and PNum are paragraph styles used inside cells, and Cell
    // gives every table cell a thin black border and small padding.
    x.writeStartElement(NS_OFFICE, QStringLiteral("automatic-styles"));
    x.writeStartElement(NS_STYLE, QStringLiteral("style"));
    x.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("PHead"));
    x.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("paragraph"));
    x.writeEmptyElement(NS_STYLE, QStringLiteral("text-properties"));
    x.writeAttribute(NS_FO, QStringLiteral("font-weight"), QStringLiteral("bold"));
    x.writeEndElement();
    x.writeStartElement(NS_STYLE, QStringLiteral("style"));
    x.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("PNum"));
    x.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("paragraph"));
    x.writeEmptyElement(NS_STYLE, QStringLiteral("paragraph-properties"));
    // "end" aligns numbers to the trailing edge of the line.
    x.writeAttribute(NS_FO, QStringLiteral("text-align"), QStringLiteral("end"));
    x.writeEndElement();
    x.writeStartElement(NS_STYLE, QStringLiteral("style"));
    x.writeAttribute(NS_STYLE, QStringLiteral("name"), QStringLiteral("Cell"));
    x.writeAttribute(NS_STYLE, QStringLiteral("family"), QStringLiteral("table-cell"));
    x.writeEmptyElement(NS_STYLE, QStringLiteral("table-cell-properties"));
    x.writeAttribute(NS_FO, QStringLiteral("border"), QStringLiteral("0.5pt solid #000000"));
    x.writeAttribute(NS_FO, QStringLiteral("padding"), QStringLiteral("0.05cm"));
    x.writeEndElement();
    x.writeEndElement();
}

} // namespace

// ---- OpenDocument spreadsheet --------------------------------------------------------------------------

void OdsWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                      const ProgressFn &progress)
{
    // The whole content.xml is built in memory first. Nothing touches the temporary file until
    // writePackage runs at the end.
    const QList<Column> cols = t.columns();
    QByteArray content;
    QXmlStreamWriter x(&content);
    odfStartContent(x);
    writeOdsStyles(x);

    x.writeStartElement(NS_OFFICE, QStringLiteral("body"));
    x.writeStartElement(NS_OFFICE, QStringLiteral("spreadsheet"));
    x.writeStartElement(NS_TABLE, QStringLiteral("table"));
    x.writeAttribute(NS_TABLE, QStringLiteral("name"), o.sheetTitle);
    x.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
    // A single column element repeated once per table column. The column widths are left to the
    // reader.
    x.writeAttribute(NS_TABLE, QStringLiteral("number-columns-repeated"), QString::number(cols.size()));
    if (o.headerRow) {
        x.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        for (const Column &c : cols) {
            x.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
            x.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("ceHead"));
            x.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
            odfParagraphs(x, headerText(c));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            // An empty cell element is still written, so the following cells keep their column
            // positions.
            if (v.isNull() || !v.isValid()) {
                x.writeEmptyElement(NS_TABLE, QStringLiteral("table-cell"));
                continue;
            }
            writeOdsCell(x, v, col, o);
        }
        x.writeEndElement();
        // A cancellation throws here, before writePackage, so no archive is created.
        tick.row(r + 1);
    }
    x.writeEndElement(); // table
    x.writeEndElement(); // spreadsheet
    x.writeEndElement(); // body
    x.writeEndElement(); // document-content
    x.writeEndDocument();
    // The media type given here goes into both the mimetype entry and the manifest root.
    writePackage(file, QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"), content);
}

// ---- OpenDocument text -------------------------------------------------------------------------------

void OdtWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                      const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    QByteArray content;
    QXmlStreamWriter x(&content);
    odfStartContent(x);
    writeOdtStyles(x);

    x.writeStartElement(NS_OFFICE, QStringLiteral("body"));
    x.writeStartElement(NS_OFFICE, QStringLiteral("text"));
    // The heading is written only when a title is set; the table follows in either case.
    if (!o.title.isEmpty()) {
        x.writeStartElement(NS_TEXT, QStringLiteral("h"));
        x.writeAttribute(NS_TEXT, QStringLiteral("outline-level"), QStringLiteral("1"));
        x.writeCharacters(o.title);
        x.writeEndElement();
    }
    x.writeStartElement(NS_TABLE, QStringLiteral("table"));
    x.writeAttribute(NS_TABLE, QStringLiteral("name"), o.sheetTitle);
    x.writeEmptyElement(NS_TABLE, QStringLiteral("table-column"));
    x.writeAttribute(NS_TABLE, QStringLiteral("number-columns-repeated"), QString::number(cols.size()));
    // Every cell is typed as a string with the bordered Cell style. Each line of its text becomes
    // a paragraph carrying pStyle when that is non-empty.
    const auto cell = [&](const QString &text, const QString &pStyle) {
        x.writeStartElement(NS_TABLE, QStringLiteral("table-cell"));
        x.writeAttribute(NS_TABLE, QStringLiteral("style-name"), QStringLiteral("Cell"));
        x.writeAttribute(NS_OFFICE, QStringLiteral("value-type"), QStringLiteral("string"));
        for (const QString &l : textLines(text)) {
            x.writeStartElement(NS_TEXT, QStringLiteral("p"));
            if (!pStyle.isEmpty())
                x.writeAttribute(NS_TEXT, QStringLiteral("style-name"), pStyle);
            x.writeCharacters(l);
            x.writeEndElement();
        }
        x.writeEndElement();
    };
    if (o.headerRow) {
        // Wrapping the header in table-header-rows marks it as the table's heading rows, which a
        // word processor can repeat on each page.
        x.writeStartElement(NS_TABLE, QStringLiteral("table-header-rows"));
        x.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        for (const Column &c : cols)
            cell(headerText(c), QStringLiteral("PHead"));
        x.writeEndElement();
        x.writeEndElement();
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(NS_TABLE, QStringLiteral("table-row"));
        // Cells use display text, so null values give an empty paragraph. Numeric columns are
        // right-aligned through PNum.
        for (int c = 0; c < cols.size(); ++c)
            cell(Values::displayText(t.value(r, c), cols.at(c), o),
                 Values::isNumeric(cols.at(c).type) ? QStringLiteral("PNum") : QString());
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement(); // table
    x.writeEndElement(); // text
    x.writeEndElement(); // body
    x.writeEndElement(); // document-content
    x.writeEndDocument();
    writePackage(file, QStringLiteral("application/vnd.oasis.opendocument.text"), content);
}

// ---- Word 2007 --------------------------------------------------------------------------------------

namespace {

// The WordprocessingML namespace; every element and attribute in document.xml is written under it
// with the "w" prefix.
const QString NS_WORD = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Runs, paragraphs and table cells of a Word document body.
class WordXml
{
public:
    explicit WordXml(QXmlStreamWriter &xml) : m_xml(xml) {}

    // All lines of the text go into one run, separated by w:br. xml:space="preserve" keeps leading
    // and trailing spaces that Word would otherwise drop.
    void run(const QString &text, bool bold)
    {
        const QString &W = NS_WORD;
        m_xml.writeStartElement(W, QStringLiteral("r"));
        if (bold) {
            m_xml.writeStartElement(W, QStringLiteral("rPr"));
            m_xml.writeEmptyElement(W, QStringLiteral("b"));
            m_xml.writeEndElement();
        }
        const QStringList ls = textLines(text);
        for (int i = 0; i < ls.size(); ++i) {
            if (i)
                m_xml.writeEmptyElement(W, QStringLiteral("br"));
            m_xml.writeStartElement(W, QStringLiteral("t"));
            m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_xml.writeCharacters(ls.at(i));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // Right alignment goes through w:jc in the paragraph properties. Without it, the paragraph
    // keeps Word's default alignment.
    void para(const QString &text, bool bold, bool right)
    {
        const QString &W = NS_WORD;
        m_xml.writeStartElement(W, QStringLiteral("p"));
        if (right) {
            m_xml.writeStartElement(W, QStringLiteral("pPr"));
            m_xml.writeEmptyElement(W, QStringLiteral("jc"));
            m_xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("right"));
            m_xml.writeEndElement();
        }
        run(text, bold);
        m_xml.writeEndElement();
    }

    // Each cell holds exactly one paragraph and no cell properties, so the widths come from the
    // table's automatic layout.
    void cell(const QString &text, bool bold, bool right)
    {
        m_xml.writeStartElement(NS_WORD, QStringLiteral("tc"));
        para(text, bold, right);
        m_xml.writeEndElement();
    }

private:
    QXmlStreamWriter &m_xml;
};

// A width of 0 with type auto lets Word size the table to its content. Border size 4 is in eighths
// of a point, giving half-point lines on every outer edge and between all rows and columns.
void writeDocxTableProperties(QXmlStreamWriter &x)
{
    const QString &W = NS_WORD;
    x.writeStartElement(W, QStringLiteral("tblPr"));
    x.writeEmptyElement(W, QStringLiteral("tblW"));
    x.writeAttribute(W, QStringLiteral("w"), QStringLiteral("0"));
    x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("auto"));
    x.writeStartElement(W, QStringLiteral("tblBorders"));
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        x.writeEmptyElement(W, QString::fromLatin1(side));
        x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        x.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
    }
    x.writeEndElement();
    x.writeEndElement(); // tblPr
}

// Landscape A4 with narrow margins: a register has many columns.
void writeDocxPageSetup(QXmlStreamWriter &x)
{
    const QString &W = NS_WORD;
    x.writeStartElement(W, QStringLiteral("sectPr"));
    x.writeEmptyElement(W, QStringLiteral("pgSz"));
    // Sizes are in twentieths of a point: width and height are swapped compared with portrait A4,
    // and orient marks the page as landscape. Margins of 850 come to about 1.5 cm on every side.
    x.writeAttribute(W, QStringLiteral("w"), QStringLiteral("16838"));
    x.writeAttribute(W, QStringLiteral("h"), QStringLiteral("11906"));
    x.writeAttribute(W, QStringLiteral("orient"), QStringLiteral("landscape"));
    x.writeEmptyElement(W, QStringLiteral("pgMar"));
    for (const char *m : {"top", "right", "bottom", "left"})
        x.writeAttribute(W, QString::fromLatin1(m), QStringLiteral("850"));
    x.writeEndElement();
}

void writeDocxPackage(const AtomicFile &file, const QByteArray &doc)
{
    // Declares the content types for the .rels and .xml parts and overrides document.xml as the
    // main document. A reader opens the package only if each part's type is found here.
    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    // The package's root relationship points to word/document.xml as the office document; without
    // it the package has no main part.
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    ZipPackage zip(file);
    zip.add(QStringLiteral("[Content_Types].xml"), contentTypes);
    zip.add(QStringLiteral("_rels/.rels"), rels);
    zip.add(QStringLiteral("word/document.xml"), doc);
    zip.commit();
}

} // namespace

void DocxWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                       const ProgressFn &progress)
{
    const QString &W = NS_WORD;
    const QList<Column> cols = t.columns();
    QByteArray doc;
    QXmlStreamWriter x(&doc);
    // The XML declaration is written with standalone="yes", matching the package parts built in
    // writeDocxPackage.
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeStartElement(W, QStringLiteral("document"));
    x.writeStartElement(W, QStringLiteral("body"));

    WordXml word(x);
    // The title becomes a bold paragraph above the table, written only when one is set.
    if (!o.title.isEmpty())
        word.para(o.title, true, false);

    x.writeStartElement(W, QStringLiteral("tbl"));
    writeDocxTableProperties(x);
    if (o.headerRow) {
        x.writeStartElement(W, QStringLiteral("tr"));
        x.writeStartElement(W, QStringLiteral("trPr"));
        // tblHeader marks this row as the table's header, which Word repeats at the top of each
        // page.
        x.writeEmptyElement(W, QStringLiteral("tblHeader"));
        x.writeEndElement();
        for (const Column &c : cols)
            word.cell(headerText(c), true, false);
        x.writeEndElement();
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(W, QStringLiteral("tr"));
        for (int c = 0; c < cols.size(); ++c)
            word.cell(Values::displayText(t.value(r, c), cols.at(c), o), false,
                      Values::isNumeric(cols.at(c).type));
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement(); // tbl
    // The section properties come after the table as the body's last child, where Word reads the
    // page setup for the document.
    writeDocxPageSetup(x);
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();

    // As in the OpenDocument writers, the temporary file is opened only here, after every row has
    // been written and no cancellation was thrown.
    writeDocxPackage(file, doc);
}

} // namespace Export
