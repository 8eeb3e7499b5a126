/*
 * Qt Test cases that check the data module and its SQLite file: the tables and built-in status
 * rows a new database gets, how a missing, existing or non-database file is treated, and the
 * names, SQL texts, field lists, labels and flags of the datasets. Most tests build a
 * TestDatabase, use its helpers to add rows and read them back, and open datasets on the
 * DataModule it holds. A few tests build a bare DataModule or call Schema directly on a
 * QTemporaryDir. Failures are checked as thrown DatabaseError values whose message must name the
 * file or table involved.
 */
#include "test_database.h"

#include "config/app_error.h"
#include "config/program_paths.h"
#include "data/engine.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The data module and the database file behind it: the schema a new file gets, the datasets'
// names, texts and fields, and what happens with a broken or incomplete database.
class TestDataModule : public QObject
{
    Q_OBJECT
private slots:
    void newDatabaseHasTheSevenTablesWithTheirColumns_data();
    void newDatabaseHasTheSevenTablesWithTheirColumns();
    void newDatabaseHoldsTheBuiltInStatuses();
    void missingDatabaseIsCreatedInItsFolder();
    void existingDatabaseIsNeverOverwritten();
    void fileThatIsNotADatabaseIsRefusedAndLeftUntouched();
    void missingTableFailsWhenItsDatasetOpens();
    void datasetsHaveTheirNamesAndTexts();
    void registerFieldsLeaveOutUnusedAndHideNoteAndSerial();
    void reportDatasetsExposeTheirFixedFieldLists();
    void reportFilterMayNameColumnsOutsideTheFieldList();
    void entryDefaultsGiveTheStartingStatus();
    void postedChequeGetsAFreshSerialThatIsNeverReused();
    void tablesArePostedAndFlushed();
    void lookupQueriesGiveDistinctValues();
};

// Each row pairs a table name with its expected columns in file order. The row tag ("banks",
// "customers") may differ from the table name; QFETCH reads the two columns by the names given
// here.
void TestDataModule::newDatabaseHasTheSevenTablesWithTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("firma_cek") << "firma_cek"
                               << QStringList{"OTO_SN", "VADE_TARIHI", "CEK_TUTARI", "BANKA_ADI",
                                              "BANKA_SUBESI", "HESAP_NUMARASI", "CEK_NUMARASI",
                                              "CEKI_ALAN", "CEK_DURUMU", "ACIKLAMA", "PARATURU",
                                              "KAYIT_TARIHI", "MODUL_ID", "DRM"};
    QTest::newRow("museri_cek") << "museri_cek"
                                << QStringList{"OTO_SN", "CEK_CIROLU", "CIRO_EDEN", "VADE_TARIHI",
                                               "CEK_TUTARI", "CEK_NUMARASI", "HESAPSAHIBI",
                                               "BANKASI", "SUBESI", "HESAPNO", "CEK_DURUM",
                                               "TAHSIL_BANKA", "TAHSIL_SUBE", "KIME_CIRO",
                                               "ACIKLAMA", "PARATURU", "KAYIT_TARIHI", "KESIDECI",
                                               "CEK_TAKIP_NO", "MODUL_ID", "DRM"};
    QTest::newRow("fct") << "fct" << QStringList{"CEK_ADI"};
    QTest::newRow("mct") << "mct" << QStringList{"CEK_ADI"};
    QTest::newRow("banks") << "Firma_Banka_Bilgileri"
                           << QStringList{"BANKA_ADI", "SUBE_ADI", "HESAP_NUMARASI"};
    QTest::newRow("recipients") << "firmadan_ceki_alan" << QStringList{"CEKI_ALAN_KISI"};
    QTest::newRow("customers") << "museri_bilgileri"
                               << QStringList{"ADI_SOYADI", "BANKA_ADI", "SUBESI", "HESAP_NO"};
}

void TestDataModule::newDatabaseHasTheSevenTablesWithTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestDatabase db;
    // The fields come from the engine reading the opened file, not from Schema. Comparing them
    // with Schema::tableFields below therefore checks what the file itself stores.
    const FieldList fields = db.dataModule().engine()->tableFields(table);
    QStringList names;
    for (const FieldDef &f : fields)
        names << f.name;
    // QCOMPARE on string lists also checks order, so the columns must come back in declared order.
    // Once this passes, both lists have the same size, which keeps expected.at(i) in range in the
    // loop below.
    QCOMPARE(names, columns);
    // Types and sizes survive the round trip through the file.
    const FieldList expected = Schema::tableFields(table);
    for (int i = 0; i < fields.size(); ++i) {
        // The types are cast to int so that plain integers are compared.
        QCOMPARE(int(fields.at(i).type), int(expected.at(i).type));
        QCOMPARE(fields.at(i).size, expected.at(i).size);
    }
}

