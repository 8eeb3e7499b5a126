/*
 * Describes the cheque database's seven tables and makes sure a folder holds a database that has
 * them. prepareDatabase() is the entry: with no file it builds one under a temporary name in a
 * single transaction, syncs it and renames it into place; with a file it checks it, then adds the
 * tables a cheque database lacks. Table definitions come from the field lists through
 * Schema::tableFields(), which creationStatements() turns into CREATE TABLE and seeding statements
 * that runAll() executes in order. Each step opens its own named connection through
 * withConnection() and closes it before the next.
 */
#include "data/schema.h"

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "config/system_error_text.h"
#include "data/sql_syntax.h"
#include "data/sqlite_engine.h"
#include "data/sqlite_error_text.h"
#include "domain/columns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

// The order of the entries is the column order of the created table, since creationStatements()
// walks the list in order.
FieldList companyChequeFields()
{
    using T = FieldType;
    return {
        fieldDef(Column::Serial, T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 11),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::CompanyBank, T::Text, 40, QStringLiteral("BANKA ADI"), 40),
        fieldDef(Column::CompanyBranch, T::Text, 40, QStringLiteral("BANKA ŞUBESİ"), 40),
        fieldDef(Column::CompanyAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CompanyRecipient, T::Text, 40, QStringLiteral("ÇEKİ ALAN"), 40),
        fieldDef(Column::CompanyStatus, T::Text, 15, QStringLiteral("ÇEK DURUMU"), 15),
        fieldDef(Column::Description, T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 12),
        fieldDef(Column::ModuleId, T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef(Column::Flag, T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

FieldList customerChequeFields()
{
    using T = FieldType;
    return {
        fieldDef(Column::Serial, T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef(Column::CustomerEndorsed, T::Boolean, 0, QStringLiteral("ÇEK CİROLU"), 5),
        fieldDef(Column::CustomerEndorser, T::Text, 40, QStringLiteral("CİRO EDEN"), 40),
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 10),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CustomerAccountHolder, T::Text, 40, QStringLiteral("HESAP SAHİBİ"), 40),
        fieldDef(Column::CustomerBank, T::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef(Column::CustomerBranch, T::Text, 30, QStringLiteral("ŞUBE ADI"), 30),
        fieldDef(Column::CustomerAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef(Column::CustomerStatus, T::Text, 20, QStringLiteral("ÇEKİN DURUMU"), 20),
        fieldDef(Column::CustomerCollectionBank, T::Text, 30, QStringLiteral("BANKA ADI (TAHSİL)"), 30),
        fieldDef(Column::CustomerCollectionBranch, T::Text, 30, QStringLiteral("ŞUBE ADI (TAHSİL)"), 30),
        fieldDef(Column::CustomerEndorsedTo, T::Text, 40, QStringLiteral("KİME CİRO EDİLDİ"), 40),
        fieldDef(Column::Description, T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 10),
        fieldDef(Column::CustomerDrawer, T::Text, 40, QStringLiteral("KEŞİDECİ"), 40),
        fieldDef(Column::CustomerTrackingNumber, T::Text, 15, QStringLiteral("ÇEK TAKİP NO"), 15),
        fieldDef(Column::ModuleId, T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef(Column::Flag, T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

// Both status tables use this one-column list; tableFields() returns it for either name.
FieldList statusFields()
{
    return {fieldDef(Column::StatusName, FieldType::Text, 15, QStringLiteral("-= ÇEK DURUMU =-"), 31)};
}

FieldList bankAccountFields()
{
    return {
        fieldDef(Column::BankName, FieldType::Text, 40, QStringLiteral("BANKA ADI"), 41),
        fieldDef(Column::BankBranch, FieldType::Text, 40, QStringLiteral("ŞUBE ADI"), 35),
        fieldDef(Column::BankAccountNumber, FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 36),
    };
}

FieldList recipientFields()
{
    return {fieldDef(Column::RecipientName, FieldType::Text, 40, QStringLiteral("ÇEKİ ALAN KİŞİ"), 40)};
}

FieldList customerFields()
{
    return {
        fieldDef(Column::CustomerName, FieldType::Text, 40, QStringLiteral("ADI SOYADI"), 40),
        fieldDef(Column::CustomerInfoBank, FieldType::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef(Column::CustomerInfoBranch, FieldType::Text, 30, QStringLiteral("ŞUBESİ"), 30),
        fieldDef(Column::CustomerInfoAccountNumber, FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
    };
}

// Numbers the connection names, so that schema connections opened by different threads or calls
// never share a name.
std::atomic<int> g_schemaConnection{0};

// One statement with its bound values.
struct Statement
{
    QString sql;
    QVariantList values;
};

// The statements that create `tables` (names as in Schema::tableNames()) and fill the status
// tables among them with the built-in statuses, as a new database has them.
QList<Statement> creationStatements(const QStringList &tables)
{
    QList<Statement> statements;
    for (const QString &table : tables) {
        QStringList columns;
        for (const FieldDef &f : Schema::tableFields(table))
            columns << QStringLiteral("\"%1\" %2").arg(f.name, SqliteEngine::declaredType(f));
        // Table and column names are put in double quotes as SQL identifiers, with each column's
        // type as SqliteEngine::declaredType() gives it.
        statements << Statement{QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, columns.join(QStringLiteral(", "))), {}};
    }
    // Statuses are inserted only into a status table created by these statements, so an existing
    // status table keeps its own rows.
    auto seed = [&](const QString &table, const QStringList &statuses) {
        if (!tables.contains(table))
            return;
        for (const QString &status : statuses)
            statements << Statement{QStringLiteral("INSERT INTO \"%1\" (CEK_ADI) VALUES (?)").arg(table), {status}};
    };
    seed(Table::CompanyStatuses, Schema::companyStatuses());
    seed(Table::CustomerStatuses, Schema::customerStatuses());
    return statements;
}

// Runs `statements` on `db`, stopping at the first failure; returns the engine's message of the
// failure, empty when all ran.
QString runAll(QSqlDatabase &db, const QList<Statement> &statements)
{
    // One query object runs every statement, each prepared and bound anew, so values go through
    // binding and never into the SQL text.
    QSqlQuery q(db);
    for (const Statement &s : statements) {
        if (!q.prepare(s.sql))
            return SqliteErrorText::fromSqlError(q.lastError());
        for (const QVariant &v : s.values)
            q.addBindValue(v);
        if (!q.exec())
            return SqliteErrorText::fromSqlError(q.lastError());
    }
    return QString();
}

// The names of the tables in an open database, without SQLite's own.
QStringList storedTables(QSqlDatabase &db, QString &error)
{
    QSqlQuery q(db);
    QStringList names;
    // The backslash escapes the underscore, which LIKE would otherwise match as any character, so
    // only names beginning with sqlite_ are left out.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))) {
        // On failure the list is empty as well, the same as a file without tables, so callers must
        // check `error` before using the list.
        error = SqliteErrorText::fromSqlError(q.lastError());
        return {};
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool containsTable(const QStringList &names, const QString &table)
{
    // Compared without case, as SQLite itself treats table names.
    return names.contains(table, Qt::CaseInsensitive);
}

// The tables to create in a file holding `present`: all seven in a file without tables, the
// missing ones in a cheque database (one with a register table), none in any other file.
QStringList tablesToCreate(const QStringList &present)
{
    QStringList missing;
    for (const QString &table : Schema::tableNames()) {
        if (!containsTable(present, table))
            missing << table;
    }
    const bool chequeDatabase = containsTable(present, Table::CompanyCheques)
                                || containsTable(present, Table::CustomerCheques);
    // Holding only the company cheques table gives the other six; holding only unknown tables
    // gives none; holding nothing gives all seven.
    return present.isEmpty() || chequeDatabase ? missing : QStringList();
}

// Opens a connection of its own to `path`, runs `work` on it, closes it.
template <typename Work>
void withConnection(const QString &path, bool readOnly, Work &&work)
{
    // The counter makes the name unique for each call.
    const QString connection = QStringLiteral("vorlen-schema-%1").arg(++g_schemaConnection);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The busy timeout makes SQLite wait for another program's lock instead of failing at
        // once.
        db.setConnectOptions((readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") : QString())
                             + QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteEngine::busyTimeout()));
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Adds the tables an existing file lacks (see tablesToCreate), in one transaction that holds
// the file's write lock from the start, so that no other program's change comes in between.
// Returns the tables added; throws DatabaseError, with nothing changed, when it cannot.
QStringList addMissingTables(const QString &path)
{
    QStringList present;
    QString error;
    // A read-only first look, so that a file needing nothing never takes the write lock.
    withConnection(path, true, [&](QSqlDatabase &db) {
        if (!db.open())
            error = SqliteErrorText::fromSqlError(db.lastError());
        else
            present = storedTables(db, error);
    });
    QStringList added = error.isEmpty() ? tablesToCreate(present) : QStringList();
    // Nothing missing: the file is left untouched and no tables are reported.
    if (error.isEmpty() && added.isEmpty())
        return {};

    if (error.isEmpty()) {
        withConnection(path, false, [&](QSqlDatabase &db) {
            if (!db.open()) {
                error = SqliteErrorText::fromSqlError(db.lastError());
                return;
            }
            // BEGIN IMMEDIATE takes the write lock at once rather than at the first write, so the
            // check and the creation below see the same file.
            error = runAll(db, {{QStringLiteral("BEGIN IMMEDIATE"), {}}});
            if (!error.isEmpty())
                return;
            // Decided again under the lock: the file may have changed since it was read.
            added = tablesToCreate(storedTables(db, error));
            if (error.isEmpty() && !added.isEmpty())
                error = runAll(db, creationStatements(added));
            if (error.isEmpty())
                error = runAll(db, {{QStringLiteral("COMMIT"), {}}});
            // Any failure after BEGIN rolls back, so tables are added all together or not at all.
            if (!error.isEmpty())
                runAll(db, {{QStringLiteral("ROLLBACK"), {}}});
        });
    }
    if (!error.isEmpty()) {
        // The message names the tables the first look found missing, or all seven when that look
        // itself failed.
        QStringList wanted = tablesToCreate(present);
        throw DatabaseError(QStringLiteral("\"%1\" veritabanında eksik tablolar (%2) oluşturulamadı: %3")
                                .arg(QDir::toNativeSeparators(path),
                                     (wanted.isEmpty() ? Schema::tableNames() : wanted).join(QStringLiteral(", ")),
                                     error));
    }
    return added;
}

// A new database at `path` in `dir`, built under a temporary name and renamed into place, so
// that a failure half-way never leaves an incomplete cekler.sqlite behind.
void createDatabase(const QString &dir, const QString &path)
{
    if (!QDir().mkpath(dir))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(dir)));
    // The database is built as path + ".new" and takes its real name only when complete.
    const QString temp = path + QStringLiteral(".new");
    // A temporary file left by an earlier failed attempt is removed, so it is never opened as an
    // existing database.
    QFile::remove(temp);
    QString error;
    withConnection(temp, false, [&](QSqlDatabase &db) {
        if (!db.open()) {
            // SQLite says only that it could not open the file; the folder tells why.
            const QString why = SystemErrorText::folderWriteProblem(dir);
            error = why.isEmpty() ? SqliteErrorText::fromSqlError(db.lastError())
                                  : QStringLiteral("%1 yazılamadı. %2").arg(QDir::toNativeSeparators(path), why);
            return;
        }
        // All tables and seed rows go in one transaction, so the file never holds only some of
        // them.
        QList<Statement> statements{{QStringLiteral("BEGIN"), {}}};
        statements << creationStatements(Schema::tableNames());
        statements << Statement{QStringLiteral("COMMIT"), {}};
        error = runAll(db, statements);
    });
    // On the disk before it takes the real name, and the name on the disk before the program
    // writes cheques into it.
    if (error.isEmpty()) {
        try {
            syncFile(temp);
        } catch (const FileWriteError &e) {
            error = QStringLiteral("%1 yazılamadı. %2").arg(QDir::toNativeSeparators(path), e.cause());
        }
    }
    // The rename comes only after the file's contents are synced.
    if (error.isEmpty() && !QFile::rename(temp, path))
        error = QStringLiteral("%1 yazılamadı.").arg(QDir::toNativeSeparators(path));
    if (error.isEmpty()) {
        try {
            syncFolder(dir);
        } catch (const FileWriteError &e) {
            // The folder entry could not be synced, so the renamed file is removed rather than
            // left as a database that may not survive.
            QFile::remove(path);
            error = QStringLiteral("%1 yazılamadı. %2").arg(QDir::toNativeSeparators(path), e.cause());
        }
    }
    if (!error.isEmpty()) {
        // The temporary file is removed on every failure; after a successful rename it no longer
        // exists.
        QFile::remove(temp);
        throw DatabaseError(QStringLiteral("Veritabanı oluşturulamadı: %1").arg(error));
    }
}

} // namespace

namespace Schema {

QStringList tableNames()
{
    // The order here is the order in which tables are created and in which messages list them.
    return {Table::CompanyCheques, Table::CustomerCheques, Table::CompanyStatuses,
            Table::CustomerStatuses, Table::BankAccounts, Table::Recipients, Table::Customers};
}

FieldList tableFields(const QString &table)
{
    // The name is matched without case after Sql::normalizedTableName(), so any spelling SQLite
    // accepts finds the same fields.
    const QString t = Sql::normalizedTableName(table).toLower();
    auto is = [&t](const QString &name) { return t == name.toLower(); };
    if (is(Table::CompanyCheques))
        return companyChequeFields();
    if (is(Table::CustomerCheques))
        return customerChequeFields();
    if (is(Table::CompanyStatuses) || is(Table::CustomerStatuses))
        return statusFields();
    if (is(Table::BankAccounts))
        return bankAccountFields();
    if (is(Table::Recipients))
        return recipientFields();
    if (is(Table::Customers))
        return customerFields();
    // An unknown table has no fields, and creationStatements() would give it an empty column list.
    return {};
}

// The rows a new company status table starts with, inserted in this order.
QStringList companyStatuses()
{
    return {QStringLiteral("ÖDENMEDİ"), QStringLiteral("ÖDENDİ"), QStringLiteral("İADE ALINDI")};
}

QStringList customerStatuses()
{
    return {QStringLiteral("PORTFÖYDE"),      QStringLiteral("TAHSİL EDİLDİ"),
            QStringLiteral("İADE EDİLDİ"),    QStringLiteral("BANKA TAHSİLDE"),
            QStringLiteral("KARŞILIĞI YOK"), QStringLiteral("CİRO EDİLDİ")};
}

QString databaseFile(const QString &dir)
{
    // The database file name comes from SqliteEngine, inside the given folder.
    return QDir(dir).filePath(SqliteEngine::fileName());
}

DatabaseSetup prepareDatabase(const QString &dir)
{
    const QString path = databaseFile(dir);
    DatabaseSetup setup;
    // No file: one is built, and the setup reports it as created with no separately added tables.
    if (!QFileInfo::exists(path)) {
        createDatabase(dir, path);
        setup.created = true;
        return setup;
    }
    // An existing file is checked before any table is added to it.
    SqliteEngine::verifyDatabaseFile(path);
    const QStringList added = addMissingTables(path);
    // Adding all seven tables means the file had none, which counts as a new database rather than
    // a repaired one.
    if (added.size() == tableNames().size())
        setup.created = true;   // a file without tables, now a new database
    else
        setup.addedTables = added;
    return setup;
}

bool ensureDatabase(const QString &dir)
{
    // Reports only whether a new database was made; tables added to an existing file are not
    // reported here.
    return prepareDatabase(dir).created;
}

QString addedTablesMessage(const QString &file, const QStringList &tables)
{
    QString text = QStringLiteral("\"%1\" veritabanında eksik olan şu tablolar boş olarak oluşturuldu: %2.")
                       .arg(QDir::toNativeSeparators(file), tables.join(QStringLiteral(", ")));
    QStringList statusTables;
    // Only the status tables among those added received built-in rows, so only they are named in
    // the second line.
    for (const QString &table : {Table::CompanyStatuses, Table::CustomerStatuses}) {
        if (tables.contains(table))
            statusTables << table;
    }
    // The second line, after CRLF, names one status table or both.
    if (statusTables.size() == 1)
        text += QStringLiteral("\r\n%1 tablosuna yerleşik çek durumları eklendi.").arg(statusTables.first());
    else if (statusTables.size() == 2)
        text += QStringLiteral("\r\n%1 ve %2 tablolarına yerleşik çek durumları eklendi.")
                    .arg(statusTables.at(0), statusTables.at(1));
    return text;
}

} // namespace Schema
