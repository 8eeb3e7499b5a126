/*
 * Builds a throwaway cheque database for each test case and offers shortcuts to fill and read it.
 * The constructor points programDir at a fresh temporary folder, copies in a database built once
 * per program, and installs a new DataModule as the global test module. The destructor undoes
 * these steps in reverse order. Inserts go through the engine with values converted per field
 * type, while reads parse small SELECT statements. dropTable closes the module's connection, drops
 * the table over a separate SQLite connection, and then reconnects.
 */
#include "test_database.h"

#include "config/app_error.h"
#include "config/program_paths.h"
#include "data/engine.h"
#include "data/row_store.h"
#include "data/schema.h"
#include "data/sql_syntax.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Null outside a TestDatabase's lifetime unless a fixture sets it; each TestDatabase saves the
// value it replaces and restores it.
DataModule *g_testDataModule = nullptr;

namespace {

// Matches field names case-insensitively, so "vade_tarihi" finds VADE_TARIHI; the returned pointer
// lives only as long as the FieldList.
const FieldDef *findField(const FieldList &fields, const QString &name)
{
    for (const FieldDef &f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

bool hasSerial(const FieldList &fields)
{
    for (const FieldDef &f : fields) {
        if (f.type == FieldType::Serial)
            return true;
    }
    return false;
}

// A new database made once per test program and copied for each case: creating one costs
// several disk syncs, copying costs none.
QString templateDatabase()
{
    // Function-local statics: the folder and its database are made on the first call and live
    // until the program ends. If creation fails, the returned path does not exist, the
    // constructor's copy fails, and it falls back to building the database in place.
    static QTemporaryDir dir;
    static const bool made = dir.isValid() && Schema::ensureDatabase(dir.path());
    // made only forces the one-time creation; its value is not checked.
    Q_UNUSED(made);
    return Schema::databaseFile(dir.path());
}

} // namespace

TestDatabase::TestDatabase()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        qFatal("TestDatabase: no temporary folder");
    m_previousProgramDir = programDir();
    setProgramDir(m_dir->path());
    // When the copy fails, the database is built directly in the test folder instead.
    if (!QFile::copy(templateDatabase(), Schema::databaseFile(m_dir->path())))
        Schema::ensureDatabase(m_dir->path());
    m_previous = g_testDataModule;
    // While the new module is being built, the global reads null rather than an outer test's
    // module.
    g_testDataModule = nullptr;
    m_dataModule = std::make_unique<DataModule>();
    g_testDataModule = m_dataModule.get();
    m_dataModule->setDatabasePaths(programDir());
}

TestDatabase::~TestDatabase()
{
    // The module is destroyed before the global and programDir are restored, so it never outlives
    // the folder it points into.
    m_dataModule.reset();
    g_testDataModule = m_previous;
    setProgramDir(m_previousProgramDir);
}

QString TestDatabase::dir() const
{
    return programDir();
}

QString TestDatabase::databaseFile() const
{
    return Schema::databaseFile(m_dir->path());
}

DataModule &TestDatabase::dataModule() const
{
    return *m_dataModule;
}

// Throws DatabaseError on an unknown field name, before any row is written. Names are stored in
// the table's own spelling.
qint64 TestDatabase::insert(const QString &table, const QVariantMap &values)
{
    Engine *engine = m_dataModule->engine();
    const FieldList fields = engine->tableFields(table);
    QStringList names;
    QVariantList converted;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const FieldDef *f = findField(fields, it.key());
        if (!f)
            throw DatabaseError(QStringLiteral("TestDatabase: no field %1 in %2").arg(it.key(), table));
        names << f->name;
        // Serial values go in unconverted; every other value goes through FieldValue::convert,
        // which lets a date given as text reach the date field.
        converted << (f->type == FieldType::Serial ? it.value() : FieldValue::convert(*f, it.value()));
    }
    const qint64 rowId = engine->insertRow(table, names, converted);
    // The first Serial field decides the return value; a table without one returns the engine's
    // row id.
    for (const FieldDef &f : fields) {
        if (f.type == FieldType::Serial)
            return engine->serialOf(table, rowId, f.name);
    }
    return rowId;
}

QList<qint64> TestDatabase::insertMany(const QString &table, const QList<QVariantMap> &rows)
{
    Engine *engine = m_dataModule->engine();
    QList<qint64> serials;
    // A throw from any row, for example an unknown field, rolls back every row inserted so far and
    // then propagates.
    engine->beginTransaction();
    try {
        for (const QVariantMap &r : rows)
            serials << insert(table, r);
        engine->commit();
    } catch (...) {
        engine->rollback();
        throw;
    }
    return serials;
}

