/*
 * Exercises the Dataset class end to end against a real SQLite file, as a QtTest suite. Each test
 * slot builds its own TestDatabase, seeds rows through its helpers and takes a Dataset from
 * dataModule() or constructs one on the data module's engine. It then drives the dataset through
 * open, navigation, edit states, filters and sorts. Results are checked in two places: on the
 * dataset, and in the stored table through db.count, db.column and db.row. Some tests open a
 * second raw QSQLITE connection on the same file to add a refusing trigger or to hold an exclusive
 * lock. Tests that change process-wide settings (default locale, number format, busy timeout) put
 * them back with a scope guard.
 */
#include "test_database.h"

#include "config/app_error.h"
#include "config/number_format.h"
#include "data/engine.h"
#include "data/row_store.h"
#include "data/sqlite_engine.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The Dataset: states and their transitions, posting and what a failed post keeps, deleting,
// navigation, locate, the filter through close and reopen, re-sorting and display texts.
class TestDataset : public QObject
{
    Q_OBJECT
private slots:
    void emptyRegisterOpensWithNoRows();
    void navigationAndBofEof();
    void appendPostCancelStates();
    void appendedRowGetsSerialAndStaysCurrent();
    void editPostWritesOnlyTheRow();
    void cancelDiscardsEdits();
    void modifiedFlagFollowsRealChanges();
    void textIsCutToTheFieldSize();
    // QtTest runs each *_data slot first and then runs the matching test once per row it added,
    // with QFETCH reading that row's columns.
    void badInputIsRefusedAndLosesNothing_data();
    void badInputIsRefusedAndLosesNothing();
    void failedInsertStaysInInsertState();
    void failedUpdateStaysInEditState();
    void lockedDatabaseIsReportedAndLosesNothing();
    void readOnlyQueryRefusesChanges();
    void editOnEmptyTableStartsANewRow();
    void moveWhileEditingPostsChanges();
    void deleteMovesToTheNextRow();
    void deleteOnEmptyIsRefused();
    void locate_data();
    void locate();
    void filterSurvivesCloseAndReopen();
    void filterCountsAndCurrentRow();
    void badFilterChangesNothing();
    void filterTypedOnGivesTheRowsOfAFreshFilter_data();
    void filterTypedOnGivesTheRowsOfAFreshFilter();
    void filterTypedOnKeepsTheAppendedRow();
    void sortByRewritesTheOrderLineAndKeepsTheFilter();
    void sortByKeepsTheCurrentRecord();
    void refreshSeesOtherWritesAndKeepsTheRow();
    void setSqlOnOpenDatasetIsRefused();
    void displayTexts();
    void amountTextReadsBack_data();
    void amountTextReadsBack();
    void datesWithoutAFourDigitYearAreRefused_data();
    void datesWithoutAFourDigitYearAreRefused();
    void signalsTellViewsWhatChanged();
    void tagIsKept();
    void updateRecordAsksBoundControls();
};

void TestDataset::emptyRegisterOpensWithNoRows()
{
    // A fresh TestDatabase per test keeps rows written by one test out of every other test.
    TestDatabase db;
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    QVERIFY(ds->isActive());
    QCOMPARE(ds->recordCount(), 0);
    // -1 is the "no current row" marker; deleting the last remaining row also returns to it.
    QCOMPARE(ds->recNo(), -1);
    QVERIFY(ds->isEmpty());
    QVERIFY(ds->bof() && ds->eof());
    // With no current row, reading a field yields a null QVariant instead of throwing.
    QVERIFY(ds->fieldValue("CEKI_ALAN").isNull());
    QCOMPARE(ds->state(), Dataset::State::Browse);
    ds->close();
    // Closing drops the rows as well as the state, so recordCount reads 0 again.
    QCOMPARE(ds->state(), Dataset::State::Inactive);
    QCOMPARE(ds->recordCount(), 0);
}

void TestDataset::navigationAndBofEof()
{
    TestDatabase db;
    for (const char *n : {"A", "B", "C"})
        db.addRecipient(n);
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    QStringList seen;
    // The loop stops as soon as eof turns true, so each of the three rows is read exactly once.
    for (ds->first(); !ds->eof(); ds->next())
        seen << ds->fieldText("CEKI_ALAN_KISI");
    QCOMPARE(seen, QStringList({"A", "B", "C"}));
    // next() on the last row does not move past it: the cursor stays at index 2 and only eof is
    // set.
    QCOMPARE(ds->recNo(), 2);
    ds->prior();
    QCOMPARE(ds->recNo(), 1);
    // Moving back from the last row clears eof, and index 1 of 3 is neither first nor last.
    QVERIFY(!ds->eof() && !ds->bof());
    ds->first();
    QVERIFY(ds->bof());
    // prior() on the first row stays at 0; it never goes to -1 while rows exist.
    ds->prior();
    QCOMPARE(ds->recNo(), 0);
    ds->last();
    // last() sets eof directly, without a failed next(), so eof means "on the last row" as well.
    QVERIFY(ds->eof());
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("C"));
    ds->moveTo(1);
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("B"));
    // moveTo clamps an index past the end to the last row: with 3 rows, 99 becomes 2.
    ds->moveTo(99);
    QCOMPARE(ds->recNo(), 2);
}

void TestDataset::appendPostCancelStates()
{
    TestDatabase db;
    db.addRecipient("VAR");
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->append();
    QCOMPARE(ds->state(), Dataset::State::Insert);
    // The appended row is counted before it is posted: 1 stored row plus 1 pending gives 2, with
    // the cursor on index 1.
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(ds->recNo(), 1);
    QVERIFY(ds->fieldValue("CEKI_ALAN_KISI").isNull());
    ds->setFieldValue("CEKI_ALAN_KISI", "YENİ");
    // Cancelling an insert removes the pending row and puts the cursor back on the previous row,
    // index 0, without touching the table.
    ds->cancel();
    QCOMPARE(ds->state(), Dataset::State::Browse);
    QCOMPARE(ds->recordCount(), 1);
    QCOMPARE(ds->recNo(), 0);
    QCOMPARE(db.count("firmadan_ceki_alan"), 1);

    ds->append();
    ds->setFieldValue("CEKI_ALAN_KISI", "YENİ");
    ds->post();
    QCOMPARE(ds->state(), Dataset::State::Browse);
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("YENİ"));
    // db.column reads the table directly, so this proves the row reached the database and not only
    // the dataset's buffer.
    QCOMPARE(db.column("firmadan_ceki_alan", "CEKI_ALAN_KISI"), QVariantList({"VAR", "YENİ"}));
    // Post and cancel in browse state do nothing.
    ds->post();
    ds->cancel();
    // The count stays 2 because the browse-state post and cancel neither added nor removed a row.
    QCOMPARE(ds->recordCount(), 2);
}

