#pragma once

#include "data/field.h"

#include <QString>
#include <QStringList>

// The seven tables of the cheque database: their columns in table order with types, sizes and
// the default display labels and widths, and the creation of a new database file.
namespace Schema {

// Table names as stored: firma_cek, museri_cek, fct, mct, Firma_Banka_Bilgileri,
// firmadan_ceki_alan, museri_bilgileri.
QStringList tableNames();

// The columns of a table (name with or without ".db", any case); empty for an unknown table.
FieldList tableFields(const QString &table);

// Built-in status names of the company (fct) and customer (mct) registers.
QStringList companyStatuses();
QStringList customerStatuses();

// The database file in `dir`.
QString databaseFile(const QString &dir);

// What prepareDatabase() did.
struct DatabaseSetup
{
    bool created = false;       // a new database: the file was missing, or held no table
    QStringList addedTables;    // tables added, empty, to an existing cheque database
};

// Makes sure `dir` holds a usable cheque database. A missing file, or one without any table, is
// set up with the seven tables and the built-in statuses. A cheque database (one that has a
// register table) missing some of the seven gets them, empty, the status tables with the
// built-in statuses, all in one transaction. Any other file is left untouched (its missing
// tables show when their datasets open). Throws DatabaseError, changing nothing, when the file
// is not a database, is read-only or locked while tables are to be added, or cannot be created.
DatabaseSetup prepareDatabase(const QString &dir);
// The same; returns true when a new database was set up.
bool ensureDatabase(const QString &dir);

// The message that tells the user which tables were added to the database file `file`.
QString addedTablesMessage(const QString &file, const QStringList &tables);

} // namespace Schema
