// A register brought up to date one row at a time: a row new to it takes the place its sort
// gives, a changed row moves or hides as its values now say, a row gone from the table leaves,
// the current record stays current, and the signals name the one row. Also the entry query
// opened without rows, finding rows by identity, and counting over the held rows.
#include "test_database.h"

#include "config/app_error.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "data/engine.h"
#include "domain/columns.h"
#include "ui/common/register_grid_model.h"
#include "warnings/due_warnings.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The fixed day from which every due date below is an offset, so expected counts and orders do not
// depend on when the run happens.
const QDate Day(2026, 3, 10);

// The serials of the shown rows, in their order.
QList<qint64> serials(const Dataset *ds)
{
    QList<qint64> out;
    // The column index is looked up once. Rows run from 0 to recordCount, so rows hidden by a
    // filter are left out. Comparing two such lists checks both which rows are shown and their
    // order.
    const int column = ds->fieldIndex(Column::Serial);
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, column).toLongLong();
    return out;
}

qint64 currentSerial(const Dataset *ds)
{
    // A negative recNo means there is no current record, and 0 then stands for "no serial". That
    // lets an emptied register be compared like any other.
    return ds->recNo() < 0 ? 0 : ds->value(ds->recNo(), ds->fieldIndex(Column::Serial)).toLongLong();
}

// Runs an UPDATE or DELETE behind the register's back.
void execute(DataModule &data, const QString &sql)
{
    // The module's shared statement dataset is used, not the register, so the register's rows stay
    // stale until a reloadRow call. Closing before setting the SQL resets whatever last ran on it,
    // and closing after leaves nothing open.
    Dataset *q = data.statement;
    q->close();
    q->setSql(sql);
    q->execSql();
    q->close();
}

// The company register as it is read from scratch: the same text, filter and sort.
struct Reference
{
    // The reference has its own dataset, owned here, so reading it afresh never touches the
    // register's rows, current record or signals.
    std::unique_ptr<Dataset> ds;

    // It copies the register's SQL, field definitions and case-insensitive filtering, so its rows
    // pass and sort by the same rules. The filtered flag is set only for a non-empty filter and
    // the sort comes after open, exactly as in openRegister.
    Reference(DataModule &data, const QString &sortField, const QString &filter)
        : ds(std::make_unique<Dataset>(QStringLiteral("reference"), Dataset::Kind::Query))
    {
        Dataset *reg = data.companyCheques;
        ds->setEngine(data.engine());
        ds->setSql(reg->sql());
        ds->setFieldDefs(reg->fields());
        ds->setCaseInsensitiveFilter(reg->caseInsensitiveFilter());
        ds->setFilter(filter);
        ds->setFiltered(!filter.isEmpty());
        ds->open();
        if (!sortField.isEmpty())
            ds->sortBy(sortField);
    }
};

// The company register, open, sorted and filtered.
Dataset *openRegister(DataModule &data, const QString &sortField, const QString &filter)
{
    // Closing first forces a full read even if the register was left open elsewhere. An empty
    // sortField leaves rows in read order. The pointer belongs to the module.
    Dataset *reg = data.companyCheques;
    reg->close();
    reg->setFilter(filter);
    reg->setFiltered(!filter.isEmpty());
    reg->open();
    if (!sortField.isEmpty())
        reg->sortBy(sortField);
    return reg;
}

} // namespace

// Each slot ending in _data supplies the rows that QFETCH reads in the slot of the same name.
class TestDatasetRows : public QObject
{
    Q_OBJECT
private slots:
    void newRowTakesItsSortPlace_data();
    void newRowTakesItsSortPlace();
    void rowsAddedOneByOneKeepTheSortedOrder_data();
    void rowsAddedOneByOneKeepTheSortedOrder();
    void changedSortValueMovesTheRow_data();
    void changedSortValueMovesTheRow();
    void changeOutsideTheSortStaysInPlace();
    void rowFailingTheFilterIsHiddenAndComesBack();
    void rowsChangedInPlaceThenFilterTypedOn();
    void rowGoneFromTheTableIsRemoved();
    void currentRowRemovedLeavesTheNextCurrent();
    void firstRowOfAnEmptyRegister();
    void closedDatasetIgnoresReload();
    void openEmptyReadsNoRows();
    void wholeTable_data();
    void wholeTable();
    void heldCountAgreesWithTheSqlCount();
    void locateByIdentityAndSerial();
    void gridFollowsSingleRows();
};

