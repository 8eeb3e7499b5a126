// The writers whose output is a single text or XML stream.
#include "export/export_writer.h"

#include <QDate>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QXmlStreamWriter>

#include <cmath>

namespace Export {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Collects text and writes it to the device in the chosen encoding, a block at a time.
class TextOut
{
public:
    TextOut(QIODevice &dev, Encoding encoding)
        : m_dev(dev), m_encoding(encoding), m_encoder("windows-1254")
    {
        m_buf.reserve(1 << 16);
    }
    ~TextOut() = default;

    TextOut &operator<<(const QString &s)
    {
        m_buf += s;
        if (m_buf.size() > 60000)
            flush();
        return *this;
    }
    TextOut &operator<<(QLatin1StringView s)
    {
        m_buf += s;
        return *this;
    }
    void flush()
    {
        const QByteArray bytes =
            m_encoding == Encoding::Utf8 ? m_buf.toUtf8() : QByteArray(m_encoder.encode(m_buf));
        if (m_dev.write(bytes) != bytes.size())
            throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(m_dev.errorString()));
        m_buf.clear();
    }

private:
    QIODevice &m_dev;
    Encoding m_encoding;
    QStringEncoder m_encoder;
    QString m_buf;
};

QString normalizeBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString headerText(const Column &c)
{
    return c.label.isEmpty() ? c.name : c.label;
}

QString cellText(const TableSource &t, int row, int col, const QList<Column> &cols,
                 const ExportOptions &o)
{
    return Values::displayText(t.value(row, col), cols.at(col), o);
}

bool validXmlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return re.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// Element names of the XML format: the field names where they are valid names.
QStringList xmlNames(const QList<Column> &cols)
{
    QStringList names;
    for (int i = 0; i < cols.size(); ++i)
        names << (validXmlName(cols.at(i).name) ? cols.at(i).name
                                                : QStringLiteral("ALAN_%1").arg(i + 1));
    return names;
}

} // namespace

// ---- CSV ------------------------------------------------------------------------------------

QString CsvWriter::line(const QStringList &fields, const QString &separator, const QString &quote)
{
    QString out;
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            out += separator;
        const QString &f = fields.at(i);
        const bool needs = f.contains(separator) || f.contains(quote) || f.contains(QLatin1Char('\n'))
                           || f.contains(QLatin1Char('\r')) || f.startsWith(QLatin1Char(' '))
                           || f.endsWith(QLatin1Char(' '));
        if (needs) {
            QString q = f;
            q.replace(quote, quote + quote);
            out += quote + q + quote;
        } else {
            out += f;
        }
    }
    return out;
}

void CsvWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    TextOut out(dev, o.encoding);
    const QList<Column> cols = t.columns();
    const QString sep = o.csvSeparator.isEmpty() ? QStringLiteral(";") : o.csvSeparator;
    const QString quote = o.csvQuote.isEmpty() ? QStringLiteral("\"") : o.csvQuote;
    if (o.headerRow) {
        QStringList h;
        for (const Column &c : cols)
            h << headerText(c);
        out << line(h, sep, quote) << CRLF;
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    QStringList f;
    for (int r = 0; r < rows; ++r) {
        f.clear();
        for (int c = 0; c < cols.size(); ++c)
            f << cellText(t, r, c, cols, o);
        out << line(f, sep, quote) << CRLF;
        tick.row(r + 1);
    }
    out.flush();
}

// ---- clipboard (tab-separated) ------------------------------------------------------------------

QString ClipboardWriter::text(const TableSource &t, const ExportOptions &o, const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const QString tab = QStringLiteral("\t"), quote = QStringLiteral("\"");
    QString out;
    if (o.headerRow) {
        QStringList h;
        for (const Column &c : cols)
            h << headerText(c);
        out += CsvWriter::line(h, tab, quote) + CRLF;
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    QStringList f;
    for (int r = 0; r < rows; ++r) {
        f.clear();
        for (int c = 0; c < cols.size(); ++c)
            f << cellText(t, r, c, cols, o);
        out += CsvWriter::line(f, tab, quote) + CRLF;
        tick.row(r + 1);
    }
    return out;
}

void ClipboardWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                              const ProgressFn &progress)
{
    TextOut out(dev, Encoding::Utf8);
    out << text(t, o, progress);
    out.flush();
}

// ---- plain text with aligned columns ------------------------------------------------------------

void TextWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                         const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    // First pass: the widest line of each column. A value with line breaks takes several lines
    // of its row, each in its own column, so nothing is lost and the columns stay aligned.
    QVector<int> width(cols.size(), 0);
    if (o.headerRow)
        for (int c = 0; c < cols.size(); ++c)
            width[c] = int(headerText(cols.at(c)).size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols.size(); ++c)
            for (const QString &l : normalizeBreaks(cellText(t, r, c, cols, o)).split(QLatin1Char('\n')))
                width[c] = qMax(width[c], int(l.size()));

    TextOut out(dev, o.encoding);
    const auto emitRow = [&](const QStringList &cells) {
        QList<QStringList> lines;
        int height = 1;
        for (const QString &cell : cells) {
            lines << normalizeBreaks(cell).split(QLatin1Char('\n'));
            height = qMax(height, int(lines.last().size()));
        }
        for (int k = 0; k < height; ++k) {
            QString l;
            for (int c = 0; c < cols.size(); ++c) {
                const QString part = k < lines.at(c).size() ? lines.at(c).at(k) : QString();
                if (c)
                    l += QLatin1String("  ");
                l += Values::isNumeric(cols.at(c).type) ? part.rightJustified(width[c])
                                                        : part.leftJustified(width[c]);
            }
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l << CRLF;
        }
    };
    if (o.headerRow) {
        QStringList h, rule;
        for (int c = 0; c < cols.size(); ++c) {
            h << headerText(cols.at(c));
            rule << QString(width[c], QLatin1Char('-'));
        }
        emitRow(h);
        emitRow(rule);
    }
    ProgressTicker tick(progress, rows);
    QStringList cells;
    for (int r = 0; r < rows; ++r) {
        cells.clear();
        for (int c = 0; c < cols.size(); ++c)
            cells << cellText(t, r, c, cols, o);
        emitRow(cells);
        tick.row(r + 1);
    }
    out.flush();
}

// ---- HTML -----------------------------------------------------------------------------------------

void HtmlWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                         const ProgressFn &progress)
{
    const auto esc = [](const QString &s) {
        return normalizeBreaks(s).toHtmlEscaped().replace(QLatin1String("\n"), QLatin1String("<br>"));
    };
    const QList<Column> cols = t.columns();
    TextOut out(dev, o.encoding);
    out << QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"tr\">\r\n<head>\r\n<meta charset=\"%1\">\r\n")
               .arg(o.encoding == Encoding::Utf8 ? QStringLiteral("utf-8") : QStringLiteral("windows-1254"))
        << QStringLiteral("<title>%1</title>\r\n").arg(esc(o.title))
        << QLatin1String("<style>\r\ntable{border-collapse:collapse;font-family:Arial,sans-serif;font-size:10pt}\r\n"
                         "th,td{border:1px solid #999;padding:2px 6px;vertical-align:top}\r\n"
                         "th{background:#D9D6C6;text-align:left}\r\ntd.n{text-align:right}\r\n</style>\r\n"
                         "</head>\r\n<body>\r\n");
    if (!o.title.isEmpty())
        out << QStringLiteral("<h1>%1</h1>\r\n").arg(esc(o.title));
    out << QLatin1String("<table>\r\n");
    if (o.headerRow) {
        out << QLatin1String("<thead><tr>");
        for (const Column &c : cols)
            out << QStringLiteral("<th>%1</th>").arg(esc(headerText(c)));
        out << QLatin1String("</tr></thead>\r\n");
    }
    out << QLatin1String("<tbody>\r\n");
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        QString l = QStringLiteral("<tr>");
        for (int c = 0; c < cols.size(); ++c) {
            l += Values::isNumeric(cols.at(c).type) ? QLatin1String("<td class=\"n\">") : QLatin1String("<td>");
            l += esc(cellText(t, r, c, cols, o));
            l += QLatin1String("</td>");
        }
        out << l << QLatin1String("</tr>\r\n");
        tick.row(r + 1);
    }
    out << QLatin1String("</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n");
    out.flush();
}

// ---- XML (data) --------------------------------------------------------------------------------------

namespace {
QString xmlType(FieldType t)
{
    switch (t) {
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Money: return QStringLiteral("money");
    case FieldType::Number: return QStringLiteral("number");
    case FieldType::Integer:
    case FieldType::Serial: return QStringLiteral("integer");
    case FieldType::Boolean: return QStringLiteral("boolean");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Text: break;
    }
    return QStringLiteral("string");
}
} // namespace

void XmlWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const QStringList names = xmlNames(cols);
    QXmlStreamWriter x(&dev);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("VERI"));
    x.writeAttribute(QStringLiteral("tablo"), o.sqlTable);
    x.writeStartElement(QStringLiteral("ALANLAR"));
    for (int c = 0; c < cols.size(); ++c) {
        x.writeStartElement(QStringLiteral("ALAN"));
        x.writeAttribute(QStringLiteral("ad"), names.at(c));
        x.writeAttribute(QStringLiteral("baslik"), headerText(cols.at(c)));
        x.writeAttribute(QStringLiteral("tur"), xmlType(cols.at(c).type));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("KAYITLAR"));
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(QStringLiteral("KAYIT"));
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            if (v.isNull() || !v.isValid()) {
                x.writeEmptyElement(names.at(c));
                continue;
            }
            x.writeTextElement(names.at(c), Values::dataText(v, cols.at(c)));
        }
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    if (x.hasError())
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(dev.errorString()));
}

// ---- XML Spreadsheet 2003 (.xls) ----------------------------------------------------------------------

void XmlSpreadsheetWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                                   const ProgressFn &progress)
{
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    const QString nsX = QStringLiteral("urn:schemas-microsoft-com:office:excel");
    const QList<Column> cols = t.columns();
    QXmlStreamWriter x(&dev);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    x.writeNamespace(ns, QStringLiteral("ss"));
    x.writeNamespace(nsX, QStringLiteral("x"));
    x.writeDefaultNamespace(ns);
    x.writeStartElement(ns, QStringLiteral("Workbook"));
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

    x.writeStartElement(ns, QStringLiteral("Worksheet"));
    x.writeAttribute(ns, QStringLiteral("Name"), o.sheetTitle);
    x.writeStartElement(ns, QStringLiteral("Table"));
    for (const Column &c : cols) {
        x.writeEmptyElement(ns, QStringLiteral("Column"));
        x.writeAttribute(ns, QStringLiteral("Width"), QString::number(qBound(40, c.displayWidth * 6, 300)));
    }
    const auto cell = [&](const QString &styleId, const QString &type, const QString &data) {
        x.writeStartElement(ns, QStringLiteral("Cell"));
        if (!styleId.isEmpty())
            x.writeAttribute(ns, QStringLiteral("StyleID"), styleId);
        x.writeStartElement(ns, QStringLiteral("Data"));
        x.writeAttribute(ns, QStringLiteral("Type"), type);
        x.writeCharacters(data);
        x.writeEndElement();
        x.writeEndElement();
    };
    if (o.headerRow) {
        x.writeStartElement(ns, QStringLiteral("Row"));
        for (const Column &c : cols)
            cell(QStringLiteral("hdr"), QStringLiteral("String"), headerText(c));
        x.writeEndElement();
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(ns, QStringLiteral("Row"));
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            if (v.isNull() || !v.isValid()) {
                x.writeEmptyElement(ns, QStringLiteral("Cell"));
                continue;
            }
            const QDate d = col.type == FieldType::Date ? Values::toDate(v) : QDate();
            if (d.isValid())
                cell(QStringLiteral("date"), QStringLiteral("DateTime"),
                     d.toString(Qt::ISODate) + QLatin1String("T00:00:00.000"));
            else if (Values::isNumeric(col.type))
                cell(col.type == FieldType::Money ? QStringLiteral("money") : QString(),
                     QStringLiteral("Number"), Values::dataText(v, col));
            else
                cell(QStringLiteral("text"), QStringLiteral("String"),
                     normalizeBreaks(Values::displayText(v, col, o)));
        }
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement(); // Table
    x.writeStartElement(nsX, QStringLiteral("WorksheetOptions"));
    x.writeStartElement(nsX, QStringLiteral("PageSetup"));
    x.writeEmptyElement(nsX, QStringLiteral("Footer"));
    x.writeAttribute(nsX, QStringLiteral("Data"), o.pageFooter);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement(); // Worksheet
    x.writeEndElement(); // Workbook
    x.writeEndDocument();
    if (x.hasError())
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(dev.errorString()));
}

// ---- RTF (also the .doc format) ----------------------------------------------------------------------

namespace {
QString rtfEscape(const QString &s)
{
    QString r;
    r.reserve(s.size() + 8);
    const QString text = normalizeBreaks(s);
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += QLatin1Char('\\');
            r += ch;
        } else if (u == '\n') {
            r += QLatin1String("\\line ");
        } else if (u == '\t') {
            r += QLatin1String("\\tab ");
        } else if (u < 0x80) {
            r += ch;
        } else {
            // Unicode escapes keep every letter whatever code page the reader assumes.
            r += QStringLiteral("\\u%1?").arg(int(short(u)));
        }
    }
    return r;
}

