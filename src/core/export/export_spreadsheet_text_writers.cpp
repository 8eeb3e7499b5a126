// The spreadsheet interchange writers that write a single text stream: XML Spreadsheet 2003, DIF, SYLK.
#include "export/export_text_stream.h"

#include <QDate>
#include <QIODevice>
#include <QXmlStreamWriter>

#include <cmath>

namespace Export {

using namespace TextStream;

// ---- XML Spreadsheet 2003 (.xls) ----------------------------------------------------------------------

namespace {

// Every element and attribute is written in this namespace, which is declared both as the default
// and with the ss prefix.
const QString NS_SPREADSHEET = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString NS_EXCEL = QStringLiteral("urn:schemas-microsoft-com:office:excel");

// Declares the four styles the cells refer to by ID (header, date, money and text); each aligns to
// the top and wraps its text.
void writeXmlSpreadsheetStyles(QXmlStreamWriter &x)
{
    const QString &ns = NS_SPREADSHEET;
    x.writeStartElement(ns, QStringLiteral("Styles"));
    const auto style = [&](const QString &id, const QString &numFmt, bool bold) {
        x.writeStartElement(ns, QStringLiteral("Style"));
        x.writeAttribute(ns, QStringLiteral("ID"), id);
        x.writeEmptyElement(ns, QStringLiteral("Alignment"));
        x.writeAttribute(ns, QStringLiteral("Vertical"), QStringLiteral("Top"));
        x.writeAttribute(ns, QStringLiteral("WrapText"), QStringLiteral("1"));
        if (bold) {
            x.writeEmptyElement(ns, QStringLiteral("Font"));
            x.writeAttribute(ns, QStringLiteral("Bold"), QStringLiteral("1"));
        }
        // An empty format writes no NumberFormat element, so hdr and text keep the reader's
        // general format.
        if (!numFmt.isEmpty()) {
            x.writeEmptyElement(ns, QStringLiteral("NumberFormat"));
            x.writeAttribute(ns, QStringLiteral("Format"), numFmt);
        }
        x.writeEndElement();
    };
    style(QStringLiteral("hdr"), QString(), true);
    // "/" would stand for the reader's own date separator; dates always read dd.mm.yyyy.
    style(QStringLiteral("date"), QStringLiteral("dd.mm.yyyy"), false);
    style(QStringLiteral("money"), QStringLiteral("#,##0.00"), false);
    style(QStringLiteral("text"), QString(), false);
    x.writeEndElement();
}

// Writes one Cell with an optional StyleID and a Data child whose Type attribute carries the given
// type; QXmlStreamWriter escapes the text.
void writeXmlSpreadsheetCell(QXmlStreamWriter &x, const QString &styleId, const QString &type,
                             const QString &data)
{
    const QString &ns = NS_SPREADSHEET;
    x.writeStartElement(ns, QStringLiteral("Cell"));
    if (!styleId.isEmpty())
        x.writeAttribute(ns, QStringLiteral("StyleID"), styleId);
    x.writeStartElement(ns, QStringLiteral("Data"));
    x.writeAttribute(ns, QStringLiteral("Type"), type);
    x.writeCharacters(data);
    x.writeEndElement();
    x.writeEndElement();
}

// One value's cell: dates and numbers as values the spreadsheet can reckon with, an empty
// value as an empty cell.
void writeXmlSpreadsheetValue(QXmlStreamWriter &x, const QVariant &v, const Column &col,
                              const ExportOptions &o)
{
    // A null or invalid value becomes an empty Cell with no Data, which keeps the following cells
    // in their columns.
    if (v.isNull() || !v.isValid()) {
        x.writeEmptyElement(NS_SPREADSHEET, QStringLiteral("Cell"));
        return;
    }
    // Only Date columns try to read a date; a value that does not convert falls through to the
    // branches below.
    const QDate d = col.type == FieldType::Date ? Values::toDate(v) : QDate();
    // DateTime data needs a full timestamp, so the ISO date gets a midnight time appended.
    if (d.isValid())
        writeXmlSpreadsheetCell(x, QStringLiteral("date"), QStringLiteral("DateTime"),
                                d.toString(Qt::ISODate) + QLatin1String("T00:00:00.000"));
    else if (Values::isNumeric(col.type))
        writeXmlSpreadsheetCell(x, col.type == FieldType::Money ? QStringLiteral("money") : QString(),
                                QStringLiteral("Number"), Values::dataText(v, col));
    else
        writeXmlSpreadsheetCell(x, QStringLiteral("text"), QStringLiteral("String"),
                                normalizeBreaks(Values::displayText(v, col, o)));
}

void writeXmlSpreadsheetPageFooter(QXmlStreamWriter &x, const QString &footer)
{
    const QString &nsX = NS_EXCEL;
    x.writeStartElement(nsX, QStringLiteral("WorksheetOptions"));
    x.writeStartElement(nsX, QStringLiteral("PageSetup"));
    x.writeEmptyElement(nsX, QStringLiteral("Footer"));
    x.writeAttribute(nsX, QStringLiteral("Data"), footer);
    x.writeEndElement();
    x.writeEndElement();
}

} // namespace

void XmlSpreadsheetWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                                   const ProgressFn &progress)
{
    const QString &ns = NS_SPREADSHEET;
    const QList<Column> cols = t.columns();
    QXmlStreamWriter x(&dev);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // This processing instruction marks the XML as an Excel workbook, so it opens as a sheet
    // rather than as plain XML.
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    // Because default namespaces do not apply to attributes, elements come out unprefixed while
    // attributes take the ss: prefix.
    x.writeNamespace(ns, QStringLiteral("ss"));
    x.writeNamespace(NS_EXCEL, QStringLiteral("x"));
    x.writeDefaultNamespace(ns);
    x.writeStartElement(ns, QStringLiteral("Workbook"));
    writeXmlSpreadsheetStyles(x);

    x.writeStartElement(ns, QStringLiteral("Worksheet"));
    // The worksheet name comes from the sheetTitle option, which the dialog does not offer.
    x.writeAttribute(ns, QStringLiteral("Name"), o.sheetTitle);
    x.writeStartElement(ns, QStringLiteral("Table"));
    for (const Column &c : cols) {
        x.writeEmptyElement(ns, QStringLiteral("Column"));
        // The width is the display width in characters times 6, clamped to 40–300. For example, 10
        // characters give 60 and 80 characters give 300.
        x.writeAttribute(ns, QStringLiteral("Width"), QString::number(qBound(40, c.displayWidth * 6, 300)));
    }
    if (o.headerRow) {
        x.writeStartElement(ns, QStringLiteral("Row"));
        for (const Column &c : cols)
            writeXmlSpreadsheetCell(x, QStringLiteral("hdr"), QStringLiteral("String"), headerText(c));
        x.writeEndElement();
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(ns, QStringLiteral("Row"));
        for (int c = 0; c < cols.size(); ++c)
            writeXmlSpreadsheetValue(x, t.value(r, c), cols.at(c), o);
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement(); // Table
    // WorksheetOptions must follow the closed Table inside the Worksheet, so the footer is written
    // after all rows.
    writeXmlSpreadsheetPageFooter(x, o.pageFooter);
    x.writeEndElement(); // Worksheet
    x.writeEndElement(); // Workbook
    x.writeEndDocument();
    // QXmlStreamWriter only records device errors, so this single check at the end reports any
    // failed write.
    if (x.hasError())
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(SystemErrorText::translated(dev.errorString())));
}

