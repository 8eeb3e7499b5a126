// The document writers that write a single text stream: RTF (also .doc), LaTeX, an SQL script.
#include "export/export_text_stream.h"

#include <QDate>
#include <QIODevice>
#include <QXmlStreamWriter>

#include <cmath>

namespace Export {

using namespace TextStream;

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
    // Each column weighs its display width or its header length, whichever is larger, held within
    // 4..60. Its share of `total` is taken by integer division, so the widths can add up to a
    // little less than total: weights 10 and 30 with total 15138 give 3784 and 11353. qMax(1, sum)
    // keeps the division defined.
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
    // The table spans the paper width set in the header, less both margins: 16838 - 2*850 = 15138.
    const QVector<int> w = proportionalWidths(cols, 16838 - 2 * 850);
    QString rowDef = QStringLiteral("\\trowd\\trgaph60\\trleft0");
    QString headerDef = rowDef + QLatin1String("\\trhdr");
    QString cells;
    int x = 0;
    // \cellx takes each cell's right edge, so x accumulates the widths. The header and data rows
    // share these cell definitions, and the header adds \trhdr.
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
            // Numeric columns are right-aligned with \qr.
            l += Values::isNumeric(cols.at(c).type) ? QLatin1String("\\pard\\intbl\\qr ")
                                                    : QLatin1String("\\pard\\intbl ");
            l += rtfEscape(cellText(t, r, c, cols, o));
            l += QLatin1String("\\cell ");
        }
        out << l << QLatin1String("\\row\r\n");
        tick.row(r + 1);
    }
    // Ends with an empty paragraph after the table and closes the group opened in the header.
    out << QLatin1String("\\pard\\par\r\n}\r\n");
    out.flush();
}

// ---- LaTeX -------------------------------------------------------------------------------------------

namespace {
// Escapes LaTeX's special characters. Backslash, tilde and caret need commands, because a
// backslash before them would mean a line break or an accent rather than the character itself.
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
    // Widths are shared out of 2600 hundredths of a centimetre and printed in cm with two
    // decimals: a share of 1300 gives 13.00cm.
    const QVector<int> w = proportionalWidths(cols, 2600); // hundredths of a centimetre
    QString columnFormat = QStringLiteral("|");
    for (int c = 0; c < cols.size(); ++c)
        columnFormat += (Values::isNumeric(cols.at(c).type) ? QStringLiteral(">{\\raggedleft\\arraybackslash}p{%1cm}|")
                                                    : QStringLiteral("p{%1cm}|"))
                    .arg(w[c] / 100.0, 0, 'f', 2);
    TextOut out(dev, o.encoding);
    // The inputenc option names the same encoding TextOut writes in, so LaTeX reads the bytes the
    // way they were encoded.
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
        // \endhead makes longtable repeat the header row on every page.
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
    // Doubles embedded double quotes: a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString SqlWriter::quoteString(const QString &text)
{
    // Doubles single quotes: it's becomes 'it''s'.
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
    // A Text column without a positive size gets VARCHAR(255).
    return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
}
} // namespace

void SqlWriter::writeTo(QIODevice &dev, const TableSource &t, const ExportOptions &o,
                        const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    // Table and column names are quoted identifiers, so spaces and non-ASCII letters in them are
    // kept.
    const QString table = quoteIdentifier(o.sqlTable);
    TextOut out(dev, o.encoding);
    out << QStringLiteral("CREATE TABLE %1 (\r\n").arg(table);
    QStringList defs, names;
    for (const Column &c : cols) {
        defs << QStringLiteral("  %1 %2").arg(quoteIdentifier(c.name), sqlType(c));
        names << quoteIdentifier(c.name);
    }
    out << defs.join(QLatin1String(",\r\n")) << QLatin1String("\r\n);\r\n");
    // The INSERT prefix is the same for every row, so it is built once.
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
                // A NaN or infinite value has no SQL literal and is written as NULL; finite values
                // are written by Values::dataText without quotes.
                const double d = v.toDouble();
                l += std::isfinite(d) ? Values::dataText(v, col) : QStringLiteral("NULL");
            } else {
                l += quoteString(Values::dataText(v, col));
            }
        }
        // Each row is one complete INSERT statement on its own line.
        out << l << QLatin1String(");\r\n");
        tick.row(r + 1);
    }
    out.flush();
}

} // namespace Export
