/*
 * Writes the exported table as a dBase file through shapelib. The library's file operations are
 * replaced by hooks that record the first refused system call in a thread-local errno. Field names
 * come from the column names under dBase's naming rules. Character field widths are measured in a
 * first pass over every row before the table is created, so the source is read twice. Each cell is
 * then written by its type; after each write, and after the final close that writes the header, a
 * recorded system error is thrown as a FileWriteError for the target path.
 */
#include "export/export_writer.h"

#include "config/clock.h"

#include <QDate>
#include <QFile>
#include <QSet>

#include <shapefil.h>

#include <cerrno>
#include <cstdio>

namespace Export {

namespace {
// dBase character fields hold at most 254 bytes.
constexpr int MaxCharWidth = 254;

// The longest start of `text` whose encoding fits `bytes`; never splits a character.
QByteArray fitEncoded(const QString &text, Encoding enc, int bytes)
{
    QByteArray all = Values::encode(text, enc);
    if (all.size() <= bytes)
        return all;
    // Binary search over the character count for the longest prefix whose encoding fits; mid
    // rounds up, so lo = mid always makes progress. "çay" is 4 bytes in UTF-8: with 3 allowed, mid
    // 2 gives "ça" at 3 bytes (lo 2), mid 3 is too long (hi 2), and "ça" is returned.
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
    // CRLF becomes a single LF; the same text is used for measuring widths and for writing values,
    // so both agree.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// shapelib does not tell whether its writes reached the file: these file hooks remember the
// first one the system refused, with its errno.
thread_local int t_dbfError = 0;

void noteDbfError()
{
    // Only the first failure is kept; when errno is 0 it is recorded as EIO, so a nonzero value
    // always marks a failure.
    if (t_dbfError == 0)
        t_dbfError = errno != 0 ? errno : EIO;
}

SAFile dbfOpen(const char *name, const char *access)
{
    FILE *f = std::fopen(name, access);
    if (!f)
        noteDbfError();
    return reinterpret_cast<SAFile>(f);
}

SAOffset dbfWrite(void *data, SAOffset size, SAOffset count, SAFile file)
{
    // A null handle counts as a failed write of nothing.
    if (!file) {
        noteDbfError();
        return 0;
    }
    const size_t written = std::fwrite(data, size_t(size), size_t(count), reinterpret_cast<FILE *>(file));
    // A short write is recorded, and the count actually written is still returned to the library.
    if (written < count)
        noteDbfError();
    return SAOffset(written);
}

int dbfFlush(SAFile file)
{
    const int result = std::fflush(reinterpret_cast<FILE *>(file));
    if (result != 0)
        noteDbfError();
    return result;
}

int dbfClose(SAFile file)
{
    // Closing a null handle is not an error.
    if (!file)
        return 0;
    const int result = std::fclose(reinterpret_cast<FILE *>(file));
    if (result != 0)
        noteDbfError();
    return result;
}

SAHooks checkedHooks()
{
    SAHooks hooks;
    // Hooks not replaced below keep the library's defaults.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = dbfOpen;
    hooks.FWrite = dbfWrite;
    hooks.FFlush = dbfFlush;
    hooks.FClose = dbfClose;
    return hooks;
}

[[noreturn]] void failDbf(const AtomicFile &file)
{
    // t_dbfError is 0 when the library failed without a refused system call.
    throw FileWriteError(file.targetPath(), t_dbfError, QStringLiteral("dBase tablosu yazılamadı."));
}
} // namespace

QStringList DbfWriter::fieldNames(const QList<Column> &columns)
{
    QStringList out;
    QSet<QString> used;
    for (int i = 0; i < columns.size(); ++i) {
        QString base;
        // Upper-cases the name and turns every character other than ASCII A–Z, 0–9 and _ into _. A
        // name that is then empty or starts with a digit gets a leading F, and it is cut to 10
        // characters.
        for (QChar ch : columns.at(i).name.toUpper()) {
            const char16_t u = ch.unicode();
            base += ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_') ? ch : QChar(u'_');
        }
        if (base.isEmpty() || base.at(0).isDigit())
            base.prepend(QLatin1Char('F'));
        QString name = base.left(10);
        // A name already taken gets a number from 2 upward in its last places, still within 10
        // characters: "Müşteri Adı" becomes "M__TERI_AD", and a second column of that name becomes
        // "M__TERI_A2".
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

void DbfWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                      const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    const int rows = t.rowCount();
    const QStringList names = fieldNames(cols);

    // Widths of the character fields: the longest encoded value, within the dBase limit.
    QVector<int> width(cols.size(), 1);
    // Widths start at 1, so a column of empty values still gets a usable width. Only Text and Memo
    // columns are measured, over every row and in the export's encoding, then capped at 254.
    for (int c = 0; c < cols.size(); ++c) {
        const FieldType ty = cols.at(c).type;
        if (ty != FieldType::Text && ty != FieldType::Memo)
            continue;
        for (int r = 0; r < rows; ++r)
            width[c] = qMax(width[c], int(Values::encode(dbfText(t.value(r, c), cols.at(c), o), o.encoding).size()));
        width[c] = qMin(width[c], MaxCharWidth);
    }

    const QByteArray codePage = o.encoding == Encoding::Utf8 ? QByteArray("UTF-8") : QByteArray("LDID/125");
    // Reset before any library call, so a failure left by an earlier export on this thread is not
    // reported here.
    t_dbfError = 0;
    SAHooks hooks = checkedHooks();
    DBFHandle dbf = DBFCreateLL(QFile::encodeName(file.tempPath()).constData(), codePage.constData(), &hooks);
    if (!dbf)
        failDbf(file);
    // Closes the handle if anything below throws; at the end it is disarmed so that the final
    // close can be checked.
    struct Closer { DBFHandle h; ~Closer() { if (h) DBFClose(h); } } closer{dbf};
    // The library would stamp a fixed date of its own; readers show this one as the table's.
    const QDate today = Clock::today();
    // The library takes the year counted from 1900.
    DBFSetLastModifiedDate(dbf, today.year() - 1900, today.month(), today.day());

    for (int c = 0; c < cols.size(); ++c) {
        // fieldNames produces only ASCII, so the Latin-1 conversion keeps every character.
        const QByteArray n = names.at(c).toLatin1();
        // ok starts negative, so a type the switch does not list fails the export.
        int ok = -1;
        switch (cols.at(c).type) {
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
            failDbf(file);
    }

    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            int ok = 1;
            // shapelib numbers records and fields from 0, matching r and c.
            if (v.isNull() || !v.isValid()) {
                ok = DBFWriteNULLAttribute(dbf, r, c);
            } else if (col.type == FieldType::Date) {
                const QDate d = Values::toDate(v);
                // A date field is written as the digits YYYYMMDD.
                ok = d.isValid() ? DBFWriteDoubleAttribute(dbf, r, c, d.year() * 10000.0 + d.month() * 100 + d.day())
                                 : DBFWriteNULLAttribute(dbf, r, c);
            } else if (col.type == FieldType::Boolean) {
                ok = DBFWriteLogicalAttribute(dbf, r, c, v.toBool() ? 'T' : 'F');
            } else if (Values::isNumeric(col.type)) {
                ok = DBFWriteDoubleAttribute(dbf, r, c, v.toDouble());
            } else {
                // Text is cut to the width measured above, so a value longer than 254 bytes loses
                // its end without splitting a character.
                const QByteArray bytes = fitEncoded(dbfText(v, col, o), o.encoding, width[c]);
                ok = DBFWriteStringAttribute(dbf, r, c, bytes.constData());
            }
            // For numeric columns a false return from the library does not stop the export; only a
            // recorded system error does. For other columns either one stops it.
            if ((!ok && !Values::isNumeric(col.type)) || t_dbfError)
                failDbf(file);
        }
        tick.row(r + 1);
    }
    // The header and the last record are written on closing.
    closer.h = nullptr;
    // Writes the header and the last record; a write refused here is recorded by the hooks and
    // checked next.
    DBFClose(dbf);
    if (t_dbfError)
        failDbf(file);
}

} // namespace Export