void TestDatasetRows::newRowTakesItsSortPlace_data()
{
    // An empty sortField means no sortBy call and an empty filter means unfiltered. The values are
    // the new row's columns, and shown says whether a fresh read shows that row.
    QTest::addColumn<QString>("sortField");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("shown");
    // An empty QVariant, used wherever the new row is to have no value in a column.
    const QVariant none;
    // The seed dates are offsets (i*7)%5: 0,2,4,none,3,0,2,4,1,3. So Day plus 2 ties with seeds 1
    // and 6.
    QTest::newRow("due date") << "VADE_TARIHI" << "" << QVariantMap{{"VADE_TARIHI", Day.addDays(2)}} << true;
    QTest::newRow("due date, none") << "VADE_TARIHI" << "" << QVariantMap{{"VADE_TARIHI", none}} << true;
    // Seeds 0 and 5 already fall on Day, so the new row must settle among equals by serial.
    QTest::newRow("due date, equal dates go by serial")
        << "VADE_TARIHI" << "" << QVariantMap{{"VADE_TARIHI", Day}} << true;
    // The pattern is lower-case and the value upper-case, so passing relies on the
    // case-insensitive filtering that the reference also copies.
    QTest::newRow("due date, filter passes")
        << "VADE_TARIHI" << "CEKI_ALAN = 'a*'" << QVariantMap{{"VADE_TARIHI", Day.addDays(1)}, {"CEKI_ALAN", "AHMET"}}
        << true;
    QTest::newRow("due date, filter fails")
        << "VADE_TARIHI" << "CEKI_ALAN = 'a*'" << QVariantMap{{"VADE_TARIHI", Day.addDays(1)}, {"CEKI_ALAN", "ZEKİ"}}
        << false;
    QTest::newRow("text, Turkish letters") << "CEKI_ALAN" << "" << QVariantMap{{"CEKI_ALAN", "ÇAĞLAR"}} << true;
    QTest::newRow("text, dotted capital I") << "CEKI_ALAN" << "" << QVariantMap{{"CEKI_ALAN", "İSMAİL"}} << true;
    // Seeds 0 and 6 already hold this name, so the new row is a third tie.
    QTest::newRow("text, equal names go by serial") << "CEKI_ALAN" << "" << QVariantMap{{"CEKI_ALAN", "ALİ"}} << true;
    // Seed 4 already holds "ali". The new row lands beside a value with the same letters in
    // another case.
    QTest::newRow("text, case apart") << "CEKI_ALAN" << "" << QVariantMap{{"CEKI_ALAN", "ali"}} << true;
    QTest::newRow("text, empty") << "CEKI_ALAN" << "" << QVariantMap{{"CEKI_ALAN", none}} << true;
    QTest::newRow("text, filter passes")
        << "CEKI_ALAN" << "CEK_TUTARI > 50" << QVariantMap{{"CEKI_ALAN", "DEMİR"}, {"CEK_TUTARI", 75.0}} << true;
    QTest::newRow("text, filter fails")
        << "CEKI_ALAN" << "CEK_TUTARI > 50" << QVariantMap{{"CEKI_ALAN", "DEMİR"}, {"CEK_TUTARI", 5.0}} << false;
    // With no values the row has only defaults, so under the serial sort its place rests on its
    // serial alone.
    QTest::newRow("serial") << "OTO_SN" << "" << QVariantMap{} << true;
    QTest::newRow("serial, as read") << "" << "" << QVariantMap{} << true;
    // Seeds with i%3 == 0 carry this status. The expected false means a row added with no values
    // does not.
    QTest::newRow("serial, filter fails") << "" << "CEK_DURUMU = 'ÖDENDİ'" << QVariantMap{} << false;
    // Seed amounts are 20*i, 0 through 180, so 150 falls between seed 7 (140) and seed 8 (160).
    QTest::newRow("amount") << "CEK_TUTARI" << "" << QVariantMap{{"CEK_TUTARI", 150.0}} << true;
}

