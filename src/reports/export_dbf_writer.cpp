/*
 * Writes a table source to a dBase file through shapelib. Column names become unique field names
 * of at most ten characters. Text and memo columns get a width from their longest encoded value,
 * capped at 254 bytes. Each row is then written field by field, with nulls for missing values, and
 * progress is reported after every row. The encoding goes into the header's language driver or,
 * for UTF-8, into a code page kept in a sidecar file.
 */
#include "export_writer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>

#include <shapefil.h>

namespace Export {

namespace {
// dBase character fields hold at most 254 bytes.
constexpr int MaxCharWidth = 254;

// The longest start of `text` whose encoding fits `bytes`; never splits a character.
QByteArray fitEncoded(const QString &text, Encoding enc, int bytes)
{
    // Most texts fit whole and cost one encoding; only a text that is too long goes on to the
    // search.
    QByteArray all = Values::encode(text, enc);
    if (all.size() <= bytes)
        return all;
    // Binary search on the character count: lo is the largest count known to fit. Rounding mid up
    // makes every step move lo or hi, so the loop ends. With two bytes per character and 7 bytes
    // allowed, 10 characters run mid 5, 2, 3, 4 and keep 3 characters (6 bytes).
    int lo = 0, hi = int(text.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (Values::encode(text.left(mid), enc).size() <= bytes)
            lo = mid;
        else
            hi = mid - 1;
    }
    return Values::encode(text.left(lo), enc);
}

QString dbfText(const QVariant &v, const Column &c, const ExportOptions &o)
{
    QString s = Values::displayText(v, c, o);
    // A line break is stored as LF alone, and this shorter text is also what the width pass
    // measures.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}
} // namespace

QStringList DbfWriter::fieldNames(const QList<Column> &columns)
{
    QStringList out;
    QSet<QString> used;
    for (int i = 0; i < columns.size(); ++i) {
        QString base;
        for (QChar ch : columns.at(i).name.toUpper()) {
            const char16_t u = ch.unicode();
            // The name is upper-cased first; any character other than A-Z, a digit or an
            // underscore then becomes an underscore, so "Vade Tarihi" gives VADE_TARIHI.
            base += ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_') ? ch : QChar(u'_');
        }
        // An empty name or one led by a digit gets an F in front, so "1" becomes F1.
        if (base.isEmpty() || base.at(0).isDigit())
            base.prepend(QLatin1Char('F'));
        QString name = base.left(10);
        // A clash replaces the tail with a number so that the name stays within ten characters:
        // after VADE_TARIH, the next VADE_TARIHI becomes VADE_TARI2 and a third becomes
        // VADE_TARI3.
        for (int n = 2; used.contains(name); ++n) {
            const QString suffix = QString::number(n);
            name = base.left(10 - int(suffix.size())) + suffix;
        }
        used.insert(name);
        out << name;
    }
    return out;
}

QStringList DbfWriter::sidecarExtensions(const ExportOptions &options) const
{
    // Windows-1254 is named in the header's language-driver byte; UTF-8 has no such code and
    // is named in a .cpg file beside the table.
    return options.encoding == Encoding::Utf8 ? QStringList{QStringLiteral("cpg")} : QStringList{};
}

void DbfWriter::write(const TableSource &t, const ExportOptions &o, const QString &path,
                      const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    const QStringList names = fieldNames(cols);

    // Widths of the character fields: the longest encoded value, within the dBase limit.
    QVector<int> width(cols.size(), 1);
    for (int c = 0; c < cols.size(); ++c) {
        const FieldType ty = cols.at(c).type;
        if (ty != FieldType::Text && ty != FieldType::Memo)
            continue;
        for (int r = 0; r < rows; ++r)
            width[c] = qMax(width[c], int(Values::encode(dbfText(t.value(r, c), cols.at(c), o), o.encoding).size()));
        // Starting from 1 gives an all-empty column a one-byte field. A longer value is cut to the
        // capped width by fitEncoded when it is written.
        width[c] = qMin(width[c], MaxCharWidth);
    }

    const QByteArray codePage = o.encoding == Encoding::Utf8 ? QByteArray("UTF-8") : QByteArray("LDID/125");
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), codePage.constData());
    if (!dbf)
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(QDir::toNativeSeparators(path)));
    // Closes the file on every way out, the throws below included.
    struct Closer { DBFHandle h; ~Closer() { DBFClose(h); } } closer{dbf};

    for (int c = 0; c < cols.size(); ++c) {
        const QByteArray n = names.at(c).toLatin1();
        int ok = -1;
        switch (cols.at(c).type) {
        // Money keeps two decimals, Number six, and the integer types none.
        case FieldType::Date: ok = DBFAddNativeFieldType(dbf, n.constData(), 'D', 8, 0); break;
        case FieldType::Money: ok = DBFAddNativeFieldType(dbf, n.constData(), 'N', 18, 2); break;
        case FieldType::Number: ok = DBFAddNativeFieldType(dbf, n.constData(), 'N', 20, 6); break;
        case FieldType::Integer:
        case FieldType::Serial: ok = DBFAddNativeFieldType(dbf, n.constData(), 'N', 18, 0); break;
        case FieldType::Boolean: ok = DBFAddNativeFieldType(dbf, n.constData(), 'L', 1, 0); break;
        case FieldType::Text:
        case FieldType::Memo: ok = DBFAddNativeFieldType(dbf, n.constData(), 'C', width[c], 0); break;
        }
        if (ok < 0)
            throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(QDir::toNativeSeparators(path)));
    }

    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            int ok = 1;
            // A null or invalid value is written as a dBase null, whatever the field type.
            if (v.isNull() || !v.isValid()) {
                ok = DBFWriteNULLAttribute(dbf, r, c);
            } else if (col.type == FieldType::Date) {
                // A value that gives no valid date is stored as null rather than failing the
                // export.
                const QDate d = Values::toDate(v);
                // A date field is written as the digits YYYYMMDD.
                ok = d.isValid() ? DBFWriteDoubleAttribute(dbf, r, c, d.year() * 10000.0 + d.month() * 100 + d.day())
                                 : DBFWriteNULLAttribute(dbf, r, c);
            } else if (col.type == FieldType::Boolean) {
                ok = DBFWriteLogicalAttribute(dbf, r, c, v.toBool() ? 'T' : 'F');
            } else if (Values::isNumeric(col.type)) {
                ok = DBFWriteDoubleAttribute(dbf, r, c, v.toDouble());
            } else {
                const QByteArray bytes = fitEncoded(dbfText(v, col, o), o.encoding, width[c]);
                ok = DBFWriteStringAttribute(dbf, r, c, bytes.constData());
            }
            // A failed write is ignored for a column whose type Values::isNumeric accepts; for any
            // other column it aborts the export with the file-write error.
            if (!ok && !Values::isNumeric(col.type))
                throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(QDir::toNativeSeparators(path)));
        }
        // Reports the number of rows finished so far, from 1 up to rows.
        tick.row(r + 1);
    }
}

} // namespace Export
