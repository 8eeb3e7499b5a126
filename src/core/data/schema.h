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

// Makes sure `dir` holds a usable cheque database. A missing file is created with the seven
// tables and the built-in statuses; an existing file is never changed (a missing table there
// shows when its dataset opens). Throws DatabaseError when the file exists but is not a
// database, or cannot be created. Returns true when the file was created.
bool ensureDatabase(const QString &dir);

} // namespace Schema