// ---- DIF ---------------------------------------------------------------------------------------------

void DifWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    // A string value is a 1,0 tuple followed by its quoted text, with inner quotes doubled and
    // line breaks normalised.
    const auto str = [](const QString &s) {
        QString q = normalizeBreaks(s);
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QStringLiteral("1,0\r\n\"%1\"\r\n").arg(q);
    };
    TextOut out(dev, o.encoding);
    // The header records the sheet title, the column count as VECTORS and the row count as TUPLES,
    // counting the header row when one is written. For example, 3 columns and 10 rows with a
    // header give 0,3 and 0,11.
    out << QStringLiteral("TABLE\r\n0,1\r\n\"%1\"\r\nVECTORS\r\n0,%2\r\n\"\"\r\nTUPLES\r\n0,%3\r\n\"\"\r\n"
                          "DATA\r\n0,0\r\n\"\"\r\n")
               .arg(o.sheetTitle).arg(cols.size()).arg(rows + (o.headerRow ? 1 : 0));
    if (o.headerRow) {
        // Each row, the header included, opens with a -1,0 BOT special tuple.
        out << QLatin1String("-1,0\r\nBOT\r\n");
        for (const Column &c : cols)
            out << str(headerText(c));
    }
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        QString l = QStringLiteral("-1,0\r\nBOT\r\n");
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            // A non-empty numeric value becomes a 0,n tuple with the V indicator. Empty numerics
            // and all other types go through str, so an empty field is an empty quoted string.
            if (Values::isNumeric(col.type) && !v.isNull() && v.isValid())
                l += QStringLiteral("0,%1\r\nV\r\n").arg(Values::dataText(v, col));
            else
                l += str(Values::displayText(v, col, o));
        }
        out << l;
        tick.row(r + 1);
    }
    // EOD closes the data. Flushing writes the last buffered text and raises ExportError if the
    // device takes less than all of it.
    out << QLatin1String("-1,0\r\nEOD\r\n");
    out.flush();
}

// ---- SYLK --------------------------------------------------------------------------------------------

void SylkWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                         const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    // In a SYLK record ';' separates the parts, so a semicolon inside a text is doubled, and a
    // line break is the escape sequence ESC " :".
    const auto str = [](const QString &s) {
        QString q = normalizeBreaks(s);
        q.replace(QLatin1Char(';'), QLatin1String(";;"));
        q.replace(QLatin1Char('\n'), QStringLiteral("\x1b :"));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    TextOut out(dev, o.encoding);
    // The ID record opens the file and the E record written at the end closes it.
    out << QLatin1String("ID;PVORLEN;N;E\r\n");
    // y is the 1-based sheet row. It steps past the header when one is written, so the first data
    // row follows it.
    int y = 1;
    if (o.headerRow) {
        for (int c = 0; c < cols.size(); ++c)
            out << QStringLiteral("C;Y%1;X%2;K%3\r\n").arg(y).arg(c + 1).arg(str(headerText(cols.at(c))));
        ++y;
    }
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r, ++y) {
        QString l;
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            // An empty value writes no record at all, which leaves that cell blank.
            if (v.isNull() || !v.isValid())
                continue;
            l += QStringLiteral("C;Y%1;X%2;K").arg(y).arg(c + 1);
            // Numbers are written unquoted as data text so they stay numeric; every other value is
            // a quoted string.
            l += Values::isNumeric(col.type) ? Values::dataText(v, col)
                                             : str(Values::displayText(v, col, o));
            l += CRLF;
        }
        // A row's records are gathered and handed to the buffer as one string.
        out << l;
        tick.row(r + 1);
    }
    out << QLatin1String("E\r\n");
    out.flush();
}

} // namespace Export
