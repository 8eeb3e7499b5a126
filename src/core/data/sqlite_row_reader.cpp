#include "data/sqlite_engine.h"

#include "config/app_error.h"
#include "data/row_store.h"
#include "data/sqlite_error_text.h"
#include "data/sqlite_field_types.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

// The engine's row reading: selects run through the SQLite C interface directly, the other
// statements of the engine through Qt SQL.

namespace {

// Beyond this a result's vectors grow as they fill instead.
constexpr sqlite3_int64 kMostRowsReserved = 50'000'000;

// The non-text cells: each value is read into the field's type whatever form the file stores it
// in; one that cannot be is left empty and counted in `unreadable`.
template <typename Cells>
void noteUnreadable(Cells &unreadable, int row)
{
    constexpr int kRowsNamed = 5;
    if (unreadable.count++ < kRowsNamed)
        unreadable.firstRows << row;
}

// One non-text cell: `read` (one of SqliteStoredValue's readers) turns the stored value into
// the field's type and `store` keeps it; a value that cannot be read is counted instead.
template <typename Value, typename Read, typename Store, typename Cells>
void readCell(sqlite3_stmt *h, int col, int r, Read read, Store store, Cells &unreadable)
{
    Value value{};
    const auto result = read(SqliteStoredValue::ColumnValue{h, col}, value);
    if (result == SqliteStoredValue::Read::Value)
        store(value);
    else if (result == SqliteStoredValue::Read::Unreadable)
        noteUnreadable(unreadable, r);
}

// Rows to make room for before reading a result: the highest rowid of the table the result
// comes from, a cheap look-up in the table's b-tree. It is exact for a whole register read
// after inserts, too high after deletes or with a WHERE clause (the store gives the room
// back after reading), and 0 for a result that comes from no table (count(*)).
int expectedRowCount(sqlite3_stmt *statement)
{
    const char *table = sqlite3_column_count(statement) > 0 ? sqlite3_column_table_name(statement, 0) : nullptr;
    if (!table)
        return 0;
    sqlite3 *db = sqlite3_db_handle(statement);
    sqlite3_stmt *lookup = nullptr;
    char *sql = sqlite3_mprintf("SELECT max(rowid) FROM \"%w\"", table);
    int rows = 0;
    if (sql && sqlite3_prepare_v2(db, sql, -1, &lookup, nullptr) == SQLITE_OK && sqlite3_step(lookup) == SQLITE_ROW)
        rows = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(lookup, 0), 0, kMostRowsReserved));
    sqlite3_finalize(lookup);
    sqlite3_free(sql);
    return rows;
}

class Statement
{
public:
    explicit Statement(sqlite3 *db) : m_db(db) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void prepare(const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    void bind(int index, const QVariant &v)
    {
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            default: {
                const QString text = v.toString();
                rc = sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail();
    }
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    [[noreturn]] void fail()
    {
        throw DatabaseError(SqliteErrorText::clearMessage(sqlite3_extended_errcode(m_db),
                                         QString::fromUtf8(sqlite3_errmsg(m_db))));
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

sqlite3 *SqliteEngine::rawHandle() const
{
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kullanılamıyor."));
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    if (!raw)
        throw DatabaseError(QStringLiteral("Veritabanı açık değil."));
    return raw;
}

void SqliteEngine::readRows(const QString &sql, const QVariantList &params, const FieldList &fields,
                            bool withRowIds, RowStore &rows,
                            int expectedRows)
{
    // Read straight from SQLite into the typed columns: no QVariant per cell.
    Statement stmt(rawHandle());
    stmt.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        stmt.bind(i + 1, params.at(i));
    sqlite3_stmt *h = stmt.handle();
    const int offset = withRowIds ? 1 : 0;
    const int n = fields.size();
    rows.reserve(expectedRows >= 0 ? expectedRows : expectedRowCount(h));
    m_unreadable.assign(n, UnreadableCells());
    while (stmt.step()) {
        const int r = rows.appendRow();
        if (withRowIds)
            rows.setRowId(r, sqlite3_column_int64(h, 0));
        for (int c = 0; c < n; ++c) {
            const int col = c + offset;
            if (sqlite3_column_type(h, col) == SQLITE_NULL)
                continue;
            switch (fields.at(c).type) {
            case FieldType::Text:
            case FieldType::Memo: {
                // The store looks the bytes up among the column's values before decoding
                // anything: most cells of a register repeat a bank, a status or a name.
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(h, col));
                rows.setText(r, c, QByteArrayView(text, sqlite3_column_bytes(h, col)));
                break;
            }
            case FieldType::Money:
            case FieldType::Number:
                readCell<double>(h, col, r, SqliteStoredValue::readNumber<SqliteStoredValue::ColumnValue>,
                                 [&](double v) { rows.setReal(r, c, v); }, m_unreadable[c]);
                break;
            case FieldType::Date:
                readCell<qint64>(h, col, r, SqliteStoredValue::readDate<SqliteStoredValue::ColumnValue>,
                                 [&](qint64 julian) { rows.setInteger(r, c, julian); }, m_unreadable[c]);
                break;
            case FieldType::Boolean:
                readCell<bool>(h, col, r, SqliteStoredValue::readBoolean<SqliteStoredValue::ColumnValue>,
                               [&](bool v) { rows.setInteger(r, c, v ? 1 : 0); }, m_unreadable[c]);
                break;
            case FieldType::Serial:
            case FieldType::Integer:
                readCell<qint64>(h, col, r, SqliteStoredValue::readInteger<SqliteStoredValue::ColumnValue>,
                                 [&](qint64 v) { rows.setInteger(r, c, v); }, m_unreadable[c]);
                break;
            }
        }
    }
    rows.squeeze();
}