void TestDataModule::newDatabaseHoldsTheBuiltInStatuses()
{
    TestDatabase db;
    // The lists are compared in order: six customer statuses in mct and three company statuses in
    // fct. The six matches the recordCount checked later for customerStatuses.
    QCOMPARE(db.column("mct", "CEK_ADI"),
             QVariantList({"PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ", "BANKA TAHSİLDE",
                           "KARŞILIĞI YOK", "CİRO EDİLDİ"}));
    QCOMPARE(db.column("fct", "CEK_ADI"), QVariantList({"ÖDENMEDİ", "ÖDENDİ", "İADE ALINDI"}));
}

void TestDataModule::missingDatabaseIsCreatedInItsFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/alt/klasör";
    // The folder is two levels deep and has a non-ASCII name, so missing parent folders must be
    // made. ensureDatabase returns true when it creates the file, and false on the second call
    // below because the file already exists.
    QVERIFY(Schema::ensureDatabase(folder));
    QVERIFY(QFile::exists(Schema::databaseFile(folder)));
    // No file with the ".new" suffix may remain beside the database after creation.
    QVERIFY(!QFile::exists(Schema::databaseFile(folder) + ".new"));
    QCOMPARE(Schema::ensureDatabase(folder), false);
    DataModule mod;
    // Here the path ends in a slash; elsewhere the bare folder is passed. Both forms are accepted.
    mod.setDatabasePaths(folder + "/");
    mod.customerStatuses->open();
    QCOMPARE(mod.customerStatuses->recordCount(), 6);
    // Field 0 of the status dataset carries a header label and a display width of 31, not the
    // column's own name.
    QCOMPARE(mod.customerStatuses->field(0).label, QString("-= ÇEK DURUMU =-"));
    QCOMPARE(mod.customerStatuses->field(0).displayWidth, 31);

    // Pointing the data module at a folder without a database creates nothing there.
    const QString empty = dir.path() + "/bos";
    QVERIFY(QDir().mkpath(empty));
    // Opening a folder that has no database throws instead of creating one, and the next line
    // confirms that no file appeared.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, mod.setDatabasePaths(empty));
    QVERIFY(!QFile::exists(Schema::databaseFile(empty)));

    // A folder that cannot be made (a file stands in its way) gives an error and no file.
    QFile blocker(dir.path() + "/dosya");
    // An empty plain file named "dosya" is created, so a folder beneath it cannot be made and
    // ensureDatabase must throw.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Schema::ensureDatabase(dir.path() + "/dosya/alt"));
}

void TestDataModule::existingDatabaseIsNeverOverwritten()
{
    TestDatabase db;
    // addCompanyCheque returns the new row's OTO_SN serial, which is used to read the row back
    // after reopening.
    const qint64 serial = db.addCompanyCheque({{"CEKI_ALAN", "KALAN"}});
    // The engine is closed first. Then ensureDatabase reports that the file exists, and
    // setDatabasePaths reopens the same file. The row and the six statuses must still be there,
    // which shows neither call rewrote it.
    db.dataModule().engine()->close();
    QCOMPARE(Schema::ensureDatabase(db.dir()), false);
    db.dataModule().setDatabasePaths(db.dir());
    QCOMPARE(db.row("firma_cek", serial).value("CEKI_ALAN").toString(), QString("KALAN"));
    QCOMPARE(db.count("mct"), 6);
}

void TestDataModule::fileThatIsNotADatabaseIsRefusedAndLeftUntouched()
{
    QTemporaryDir dir;
    const QString path = Schema::databaseFile(dir.path());
    // The content is a line of text plus 2000 'x' bytes, which is not an SQLite file. The inner
    // block closes f before ensureDatabase reads the path.
    const QByteArray junk = "bu bir veritabanı değil\n" + QByteArray(2000, 'x');
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Schema::ensureDatabase(dir.path()));
    DataModule mod;
    try {
        mod.setDatabasePaths(dir.path());
        QFAIL("a file that is not a database was accepted");
    } catch (const DatabaseError &e) {
        // The message must name the database file, so the user can see which file was refused.
        QVERIFY2(e.message().contains("cekler.sqlite"), qPrintable(e.message()));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Reading the file back byte for byte proves that neither ensureDatabase nor setDatabasePaths
    // wrote to it.
    QCOMPARE(f.readAll(), junk);
}

