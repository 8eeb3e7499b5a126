/*
 * Builds the program's seventeen datasets once, in the constructor. They all share one
 * SqliteEngine that the module owns, and they are all parented to the module. They are grouped by
 * use: register and report queries, live entry queries, live tables, statement queries with no SQL
 * yet, and look-ups. Nothing is opened here: setDatabasePaths closes every dataset and points the
 * engine at a folder, and callers then open what they need. Datasets are reached through the
 * public pointers, by case-insensitive name through dataset(), or as a list through datasets(),
 * which must name each one so that closing and lookup cover it.
 */
#include "data/data_module.h"

#include "data/schema.h"
#include "data/sqlite_engine.h"
#include "domain/cheque_register.h"
#include "domain/columns.h"

namespace {

// The table's fields with their default labels, leaving out the named ones and hiding others.
FieldList registerFields(const QString &table, const QStringList &omit, const QStringList &hidden)
{
    FieldList out;
    // f is a copy, so hiding a field here leaves the schema's own list untouched; omit and hidden
    // match names case-sensitively, as QStringList::contains does by default.
    for (FieldDef f : Schema::tableFields(table)) {
        if (omit.contains(f.name))
            continue;
        if (hidden.contains(f.name))
            f.visible = false;
        out << f;
    }
    return out;
}

} // namespace

// The engine exists before any dataset so that each can be handed its pointer, and the groups are
// built in the order datasets() lists them.
DataModule::DataModule(QObject *parent)
    : QObject(parent), m_engine(std::make_unique<SqliteEngine>())
{
    setObjectName(QStringLiteral("dataModule"));
    createRegisters();
    createEntryQueries();
    createTables();
    createReportQueries();
    createStatementQueries();
    createLookups();
}

// Every dataset is a QObject child of the module, so it is deleted with it, and it uses the shared
// engine without owning it.
Dataset *DataModule::createQuery(const char *name)
{
    auto *ds = new Dataset(QString::fromLatin1(name), Dataset::Kind::Query, this);
    ds->setEngine(m_engine.get());
    return ds;
}

// Tables are live and flushed on write; the file-style name is kept as given and becomes a table
// name through Sql::normalizedTableName only when the dataset opens.
Dataset *DataModule::createTable(const char *name, const char *file)
{
    auto *ds = new Dataset(QString::fromLatin1(name), Dataset::Kind::Table, this);
    ds->setEngine(m_engine.get());
    ds->setTableName(QString::fromLatin1(file));
    ds->setLive(true);
    ds->setFlushOnWrite(true);
    return ds;
}

void DataModule::createRegisters()
{
    // ModuleId and Flag are dropped from the registers entirely, while Serial and Description stay
    // but are hidden.
    const QStringList unused = {Column::ModuleId, Column::Flag};

    companyCheques = createQuery("companyCheques");
    // The ORDER BY goes on its own line because sortBy replaces a last line that starts with ORDER
    // BY, rather than appending a second clause.
    companyCheques->setSql(QStringList{QStringLiteral("select * from firma_cek"), QStringLiteral("ORDER BY OTO_SN")});
    companyCheques->setCaseInsensitiveFilter(true);
    companyCheques->setFieldDefs(registerFields(Table::CompanyCheques, unused,
                                        {Column::Serial, Column::Description}));

    customerCheques = createQuery("customerCheques");
    customerCheques->setSql(QStringList{QStringLiteral("select * from museri_cek"), QStringLiteral("ORDER BY OTO_SN")});
    customerCheques->setCaseInsensitiveFilter(true);
    customerCheques->setFieldDefs(registerFields(Table::CustomerCheques, unused,
                                        {Column::Serial, Column::Description,
                                         Column::CustomerEndorsed}));
}

void DataModule::createEntryQueries()
{
    // Live and SELECT *, so open() takes the table as their write table and isReadOnly reports
    // false; the register's due status is recorded as the status field's default.
    companyChequeEntry = createQuery("companyChequeEntry");
    companyChequeEntry->setSql(QStringLiteral("select * from firma_cek"));
    companyChequeEntry->setLive(true);
    companyChequeEntry->setFieldDefault(Column::CompanyStatus, Registers::info(Register::Company).dueStatus);

    customerChequeEntry = createQuery("customerChequeEntry");
    customerChequeEntry->setSql(QStringLiteral("select * from museri_cek"));
    customerChequeEntry->setLive(true);
    customerChequeEntry->setFieldDefault(Column::CustomerStatus, Registers::info(Register::Customer).dueStatus);
}

void DataModule::createTables()
{
    // Table datasets read every column of their table; among them only customers filters
    // case-insensitively.
    companyStatuses = createTable("companyStatuses", "fct.db");
    customerStatuses = createTable("customerStatuses", "mct.db");
    bankAccounts = createTable("bankAccounts", "Firma_Banka_Bilgileri.db");
    recipients = createTable("recipients", "firmadan_ceki_alan.db");
    customers = createTable("customers", "museri_bilgileri.db");
    customers->setCaseInsensitiveFilter(true);
}