// A row new to the register stands where reading the register afresh would put it, the current
// record stays current, and one insert at that place is signalled (none when the filter hides it).
void TestDatasetRows::newRowTakesItsSortPlace()
{
    QFETCH(QString, sortField);
    QFETCH(QString, filter);
    QFETCH(QVariantMap, values);
    QFETCH(bool, shown);
    TestDatabase db;
    DataModule &data = db.dataModule();
    // The list has a duplicate "ALİ", a lower-case "ali" and an empty name, which becomes a
    // missing value below.
    const QStringList names = {"ALİ", "CEM", "ÇETİN", "DEMİR", "ali", "IŞIK", "ALİ", "ZEKİ", "", "AHMET"};
    for (int i = 0; i < names.size(); ++i)
        db.addCompanyCheque({{"CEKI_ALAN", names.at(i).isEmpty() ? QVariant() : QVariant(names.at(i))},
                             {"VADE_TARIHI", i == 3 ? QVariant() : QVariant(Day.addDays((i * 7) % 5))},
                             {"CEK_TUTARI", 20.0 * i},
                             {"CEK_DURUMU", i % 3 ? "ÖDENMEDİ" : "ÖDENDİ"}});
    Dataset *reg = openRegister(data, sortField, filter);
    // With 10 unfiltered rows this makes row 5 current, leaving rows on both sides. An insert
    // above it shifts recNo, yet the same serial must stay current.
    reg->moveTo(reg->recordCount() / 2);
    const qint64 current = currentSerial(reg);
    // The spies are attached before the add, so they count only what reloadRow emits.
    QSignalSpy inserted(reg, &Dataset::rowInserted);
    QSignalSpy aboutToInsert(reg, &Dataset::rowAboutToBeInserted);
    QSignalSpy resets(reg, &Dataset::rowsReset);

    // The row is written to the table behind the register's back. reloadRow reads that one row and
    // returns its shown index, or -1 when hidden.
    const qint64 added = db.addCompanyCheque(values);
    const int row = reg->reloadRow(added);

    // The reference is built after the add, so its read includes the new row. Equal serial lists
    // prove the whole order, not just the new row's place.
    const Reference fresh(data, sortField, filter);
    QCOMPARE(serials(reg), serials(fresh.ds.get()));
    // indexOf gives -1 for a hidden row, so a hidden row must also make reloadRow return -1.
    const int expected = int(serials(fresh.ds.get()).indexOf(added));
    QCOMPARE(expected >= 0, shown);
    QCOMPARE(row, expected);
    QCOMPARE(inserted.size(), shown ? 1 : 0);
    QCOMPARE(aboutToInsert.size(), shown ? 1 : 0);
    if (shown) {
        // The first signal argument is the row index, so both the "about to" and the done signal
        // must name the same place.
        QCOMPARE(inserted.first().first().toInt(), expected);
        QCOMPARE(aboutToInsert.first().first().toInt(), expected);
    }
    // No reset may stand in for the single insert.
    QCOMPARE(resets.size(), 0);
    QCOMPARE(currentSerial(reg), current);
    // The reload must not switch the filter on or off.
    QCOMPARE(reg->isFiltered(), !filter.isEmpty());
}

void TestDatasetRows::rowsAddedOneByOneKeepTheSortedOrder_data()
{
    QTest::addColumn<QString>("sortField");
    QTest::newRow("text") << "CEKI_ALAN";
    QTest::newRow("date") << "VADE_TARIHI";
    QTest::newRow("amount") << "CEK_TUTARI";
    QTest::newRow("status, a few values") << "CEK_DURUMU";
}

// Many rows added one at a time, each where the search puts it, end in exactly the order a
// re-sort of all of them gives: Turkish letters, case, empty values and ties included.
void TestDatasetRows::rowsAddedOneByOneKeepTheSortedOrder()
{
    QFETCH(QString, sortField);
    TestDatabase db;
    DataModule &data = db.dataModule();
    const QStringList names = {"ALİ", "ali", "Ali", "ALI", "alı", "ÇAĞLAR", "CAN", "cem", "ÖZGÜR", "OSMAN",
                               "ŞEN", "SEDA", "ÜMİT", "UMUT", "İLKER", "ILGAZ", "ığdır", "iğne", "", "Zeki",
                               "1. ŞUBE", "a b", "ab", "Ğ", "GÖKHAN"};
    const QStringList statuses = {"ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI", ""};
    // Only five seeds, each with a name only, so most rows arrive through reloadRow.
    for (int i = 0; i < 5; ++i)
        db.addCompanyCheque({{"CEKI_ALAN", names.at(i)}});
    Dataset *reg = openRegister(data, sortField, QString());
    // A fixed seed replays the same 120 rows on every run, so any failure repeats.
    QRandomGenerator random(20260310);
    for (int i = 0; i < 120; ++i) {
        const QString name = names.at(random.bounded(int(names.size())));
        const QString status = statuses.at(random.bounded(int(statuses.size())));
        // Day 0 means no due date. Amounts take six values, 0 to 50 in steps of 10, and statuses
        // four including none, so ties and missing values are frequent.
        const int day = random.bounded(12);
        const qint64 serial = db.addCompanyCheque({{"CEKI_ALAN", name.isEmpty() ? QVariant() : QVariant(name)},
                                                   {"VADE_TARIHI", day == 0 ? QVariant() : QVariant(Day.addDays(day))},
                                                   {"CEK_TUTARI", double(random.bounded(6)) * 10.0},
                                                   {"CEK_DURUMU", status.isEmpty() ? QVariant() : QVariant(status)}});
        // Without a filter every added row must be shown, so -1 would be a failure.
        QVERIFY(reg->reloadRow(serial) >= 0);
    }
    const Reference fresh(data, sortField, QString());
    // 5 seeds plus 120 added rows.
    QCOMPARE(reg->recordCount(), 125);
    QCOMPARE(serials(reg), serials(fresh.ds.get()));
}

