#pragma once

#include "data/field.h"
#include "data/sql_syntax.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class RowStore;

// What the datasets need of a database: the tables' fields, reading the rows a statement
// selects, writing single rows and running UPDATE / DELETE statements. Statements arrive as
// syntax trees; each back end turns them into its own SQL with bound parameters, so no text a
// user typed ever runs as SQL. Errors throw DatabaseError with the engine's message.
//
// Values cross this interface in the field's type: QString, QDate, double, bool, qint64, or a
// null QVariant for an empty field.
class Engine
{
public:
    virtual ~Engine() = default;

    // Opens the database kept in folder `dir`. Never creates or changes the file.
    virtual void open(const QString &dir) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Where the data lives (a file path for SQLite).
    virtual QString location() const = 0;

    virtual bool hasTable(const QString &table) = 0;
    // The table's columns in table order; throws when the table does not exist.
    virtual FieldList tableFields(const QString &table) = 0;

    // Runs a SELECT and fills `rows` (fields and values, in the statement's order). Rows of a
    // single-table "SELECT *" carry the engine's row identity for later updates and deletes.
    virtual void select(const Sql::Statement &statement, RowStore &rows) = 0;
    // Runs a single-table "SELECT *" like select(), but only for the rows whose identity is in
    // `rowIds` (and that its WHERE still selects); with no identities it gives the fields and no
    // rows, without reading the table. Bound parameters, as everywhere.
    virtual void selectRows(const Sql::Statement &statement, const QList<qint64> &rowIds,
                            RowStore &rows) = 0;
    // Runs an UPDATE or DELETE; returns the number of rows changed.
    virtual int execute(const Sql::Statement &statement) = 0;

    // Writes one new row (the named fields; the others stay empty); returns its row identity.
    // A serial field gets its value from the engine: read it back with serialOf().
    virtual qint64 insertRow(const QString &table, const QStringList &fields,
                             const QVariantList &values) = 0;
    virtual void updateRow(const QString &table, qint64 rowId, const QStringList &fields,
                           const QVariantList &values) = 0;
    virtual void deleteRow(const QString &table, qint64 rowId) = 0;
    // The value of the serial field `field` of a row.
    virtual qint64 serialOf(const QString &table, qint64 rowId, const QString &field) = 0;

    // Makes every change to the table so far durable on disk.
    virtual void flush(const QString &table) = 0;

    // Several writes as one unit (used by bulk loads).
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Messages for the user gathered since the last call (stored values that could not be read
    // as their field's type, once per table), in Turkish, each to be shown on its own.
    virtual QStringList takeNotices() { return {}; }
};