// Column widths in proportion to the columns' display widths, filling `total`.
QVector<int> proportionalWidths(const QList<Column> &cols, int total)
{
    QVector<int> w;
    int sum = 0;
    for (const Column &c : cols)
        sum += qBound(4, qMax(c.displayWidth, int(headerText(c).size())), 60);
    for (const Column &c : cols)
        w << total * qBound(4, qMax(c.displayWidth, int(headerText(c).size())), 60) / qMax(1, sum);
    return w;
}
} // namespace

void RtfWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    TextOut out(dev, Encoding::Utf8); // RTF is 7-bit: every other letter is a \u escape
    out << QLatin1String("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset162 Arial;}}\r\n"
                         "\\paperw16838\\paperh11906\\landscape\\margl850\\margr850\\margt850\\margb850\r\n"
                         "\\f0\\fs18\r\n");
    if (!o.title.isEmpty())
        out << QStringLiteral("{\\pard\\b\\fs28 %1\\par}\r\n").arg(rtfEscape(o.title));
    const QVector<int> w = proportionalWidths(cols, 16838 - 2 * 850);
    QString rowDef = QStringLiteral("\\trowd\\trgaph60\\trleft0");
    QString headerDef = rowDef + QLatin1String("\\trhdr");
    QString cells;
    int x = 0;
    for (int c = 0; c < cols.size(); ++c) {
        x += w[c];
        cells += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                                "\\clbrdrr\\brdrs\\brdrw10\\cellx%1").arg(x);
    }
    rowDef += cells + CRLF;
    headerDef += cells + CRLF;
    if (o.headerRow) {
        out << headerDef;
        for (const Column &c : cols)
            out << QStringLiteral("\\pard\\intbl\\b %1\\b0\\cell ").arg(rtfEscape(headerText(c)));
        out << QLatin1String("\\row\r\n");
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        QString l = rowDef;
        for (int c = 0; c < cols.size(); ++c) {
            l += Values::isNumeric(cols.at(c).type) ? QLatin1String("\\pard\\intbl\\qr ")
                                                    : QLatin1String("\\pard\\intbl ");
            l += rtfEscape(cellText(t, r, c, cols, o));
            l += QLatin1String("\\cell ");
        }
        out << l << QLatin1String("\\row\r\n");
        tick.row(r + 1);
    }
    out << QLatin1String("\\pard\\par\r\n}\r\n");
    out.flush();
}

// ---- DIF ---------------------------------------------------------------------------------------------

void DifWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    const auto str = [](const QString &s) {
        QString q = normalizeBreaks(s);
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QStringLiteral("1,0\r\n\"%1\"\r\n").arg(q);
    };
    TextOut out(dev, o.encoding);
    out << QStringLiteral("TABLE\r\n0,1\r\n\"%1\"\r\nVECTORS\r\n0,%2\r\n\"\"\r\nTUPLES\r\n0,%3\r\n\"\"\r\n"
                          "DATA\r\n0,0\r\n\"\"\r\n")
               .arg(o.sheetTitle).arg(cols.size()).arg(rows + (o.headerRow ? 1 : 0));
    if (o.headerRow) {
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
            if (Values::isNumeric(col.type) && !v.isNull() && v.isValid())
                l += QStringLiteral("0,%1\r\nV\r\n").arg(Values::dataText(v, col));
            else
                l += str(Values::displayText(v, col, o));
        }
        out << l;
        tick.row(r + 1);
    }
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
    out << QLatin1String("ID;PVORLEN;N;E\r\n");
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
            if (v.isNull() || !v.isValid())
                continue;
            l += QStringLiteral("C;Y%1;X%2;K").arg(y).arg(c + 1);
            l += Values::isNumeric(col.type) ? Values::dataText(v, col)
                                             : str(Values::displayText(v, col, o));
            l += CRLF;
        }
        out << l;
        tick.row(r + 1);
    }
    out << QLatin1String("E\r\n");
    out.flush();
}

// ---- LaTeX -------------------------------------------------------------------------------------------