void TestDatasetRows::changedSortValueMovesTheRow_data()
{
    // Chooses whether the current record is the row that moves (s[1]) or one below it (s[3]).
    QTest::addColumn<bool>("movedIsCurrent");
    QTest::newRow("another row moves") << false;
    QTest::newRow("the current row moves") << true;
}

// A changed sort value moves the row: removed where it was, inserted where it now belongs; the
// current record stays current wherever it now stands.
void TestDatasetRows::changedSortValueMovesTheRow()
{
    QFETCH(bool, movedIsCurrent);
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    // Amounts 10 through 60 make the sorted order s[0] to s[5], with s[i] at row i.
    for (int i = 0; i < 6; ++i)
        s << db.addCompanyCheque({{"CEK_TUTARI", 10.0 * (i + 1)}});
    Dataset *reg = openRegister(data, "CEK_TUTARI", QString());
    QVERIFY(reg->locateInteger(Column::Serial, movedIsCurrent ? s[1] : s[3]));
    const qint64 current = currentSerial(reg);
    QSignalSpy removed(reg, &Dataset::rowRemoved);
    QSignalSpy inserted(reg, &Dataset::rowInserted);
    QSignalSpy changed(reg, &Dataset::rowChanged);

    // 55 lies between s[4] (50) and s[5] (60). Once s[1] leaves row 1, the five remaining rows put
    // it at index 4.
    execute(data, QStringLiteral("UPDATE firma_cek SET CEK_TUTARI = 55 WHERE OTO_SN = %1").arg(s[1]));
    QCOMPARE(reg->reloadRow(s[1]), 4);

    QCOMPARE(serials(reg), (QList<qint64>{s[0], s[2], s[3], s[4], s[1], s[5]}));
    QCOMPARE(removed.size(), 1);
    // The move is reported as a remove at the old index and an insert at the new one, never as a
    // change.
    QCOMPARE(removed.first().first().toInt(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().first().toInt(), 4);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(currentSerial(reg), current);
    // s[3] was at row 3 and rises to 2 once s[1] leaves above it. The moved row's own index is 4.
    QCOMPARE(reg->recNo(), movedIsCurrent ? 4 : 2);
    // fieldValue reads the current record, so it shows the moved row's new 55 or s[3]'s unchanged
    // 40.
    QCOMPARE(reg->fieldValue("CEK_TUTARI").toDouble(), movedIsCurrent ? 55.0 : 40.0);
}

void TestDatasetRows::changeOutsideTheSortStaysInPlace()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (int i = 0; i < 3; ++i)
        s << db.addCompanyCheque({{"CEKI_ALAN", QStringLiteral("ALICI %1").arg(i)}});
    Dataset *reg = openRegister(data, "CEKI_ALAN", QString());
    QSignalSpy changed(reg, &Dataset::rowChanged);
    QSignalSpy removed(reg, &Dataset::rowRemoved);
    // BANKA_ADI is not the sort field, so the row keeps its index and only rowChanged fires.
    execute(data, QStringLiteral("UPDATE firma_cek SET BANKA_ADI = 'ZİRAAT' WHERE OTO_SN = %1").arg(s[1]));
    QCOMPARE(reg->reloadRow(s[1]), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(reg->value(1, reg->fieldIndex("BANKA_ADI")).toString(), QStringLiteral("ZİRAAT"));
    // The current record is the first row after open and is not moved by a change elsewhere.
    QCOMPARE(reg->recNo(), 0);
}

// A row that no longer passes the filter is hidden (and stays held); passing again, it is shown
// at its place.
void TestDatasetRows::rowFailingTheFilterIsHiddenAndComesBack()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (const char *name : {"ALİ", "ALKAN", "ALP"})
        s << db.addCompanyCheque({{"CEKI_ALAN", name}, {"VADE_TARIHI", Day}});
    Dataset *reg = openRegister(data, QString(), "CEKI_ALAN = 'al*'");
    // The current record is s[2], at row 2.
    reg->last();
    QSignalSpy removed(reg, &Dataset::rowRemoved);
    QSignalSpy inserted(reg, &Dataset::rowInserted);

    // "VELİ" no longer matches 'al*', so the row must leave the shown rows.
    execute(data, QStringLiteral("UPDATE firma_cek SET CEKI_ALAN = 'VELİ' WHERE OTO_SN = %1").arg(s[1]));
    QCOMPARE(reg->reloadRow(s[1]), -1);
    QCOMPARE(serials(reg), (QList<qint64>{s[0], s[2]}));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toInt(), 1);
    // With s[1] gone, s[2] is still current, now at row 1.
    QCOMPARE(currentSerial(reg), s[2]);
    QCOMPARE(reg->countEqual(Column::DueDate, Day), 3);   // still held

    execute(data, QStringLiteral("UPDATE firma_cek SET CEKI_ALAN = 'ALAZ' WHERE OTO_SN = %1").arg(s[1]));
    // Unsorted, the row returns to its read-order place between s[0] and s[2].
    QCOMPARE(reg->reloadRow(s[1]), 1);
    QCOMPARE(serials(reg), (QList<qint64>{s[0], s[1], s[2]}));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().first().toInt(), 1);
    QCOMPARE(currentSerial(reg), s[2]);
}