void TestDataset::appendedRowGetsSerialAndStaysCurrent()
{
    TestDatabase db;
    const qint64 first = db.addCustomerCheque();
    Dataset *ds = db.dataModule().customerChequeEntry;
    ds->open();
    ds->append();
    // The serial is empty until the database assigns it on post.
    QVERIFY(ds->fieldValue("OTO_SN").isNull());
    ds->setFieldValue("VADE_TARIHI", QDate(2017, 1, 5));
    ds->setFieldValue("CEK_TUTARI", 1250.75);
    ds->setFieldValue("CEK_CIROLU", true);
    // The text carries a CR LF pair, and the row read back must keep it byte for byte.
    ds->setFieldValue("ACIKLAMA", "satır 1\r\nsatır 2");
    ds->post();
    const qint64 serial = ds->fieldValue("OTO_SN").toLongLong();
    // After post the dataset holds the serial the database assigned, and the new row stays
    // current; it must be larger than the serial of the seeded cheque.
    QVERIFY(serial > first);
    const QVariantMap row = db.row("museri_cek", serial);
    QCOMPARE(row.value("VADE_TARIHI").toDate(), QDate(2017, 1, 5));
    QCOMPARE(row.value("CEK_TUTARI").toDouble(), 1250.75);
    QCOMPARE(row.value("CEK_CIROLU").toBool(), true);
    QCOMPARE(row.value("ACIKLAMA").toString(), QString("satır 1\r\nsatır 2"));
    // CEK_DURUM was never set by this test, yet the stored row carries this value.
    QCOMPARE(row.value("CEK_DURUM").toString(), QString("PORTFÖYDE"));
    // The serial is read-only.
    ds->edit();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setFieldValue("OTO_SN", 5));
}

void TestDataset::editPostWritesOnlyTheRow()
{
    TestDatabase db;
    const qint64 a = db.addCompanyCheque({{"CEKI_ALAN", "A"}});
    const qint64 b = db.addCompanyCheque({{"CEKI_ALAN", "B"}});
    Dataset *ds = db.dataModule().companyChequeEntry;
    // The text must be set before open; setSql on an open dataset throws (see
    // setSqlOnOpenDatasetIsRefused).
    ds->setSql(QStringLiteral("select * from firma_cek WHERE OTO_SN = %1").arg(b));
    ds->open();
    QCOMPARE(ds->recordCount(), 1);
    ds->edit();
    QCOMPARE(ds->state(), Dataset::State::Edit);
    ds->setFieldValue("CEKI_ALAN", "BEDİR");
    // Date text is read as day.month.year: "06.01.2017" is stored as 6 January 2017, as checked
    // below.
    ds->setFieldValue("VADE_TARIHI", "06.01.2017");
    ds->post();
    QCOMPARE(db.row("firma_cek", b).value("CEKI_ALAN").toString(), QString("BEDİR"));
    QCOMPARE(db.row("firma_cek", b).value("VADE_TARIHI").toDate(), QDate(2017, 1, 6));
    // The other cheque keeps its value, so posting an edit updates only the current row.
    QCOMPARE(db.row("firma_cek", a).value("CEKI_ALAN").toString(), QString("A"));
    // Clearing a field stores an empty field.
    ds->edit();
    ds->setFieldValue("CEKI_ALAN", "");
    ds->post();
    // An empty string is stored as NULL, not as an empty text.
    QVERIFY(db.row("firma_cek", b).value("CEKI_ALAN").isNull());
}

void TestDataset::cancelDiscardsEdits()
{
    TestDatabase db;
    db.addRecipient("ESKİ");
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->edit();
    ds->setFieldValue("CEKI_ALAN_KISI", "YENİ");
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("YENİ"));
    // Before cancel the dataset shows the typed value; cancel must restore the value read from the
    // table.
    ds->cancel();
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("ESKİ"));
    QCOMPARE(db.column("firmadan_ceki_alan", "CEKI_ALAN_KISI"), QVariantList({"ESKİ"}));
    // Cancel also clears the modified flag, so a later move does not try to post.
    QVERIFY(!ds->isModified());
}

void TestDataset::modifiedFlagFollowsRealChanges()
{
    TestDatabase db;
    db.addRecipient("AYNI");
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->edit();
    QVERIFY(!ds->isModified());
    ds->setFieldValue("CEKI_ALAN_KISI", "AYNI");
    // Writing the value the field already holds does not count as a change.
    QVERIFY(!ds->isModified());
    ds->setFieldValue("CEKI_ALAN_KISI", "BAŞKA");
    QVERIFY(ds->isModified());
    ds->post();
    // Post clears the flag and returns to Browse, which is why the next setFieldValue throws.
    QVERIFY(!ds->isModified());
    // Setting a field outside the edit states is refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setFieldValue("CEKI_ALAN_KISI", "X"));
}

void TestDataset::textIsCutToTheFieldSize()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().companyStatuses;
    ds->open();
    ds->append();
    ds->setFieldValue("CEK_ADI", "ÇOK UZUN BİR DURUM ADI");   // 22 characters, field holds 15
    // The cut counts characters, not UTF-8 bytes: "Ç" and "İ" each take two bytes, so a byte cut
    // at 15 would keep fewer letters than these 15.
    QCOMPARE(ds->fieldValue("CEK_ADI").toString(), QString("ÇOK UZUN BİR DU"));
    ds->post();
    QVERIFY(db.column("fct", "CEK_ADI").contains(QVariant("ÇOK UZUN BİR DU")));
}

void TestDataset::badInputIsRefusedAndLosesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    // Day 32 does not exist, so the text is refused even though its shape is right.
    QTest::newRow("date text") << "VADE_TARIHI" << QVariant("32.01.2017");
    QTest::newRow("date words") << "VADE_TARIHI" << QVariant("yarın");
    QTest::newRow("amount") << "CEK_TUTARI" << QVariant("on lira");
    // A field name the dataset does not have is refused the same way as a bad value.
    QTest::newRow("unknown field") << "YOK_BOYLE" << QVariant("x");
}

void TestDataset::badInputIsRefusedAndLosesNothing()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    TestDatabase db;
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->open();
    ds->append();
    ds->setFieldValue("VADE_TARIHI", QDate(2017, 1, 5));
    // The amount is given as text with a comma decimal separator; it must read as 1500.5, as
    // checked below.
    ds->setFieldValue("CEK_TUTARI", "1500,50");
    try {
        ds->setFieldValue(field, value);
        // This line is reached only if the bad value was accepted without throwing.
        QFAIL("bad value accepted");
    } catch (const DatabaseError &e) {
        QVERIFY(!e.message().isEmpty());
    }
    // After a refusal the dataset stays in Insert with both earlier values intact, and the row can
    // still be posted.
    QCOMPARE(ds->state(), Dataset::State::Insert);
    QCOMPARE(ds->fieldValue("VADE_TARIHI").toDate(), QDate(2017, 1, 5));
    QCOMPARE(ds->fieldValue("CEK_TUTARI").toDouble(), 1500.50);
    ds->post();
    QCOMPARE(db.count("firma_cek"), 1);
}

// A trigger makes the database refuse writes, standing in for a full disk or a lock.
static void refuseWrites(const TestDatabase &db, const QString &table, const QString &event)
{
    {
        // A separately named connection is used so it can be removed by that name afterwards.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "refuse");
        raw.setDatabaseName(db.databaseFile());
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        // RAISE(ABORT) in a BEFORE trigger makes each matching statement on the table fail with
        // this message. The tests look for that text in the DatabaseError. The trigger name is
        // built from the event, e.g. refuse_INSERT.
        QVERIFY(q.exec(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN "
                               "SELECT RAISE(ABORT, 'disk dolu'); END").arg(event, table)));
    }
    // The inner block has already destroyed raw and q; Qt warns when a connection is removed while
    // QSqlDatabase objects still use it.
    QSqlDatabase::removeDatabase("refuse");
}

void TestDataset::failedInsertStaysInInsertState()
{
    TestDatabase db;
    refuseWrites(db, "firma_cek", "INSERT");
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->open();
    ds->append();
    ds->setFieldValue("CEKI_ALAN", "KAYBOLMASIN");
    try {
        ds->post();
        QFAIL("post succeeded");
    } catch (const DatabaseError &e) {
        // QVERIFY2 prints the actual message if the trigger's text is missing from it.
        QVERIFY2(e.message().contains("disk dolu"), qPrintable(e.message()));
    }
    QCOMPARE(ds->state(), Dataset::State::Insert);
    // The failed post keeps the row pending and modified, so the user's typing is not lost and the
    // post can be retried.
    QVERIFY(ds->isModified());
    QCOMPARE(ds->fieldValue("CEKI_ALAN").toString(), QString("KAYBOLMASIN"));
    // The database holds no partial row.
    QCOMPARE(db.count("firma_cek"), 0);
}

void TestDataset::failedUpdateStaysInEditState()
{
    TestDatabase db;
    const qint64 serial = db.addCompanyCheque({{"CEKI_ALAN", "ESKİ"}});
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->setSql(QStringLiteral("select * from firma_cek WHERE OTO_SN = %1").arg(serial));
    ds->open();
    ds->edit();
    ds->setFieldValue("CEKI_ALAN", "YENİ");
    // Someone deletes the cheque meanwhile: the post must not report success.
    Dataset *del = db.dataModule().deleteStatement;
    del->setSql(QStringLiteral("delete from firma_cek where OTO_SN = %1").arg(serial));
    del->execSql();
    // The update now matches no row, and the dataset must treat that as a failure: it throws and
    // keeps the Edit state and the typed value.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->post());
    QCOMPARE(ds->state(), Dataset::State::Edit);
    QCOMPARE(ds->fieldValue("CEKI_ALAN").toString(), QString("YENİ"));
}

void TestDataset::readOnlyQueryRefusesChanges()
{
    TestDatabase db;
    db.addCompanyCheque();
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    QVERIFY(ds->isReadOnly());
    // On a read-only dataset, edit, append and deleteRecord all throw and leave the state at
    // Browse.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->append());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->deleteRecord());
    QCOMPARE(ds->state(), Dataset::State::Browse);
    // A live query that is not a plain "select *" is read-only too.
    Dataset *ins = db.dataModule().companyChequeEntry;
    // The entry dataset is editable with its usual text, but a column list instead of "select *"
    // makes it read-only, as the check below expects.
    ins->setSql("select CEKI_ALAN from firma_cek");
    ins->open();
    QVERIFY(ins->isReadOnly());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ins->edit());
}

void TestDataset::editOnEmptyTableStartsANewRow()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->edit();
    // edit() on a table with no rows switches to Insert instead of throwing, so a form can start
    // typing at once.
    QCOMPARE(ds->state(), Dataset::State::Insert);
    ds->setFieldValue("CEKI_ALAN_KISI", "İLK");
    ds->post();
    QCOMPARE(db.count("firmadan_ceki_alan"), 1);
}

void TestDataset::moveWhileEditingPostsChanges()
{
    TestDatabase db;
    db.addRecipient("A");
    db.addRecipient("B");
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->edit();
    ds->setFieldValue("CEKI_ALAN_KISI", "A2");
    ds->next();
    // Moving while in Edit posts the changes first, then moves; the state ends at Browse.
    QCOMPARE(ds->state(), Dataset::State::Browse);
    QCOMPARE(db.column("firmadan_ceki_alan", "CEKI_ALAN_KISI"), QVariantList({"A2", "B"}));
    // An appended row left untouched is dropped by a move.
    ds->append();
    ds->first();
    // The empty appended row is discarded by first(), so 2 rows remain rather than 3.
    QCOMPARE(ds->recordCount(), 2);
}