void DataModule::createReportQueries()
{
    using T = FieldType;
    // Report queries are not live, so they open read-only; at open their fixed lists put these
    // columns first, in this order, with the table's other columns kept behind them for filters.
    companyReport = createQuery("companyReport");
    companyReport->setSql(QStringLiteral("SELECT * FROM firma_cek"));
    companyReport->setCaseInsensitiveFilter(true);
    companyReport->setFieldDefs({
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 11),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::CompanyStatus, T::Text, 15, QStringLiteral("ÇEK DURUMU"), 15),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CompanyRecipient, T::Text, 40, QStringLiteral("ÇEKİ ALAN"), 40),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::CompanyBank, T::Text, 40, QStringLiteral("BANKA ADI"), 40),
        fieldDef(Column::CompanyAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 12),
    });

    customerReport = createQuery("customerReport");
    customerReport->setSql(QStringLiteral("SELECT * FROM museri_cek"));
    customerReport->setCaseInsensitiveFilter(true);
    customerReport->setFieldDefs({
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 10),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::CustomerStatus, T::Text, 20, QStringLiteral("ÇEKİN DURUMU"), 20),
        fieldDef(Column::CustomerBank, T::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef(Column::CustomerBranch, T::Text, 30, QStringLiteral("ŞUBE ADI"), 30),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CustomerAccountHolder, T::Text, 40, QStringLiteral("HESAP SAHİBİ"), 40),
        fieldDef(Column::CustomerCollectionBank, T::Text, 30, QStringLiteral("BANKA ADI (TAHSİL)"), 30),
        fieldDef(Column::CustomerEndorser, T::Text, 40, QStringLiteral("CİRO EDEN"), 40),
        fieldDef(Column::CustomerEndorsedTo, T::Text, 40, QStringLiteral("KİME CİRO EDİLDİ"), 40),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 10),
        fieldDef(Column::CustomerDrawer, T::Text, 40, QStringLiteral("KEŞİDECİ"), 40),
        fieldDef(Column::CustomerTrackingNumber, T::Text, 15, QStringLiteral("ÇEK TAKİP NO"), 15),
        fieldDef(Column::CustomerAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
    });
}

void DataModule::createStatementQueries()
{
    // These three get no SQL here; their text must be set with setSql before each open or execSql,
    // which setSql allows only while they are closed.
    dueCount = createQuery("dueCount");
    statement = createQuery("statement");
    deleteStatement = createQuery("deleteStatement");
}

void DataModule::createLookups()
{
    using T = FieldType;
    // The fixed field is named blg to match the alias, because at open the fixed list is matched
    // to the result's columns by name.
    endorserLookup = createQuery("endorserLookup");
    endorserLookup->setSql(QStringLiteral("Select DISTINCT(CIRO_EDEN) AS blg FROM museri_cek"));
    endorserLookup->setCaseInsensitiveFilter(true);
    endorserLookup->setFieldDefs({fieldDef("blg", T::Text, 40, QStringLiteral("Ciro Eden"), 44)});

    endorseeLookup = createQuery("endorseeLookup");
    endorseeLookup->setSql(QStringLiteral("Select DISTINCT(KIME_CIRO) AS blg FROM museri_cek"));
    endorseeLookup->setCaseInsensitiveFilter(true);
    endorseeLookup->setFieldDefs({fieldDef("blg", T::Text, 40, QStringLiteral("blg"), 44)});

    bankLookup = createQuery("bankLookup");
    bankLookup->setSql(QStringLiteral("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM museri_bilgileri"));
    bankLookup->setCaseInsensitiveFilter(true);
    bankLookup->setFieldDefs({
        fieldDef(Column::CustomerName, T::Text, 40, QStringLiteral("Adı Soyadı"), 30),
        fieldDef(Column::CustomerInfoBank, T::Text, 30, QStringLiteral("Banka Adı"), 15),
        fieldDef(Column::CustomerInfoBranch, T::Text, 30, QStringLiteral("SUBESI"), 30, false),
        fieldDef(Column::CustomerInfoAccountNumber, T::Text, 30, QStringLiteral("HESAP_NO"), 30, false),
    });
}

// The datasets are QObject children, so ~QObject deletes them only after m_engine is already
// destroyed; closing them here happens while the engine still exists.
DataModule::~DataModule()
{
    for (Dataset *ds : datasets())
        ds->close();
}

// Every dataset is closed first, so none keeps rows from the previous database; they stay closed
// afterwards until their users open them again.
void DataModule::setDatabasePaths(const QString &dir)
{
    for (Dataset *ds : datasets())
        ds->close();
    m_engine->open(dir);
}

Engine *DataModule::engine() const
{
    return m_engine.get();
}

// A dataset missing from this list would escape the closing in the destructor and in
// setDatabasePaths, and dataset() could not find it.
QList<Dataset *> DataModule::datasets() const
{
    return {companyCheques,          customerCheques,        companyChequeEntry,        customerChequeEntry,  companyStatuses,
            customerStatuses, bankAccounts, recipients,     customers,    companyReport,
            customerReport,     dueCount, statement,  deleteStatement, endorserLookup,
            endorseeLookup,    bankLookup};
}

// Linear, case-insensitive match on the names given at creation: the first match wins, and an
// unknown name gives nullptr.
Dataset *DataModule::dataset(const QString &name) const
{
    for (Dataset *ds : datasets()) {
        if (ds->name().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    }
    return nullptr;
}

// Any register other than Customer gets the company list.
Dataset *DataModule::statuses(Register reg) const
{
    return reg == Register::Customer ? customerStatuses : companyStatuses;
}