// Typing on in the query bar narrows the rows shown; rows brought in, changed or removed in
// place in between must count as if the filter had run over the whole register.
void TestDatasetRows::rowsChangedInPlaceThenFilterTypedOn()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (const char *name : {"ALİ", "ALKAN", "ALP", "VELİ"})
        s << db.addCompanyCheque({{"CEKI_ALAN", name}});
    // "VELİ" fails 'al*', so s[3] starts hidden.
    Dataset *reg = openRegister(data, QString(), "CEKI_ALAN = 'al*'");
    QCOMPARE(serials(reg), (QList<qint64>{s[0], s[1], s[2]}));

    // A hidden row changed to pass, then the filter typed on.
    execute(data, QStringLiteral("UPDATE firma_cek SET CEKI_ALAN = 'ALKIN' WHERE OTO_SN = %1").arg(s[3]));
    // "ALKIN" passes, so s[3] is now held and shown.
    reg->reloadRow(s[3]);
    // Narrowing leaves only ALKAN and ALKIN. s[3] appears only because the narrowing also sees the
    // row brought in by the reload.
    reg->setFilter(QStringLiteral("CEKI_ALAN = 'alk*'"));
    QCOMPARE(serials(reg), (QList<qint64>{s[1], s[3]}));

    // A new row and a changed one that pass the narrower filter, and one removed.
    const qint64 added = db.addCompanyCheque({{"CEKI_ALAN", "ALKOR"}});
    reg->reloadRow(added);
    execute(data, QStringLiteral("UPDATE firma_cek SET CEKI_ALAN = 'ALKO' WHERE OTO_SN = %1").arg(s[2]));
    reg->reloadRow(s[2]);
    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[1]));
    reg->reloadRow(s[1]);
    // Only ALKO (s[2]) and ALKOR (added) match 'alko*', and ALKIN (s[3]) drops out.
    reg->setFilter(QStringLiteral("CEKI_ALAN = 'alko*'"));
    QCOMPARE(serials(reg), (QList<qint64>{s[2], added}));

    // The same rows as the filter over a register read afresh.
    reg->refresh();
    QCOMPARE(serials(reg), (QList<qint64>{s[2], added}));
}

void TestDatasetRows::rowGoneFromTheTableIsRemoved()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (int i = 0; i < 4; ++i)
        s << db.addCompanyCheque({{"VADE_TARIHI", Day}});
    Dataset *reg = openRegister(data, QString(), QString());
    // The current record is s[3], at row 3.
    reg->last();
    // countEqual counts held rows whose due date equals Day.
    QCOMPARE(reg->countEqual(Column::DueDate, Day), 4);
    QSignalSpy removed(reg, &Dataset::rowRemoved);
    QSignalSpy aboutToRemove(reg, &Dataset::rowAboutToBeRemoved);

    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[1]));
    QCOMPARE(reg->reloadRow(s[1]), -1);
    QCOMPARE(serials(reg), (QList<qint64>{s[0], s[2], s[3]}));
    // The "about to" signal and the done signal each fire once for the single removal.
    QCOMPARE(aboutToRemove.size(), 1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toInt(), 1);
    QCOMPARE(currentSerial(reg), s[3]);
    // s[3] stays current but moves up from row 3 to 2.
    QCOMPARE(reg->recNo(), 2);
    // A deleted row leaves the held rows, unlike a row hidden by the filter.
    QCOMPARE(reg->countEqual(Column::DueDate, Day), 3);

    // Once more, and a row the register never held: nothing happens.
    QCOMPARE(reg->reloadRow(s[1]), -1);
    // The register never held 9999, so the reload changes nothing and signals nothing.
    QCOMPARE(reg->reloadRow(9999), -1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(reg->recordCount(), 3);
    // The deleted row can no longer be found by its identity.
    QVERIFY(!reg->locateRowId(s[1]));
}