void TestDataset::deleteMovesToTheNextRow()
{
    TestDatabase db;
    for (const char *n : {"A", "B", "C"})
        db.addRecipient(n);
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->moveTo(1);
    // Deleting the middle row leaves the cursor at the same index, now holding the next row: with
    // A, B, C at index 1, B goes and C becomes current.
    ds->deleteRecord();
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("C"));
    ds->deleteRecord();
    // C was the last row, so after its deletion the cursor falls back to the previous row, A.
    QCOMPARE(ds->fieldValue("CEKI_ALAN_KISI").toString(), QString("A"));
    ds->deleteRecord();
    // Deleting the only remaining row leaves no current row, index -1, and an empty table.
    QCOMPARE(ds->recNo(), -1);
    QCOMPARE(db.count("firmadan_ceki_alan"), 0);
}

void TestDataset::deleteOnEmptyIsRefused()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    // With no row to delete, deleteRecord throws instead of doing nothing.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->deleteRecord());
    // Deleting an appended row only drops it.
    ds->append();
    // Deleting a pending appended row drops it without touching the table and returns to Browse.
    ds->deleteRecord();
    QCOMPARE(ds->recordCount(), 0);
    QCOMPARE(ds->state(), Dataset::State::Browse);
}

void TestDataset::locate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("caseInsensitive");
    // The seeded order in locate() is AHMET at row 0, IŞIK at row 1 and İSMAİL at row 2.
    QTest::addColumn<int>("row");   // -1: not found
    QTest::newRow("exact") << "HESAPSAHIBI" << QVariant("İSMAİL") << false << 2;
    QTest::newRow("exact is case-sensitive") << "HESAPSAHIBI" << QVariant("ismail") << false << -1;
    // Case-insensitive matching follows Turkish casing: "ismail" matches "İSMAİL" because i pairs
    // with İ.
    QTest::newRow("any case, dotted i") << "HESAPSAHIBI" << QVariant("ismail") << true << 2;
    // "ışık" matches "IŞIK" because dotless ı pairs with I.
    QTest::newRow("any case, dotless ı") << "HESAPSAHIBI" << QVariant("ışık") << true << 1;
    // locate compares whole values, so a prefix of "IŞIK" does not match.
    QTest::newRow("no prefix match") << "HESAPSAHIBI" << QVariant("IŞI") << true << -1;
    // The rows expect the three seeded cheques to have serials 1, 2 and 3, so serial 3 is row 2.
    QTest::newRow("serial") << "OTO_SN" << QVariant(3) << false << 2;
    // A numeric text is converted before comparing: "2" finds serial 2 at row 1. Text that is no
    // number finds nothing and does not throw.
    QTest::newRow("serial as text") << "OTO_SN" << QVariant("2") << false << 1;
    QTest::newRow("serial as junk") << "OTO_SN" << QVariant("iki") << false << -1;
    QTest::newRow("date") << "VADE_TARIHI" << QVariant(QDate(2017, 1, 6)) << false << 1;
    // All three cheques share the same CEK_DURUM value, so the first match, row 0, is returned.
    QTest::newRow("first of equals") << "CEK_DURUM" << QVariant("PORTFÖYDE") << false << 0;
}

void TestDataset::locate()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, caseInsensitive);
    QFETCH(int, row);
    TestDatabase db;
    db.addCustomerCheque({{"HESAPSAHIBI", "AHMET"}, {"VADE_TARIHI", QDate(2017, 1, 5)}});
    db.addCustomerCheque({{"HESAPSAHIBI", "IŞIK"}, {"VADE_TARIHI", QDate(2017, 1, 6)}});
    db.addCustomerCheque({{"HESAPSAHIBI", "İSMAİL"}, {"VADE_TARIHI", QDate(2017, 1, 7)}});
    Dataset *ds = db.dataModule().customerCheques;
    ds->open();
    // The cursor starts on the last row. A failed locate must leave it there, and "first of
    // equals" shows the search starts at row 0 whatever the cursor.
    ds->last();
    const int before = ds->recNo();
    QCOMPARE(ds->locate(field, value, caseInsensitive), row >= 0);
    QCOMPARE(ds->recNo(), row >= 0 ? row : before);
}

void TestDataset::filterSurvivesCloseAndReopen()
{
    TestDatabase db;
    db.addCompanyCheque({{"CEKI_ALAN", "ALİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "VELİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "ALİM"}});
    Dataset *ds = db.dataModule().companyCheques;
    // A trailing * makes the filter a prefix match. Here it matches two of the three names, read
    // case-insensitively with Turkish casing.
    ds->setFilter("(CEKI_ALAN = 'ali*')");
    ds->setFiltered(true);
    ds->open();
    QCOMPARE(ds->recordCount(), 2);
    ds->close();
    // Closing keeps both the filter text and the filtered flag, so the next open applies them
    // again.
    QCOMPARE(ds->filter(), QString("(CEKI_ALAN = 'ali*')"));
    QVERIFY(ds->isFiltered());
    db.addCompanyCheque({{"CEKI_ALAN", "alişan"}});
    ds->open();
    // The row added while closed also begins with the prefix, so the reopened dataset shows 3.
    QCOMPARE(ds->recordCount(), 3);
    ds->setFiltered(false);
    // Switching the flag off shows all 4 rows at once, without a reopen.
    QCOMPARE(ds->recordCount(), 4);
    ds->setFiltered(true);
    QCOMPARE(ds->recordCount(), 3);
    ds->setFilter(QString());
    // Clearing the text while still filtered also shows every row.
    QCOMPARE(ds->recordCount(), 4);
}

