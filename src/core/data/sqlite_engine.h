#pragma once

#include "data/engine.h"

#include <QHash>
#include <QSqlDatabase>

struct sqlite3;

// The SQLite back end: one file, cekler.sqlite, in the program folder, reached through Qt SQL
// (QSQLITE) on a connection of its own. Dates are stored as ISO "YYYY-MM-DD" text, booleans as
// 0/1, money as REAL. Each write is its own transaction (committed before the call returns)
// unless a bulk transaction is open.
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

    // The declared column type this back end writes for a field, and the field type it reads
    // back from a declared type.
    static QString declaredType(const FieldDef &field);
    static FieldDef fieldFromDeclared(const QString &name, const QString &declared, bool primaryKey);

    // How long a statement waits for another program's lock on the file before it fails with
    // the "locked" message; taken by engines opened afterwards (5 s unless changed).
    static void setBusyTimeout(int milliseconds);

    // Checks that `path` is an SQLite database without changing it (but for rolling back a save
    // that a crash cut off, as SQLite does on the first write); throws DatabaseError.
    static void verifyDatabaseFile(const QString &path);

private:
    QSqlDatabase database() const;
    // select() and selectRows(): all rows (`rowIds` null) or those with the given identities.
    void runSelect(const Sql::Statement &statement, const QList<qint64> *rowIds, RowStore &rows);
    sqlite3 *rawHandle() const;
    void readRows(const QString &sql, const QVariantList &params, const FieldList &fields,
                  bool withRowIds, RowStore &rows);
    QString tableNameAsStored(const QString &table);
    // The table's name as stored; throws "Tablo bulunamadı" when the database has no such table.
    QString existingTable(const QString &table);
    void registerCollation();

    QString m_connection;
    QString m_path;
    QHash<QString, QString> m_tableNames;      // lower-case name -> name as stored
    QHash<QString, FieldList> m_fieldCache;    // stored name -> fields
};