void TestDatasetRows::currentRowRemovedLeavesTheNextCurrent()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (int i = 0; i < 3; ++i)
        s << db.addCompanyCheque();
    Dataset *reg = openRegister(data, QString(), QString());
    // s[1] is current, the middle of three rows.
    reg->moveTo(1);
    QSignalSpy current(reg, &Dataset::currentRowChanged);
    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[1]));
    reg->reloadRow(s[1]);
    QCOMPARE(currentSerial(reg), s[2]);
    QVERIFY(!current.isEmpty());
    // The next row, s[2], becomes current at the same index 1, and the last signal names that
    // index.
    QCOMPARE(current.last().first().toInt(), 1);

    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[2]));
    reg->reloadRow(s[2]);
    // s[2] was last, with no row after it, so the current record falls back to s[0] before it.
    QCOMPARE(currentSerial(reg), s[0]);
    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[0]));
    reg->reloadRow(s[0]);
    // With no rows left there is no current record, and the dataset is at both beginning and end.
    QCOMPARE(reg->recNo(), -1);
    QVERIFY(reg->isEmpty());
    QVERIFY(reg->bof() && reg->eof());
}

void TestDatasetRows::firstRowOfAnEmptyRegister()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    Dataset *reg = openRegister(data, QString(), QString());
    // An open, empty register has no current record.
    QCOMPARE(reg->recNo(), -1);
    const qint64 serial = db.addCompanyCheque({{"CEKI_ALAN", "İLK"}});
    // The first row shown goes to index 0 and becomes current.
    QCOMPARE(reg->reloadRow(serial), 0);
    QCOMPARE(reg->recordCount(), 1);
    QCOMPARE(reg->recNo(), 0);
    QCOMPARE(reg->fieldValue("CEKI_ALAN").toString(), QStringLiteral("İLK"));
}

void TestDatasetRows::closedDatasetIgnoresReload()
{
    TestDatabase db;
    const qint64 serial = db.addCompanyCheque();
    // The register is taken straight from the module and never opened here.
    Dataset *reg = db.dataModule().companyCheques;
    QSignalSpy inserted(reg, &Dataset::rowInserted);
    // On a closed dataset reloadRow returns -1, leaves it inactive and signals nothing.
    QCOMPARE(reg->reloadRow(serial), -1);
    QVERIFY(!reg->isActive());
    QCOMPARE(inserted.size(), 0);
}

// The entry query of a new cheque opens with the table's fields and no rows, takes a new row and
// posts it; reading it whole is what a refresh does.
void TestDatasetRows::openEmptyReadsNoRows()
{
    TestDatabase db;
    for (int i = 0; i < 3; ++i)
        db.addCompanyCheque();
    Dataset *entry = db.dataModule().companyChequeEntry;
    entry->setSql(QStringLiteral("select * from firma_cek"));
    // Three rows are in the table, yet openEmpty must read none of them while still taking its
    // fields from the query.
    entry->openEmpty();
    QVERIFY(entry->isActive());
    QCOMPARE(entry->recordCount(), 0);
    // The field list must equal the table's fields as the engine reports them.
    QCOMPARE(entry->fieldCount(), db.dataModule().engine()->tableFields("firma_cek").size());
    // The empty dataset must accept appends.
    QVERIFY(!entry->isReadOnly());
    // A dataset opened empty reports no whole table, matching the "opened empty" row of
    // wholeTable.
    QVERIFY(entry->wholeTable().isEmpty());
    entry->append();
    QCOMPARE(entry->fieldValue("CEK_DURUMU").toString(), QStringLiteral("ÖDENMEDİ"));   // field default
    entry->setFieldValue("CEKI_ALAN", "YENİ");
    entry->post();
    // The serial is read back after post, so the post filled it in.
    const qint64 serial = entry->fieldValue(Column::Serial).toLongLong();
    QVERIFY(serial > 0);
    // The posted row has an identity, and it equals its serial.
    QCOMPARE(entry->rowId(entry->recNo()), serial);
    QCOMPARE(db.row("firma_cek", serial).value("CEKI_ALAN").toString(), QStringLiteral("YENİ"));
    QCOMPARE(entry->recordCount(), 1);
    entry->refresh();
    // refresh reads the whole table: the three seeds plus the posted row.
    QCOMPARE(entry->recordCount(), 4);
    entry->close();
    entry->open();   // an ordinary open reads the rows again
    QCOMPARE(entry->recordCount(), 4);
}

void TestDatasetRows::wholeTable_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("table");
    // Only a plain select of the whole table names its table, even with an ORDER BY on a new line.
    // A condition, an empty open or a column list give an empty name.
    QTest::newRow("register") << "select * from firma_cek\nORDER BY VADE_TARIHI" << false << "firma_cek";
    QTest::newRow("with a condition") << "select * from firma_cek WHERE OTO_SN = 1" << false << "";
    QTest::newRow("opened empty") << "select * from firma_cek" << true << "";
    QTest::newRow("some columns") << "SELECT VADE_TARIHI, CEK_TUTARI FROM firma_cek" << false << "";
}