void TestDataset::filterCountsAndCurrentRow()
{
    TestDatabase db;
    for (int i = 1; i <= 6; ++i)
        db.addCompanyCheque({{"CEK_TUTARI", i * 10.0}, {"VADE_TARIHI", QDate(2016, 3, i)}});
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    ds->last();
    // Dates in filter text use day.month.year. Of the six cheques on 1 to 6 March 2016, only the
    // 3rd, 4th and 5th fall strictly between the bounds.
    ds->setFilter("(VADE_TARIHI > '02.03.2016') AND (VADE_TARIHI < '06.03.2016')");
    ds->setFiltered(true);
    QCOMPARE(ds->recordCount(), 3);
    // The cursor was on the sixth cheque, which the filter hides, so it moves to the first visible
    // row, the amount 30.
    QCOMPARE(ds->recNo(), 0);
    QCOMPARE(ds->fieldValue("CEK_TUTARI").toDouble(), 30.0);
    QStringList dates;
    for (ds->first(); !ds->eof(); ds->next())
        dates << ds->fieldText("VADE_TARIHI");
    QCOMPARE(dates, QStringList({"03.03.2016", "04.03.2016", "05.03.2016"}));
    // locate searches only the visible rows, so the hidden amount 60 is not found.
    QVERIFY(!ds->locate("CEK_TUTARI", 60.0));   // filtered out
}