void TestDataModule::missingTableFailsWhenItsDatasetOpens()
{
    TestDatabase db;
    // The table is dropped after TestDatabase has set up the file. The error therefore surfaces
    // only when the customers dataset opens, not before.
    db.dropTable("museri_bilgileri");
    DataModule *mod = &db.dataModule();
    // The datasets before it in the show order still open.
    mod->customerStatuses->open();
    mod->companyStatuses->open();
    mod->companyCheques->open();
    try {
        mod->customers->open();
        QFAIL("missing table opened");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains("museri_bilgileri"), qPrintable(e.message()));
    }
    // The failed dataset stays inactive, while datasets opened earlier stay open.
    QVERIFY(!mod->customers->isActive());
    QVERIFY(mod->companyCheques->isActive());
}

void TestDataModule::datasetsHaveTheirNamesAndTexts()
{
    DataModule mod;
    QStringList names;
    for (Dataset *ds : mod.datasets())
        names << ds->name();
    // All 17 dataset names are checked, in the exact order datasets() returns them.
    QCOMPARE(names, QStringList({"companyCheques", "customerCheques", "companyChequeEntry", "customerChequeEntry", "companyStatuses",
                                 "customerStatuses", "bankAccounts", "recipients", "customers",
                                 "companyReport", "customerReport", "dueCount", "statement",
                                 "deleteStatement", "endorserLookup", "endorseeLookup", "bankLookup"}));
    // sql() gives the query as a list of lines, while sqlText() below gives it as one string.
    QCOMPARE(mod.companyCheques->sql(), QStringList({"select * from firma_cek", "ORDER BY OTO_SN"}));
    QCOMPARE(mod.customerCheques->sql(), QStringList({"select * from museri_cek", "ORDER BY OTO_SN"}));
    QCOMPARE(mod.endorserLookup->sqlText(), QString("Select DISTINCT(CIRO_EDEN) AS blg FROM museri_cek"));
    QCOMPARE(mod.endorseeLookup->sqlText(), QString("Select DISTINCT(KIME_CIRO) AS blg FROM museri_cek"));
    QCOMPARE(mod.bankLookup->sqlText(),
             QString("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM museri_bilgileri"));
    // tableName carries a ".db" suffix, although the SQLite table dropped in another test is named
    // without it.
    QCOMPARE(mod.companyStatuses->tableName(), QString("fct.db"));
    QCOMPARE(mod.customers->tableName(), QString("museri_bilgileri.db"));
    QVERIFY(mod.companyCheques->caseInsensitiveFilter());
    QVERIFY(mod.customers->caseInsensitiveFilter());
    QVERIFY(!mod.recipients->caseInsensitiveFilter());
    QVERIFY(mod.companyCheques->isReadOnly());
    QVERIFY(!mod.companyChequeEntry->isReadOnly());
    // The lookup by name ignores case: "customerchequeENTRY" finds customerChequeEntry.
    QCOMPARE(mod.dataset("customerchequeENTRY"), mod.customerChequeEntry);
    QCOMPARE(mod.objectName(), QString("dataModule"));
}

void TestDataModule::registerFieldsLeaveOutUnusedAndHideNoteAndSerial()
{
    TestDatabase db;
    db.addCompanyCheque();
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    // The company register leaves out MODUL_ID and DRM entirely (index -1), and keeps ACIKLAMA and
    // OTO_SN as hidden fields.
    QCOMPARE(ds->fieldIndex("MODUL_ID"), -1);
    QCOMPARE(ds->fieldIndex("DRM"), -1);
    QVERIFY(!ds->field(ds->fieldIndex("ACIKLAMA")).visible);
    QVERIFY(!ds->field(ds->fieldIndex("OTO_SN")).visible);
    QVERIFY(ds->field(ds->fieldIndex("CEKI_ALAN")).visible);
    QCOMPARE(ds->field(ds->fieldIndex("VADE_TARIHI")).label, QString("VADE TARİHİ"));
    QCOMPARE(ds->field(ds->fieldIndex("BANKA_SUBESI")).label, QString("BANKA ŞUBESİ"));
    // KAYIT_TARIHI is 12 wide here but 10 in the customer register below, so widths are set per
    // dataset.
    QCOMPARE(ds->field(ds->fieldIndex("KAYIT_TARIHI")).displayWidth, 12);

    Dataset *tm = db.dataModule().customerCheques;
    tm->open();
    QCOMPARE(tm->fieldIndex("MODUL_ID"), -1);
    QCOMPARE(tm->field(tm->fieldIndex("TAHSIL_BANKA")).label, QString("BANKA ADI (TAHSİL)"));
    QCOMPARE(tm->field(tm->fieldIndex("KAYIT_TARIHI")).displayWidth, 10);
}

