// The writers of delimited text, aligned text, HTML and XML data.
#include "export/export_text_stream.h"

#include <QDate>
#include <QIODevice>
#include <QXmlStreamWriter>

#include <cmath>

namespace Export {

using namespace TextStream;

// ---- CSV ------------------------------------------------------------------------------------

namespace {
// The header line (when the options want one) and every row as delimited lines, handed to
// `takeLine` one by one, without their line ends.
void forEachDelimitedLine(const TableSource &t, const ExportOptions &o, const QString &separator,
                          const QString &quote, const ProgressFn &progress,
                          const std::function<void(const QString &)> &takeLine)
{
    const QList<Column> cols = t.columns();
    if (o.headerRow) {
        QStringList h;
        for (const Column &c : cols)
            h << headerText(c);
        // The header line goes through the same quoting as the data lines.
        takeLine(CsvWriter::line(h, separator, quote));
    }
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    QStringList f;
    for (int r = 0; r < rows; ++r) {
        f.clear();
        for (int c = 0; c < cols.size(); ++c)
            f << cellText(t, r, c, cols, o);
        takeLine(CsvWriter::line(f, separator, quote));
        tick.row(r + 1);
    }
}
} // namespace

// Joins fields with the separator, quoting a field only when it contains the separator, the quote
// or a line break, or starts or ends with a space; quotes inside are doubled. For example, with ;
// and a double quote, a;b becomes "a;b", while ab stays as it is.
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
    // Empty options fall back to ; and a double quote, because an empty separator would run the
    // fields together and an empty quote could not enclose anything.
    const QString sep = o.csvSeparator.isEmpty() ? QStringLiteral(";") : o.csvSeparator;
    const QString quote = o.csvQuote.isEmpty() ? QStringLiteral("\"") : o.csvQuote;
    // Every line, the last included, ends with CRLF.
    forEachDelimitedLine(t, o, sep, quote, progress, [&out](const QString &line) { out << line << CRLF; });
    out.flush();
}

// ---- clipboard (tab-separated) ------------------------------------------------------------------

QString ClipboardWriter::text(const TableSource &t, const ExportOptions &o, const ProgressFn &progress)
{
    QString out;
    // The clipboard text is always tab-separated with double quotes, whatever the CSV options say,
    // and is built in memory as one string.
    forEachDelimitedLine(t, o, QStringLiteral("\t"), QStringLiteral("\""), progress,
                         [&out](const QString &line) { out += line + CRLF; });
    return out;
}

void ClipboardWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                              const ProgressFn &progress)
{
    // Written to a device it is always UTF-8, whatever the encoding option.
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
    // The width pass reads every cell once and the output pass reads each again, so the source is
    // read twice. Headers count toward the width only when they are written.
    if (o.headerRow)
        for (int c = 0; c < cols.size(); ++c)
            width[c] = int(headerText(cols.at(c)).size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols.size(); ++c)
            for (const QString &l : normalizeBreaks(cellText(t, r, c, cols, o)).split(QLatin1Char('\n')))
                width[c] = qMax(width[c], int(l.size()));

    TextOut out(dev, o.encoding);
    // Prints one logical row as many physical lines as its tallest cell has; shorter cells are
    // blank on the extra lines. For example, cells a and x\ny give two lines, with the first
    // column blank on the second.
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
                // Numeric columns align right and the others left, padded to the column width. No
                // part is wider than its column's width, so nothing is cut.
                l += Values::isNumeric(cols.at(c).type) ? part.rightJustified(width[c])
                                                        : part.leftJustified(width[c]);
            }
            // Trailing blanks, such as the padding of a left-aligned last column, are trimmed from
            // each line.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l << CRLF;
        }
    };
    if (o.headerRow) {
        QStringList h, rule;
        for (int c = 0; c < cols.size(); ++c) {
            h << headerText(cols.at(c));
            // The rule is dashes as wide as each column, printed through emitRow so it lines up
            // with the two-space gaps.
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
    // HTML escaping happens before newlines turn into <br>, so those tags stay markup while any
    // markup in the data shows as plain text.
    const auto esc = [](const QString &s) {
        return normalizeBreaks(s).toHtmlEscaped().replace(QLatin1String("\n"), QLatin1String("<br>"));
    };
    const QList<Column> cols = t.columns();
    TextOut out(dev, o.encoding);
    // The declared charset matches the encoding TextOut writes with.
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
            // Numeric cells carry class n, which the style sheet above aligns right.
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
// Maps field types to the tur attribute. Serial reads as integer, and Text reads as string.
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
    // A field whose name is not a valid XML name, or starts with xml, gets a positional element
    // name instead.
    const QStringList names = xmlNames(cols);
    QXmlStreamWriter x(&dev);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("VERI"));
    // The tablo attribute takes the sqlTable option, which the dialog does not offer.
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
            // A null value writes an empty element, so every record holds every field's element in
            // column order.
            if (v.isNull() || !v.isValid()) {
                x.writeEmptyElement(names.at(c));
                continue;
            }
            // Values are written as data text, so the date and number format options do not apply
            // to this format.
            x.writeTextElement(names.at(c), Values::dataText(v, cols.at(c)));
        }
        x.writeEndElement();
        tick.row(r + 1);
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    // QXmlStreamWriter only records device errors, so this single check at the end reports any
    // failed write.
    if (x.hasError())
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(SystemErrorText::translated(dev.errorString())));
}

} // namespace Export