void TestDatasetRows::wholeTable()
{
    QFETCH(QString, sql);
    QFETCH(bool, empty);
    QFETCH(QString, table);
    TestDatabase db;
    db.addCompanyCheque();
    Dataset *ds = db.dataModule().statement;
    ds->setSql(sql);
    // Before open the name is empty whatever the SQL.
    QVERIFY(ds->wholeTable().isEmpty());
    if (empty)
        ds->openEmpty();
    else
        ds->open();
    QCOMPARE(ds->wholeTable(), table);
    ds->close();
    // Closing clears the name again.
    QVERIFY(ds->wholeTable().isEmpty());
}

// The due count over the held rows equals the SQL count, whatever the filter shows, and stays
// equal as rows are added, changed and removed.
void TestDatasetRows::heldCountAgreesWithTheSqlCount()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    // Due offsets i%3 give Day to rows 0, 3 and 6, and row 7 has none. Odd rows are "ALİ" and even
    // rows "VELİ".
    for (int i = 0; i < 8; ++i)
        s << db.addCompanyCheque({{"VADE_TARIHI", i == 7 ? QVariant() : QVariant(Day.addDays(i % 3))},
                                  {"CEKI_ALAN", i % 2 ? "ALİ" : "VELİ"}});
    // Only the four "ALİ" rows (1, 3, 5 and 7) are shown. Rows 0 and 6, due on Day, are hidden.
    Dataset *reg = openRegister(data, "CEKI_ALAN", "CEKI_ALAN = 'ali'");
    QCOMPARE(reg->recordCount(), 4);
    // The date must agree three ways: the SQL count, the count over the register's held rows, and
    // countEqual. The warning shows both numbers when they differ.
    auto agree = [&](const QDate &date) {
        const int sql = DueWarnings::countDueCheques(data.dueCount, "firma_cek", date);
        const int held = DueWarnings::countDueCheques(data.dueCount, reg, "firma_cek", date);
        if (sql != held)
            qWarning() << "on" << date << "SQL counts" << sql << "the held rows" << held;
        return sql == held && reg->countEqual(Column::DueDate, date) == sql;
    };
    // Offsets -1 and 3 hold no rows, so agreement at zero is checked too.
    for (int d = -1; d < 4; ++d)
        QVERIFY(agree(Day.addDays(d)));
    // Rows 0, 3 and 6 are due on Day, although two of them are hidden.
    QCOMPARE(DueWarnings::countDueCheques(data.dueCount, reg, "firma_cek", Day), 3);

    const qint64 added = db.addCompanyCheque({{"VADE_TARIHI", Day}, {"CEKI_ALAN", "ZEKİ"}});
    reg->reloadRow(added);   // hidden by the filter, counted all the same
    QVERIFY(agree(Day));
    // The three seeds on Day plus the hidden new row make 4.
    QCOMPARE(reg->countEqual(Column::DueDate, Day), 4);
    // s[0] moves from Day to the next day, the one checked just after.
    execute(data, QStringLiteral("UPDATE firma_cek SET VADE_TARIHI = '11.03.2026' WHERE OTO_SN = %1").arg(s[0]));
    reg->reloadRow(s[0]);
    QVERIFY(agree(Day));
    QVERIFY(agree(Day.addDays(1)));
    // s[3] was due on Day, so Day drops to s[6] and the added row.
    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[3]));
    reg->reloadRow(s[3]);
    QVERIFY(agree(Day));
    QVERIFY(agree(Day.addDays(1)));
    // Only row 7 was seeded without a due date, and it is still held.
    QCOMPARE(reg->countEqual(Column::DueDate, QVariant()), 1);

    // Another register, or none: the SQL count.
    QCOMPARE(DueWarnings::countDueCheques(data.dueCount, data.customerCheques, "firma_cek", Day),
             DueWarnings::countDueCheques(data.dueCount, "firma_cek", Day));
    reg->close();
    // Once closed, the register holds no rows, and the count equals the SQL one.
    QCOMPARE(DueWarnings::countDueCheques(data.dueCount, reg, "firma_cek", Day),
             DueWarnings::countDueCheques(data.dueCount, "firma_cek", Day));
}