void TestDataModule::reportDatasetsExposeTheirFixedFieldLists()
{
    TestDatabase db;
    db.addCustomerCheque({{"HESAPSAHIBI", "AYŞE"}, {"KESIDECI", "VELİ"}});
    Dataset *ds = db.dataModule().customerReport;
    ds->open();
    QStringList names;
    for (const FieldDef &f : ds->fields())
        names << f.name;
    // The report's 15 fields follow their own fixed order, not the table's, with HESAPNO last.
    QCOMPARE(names, QStringList({"VADE_TARIHI", "CEK_TUTARI", "CEK_DURUM", "BANKASI", "SUBESI",
                                 "CEK_NUMARASI", "HESAPSAHIBI", "TAHSIL_BANKA", "CIRO_EDEN",
                                 "KIME_CIRO", "PARATURU", "KAYIT_TARIHI", "KESIDECI",
                                 "CEK_TAKIP_NO", "HESAPNO"}));
    // fieldValue reads the single row added above, including KESIDECI, which sits near the end of
    // the list.
    QCOMPARE(ds->fieldValue("KESIDECI").toString(), QString("VELİ"));
    QCOMPARE(ds->fieldValue("HESAPSAHIBI").toString(), QString("AYŞE"));

    Dataset *fs = db.dataModule().companyReport;
    fs->open();
    QCOMPARE(fs->fieldCount(), 9);
    QCOMPARE(fs->field(0).name, QString("VADE_TARIHI"));
    QCOMPARE(fs->field(8).name, QString("KAYIT_TARIHI"));
}

void TestDataModule::reportFilterMayNameColumnsOutsideTheFieldList()
{
    // The register's query-bar filter may name any column of the table ("Banka Şubesi",
    // "Tahsil Şube"); the visible-records report applies it to the report dataset.
    TestDatabase db;
    db.addCompanyCheque({{"BANKA_SUBESI", "KADIKÖY"}});
    db.addCompanyCheque({{"BANKA_SUBESI", "BEŞİKTAŞ"}});
    db.addCustomerCheque({{"TAHSIL_SUBE", "KARŞIYAKA"}});
    Dataset *fs = db.dataModule().companyReport;
    // The filter names BANKA_SUBESI, which is not among the report's 9 fields. It must still match
    // one of the two rows. The lowercase pattern 'kadı*' has to match "KADIKÖY", so the filter
    // here ignores case and treats the trailing * as a prefix match.
    fs->setFilter("(BANKA_SUBESI = 'kadı*')");
    fs->setFiltered(true);
    fs->open();
    QCOMPARE(fs->recordCount(), 1);
    QCOMPARE(fs->fieldIndex("BANKA_SUBESI"), -1);
    QCOMPARE(fs->fieldCount(), 9);
    Dataset *ms = db.dataModule().customerReport;
    ms->open();
    // This filter is set after open, while companyReport's was set before. Both orders must give
    // one record.
    ms->setFilter("(TAHSIL_SUBE = 'karşı*')");
    ms->setFiltered(true);
    QCOMPARE(ms->recordCount(), 1);
    QCOMPARE(ms->fieldCount(), 15);
}

