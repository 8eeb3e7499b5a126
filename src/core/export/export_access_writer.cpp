/*
 * Writes the exported table into a new SQLite database in the exporter's temporary file. It
 * creates one table whose column types come from the field types, then fills it with one prepared
 * INSERT per row inside a single transaction. The local Db class owns the connection and its one
 * prepared statement, and turns any SQLite failure into a FileWriteError carrying the target path,
 * the system error and SQLite's message. The destructor finalizes the statement and closes the
 * connection on every exit, so a thrown error leaves before COMMIT.
 */
#include "export/export_writer.h"

#include <QDate>

#include <sqlite3.h>

#include <cerrno>

namespace Export {

namespace {
class Db
{
public:
    // The exporter's fresh temporary file is empty, which SQLite takes as a new database.
    explicit Db(const AtomicFile &file) : m_target(file.targetPath())
    {
        if (sqlite3_open_v2(file.tempPath().toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
    }
    // The statement is finalized before the connection is closed, since SQLite does not fully
    // close a connection that still holds statements.
    ~Db()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    void exec(const QString &sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    sqlite3_stmt *prepare(const QString &sql)
    {
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
        return m_stmt;
    }
    [[noreturn]] void fail()
    {
        // The system's errno tells the cause of SQLite's file troubles; SQLITE_FULL comes
        // without one and is a full disk.
        const int code = m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
        // The system error is asked for only on full-disk, I/O and open failures; other codes
        // report 0. Without a connection the code is SQLITE_CANTOPEN and the message is empty.
        int systemError = 0;
        if (m_db && (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_CANTOPEN))
            systemError = sqlite3_system_errno(m_db);
        if (code == SQLITE_FULL && systemError == 0)
            systemError = ENOSPC;
        throw FileWriteError(m_target, systemError, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : ""));
    }

private:
    QString m_target;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// Text, Memo and any value not listed fall through to TEXT.
QString columnType(FieldType t)
{
    switch (t) {
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Money:
    case FieldType::Number: return QStringLiteral("REAL");
    case FieldType::Integer:
    case FieldType::Serial:
    case FieldType::Boolean: return QStringLiteral("INTEGER");
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return QStringLiteral("TEXT");
}
} // namespace

void AccessWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &file,
                         const ProgressFn &progress)
{
    const QList<Column> cols = t.columns();
    Db db(file);
    const QString table = SqlWriter::quoteIdentifier(o.accessTable);
    QStringList defs, names, marks;
    for (const Column &c : cols) {
        defs << SqlWriter::quoteIdentifier(c.name) + QLatin1Char(' ') + columnType(c.type);
        names << SqlWriter::quoteIdentifier(c.name);
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QLatin1String(", "))));
    // The table exists before the transaction starts; all rows then reach the file together at
    // COMMIT.
    db.exec(QStringLiteral("BEGIN"));
    // Values are bound, never pasted into the statement.
    sqlite3_stmt *ins = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
    const int rows = t.rowCount();
    ProgressTicker tick(progress, rows);
    for (int r = 0; r < rows; ++r) {
        // Resetting lets the one statement run again for the next row; every column is bound anew
        // below, so no value carries over from the previous row.
        sqlite3_reset(ins);
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            // SQLite numbers parameters from 1, so column 0 binds parameter 1.
            const int i = c + 1;
            if (v.isNull() || !v.isValid()) {
                sqlite3_bind_null(ins, i);
            } else if (col.type == FieldType::Money || col.type == FieldType::Number) {
                sqlite3_bind_double(ins, i, v.toDouble());
            } else if (Values::isNumeric(col.type) || col.type == FieldType::Boolean) {
                // A Boolean is stored as 1 or 0; the other types Values::isNumeric accepts go in
                // as 64-bit integers.
                sqlite3_bind_int64(ins, i, col.type == FieldType::Boolean ? (v.toBool() ? 1 : 0) : v.toLongLong());
            } else {
                const QByteArray s = Values::dataText(v, col).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `s` ends
                // with this block.
                sqlite3_bind_text(ins, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        // A row that does not end in SQLITE_DONE stops the export through fail(), and the rows
        // inserted so far are never committed.
        if (sqlite3_step(ins) != SQLITE_DONE)
            db.fail();
        tick.row(r + 1);
    }
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace Export