qint64 TestDatabase::addCompanyCheque(const QVariantMap &values)
{
    QVariantMap row{{QStringLiteral("VADE_TARIHI"), QDate::currentDate()},
                    {QStringLiteral("CEK_TUTARI"), 100.0},
                    {QStringLiteral("CEK_DURUMU"), QStringLiteral("ÖDENMEDİ")},
                    {QStringLiteral("PARATURU"), QStringLiteral("TL")}};
    // Keys are upper-cased so a caller's field replaces the default whatever its case:
    // {"cek_tutari", 250.0} overrides the default CEK_TUTARI of 100.0.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.insert(it.key().toUpper(), it.value());
    return insert(QStringLiteral("firma_cek"), row);
}

qint64 TestDatabase::addCustomerCheque(const QVariantMap &values)
{
    QVariantMap row{{QStringLiteral("VADE_TARIHI"), QDate::currentDate()},
                    {QStringLiteral("CEK_TUTARI"), 100.0},
                    {QStringLiteral("CEK_DURUM"), QStringLiteral("PORTFÖYDE")},
                    {QStringLiteral("PARATURU"), QStringLiteral("TL")}};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.insert(it.key().toUpper(), it.value());
    return insert(QStringLiteral("museri_cek"), row);
}

void TestDatabase::addCompanyStatus(const QString &name)
{
    insert(QStringLiteral("fct"), {{QStringLiteral("CEK_ADI"), name}});
}

void TestDatabase::addCustomerStatus(const QString &name)
{
    insert(QStringLiteral("mct"), {{QStringLiteral("CEK_ADI"), name}});
}

void TestDatabase::addBankAccount(const QString &bank, const QString &branch, const QString &account)
{
    insert(QStringLiteral("Firma_Banka_Bilgileri"), {{QStringLiteral("BANKA_ADI"), bank},
                                                      {QStringLiteral("SUBE_ADI"), branch},
                                                      {QStringLiteral("HESAP_NUMARASI"), account}});
}

void TestDatabase::addRecipient(const QString &name)
{
    insert(QStringLiteral("firmadan_ceki_alan"), {{QStringLiteral("CEKI_ALAN_KISI"), name}});
}

void TestDatabase::addCustomerInfo(const QString &name, const QString &bank, const QString &branch,
                                   const QString &account)
{
    insert(QStringLiteral("museri_bilgileri"), {{QStringLiteral("ADI_SOYADI"), name},
                                                 {QStringLiteral("BANKA_ADI"), bank},
                                                 {QStringLiteral("SUBESI"), branch},
                                                 {QStringLiteral("HESAP_NO"), account}});
}

int TestDatabase::count(const QString &table) const
{
    // count(*) returns one row and one column; its value is read as a 64-bit number and narrowed
    // to int.
    RowStore rows;
    m_dataModule->engine()->select(
        Sql::parseStatement(QStringLiteral("SELECT count(*) FROM %1").arg(Sql::normalizedTableName(table))), rows);
    return int(rows.value(0, 0).toLongLong());
}

QVariantMap TestDatabase::row(const QString &table, qint64 serial) const
{
    RowStore rows;
    const QString name = Sql::normalizedTableName(table);
    const FieldList fields = m_dataModule->engine()->tableFields(name);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(name);
    // For tables with a Serial field the row is found by OTO_SN in SQL. Other tables are read
    // whole and searched by row id in the loop below.
    if (hasSerial(fields))
        sql += QStringLiteral(" WHERE OTO_SN = %1").arg(serial);
    m_dataModule->engine()->select(Sql::parseStatement(sql), rows);
    QVariantMap out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!hasSerial(fields) && rows.rowId(r) != serial)
            continue;
        for (int c = 0; c < rows.columnCount(); ++c)
            out.insert(rows.fields().at(c).name, rows.value(r, c));
        // Only the first matching row is returned. If nothing matches, the map stays empty.
        break;
    }
    return out;
}

QVariantList TestDatabase::column(const QString &table, const QString &field) const
{
    RowStore rows;
    m_dataModule->engine()->select(
        Sql::parseStatement(QStringLiteral("SELECT %1 FROM %2").arg(field, Sql::normalizedTableName(table))), rows);
    QVariantList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, 0);
    return out;
}

void TestDatabase::dropTable(const QString &table)
{
    // Every dataset and the engine are closed first so the module's connection does not hold the
    // file while another connection changes the schema.
    for (Dataset *ds : m_dataModule->datasets())
        ds->close();
    m_dataModule->engine()->close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-drop"));
        db.setDatabaseName(databaseFile());
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP TABLE \"%1\"").arg(Sql::normalizedTableName(table)));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-drop"));
    // Reconnects the module to the same folder so later reads see the schema without the dropped
    // table.
    m_dataModule->setDatabasePaths(dir());
}