void TestDatasetRows::locateByIdentityAndSerial()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (const char *name : {"CEM", "ALİ", "BURAK"})
        s << db.addCompanyCheque({{"CEKI_ALAN", name}});
    // Sorted by name, the rows are ALİ (s[1]), BURAK (s[2]), CEM (s[0]).
    Dataset *reg = openRegister(data, "CEKI_ALAN", QString());
    QCOMPARE(reg->rowId(0), s[1]);
    // Row 3 is past the last row, and rowId gives 0 there.
    QCOMPARE(reg->rowId(3), qint64(0));
    // Locating makes the found row current: s[0] sits at row 2.
    QVERIFY(reg->locateRowId(s[0]));
    QCOMPARE(reg->recNo(), 2);
    QVERIFY(reg->locateInteger(Column::Serial, s[2], 0));   // a wrong hint costs only time
    QCOMPARE(reg->recNo(), 1);
    QVERIFY(reg->locateInteger(Column::Serial, s[1], 0));
    QCOMPARE(reg->recNo(), 0);
    // Failed locates leave the current record where it was, row 0.
    QVERIFY(!reg->locateInteger(Column::Serial, 9999));
    QVERIFY(!reg->locateRowId(9999));
    QCOMPARE(reg->recNo(), 0);
    // Another field type falls back to the ordinary locate.
    QVERIFY(reg->locateInteger("CEKI_ALAN", 0) == false);
    // An unknown field name throws rather than returning false.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, reg->locateInteger("YOK", 1));
}

// The grid model turns each single-row change into one insert or remove (the model contract
// checked by the tester), never a reset, and the view's current row follows the dataset's.
void TestDatasetRows::gridFollowsSingleRows()
{
    TestDatabase db;
    DataModule &data = db.dataModule();
    QList<qint64> s;
    for (int i = 0; i < 5; ++i)
        s << db.addCompanyCheque({{"CEK_TUTARI", 10.0 * (i + 1)}, {"CEKI_ALAN", "ALİ"}});
    Dataset *reg = openRegister(data, "CEK_TUTARI", "CEKI_ALAN = 'al*'");
    // Each column is given as field, width and title.
    RegisterGridModel model(reg, {{"CEK_TUTARI", 10, "ÇEK TUTARI"}, {"CEKI_ALAN", 40, "ÇEKİ ALAN"}});
    QTableView view;
    configureRegisterGrid(&view, &model);
    // The tester checks the model's contract after each change and reports failures through
    // QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(400, 300);
    view.show();
    // The view must be shown before it keeps a current index that can be compared.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    reg->moveTo(1);
    QCOMPARE(view.currentIndex().row(), 1);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    // Checks that the model's row count, the view's current row and the text the model shows for
    // that row all match the dataset.
    auto inStep = [&] {
        return model.rowCount() == reg->recordCount() && view.currentIndex().row() == reg->recNo()
               && model.data(model.index(reg->recNo(), 0)).toString() == reg->fieldText("CEK_TUTARI");
    };

    // A new row before the current one.
    const qint64 added = db.addCompanyCheque({{"CEK_TUTARI", 5.0}, {"CEKI_ALAN", "ALP"}});
    // 5.0 sorts before every seed, so it goes to row 0 and pushes s[1] down to row 2.
    QCOMPARE(reg->reloadRow(added), 0);
    QCOMPARE(inserts.size(), 1);
    // The second argument of rowsInserted is the first inserted row.
    QCOMPARE(inserts.last().at(1).toInt(), 0);
    QCOMPARE(currentSerial(reg), s[1]);
    QVERIFY(inStep());

    // The current row moves to the end.
    execute(data, QStringLiteral("UPDATE firma_cek SET CEK_TUTARI = 99 WHERE OTO_SN = %1").arg(s[1]));
    // 99 is above every amount, so among six rows s[1] goes to index 5, having been removed at
    // index 2.
    QCOMPARE(reg->reloadRow(s[1]), 5);
    QCOMPARE(removes.size(), 1);
    QCOMPARE(removes.last().at(1).toInt(), 2);
    QCOMPARE(inserts.size(), 2);
    QCOMPARE(inserts.last().at(1).toInt(), 5);
    QCOMPARE(currentSerial(reg), s[1]);
    QVERIFY(inStep());

    // The current row is hidden by the filter, then gone from the table.
    execute(data, QStringLiteral("UPDATE firma_cek SET CEKI_ALAN = 'VELİ' WHERE OTO_SN = %1").arg(s[1]));
    // The hidden row leaves from index 5, the last. With no row after it, the row before (s[4],
    // index 4) becomes current.
    QCOMPARE(reg->reloadRow(s[1]), -1);
    QCOMPARE(removes.size(), 2);
    QCOMPARE(reg->recNo(), 4);
    QVERIFY(inStep());
    execute(data, QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(s[0]));
    QCOMPARE(reg->reloadRow(s[0]), -1);
    QCOMPARE(removes.size(), 3);
    // s[0] stood at row 1, behind the row added at 5.0.
    QCOMPARE(removes.last().at(1).toInt(), 1);
    QVERIFY(inStep());
    QCOMPARE(resets.size(), 0);
}

// The widget checks need an application object, which QTEST_MAIN creates before running every
// slot.
QTEST_MAIN(TestDatasetRows)
#include "tst_dataset_rows.moc"