void TestDataModule::entryDefaultsGiveTheStartingStatus()
{
    TestDatabase db;
    DataModule *mod = &db.dataModule();
    mod->customerChequeEntry->open();
    // Nothing is set for CEK_DURUM. After post, the stored value is PORTFÖYDE, the first of the
    // customer statuses.
    mod->customerChequeEntry->append();
    mod->customerChequeEntry->setFieldValue("HESAPSAHIBI", "MEHMET");
    mod->customerChequeEntry->post();
    // After post, the entry dataset holds the serial the row was given, so it can be read back by
    // OTO_SN.
    const qint64 customer = mod->customerChequeEntry->fieldValue("OTO_SN").toLongLong();
    QCOMPARE(db.row("museri_cek", customer).value("CEK_DURUM").toString(), QString("PORTFÖYDE"));

    mod->companyChequeEntry->open();
    mod->companyChequeEntry->append();
    // The company default is visible right after append, before post, not only in the stored row.
    QCOMPARE(mod->companyChequeEntry->fieldValue("CEK_DURUMU").toString(), QString("ÖDENMEDİ"));
    mod->companyChequeEntry->post();
    const qint64 company = mod->companyChequeEntry->fieldValue("OTO_SN").toLongLong();
    const QVariantMap row = db.row("firma_cek", company);
    QCOMPARE(row.value("CEK_DURUMU").toString(), QString("ÖDENMEDİ"));
    // The columns the register leaves out stay NULL in the stored row.
    QVERIFY(row.value("MODUL_ID").isNull());
    QVERIFY(row.value("DRM").isNull());
}

void TestDataModule::postedChequeGetsAFreshSerialThatIsNeverReused()
{
    TestDatabase db;
    DataModule *mod = &db.dataModule();
    const qint64 a = db.addCompanyCheque();
    const qint64 b = db.addCompanyCheque();
    QVERIFY(a != b);
    mod->deleteStatement->setSql(QStringLiteral("delete from firma_cek where OTO_SN = %1").arg(b));
    // execSql returns the number of rows affected, here 1 for the deleted cheque b.
    QCOMPARE(mod->deleteStatement->execSql(), 1);
    mod->companyChequeEntry->open();
    mod->companyChequeEntry->append();
    mod->companyChequeEntry->post();
    const qint64 c = mod->companyChequeEntry->fieldValue("OTO_SN").toLongLong();
    // The new serial must be greater than b even though b is gone. For example, with a = 1 and b =
    // 2, c must be at least 3 rather than reusing 2.
    QVERIFY(c > b);
    QCOMPARE(mod->companyChequeEntry->tag(), qint64(0));
}

void TestDataModule::tablesArePostedAndFlushed()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->append();
    ds->setFieldValue("CEKI_ALAN_KISI", "ŞAHİN LTD");
    ds->post();
    // A second connection sees the row at once: it is on disk.
    {
        // A separately named connection opens the same file. The block ends before removeDatabase
        // so that the query and this copy of the connection are destroyed first, which Qt requires
        // for a clean removal.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "flush-check");
        other.setDatabaseName(db.databaseFile());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("SELECT CEKI_ALAN_KISI FROM firmadan_ceki_alan"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("ŞAHİN LTD"));
    }
    QSqlDatabase::removeDatabase("flush-check");
    // deleteRecord removes the current row, the one just posted, so the table is empty again.
    ds->deleteRecord();
    QCOMPARE(db.count("firmadan_ceki_alan"), 0);
}

void TestDataModule::lookupQueriesGiveDistinctValues()
{
    TestDatabase db;
    db.addCustomerCheque({{"CIRO_EDEN", "ALİ"}});
    db.addCustomerCheque({{"CIRO_EDEN", "ALİ"}});
    db.addCustomerCheque({{"CIRO_EDEN", "VELİ"}});
    Dataset *ds = db.dataModule().endorserLookup;
    ds->open();
    // The two ALİ rows collapse into one through DISTINCT, which gives 2 records.
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(ds->field(0).name, QString("blg"));
    QCOMPARE(ds->field(0).label, QString("Ciro Eden"));
    QCOMPARE(ds->field(0).displayWidth, 44);
    // The lowercase key must find the stored VELİ row, so with this third argument the search
    // ignores case.
    QVERIFY(ds->locate("blg", "veli", true));

    db.addCustomerInfo("ZEYNEP", "ZİRAAT", "MERKEZ", "123");
    Dataset *bank = db.dataModule().bankLookup;
    bank->open();
    // The one customer row added above is the first record, so its HESAP_NO is the current field
    // value.
    QCOMPARE(bank->fieldValue("HESAP_NO").toString(), QString("123"));
    // SUBESI is in the query but hidden from view, and the first column shows a readable label
    // instead of ADI_SOYADI.
    QVERIFY(!bank->field(bank->fieldIndex("SUBESI")).visible);
    QCOMPARE(bank->field(0).label, QString("Adı Soyadı"));
}

QTEST_MAIN(TestDataModule)
#include "tst_data_module.moc"
