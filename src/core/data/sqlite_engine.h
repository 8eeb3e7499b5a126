#pragma once

#include "data/engine.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

#include <vector>

struct sqlite3;

// The SQLite back end: one file, cekler.sqlite, in the program folder, reached through Qt SQL
// (QSQLITE) on a connection of its own. Dates are stored as ISO "YYYY-MM-DD" text, booleans as
// 0/1, money as REAL. Each write is its own transaction (committed before the call returns)
// unless a bulk transaction is open.
//
// The fields of the program's tables take their types from the schema, whatever the file
// declares; a value stored in another form (a date as text with a time or as a number, an amount
// as text) is read into that type, in the rows and in the SQL that compares and sorts them, and
// one that cannot be is an empty field, reported once per table in takeNotices().
class SqliteEngine : public Engine
{
public:
    static QString fileName() { return QStringLiteral("cekler.sqlite"); }

    SqliteEngine();
    ~SqliteEngine() override;

    void open(const QString &dir) override;
    void close() override;
    bool isOpen() const override;
    QString location() const override;

    bool hasTable(const QString &table) override;
    FieldList tableFields(const QString &table) override;

    void select(const Sql::Statement &statement, RowStore &rows) override;
    void selectRows(const Sql::Statement &statement, const QList<qint64> &rowIds,
                    RowStore &rows) override;
    int execute(const Sql::Statement &statement) override;

    qint64 insertRow(const QString &table, const QStringList &fields,
                     const QVariantList &values) override;
    void updateRow(const QString &table, qint64 rowId, const QStringList &fields,
                   const QVariantList &values) override;
    void deleteRow(const QString &table, qint64 rowId) override;
    qint64 serialOf(const QString &table, qint64 rowId, const QString &field) override;

    void flush(const QString &table) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    QStringList takeNotices() override;

    // The declared column type this back end writes for a field, and the field type it reads
    // back from a declared type.
    static QString declaredType(const FieldDef &field);
    static FieldDef fieldFromDeclared(const QString &name, const QString &declared, bool primaryKey);

    // How long a statement waits for another program's lock on the file before it fails with
    // the "locked" message; taken by engines opened afterwards (5 s unless changed).
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    // Checks that `path` is an SQLite database without changing it (but for rolling back a save
    // that a crash cut off, as SQLite does on the first write); throws DatabaseError.
    static void verifyDatabaseFile(const QString &path);

private:
    QSqlDatabase database() const;
    // select() and selectRows(): all rows (`rowIds` null) or those with the given identities.
    void runSelect(const Sql::Statement &statement, const QList<qint64> *rowIds, RowStore &rows);
    sqlite3 *rawHandle() const;
    // Reads a result into `rows`, making room for `expectedRows` first (-1: as many as the
    // result's table holds).
    void readRows(const QString &sql, const QVariantList &params, const FieldList &fields,
                  bool withRowIds, RowStore &rows, int expectedRows);
    QString tableNameAsStored(const QString &table);
    // The table's name as stored; throws "Tablo bulunamadı" when the database has no such table.
    QString existingTable(const QString &table);
    void registerFunctions();
    // Reports the values of a whole-table read that could not be read as their type, once per
    // table for the life of the engine.
    void noteUnreadableValues(const QString &table, const FieldList &fields, const RowStore &rows);

    // Values of one result column that the last readRows() could not read as the field's type.
    struct UnreadableCells
    {
        int count = 0;
        QList<int> firstRows;   // row indexes into the rows read, the first few
    };

    QString m_connection;
    QString m_path;
    QHash<QString, QString> m_tableNames;      // lower-case name -> name as stored
    QHash<QString, FieldList> m_fieldCache;    // stored name -> fields
    // Stored name -> lower-case names of the schema's columns whose declared type is not the
    // one the program writes, so that SQL compares and sorts them through the conversions.
    QHash<QString, QSet<QString>> m_convertedColumns;
    // Stored name -> the serial column when it is not the table's row id, so that the engine
    // gives new rows their serial itself.
    QHash<QString, QString> m_assignedSerials;
    std::vector<UnreadableCells> m_unreadable;   // per result column of the last read
    QSet<QString> m_reportedTables;   // "file|table" already reported
    QStringList m_notices;
};