namespace {
QString latexEscape(const QString &s)
{
    QString r;
    for (QChar ch : normalizeBreaks(s)) {
        switch (ch.unicode()) {
        case '\\': r += QLatin1String("\\textbackslash{}"); break;
        case '&': case '%': case '$': case '#': case '_': case '{': case '}':
            r += QLatin1Char('\\');
            r += ch;
            break;
        case '~': r += QLatin1String("\\textasciitilde{}"); break;
        case '^': r += QLatin1String("\\textasciicircum{}"); break;
        case '\n': r += QLatin1String("\\newline "); break;
        default: r += ch;
        }
    }
    return r;
}
} // namespace

void LatexWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                          const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const QVector<int> w = proportionalWidths(cols, 2600); // hundredths of a centimetre
    QString columnFormat = QStringLiteral("|");
    for (int c = 0; c < cols.size(); ++c)
        columnFormat += (Values::isNumeric(cols.at(c).type) ? QStringLiteral(">{\\raggedleft\\arraybackslash}p{%1cm}|")
                                                    : QStringLiteral("p{%1cm}|"))
                    .arg(w[c] / 100.0, 0, 'f', 2);
    TextOut out(dev, o.encoding);
    out << QStringLiteral("\\documentclass[10pt]{article}\r\n\\usepackage[%1]{inputenc}\r\n"
                          "\\usepackage[T1]{fontenc}\r\n\\usepackage[turkish]{babel}\r\n"
                          "\\usepackage[a4paper,landscape,margin=1cm]{geometry}\r\n"
                          "\\usepackage{longtable,array}\r\n\\begin{document}\r\n")
               .arg(o.encoding == Encoding::Utf8 ? QStringLiteral("utf8") : QStringLiteral("latin5"));
    if (!o.title.isEmpty())
        out << QStringLiteral("\\section*{%1}\r\n").arg(latexEscape(o.title));
    out << QStringLiteral("{\\footnotesize\r\n\\begin{longtable}{%1}\r\n\\hline\r\n").arg(columnFormat);
    if (o.headerRow) {
        QStringList h;
        for (const Column &c : cols)
            h << QStringLiteral("\\textbf{%1}").arg(latexEscape(headerText(c)));
        out << h.join(QLatin1String(" & ")) << QLatin1String(" \\\\\r\n\\hline\r\n\\endhead\r\n");
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        QStringList f;
        for (int c = 0; c < cols.size(); ++c)
            f << latexEscape(cellText(t, r, c, cols, o));
        out << f.join(QLatin1String(" & ")) << QLatin1String(" \\\\\r\n\\hline\r\n");
        tick.row(r + 1);
    }
    out << QLatin1String("\\end{longtable}\r\n}\r\n\\end{document}\r\n");
    out.flush();
}

// ---- SQL script ----------------------------------------------------------------------------------------

QString SqlWriter::quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString SqlWriter::quoteString(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    // A NUL would end the statement early in many readers; it carries nothing in a cheque.
    q.remove(QChar(0));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

namespace {
QString sqlType(const Column &c)
{
    switch (c.type) {
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Money: return QStringLiteral("NUMERIC(15,2)");
    case FieldType::Number: return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Integer:
    case FieldType::Serial: return QStringLiteral("INTEGER");
    case FieldType::Boolean: return QStringLiteral("SMALLINT");
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Text: break;
    }
    return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
}
} // namespace

void SqlWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const QString table = quoteIdentifier(o.sqlTable);
    TextOut out(dev, o.encoding);
    out << QStringLiteral("CREATE TABLE %1 (\r\n").arg(table);
    QStringList defs, names;
    for (const Column &c : cols) {
        defs << QStringLiteral("  %1 %2").arg(quoteIdentifier(c.name), sqlType(c));
        names << quoteIdentifier(c.name);
    }
    out << defs.join(QLatin1String(",\r\n")) << QLatin1String("\r\n);\r\n");
    const QString prefix = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, names.join(QLatin1String(", ")));
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        QString l = prefix;
        for (int c = 0; c < cols.size(); ++c) {
            if (c)
                l += QLatin1String(", ");
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            if (v.isNull() || !v.isValid()) {
                l += QLatin1String("NULL");
            } else if (Values::isNumeric(col.type) || col.type == FieldType::Boolean) {
                const double d = v.toDouble();
                l += std::isfinite(d) ? Values::dataText(v, col) : QStringLiteral("NULL");
            } else {
                l += quoteString(Values::dataText(v, col));
            }
        }
        out << l << QLatin1String(");\r\n");
        tick.row(r + 1);
    }
    out.flush();
}

} // namespace Export