void TestDataset::badFilterChangesNothing()
{
    TestDatabase db;
    db.addCompanyCheque({{"CEKI_ALAN", "ALİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "VELİ"}});
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    ds->setFilter("(CEKI_ALAN = 'ali*')");
    ds->setFiltered(true);
    // An unclosed quote, an unknown field and a date that cannot be read each throw.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setFilter("(CEKI_ALAN = 'ali"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setFilter("(YOK = 'ali*')"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setFilter("(VADE_TARIHI > 'dün')"));
    // After the three refusals the earlier filter and its single matching row are still in force.
    QCOMPARE(ds->filter(), QString("(CEKI_ALAN = 'ali*')"));
    QCOMPARE(ds->recordCount(), 1);
}

void TestDataset::filterTypedOnGivesTheRowsOfAFreshFilter_data()
{
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<QStringList>("filters");
    // Each row lists the filter texts a user produces while typing, applied one after another to
    // the same dataset.
    QTest::newRow("typed on") << true << QStringList{"(CEKI_ALAN = 'a*')", "(CEKI_ALAN = 'al*')", "(CEKI_ALAN = 'ali*')",
                                                     "(CEKI_ALAN = 'alim*')"};
    QTest::newRow("typed on, exact") << false << QStringList{"(CEKI_ALAN = 'A*')", "(CEKI_ALAN = 'AL*')",
                                                             "(CEKI_ALAN = 'ALİ*')", "(CEKI_ALAN = 'ALİM*')"};
    // Shortening the prefix must bring back rows that a longer prefix had hidden.
    QTest::newRow("shortened") << true << QStringList{"(CEKI_ALAN = 'alim*')", "(CEKI_ALAN = 'ali*')", "(CEKI_ALAN = 'a*')",
                                                      "(CEKI_ALAN = '*')"};
    QTest::newRow("changed") << true << QStringList{"(CEKI_ALAN = 'al*')", "(CEKI_ALAN = 've*')", "(CEKI_ALAN = 'vel*')",
                                                    "(CEKI_ALAN = 'val*')"};
    // Mixes the four Turkish i letters in prefixes, so casing must be applied the same way as for
    // a fresh filter.
    QTest::newRow("I, İ, ı and i") << true << QStringList{"(CEKI_ALAN = 'i*')", "(CEKI_ALAN = 'ış*')", "(CEKI_ALAN = 'ışı*')",
                                                          "(CEKI_ALAN = 'İs*')", "(CEKI_ALAN = 'ISM*')"};
    QTest::newRow("I, İ, ı and i, exact") << false << QStringList{"(CEKI_ALAN = 'I*')", "(CEKI_ALAN = 'IŞ*')",
                                                                  "(CEKI_ALAN = 'İ*')", "(CEKI_ALAN = 'İS*')"};
    // Switching the filtered field keeps the same prefix but must re-test every row against the
    // new field.
    QTest::newRow("field changed") << true << QStringList{"(CEKI_ALAN = 'z*')", "(BANKA_ADI = 'z*')", "(BANKA_ADI = 'zi*')",
                                                          "(CEKI_ALAN = 'zi*')"};
    QTest::newRow("with a date range")
        << true << QStringList{"(CEKI_ALAN = 'a*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))",
                               "(CEKI_ALAN = 'al*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))",
                               "(CEKI_ALAN = 'al*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '30.04.2016'))",
                               "(CEKI_ALAN = 'ali*') and (VADE_TARIHI > '01.03.2016')"};
    // <> with a trailing * keeps the rows that do not begin with the prefix.
    QTest::newRow("not beginning with, typed on")
        << true << QStringList{"(CEKI_ALAN <> 'a*')", "(CEKI_ALAN <> 'al*')", "(CEKI_ALAN <> 'ali*')"};
    // Without *, the value must match the whole field; adding * afterwards must widen the set
    // again.
    QTest::newRow("prefix then whole value") << true << QStringList{"(CEKI_ALAN = 'al*')", "(CEKI_ALAN = 'ali')",
                                                                    "(CEKI_ALAN = 'ali*')"};
    // An empty entry means the filter is switched off and cleared before the next one is typed.
    QTest::newRow("switched off and on")
        << true << QStringList{"(CEKI_ALAN = 'a*')", "", "(CEKI_ALAN = 'al*')", "(CEKI_ALAN = 'ali*')"};
}

void TestDataset::filterTypedOnGivesTheRowsOfAFreshFilter()
{
    QFETCH(bool, caseInsensitive);
    QFETCH(QStringList, filters);
    TestDatabase db;
    // The set includes a cheque with no name and one with no date, so prefix, <> and date filters
    // also meet NULL fields.
    const QList<QVariantMap> cheques = {
        {{"CEKI_ALAN", "ALİ"}, {"BANKA_ADI", "ZİRAAT"}, {"VADE_TARIHI", QDate(2016, 3, 5)}},
        {{"CEKI_ALAN", "ALİM"}, {"BANKA_ADI", "ZIRAAT"}, {"VADE_TARIHI", QDate(2016, 4, 5)}},
        {{"CEKI_ALAN", "alişan"}, {"BANKA_ADI", "GARANTİ"}, {"VADE_TARIHI", QDate(2016, 3, 20)}},
        {{"CEKI_ALAN", "ALTAN"}, {"VADE_TARIHI", QDate(2016, 2, 1)}},
        {{"CEKI_ALAN", "VELİ"}, {"BANKA_ADI", "zirve"}, {"VADE_TARIHI", QDate(2016, 3, 1)}},
        {{"CEKI_ALAN", "VALİ"}, {"VADE_TARIHI", QDate(2016, 3, 31)}},
        {{"CEKI_ALAN", "İSMAİL"}, {"VADE_TARIHI", QDate(2016, 3, 7)}},
        {{"CEKI_ALAN", "ışık"}, {"VADE_TARIHI", QDate(2016, 3, 8)}},
        {{"CEKI_ALAN", "IŞIL"}, {"VADE_TARIHI", QDate(2016, 3, 9)}},
        {{"CEKI_ALAN", "ismet"}, {"VADE_TARIHI", QDate(2016, 3, 10)}},
        {{"CEKI_ALAN", "ZİYA"}, {"BANKA_ADI", "ZİRAAT"}},
        {{"CEKI_ALAN", "ali"}, {"VADE_TARIHI", QDate(2016, 3, 11)}},
        {{"BANKA_ADI", "AKBANK"}, {"VADE_TARIHI", QDate(2016, 3, 12)}},
    };
    for (const QVariantMap &cheque : cheques)
        db.addCompanyCheque(cheque);
    // Collects the serial of each visible row in order; the row index runs over recordCount, so
    // hidden rows are skipped.
    auto serials = [](const Dataset &ds) {
        QList<qint64> out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, ds.fieldIndex("OTO_SN")).toLongLong();
        return out;
    };
    // A standalone query dataset on the data module's engine; ordering by serial makes its rows
    // directly comparable with a fresh dataset's.
    Dataset typed("typed", Dataset::Kind::Query);
    typed.setEngine(db.dataModule().engine());
    // The text is given as lines; the last line holds the ORDER BY that sortBy rewrites.
    typed.setSql(QStringList{"select * from firma_cek", "ORDER BY OTO_SN"});
    typed.setCaseInsensitiveFilter(caseInsensitive);
    typed.open();
    for (const QString &filter : filters) {
        // As the query bar does at each keystroke.
        if (filter.isEmpty()) {
            // The flag is switched off before the text is cleared, and switched on only when not
            // already set, the order a user's typing produces.
            typed.setFiltered(false);
            typed.setFilter(QString());
        } else {
            typed.setFilter(filter);
            if (!typed.isFiltered())
                typed.setFiltered(true);
        }
        // A new dataset opened with the filter already set gives the reference rows for this step.
        Dataset fresh("fresh", Dataset::Kind::Query);
        fresh.setEngine(db.dataModule().engine());
        fresh.setSql(QStringList{"select * from firma_cek", "ORDER BY OTO_SN"});
        fresh.setCaseInsensitiveFilter(caseInsensitive);
        fresh.setFilter(filter);
        fresh.setFiltered(!filter.isEmpty());
        fresh.open();
        QCOMPARE(serials(typed), serials(fresh));
        // After each filter change the cursor is on the first row, or -1 when nothing matches.
        QCOMPARE(typed.recNo(), typed.isEmpty() ? -1 : 0);
    }
}

void TestDataset::filterTypedOnKeepsTheAppendedRow()
{
    TestDatabase db;
    db.addCompanyCheque({{"CEKI_ALAN", "ALİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "VELİ"}});
    Dataset live("live", Dataset::Kind::Query);
    live.setEngine(db.dataModule().engine());
    live.setSql(QStringList{"select * from firma_cek"});
    // Only a live dataset accepts edits here, which the append below needs.
    live.setLive(true);
    live.setCaseInsensitiveFilter(true);
    Dataset *ds = &live;
    ds->open();
    ds->setFilter("(CEKI_ALAN = 'a*')");
    ds->setFiltered(true);
    ds->append();
    ds->setFieldValue("CEKI_ALAN", "ZEKİ");
    // Posted on the way (a new filter leaves the edit states), then filtered with the others.
    ds->setFilter("(CEKI_ALAN = 'al*')");
    // Of the remaining rows only one begins with "al"; the appended row does not match and is
    // hidden.
    QCOMPARE(ds->recordCount(), 1);
    QCOMPARE(ds->fieldText("CEKI_ALAN"), QString("ALİ"));
    ds->setFilter("(CEKI_ALAN = 'z*')");
    QCOMPARE(ds->recordCount(), 1);
    // The appended row was posted when the filter changed, and a later filter can show it like any
    // stored row.
    QCOMPARE(ds->fieldText("CEKI_ALAN"), QString("ZEKİ"));
    ds->setFilter("(CEKI_ALAN = 'ze*')");
    QCOMPARE(ds->recordCount(), 1);
}

void TestDataset::sortByRewritesTheOrderLineAndKeepsTheFilter()
{
    TestDatabase db;
    db.addCompanyCheque({{"CEKI_ALAN", "ŞENOL"}, {"CEK_DURUMU", "ÖDENMEDİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "SEDA"}, {"CEK_DURUMU", "ÖDENMEDİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "ÇETİN"}, {"CEK_DURUMU", "ÖDENDİ"}});
    db.addCompanyCheque({{"CEKI_ALAN", "CAN"}, {"CEK_DURUMU", "ÖDENMEDİ"}});
    Dataset *ds = db.dataModule().companyCheques;
    ds->setFilter("(CEK_DURUMU = 'ÖDENMEDİ')");
    ds->setFiltered(true);
    ds->open();
    // sortBy replaces the ORDER BY line of the query text instead of adding one, and keeps the
    // filter, so only the three ÖDENMEDİ cheques remain.
    ds->sortBy("CEKI_ALAN");
    QCOMPARE(ds->sql(), QStringList({"select * from firma_cek", "ORDER BY CEKI_ALAN"}));
    QStringList names;
    for (int r = 0; r < ds->recordCount(); ++r)
        names << ds->displayText(r, ds->fieldIndex("CEKI_ALAN"));
    QCOMPARE(names, QStringList({"CAN", "SEDA", "ŞENOL"}));
    // Reopening with the rewritten text gives the same order.
    ds->close();
    // The rewritten text is kept, so a reopen sorts the same way.
    ds->open();
    names.clear();
    for (int r = 0; r < ds->recordCount(); ++r)
        names << ds->displayText(r, ds->fieldIndex("CEKI_ALAN"));
    QCOMPARE(names, QStringList({"CAN", "SEDA", "ŞENOL"}));
    ds->sortBy("OTO_SN");
    QCOMPARE(ds->sql().last(), QString("ORDER BY OTO_SN"));
    // Sorting by serial puts the first inserted cheque first again.
    QCOMPARE(ds->displayText(0, ds->fieldIndex("CEKI_ALAN")), QString("ŞENOL"));
}

void TestDataset::sortByKeepsTheCurrentRecord()
{
    TestDatabase db;
    db.addCompanyCheque({{"CEK_TUTARI", 30.0}});
    const qint64 mid = db.addCompanyCheque({{"CEK_TUTARI", 10.0}});
    db.addCompanyCheque({{"CEK_TUTARI", 20.0}});
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    // The 10.0 cheque sits at row 1 in serial order.
    QVERIFY(ds->locate("OTO_SN", mid));
    ds->sortBy("CEK_TUTARI");
    QCOMPARE(ds->fieldValue("OTO_SN").toLongLong(), mid);
    // After sorting by amount the same cheque stays current, now at row 0 because 10.0 is the
    // smallest amount.
    QCOMPARE(ds->recNo(), 0);
}

void TestDataset::refreshSeesOtherWritesAndKeepsTheRow()
{
    TestDatabase db;
    db.addCompanyCheque();
    const qint64 b = db.addCompanyCheque();
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    // The cursor is on the second cheque (b) when another write adds a third row behind the
    // dataset's back.
    ds->last();
    db.addCompanyCheque();
    ds->refresh();
    QCOMPARE(ds->recordCount(), 3);
    // Refresh reloads the table, seeing 3 rows, and returns to the record that was current.
    QCOMPARE(ds->fieldValue("OTO_SN").toLongLong(), b);
}

void TestDataset::setSqlOnOpenDatasetIsRefused()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ds->setSql("select * from museri_cek"));
    // The refused setSql leaves the query text unchanged.
    QCOMPARE(ds->sql().first(), QString("select * from firma_cek"));
    ds->close();
    // A dataset with no query text throws on open.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.dataModule().statement->open());   // no text
}

void TestDataset::displayTexts()
{
    TestDatabase db;
    db.addCompanyCheque({{"VADE_TARIHI", QDate(2017, 1, 5)}, {"CEK_TUTARI", 1234567.5}});
    Dataset *ds = db.dataModule().companyCheques;
    ds->open();
    // Dates show as day.month.year with two-digit day and month.
    QCOMPARE(ds->fieldText("VADE_TARIHI"), QString("05.01.2017"));
    // Amounts are written the Turkish way whatever the desktop's locale (C here).
    QCOMPARE(ds->fieldText("CEK_TUTARI"), QString("1.234.567,50"));
    // An empty field shows as an empty string.
    QCOMPARE(ds->fieldText("BANKA_ADI"), QString());
    // An amount that rounds to zero kuruş shows no minus sign.
    const FieldDef &amount = ds->fields().at(ds->fieldIndex("CEK_TUTARI"));
    // -0.001 rounds to zero at two decimals and shows without a sign, while -0.005 rounds away to
    // one kuruş and keeps it.
    QCOMPARE(FieldValue::display(amount, -0.001), QString("0,00"));
    QCOMPARE(FieldValue::display(amount, -0.005), QString("-0,01"));
}

void TestDataset::amountTextReadsBack_data()
{
    // The grid writes an amount in the program's locale and the dataset must take that text
    // back; locales with unusual group separators too (de_CH groups with U+2019).
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<double>("amount");
    // -1e13 shows a long run of group separators and a minus sign, which the converter must both
    // read back.
    QTest::newRow("de_CH large negative") << "de_CH" << -1.0e13;
    QTest::newRow("de_CH cents") << "de_CH" << 1234567.89;
    QTest::newRow("tr_TR") << "tr_TR" << 9876543.21;
    QTest::newRow("fr_FR") << "fr_FR" << 1234.5;
    QTest::newRow("C") << "C" << -42.0;
}

void TestDataset::amountTextReadsBack()
{
    QFETCH(QString, localeName);
    QFETCH(double, amount);
    // The guard restores the default locale and the Turkish format even when a failed QCOMPARE
    // returns early from the test.
    const auto restoreLocale = qScopeGuard([previous = QLocale()] {
        QLocale::setDefault(previous);
        NumberFormat::apply(NumberFormat::Kind::Turkish);
    });
    QLocale::setDefault(QLocale(localeName));
    // The desktop's own format, as the settings may choose it.
    NumberFormat::apply(NumberFormat::Kind::Desktop);
    const FieldDef field = fieldDef("CEK_TUTARI", FieldType::Money, 0, QStringLiteral("ÇEK TUTARI"), 10);
    // The displayed text must convert back to exactly the same double.
    const QString shown = FieldValue::display(field, amount);
    try {
        // convert throws DatabaseError on text it cannot read; the catch turns that into a failure
        // that shows the text.
        QCOMPARE(FieldValue::convert(field, shown).toDouble(), amount);
    } catch (const DatabaseError &e) {
        QFAIL(qPrintable(shown + QStringLiteral(": ") + e.message()));
    }
}

void TestDataset::datesWithoutAFourDigitYearAreRefused_data()
{
    // Such dates would be stored as an empty field: the cheque's date would be lost.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("named");
    // The named column is how the error message quotes the rejected value.
    QTest::newRow("typed year -1") << QVariant("01.01.-0001") << "'01.01.-0001'";
    QTest::newRow("typed year -9999") << QVariant("31.12.-9999") << "'31.12.-9999'";
    // A QDate value is quoted as day.month.year with the year padded to four digits and its sign,
    // e.g. "-0001".
    QTest::newRow("date of year -1") << QVariant(QDate(-1, 6, 1)) << "'01.06.-0001'";
    QTest::newRow("date of year 10000") << QVariant(QDate(10000, 1, 1)) << "'01.01.10000'";
}

void TestDataset::datesWithoutAFourDigitYearAreRefused()
{
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    TestDatabase db;
    const qint64 serial = db.addCompanyCheque({{"VADE_TARIHI", QDate(2017, 1, 5)}});
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->open();
    // The cursor is placed on the seeded cheque so the edit changes that stored row.
    QVERIFY(ds->locate("OTO_SN", serial));
    ds->edit();
    try {
        // Either setFieldValue or post may refuse the date; both sit inside the try, and either
        // refusal passes.
        ds->setFieldValue("VADE_TARIHI", value);
        ds->post();
        QFAIL("accepted");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(named + " geçerli bir tarih değil"), qPrintable(e.message()));
    }
    ds->cancel();
    // The stored date is unchanged after the refusal and the cancel.
    QCOMPARE(db.row("firma_cek", serial).value("VADE_TARIHI").toDate(), QDate(2017, 1, 5));
}

void TestDataset::signalsTellViewsWhatChanged()
{
    TestDatabase db;
    db.addRecipient("A");
    db.addRecipient("B");
    Dataset *ds = db.dataModule().recipients;
    // The spies are connected before open so the reset emitted by open is counted.
    QSignalSpy reset(ds, &Dataset::rowsReset);
    QSignalSpy current(ds, &Dataset::currentRowChanged);
    QSignalSpy state(ds, &Dataset::stateChanged);
    QSignalSpy changed(ds, &Dataset::fieldChanged);
    QSignalSpy rowChanged(ds, &Dataset::rowChanged);
    QSignalSpy posted(ds, &Dataset::afterPost);
    QSignalSpy deleted(ds, &Dataset::afterDelete);
    ds->open();
    QCOMPARE(reset.count(), 1);
    ds->next();
    // Each signal carries the row index or state as its first argument; next() from row 0 reports
    // row 1.
    QCOMPARE(current.last().first().toInt(), 1);
    ds->edit();
    QCOMPARE(state.last().first().value<Dataset::State>(), Dataset::State::Edit);
    ds->setFieldValue("CEKI_ALAN_KISI", "B2");
    // Setting one field emits exactly one fieldChanged, carrying the field's name.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QString("CEKI_ALAN_KISI"));
    ds->post();
    // Post reports the written row's index, 1, and emits afterPost once.
    QCOMPARE(rowChanged.last().first().toInt(), 1);
    QCOMPARE(posted.count(), 1);
    ds->deleteRecord();
    QCOMPARE(deleted.count(), 1);
    // Deleting the last of two rows leaves row 0 current, and the views are told so.
    QCOMPARE(current.last().first().toInt(), 0);
}

// Another program holding the file (a second copy of the program in the middle of a write, a
// backup tool): every statement says so in words, the typed cheque stays, and it goes in once
// the file is free again.
void TestDataset::lockedDatabaseIsReportedAndLosesNothing()
{
    // A short busy timeout makes locked statements fail in 100 ms instead of waiting; the guard
    // puts back 5000 afterwards.
    SqliteEngine::setBusyTimeout(100);
    const auto restore = qScopeGuard([] { SqliteEngine::setBusyTimeout(5000); });
    TestDatabase db;
    db.addCompanyCheque({{"CEKI_ALAN", "VAR OLAN"}});
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->open();
    ds->append();
    ds->setFieldValue("CEKI_ALAN", "YENİ ÇEK");

    // Runs one statement and passes only if it throws DatabaseError whose message reports the lock
    // and not the "not a usable database file" message, so a held file is never reported as a
    // damaged one. A statement that does not throw ends in QFAIL with the given text.
    const auto expectLocked = [](const std::function<void()> &statement, const char *what) {
        try {
            statement();
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("kilitli")), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QStringLiteral("kullanılabilir bir veritabanı dosyası değil")),
                     qPrintable(e.message()));
            return;
        }
        QFAIL(what);
    };
    {
        // A second connection on the same file plays the other program holding the database.
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
        locker.setDatabaseName(db.databaseFile());
        QVERIFY(locker.open());
        QSqlQuery q(locker);
        QVERIFY(q.exec("BEGIN EXCLUSIVE"));
        QVERIFY(q.exec("DELETE FROM firmadan_ceki_alan"));   // takes the write lock now

        expectLocked([ds] { ds->post(); }, "a post went through a locked database");
        // The failed post keeps the pending insert and its typed value, ready for a retry.
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(ds->fieldValue("CEKI_ALAN").toString(), QStringLiteral("YENİ ÇEK"));
        // Opening a register is expected to fail with the same lock message.
        expectLocked([&db] { db.dataModule().companyCheques->open(); }, "a locked register opened");
        // Checking the file while it is locked must report the lock, not pass the file as
        // readable.
        expectLocked([&db] { SqliteEngine::verifyDatabaseFile(db.databaseFile()); },
                     "a locked database file passed as readable");

        // ROLLBACK undoes the DELETE, so the other table is left as it was. The query and
        // connection are finished and closed before removeDatabase.
        QVERIFY(q.exec("ROLLBACK"));
        q.finish();
        locker.close();
    }
    QSqlDatabase::removeDatabase("locker");

    // With the lock gone the same pending row posts: the seeded cheque plus the new one make 2.
    ds->post();
    QCOMPARE(ds->state(), Dataset::State::Browse);
    QCOMPARE(db.count("firma_cek"), 2);
    db.dataModule().companyCheques->open();
    QCOMPARE(db.dataModule().companyCheques->recordCount(), 2);
}

void TestDataset::tagIsKept()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().companyChequeEntry;
    ds->setTag(42);
    ds->open();
    ds->close();
    // The tag set before open survives open and close unchanged.
    QCOMPARE(ds->tag(), qint64(42));
}

void TestDataset::updateRecordAsksBoundControls()
{
    TestDatabase db;
    Dataset *ds = db.dataModule().recipients;
    ds->open();
    ds->append();
    // A bound control writes its pending typing when asked, before the row is stored.
    connect(ds, &Dataset::updateRecordRequested, ds,
            [ds] { ds->setFieldValue("CEKI_ALAN_KISI", "YAZILAN"); });
    ds->post();
    // Post emits updateRecordRequested before it stores the row, so the value written by the slot
    // is the one that reaches the table.
    QCOMPARE(db.column("firmadan_ceki_alan", "CEKI_ALAN_KISI"), QVariantList({"YAZILAN"}));
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestDataset)
#include "tst_dataset.moc"
