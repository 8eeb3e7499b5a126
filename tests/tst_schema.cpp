// Field types from the program's own schema whatever a database file declares, values another
// tool stored in other forms, unreadable values, and the tables a cheque database is missing.

#include "app/startup.h"
#include "config/app_error.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "data/engine.h"
#include "data/row_store.h"
#include "data/schema.h"
#include "data/sqlite_engine.h"
#include "data/sqlite_field_types.h"
#include "domain/columns.h"
#include "full_disk.h"
#include "reports/report_sql.h"
#include "scripted_message_service.h"
#include "ui/common/register_grid_model.h"
#include "ui/main/main_window.h"
#include "warnings/due_warnings.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using SqliteStoredValue::Read;

namespace {

// Runs statements on a database file through SQLite itself, as another tool would.
void runSql(const QString &path, const QStringList &statements)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    for (const QString &sql : statements) {
        char *error = nullptr;
        // sqlite3_exec may allocate an error message. It is copied before sqlite3_free, and a null
        // message becomes an empty QString.
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        // QFAIL only returns from this helper, so the handle is closed first; the calling test
        // goes on with the failure already recorded.
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            QFAIL(qPrintable(sql + QStringLiteral(": ") + message));
        }
    }
    sqlite3_close(db);
}

// The first column of every row a query gives, as text.
QStringList queryColumn(const QString &path, const QString &sql)
{
    // Opens the file read-only. If the open or the prepare fails, the list comes back empty;
    // finalize and close are still called. A NULL value reads as an empty string.
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QStringList values;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
}

QStringList tablesIn(const QString &path)
{
    // Lists user tables, leaving out SQLite's own sqlite tables, and sorts them without case so
    // the result compares with sorted(Schema::tableNames()).
    QStringList names = queryColumn(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite%'"));
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Takes the list by value, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort(Qt::CaseInsensitive);
    return list;
}

// A file that cannot be opened gives an empty array.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The company register as another tool made it: the dates ISO text in TEXT columns, the
// amount NUMERIC, the texts without sizes.
const QString ForeignCompanyTable = QStringLiteral(
    "CREATE TABLE firma_cek (OTO_SN INTEGER PRIMARY KEY AUTOINCREMENT, VADE_TARIHI TEXT, "
    "CEK_TUTARI NUMERIC, BANKA_ADI TEXT, BANKA_SUBESI TEXT, HESAP_NUMARASI TEXT, CEK_NUMARASI TEXT, "
    "CEKI_ALAN TEXT, CEK_DURUMU TEXT, ACIKLAMA TEXT, PARATURU TEXT, KAYIT_TARIHI TEXT, MODUL_ID, DRM)");

// Four cheques, each date and amount in a form another tool may write; the same cheques as the
// program stores them are in programCheques().
const QStringList ForeignCheques = {
    QStringLiteral("INSERT INTO firma_cek VALUES (1, '2024-03-05', 1234.5, 'ZİRAAT', NULL, NULL, '111', 'ALİ', "
                   "'ÖDENMEDİ', NULL, 'TL', '2024-01-02', NULL, NULL)"),
    QStringLiteral("INSERT INTO firma_cek VALUES (2, '2024-02-10 14:30:00', '250', 'VAKIF', NULL, NULL, '222', "
                   "'VELİ', 'ÖDENDİ', NULL, 'TL', '2024-01-03T09:00:00Z', NULL, NULL)"),
    QStringLiteral("INSERT INTO firma_cek VALUES (3, '2023-12-31', '1.234,75', 'ZİRAAT', NULL, NULL, '333', "
                   "'AYŞE', 'ÖDENMEDİ', NULL, 'TL', '2023-12-01', NULL, NULL)"),
    QStringLiteral("INSERT INTO firma_cek VALUES (4, '2024-03-05T08:00', '99.99', 'HALK', NULL, NULL, '444', "
                   "'CAN', 'ÖDENMEDİ', NULL, '$', '2024-02-01', NULL, NULL)"),
};

// The same four cheques as ForeignCheques, held as the schema's types: dates as QDate without the
// time, amounts as double ('1.234,75' is 1234.75). Entering these through the program's own entry
// dataset gives the reference display for the foreign table.
QList<QVariantMap> programCheques()
{
    auto cheque = [](const QDate &due, double amount, const QString &bank, const QString &number,
                     const QString &payee, const QString &status, const QString &currency, const QDate &entry) {
        return QVariantMap{{"VADE_TARIHI", due}, {"CEK_TUTARI", amount}, {"BANKA_ADI", bank},
                           {"CEK_NUMARASI", number}, {"CEKI_ALAN", payee}, {"CEK_DURUMU", status},
                           {"PARATURU", currency}, {"KAYIT_TARIHI", entry}};
    };
    return {
        cheque(QDate(2024, 3, 5), 1234.5, "ZİRAAT", "111", "ALİ", "ÖDENMEDİ", "TL", QDate(2024, 1, 2)),
        cheque(QDate(2024, 2, 10), 250, "VAKIF", "222", "VELİ", "ÖDENDİ", "TL", QDate(2024, 1, 3)),
        cheque(QDate(2023, 12, 31), 1234.75, "ZİRAAT", "333", "AYŞE", "ÖDENMEDİ", "TL", QDate(2023, 12, 1)),
        cheque(QDate(2024, 3, 5), 99.99, "HALK", "444", "CAN", "ÖDENMEDİ", "$", QDate(2024, 2, 1)),
    };
}

// A new database in `dir` whose company register is replaced by `table` filled by `rows`.
void makeDatabaseWithCompanyTable(const QString &dir, const QString &table, const QStringList &rows)
{
    // ensureDatabase builds the program's full schema first, so only firma_cek is swapped and
    // every other table stays as the program makes it.
    QVERIFY(Schema::ensureDatabase(dir));
    runSql(Schema::databaseFile(dir), QStringList{QStringLiteral("DROP TABLE firma_cek"), table} + rows);
}

// The display texts of every visible field of every row, in the dataset's order.
QList<QStringList> shownRows(Dataset *ds)
{
    QList<QStringList> rows;
    for (int r = 0; r < ds->recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < ds->fieldCount(); ++f) {
            // Hidden fields are skipped, so the comparison covers only what the register shows.
            if (ds->field(f).visible)
                row << ds->displayText(r, f);
        }
        rows << row;
    }
    return rows;
}

// OTO_SN of each record in the dataset's current order, after any filter and sort.
QList<qint64> serials(Dataset *ds)
{
    QList<qint64> out;
    const int column = ds->fieldIndex(QStringLiteral("OTO_SN"));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, column).toLongLong();
    return out;
}

// A program folder for a test case, with its own data module pointed at it.
class Folder
{
public:
    // Saves the current program folder and points it at a fresh temporary directory.
    Folder() : m_previous(programDir()) { setProgramDir(m_dir.path()); }
    // The data module is destroyed first, while programDir still names this folder and before
    // m_dir removes the directory; then the saved folder is restored.
    ~Folder()
    {
        m_module.reset();
        setProgramDir(m_previous);
    }
    QString path() const { return m_dir.path(); }
    QString database() const { return Schema::databaseFile(m_dir.path()); }
    // The data module is made on first use, so a test can write the database file with runSql
    // before any module opens it.
    DataModule &module()
    {
        if (!m_module) {
            m_module = std::make_unique<DataModule>();
            m_module->setDatabasePaths(programDir());
        }
        return *m_module;
    }

private:
    // Declared first, so among the members it is destroyed last, after the module.
    QTemporaryDir m_dir;
    QString m_previous;
    std::unique_ptr<DataModule> m_module;
};

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // lockedFileChangesNothing cuts the busy timeout to 50 ms through a static setter; this puts
    // it back so later tests wait normally.
    void cleanup() { SqliteEngine::setBusyTimeout(5000); }

    // ---- stored values read as their type -------------------------------------------------------

    void datesFromText_data()
    {
        // Accepted: ISO dates with or without a time, T, fraction, Z or offset (the date taken as
        // written, not shifted), surrounding blanks, dd.mm.yyyy with or without leading zeros, and
        // a Julian day written as text. Blank and nothing read as Empty. Words, impossible days,
        // year 0, text after the date, hour 24, two-digit years and a bare day count are
        // Unreadable.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<QDate>("date");
        // Read values are kept as int in the data rows, and results are cast to int to compare
        // with them.
        const int value = int(Read::Value), empty = int(Read::Empty), bad = int(Read::Unreadable);
        QTest::newRow("as the program stores it") << QByteArray("2024-03-05") << value << QDate(2024, 3, 5);
        QTest::newRow("with a time") << QByteArray("2024-03-05 14:30:00") << value << QDate(2024, 3, 5);
        QTest::newRow("with T and minutes") << QByteArray("2024-03-05T08:00") << value << QDate(2024, 3, 5);
        QTest::newRow("with a fraction and Z") << QByteArray("2024-03-05T23:59:59.123Z") << value << QDate(2024, 3, 5);
        QTest::newRow("with a zone, taken as written") << QByteArray("2024-03-05T23:30:00+03:00") << value << QDate(2024, 3, 5);
        QTest::newRow("blanks around") << QByteArray("  2024-03-05 ") << value << QDate(2024, 3, 5);
        QTest::newRow("as the program shows it") << QByteArray("05.03.2024") << value << QDate(2024, 3, 5);
        QTest::newRow("short day and month") << QByteArray("5.3.2024") << value << QDate(2024, 3, 5);
        QTest::newRow("Julian day as text") << QByteArray("2460374.5") << value << QDate(2024, 3, 5);
        QTest::newRow("blank") << QByteArray("   ") << empty << QDate();
        QTest::newRow("nothing") << QByteArray("") << empty << QDate();
        QTest::newRow("a word") << QByteArray("yarın") << bad << QDate();
        QTest::newRow("no such day") << QByteArray("2024-02-30") << bad << QDate();
        QTest::newRow("year nought") << QByteArray("0000-01-01") << bad << QDate();
        QTest::newRow("text after the date") << QByteArray("2024-03-05 öğlen") << bad << QDate();
        QTest::newRow("hour 24") << QByteArray("2024-03-05 24:00") << bad << QDate();
        QTest::newRow("two-digit year") << QByteArray("05.03.24") << bad << QDate();
        QTest::newRow("spreadsheet day count") << QByteArray("45356") << bad << QDate();
    }
    void datesFromText()
    {
        // dateFromText reads raw bytes of a given length and writes a Julian day number into
        // julian; that number is checked only when the result is Value.
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QFETCH(QDate, date);
        qint64 julian = 0;
        QCOMPARE(int(SqliteStoredValue::dateFromText(reinterpret_cast<const unsigned char *>(stored.constData()),
                                                      int(stored.size()), julian)),
                 read);
        if (read == int(Read::Value))
            QCOMPARE(QDate::fromJulianDay(julian), date);
    }

    void datesFromNumbers_data()
    {
        // Numbers are read as Julian days from 1900-01-01 to 2199-12-31, as Unix seconds from
        // 1980-01-01, and as Unix milliseconds. Anything outside those ranges, zero, negatives,
        // NaN and a spreadsheet day count are Unreadable; numbers have no Empty case here.
        QTest::addColumn<double>("stored");
        QTest::addColumn<QDate>("date");   // invalid: unreadable
        // SQLite's julianday('2024-03-05') and the same day's noon.
        QTest::newRow("Julian day at midnight") << 2460374.5 << QDate(2024, 3, 5);
        // A Julian day number changes at noon, so every value from 2460374.5 up to 2460375.5 is 5
        // March; 2460375.0 is its noon.
        QTest::newRow("Julian day before noon") << 2460374.9 << QDate(2024, 3, 5);
        QTest::newRow("Julian day at noon") << 2460375.0 << QDate(2024, 3, 5);
        QTest::newRow("first Julian day read") << 2415020.5 << QDate(1900, 1, 1);
        QTest::newRow("before 1900") << 2415020.4 << QDate();
        QTest::newRow("last Julian day read") << 2524593.4 << QDate(2199, 12, 31);
        QTest::newRow("Unix seconds") << 1709596800.0 << QDate(2024, 3, 5);
        // 1709683199 is 86399 seconds after 1709596800, the last second of the same day.
        QTest::newRow("Unix seconds late in the day") << 1709683199.0 << QDate(2024, 3, 5);
        QTest::newRow("first Unix second read") << 315532800.0 << QDate(1980, 1, 1);
        QTest::newRow("Unix seconds before 1980") << 315532799.0 << QDate();
        QTest::newRow("Unix milliseconds") << 1709596800000.0 << QDate(2024, 3, 5);
        QTest::newRow("spreadsheet day count") << 45356.0 << QDate();
        QTest::newRow("zero") << 0.0 << QDate();
        QTest::newRow("negative") << -2460374.5 << QDate();
        QTest::newRow("not a number") << std::nan("") << QDate();
    }
    void datesFromNumbers()
    {
        QFETCH(double, stored);
        QFETCH(QDate, date);
        qint64 julian = 0;
        const Read read = SqliteStoredValue::dateFromNumber(stored, julian);
        QCOMPARE(read, date.isValid() ? Read::Value : Read::Unreadable);
        if (date.isValid())
            QCOMPARE(QDate::fromJulianDay(julian), date);
    }

    void numbersFromText_data()
    {
        // Amounts are read in SQLite's form and in Turkish form, with point grouping and a decimal
        // comma. A single point is SQLite's decimal point, so 1.234 stays 1.234, while several
        // points mean grouping, as in 1.234.567. Groups must come in threes. Signs alone, words, a
        // currency sign and infinity are Unreadable.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<double>("number");
        const int value = int(Read::Value), empty = int(Read::Empty), bad = int(Read::Unreadable);
        QTest::newRow("as SQLite writes it") << QByteArray("1234.5") << value << 1234.5;
        QTest::newRow("whole") << QByteArray("250") << value << 250.0;
        QTest::newRow("negative") << QByteArray("-12.25") << value << -12.25;
        QTest::newRow("exponent") << QByteArray("1e3") << value << 1000.0;
        QTest::newRow("Turkish decimal comma") << QByteArray("1234,50") << value << 1234.5;
        QTest::newRow("Turkish grouped") << QByteArray("1.234,75") << value << 1234.75;
        QTest::newRow("Turkish grouped, millions") << QByteArray("-1.234.567,8") << value << -1234567.8;
        QTest::newRow("Turkish grouped, whole") << QByteArray("1.234.567") << value << 1234567.0;
        QTest::newRow("grouped with commas") << QByteArray("1,234.50") << value << 1234.5;
        QTest::newRow("commas only, grouped") << QByteArray("1,234,567") << value << 1234567.0;
        QTest::newRow("one point: as SQLite writes it") << QByteArray("1.234") << value << 1.234;
        QTest::newRow("blanks around") << QByteArray(" 99.99 ") << value << 99.99;
        QTest::newRow("blank") << QByteArray(" ") << empty << 0.0;
        QTest::newRow("words") << QByteArray("on lira") << bad << 0.0;
        QTest::newRow("currency sign") << QByteArray("₺100") << bad << 0.0;
        QTest::newRow("bad grouping") << QByteArray("12.34.56") << bad << 0.0;
        QTest::newRow("two commas, a point") << QByteArray("1,2,3.5") << bad << 0.0;
        QTest::newRow("infinity") << QByteArray("inf") << bad << 0.0;
        QTest::newRow("sign alone") << QByteArray("-") << bad << 0.0;
    }
    void numbersFromText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QFETCH(double, number);
        double value = 0;
        QCOMPARE(int(SqliteStoredValue::numberFromText(reinterpret_cast<const unsigned char *>(stored.constData()),
                                                        int(stored.size()), value)),
                 read);
        if (read == int(Read::Value))
            QCOMPARE(value, number);
    }

    void booleansAndIntegersFromText_data()
    {
        // Booleans read 1, 0, TRUE and the Turkish yes and no words in any capitals, and any
        // number, where non-zero is true. Integers read only whole values, including 12.0 and a
        // 16-digit value a double cannot hold exactly, so that value must be parsed as an integer.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("booleanRead");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<int>("integerRead");
        QTest::addColumn<qint64>("integer");
        const int value = int(Read::Value), bad = int(Read::Unreadable);
        QTest::newRow("1") << QByteArray("1") << value << true << value << qint64(1);
        QTest::newRow("0") << QByteArray("0") << value << false << value << qint64(0);
        QTest::newRow("true") << QByteArray("TRUE") << value << true << bad << qint64(0);
        QTest::newRow("hayır, capitals") << QByteArray("HAYIR") << value << false << bad << qint64(0);
        QTest::newRow("evet") << QByteArray("Evet") << value << true << bad << qint64(0);
        QTest::newRow("whole real") << QByteArray("12.0") << value << true << value << qint64(12);
        QTest::newRow("fraction") << QByteArray("12.5") << value << true << bad << qint64(0);
        QTest::newRow("big") << QByteArray("9007199254740993") << value << true << value << qint64(9007199254740993LL);
        QTest::newRow("word") << QByteArray("belki") << bad << false << bad << qint64(0);
    }
    void booleansAndIntegersFromText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, booleanRead);
        QFETCH(bool, boolean);
        QFETCH(int, integerRead);
        QFETCH(qint64, integer);
        const auto *text = reinterpret_cast<const unsigned char *>(stored.constData());
        bool b = false;
        QCOMPARE(int(SqliteStoredValue::booleanFromText(text, int(stored.size()), b)), booleanRead);
        if (booleanRead == int(Read::Value))
            QCOMPARE(b, boolean);
        qint64 i = 0;
        QCOMPARE(int(SqliteStoredValue::integerFromText(text, int(stored.size()), i)), integerRead);
        if (integerRead == int(Read::Value))
            QCOMPARE(i, integer);
    }

    // ---- a register another tool made ------------------------------------------------------------

    // Its fields have the schema's types, and it shows exactly as the same cheques stored by the
    // program show, in the register dataset and in its grid.
    void foreignRegisterShowsLikeTheProgramsOwn()
    {
        // The reference display is built in its own Folder by entering programCheques through
        // companyChequeEntry. That Folder is gone before the foreign one is made, so programDir
        // has been restored in between.
        QList<QStringList> expected;
        {
            Folder own;
            QVERIFY(Schema::ensureDatabase(own.path()));
            for (const QVariantMap &cheque : programCheques()) {
                Dataset *entry = own.module().companyChequeEntry;
                entry->open();
                entry->append();
                for (auto it = cheque.begin(); it != cheque.end(); ++it)
                    entry->setFieldValue(it.key(), it.value());
                entry->post();
                entry->close();
            }
            own.module().companyCheques->open();
            expected = shownRows(own.module().companyCheques);
        }
        QCOMPARE(expected.size(), 4);

        Folder foreign;
        makeDatabaseWithCompanyTable(foreign.path(), ForeignCompanyTable, ForeignCheques);
        Dataset *reg = foreign.module().companyCheques;
        reg->open();
        // The register declared its dates TEXT and its amount NUMERIC, yet the fields come out as
        // Date and Money. CEKI_ALAN gets its size 40 from the schema, though the table declares no
        // size.
        const FieldList schema = Schema::tableFields(Table::CompanyCheques);
        for (const QString &name : {QStringLiteral("VADE_TARIHI"), QStringLiteral("KAYIT_TARIHI")})
            QCOMPARE(reg->field(reg->fieldIndex(name)).type, FieldType::Date);
        QCOMPARE(reg->field(reg->fieldIndex("CEK_TUTARI")).type, FieldType::Money);
        QCOMPARE(reg->field(reg->fieldIndex("CEKI_ALAN")).type, FieldType::Text);
        QCOMPARE(reg->field(reg->fieldIndex("CEKI_ALAN")).size, 40);
        QCOMPARE(shownRows(reg), expected);
        // Row 0 holds a plain ISO date and row 1 an entry date with T and Z; both show as
        // dd.mm.yyyy. Row 2 stored '1.234,75' as text and must read as the number 1234.75.
        QCOMPARE(reg->displayText(0, reg->fieldIndex("VADE_TARIHI")), QStringLiteral("05.03.2024"));
        QCOMPARE(reg->displayText(1, reg->fieldIndex("KAYIT_TARIHI")), QStringLiteral("03.01.2024"));
        QCOMPARE(reg->value(2, reg->fieldIndex("CEK_TUTARI")).toDouble(), 1234.75);

        // The entry dataset and the table's fields take the same types.
        const FieldList fields = foreign.module().engine()->tableFields(Table::CompanyCheques);
        // engine()->tableFields must match the schema field by field, in type and label and in the
        // same order.
        QCOMPARE(fields.size(), schema.size());
        for (int i = 0; i < schema.size(); ++i) {
            QCOMPARE(fields.at(i).type, schema.at(i).type);
            QCOMPARE(fields.at(i).label, schema.at(i).label);
        }

        // The grid shows dd.mm.yyyy and the amount as the dataset formats it.
        RegisterGridModel model(reg, {{QStringLiteral("VADE_TARIHI"), 11, QStringLiteral("VADE TARİHİ")},
                                      {QStringLiteral("CEK_TUTARI"), 10, QStringLiteral("ÇEK TUTARI")}});
        // The tester checks the model's consistency from here on and fails the test on a
        // violation; the QTableView drives the model as a view does.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTableView view;
        view.setModel(&model);
        QCOMPARE(model.rowCount(), 4);
        // Row 1 was stored with a time of day and row 3 with T and minutes, but the grid shows
        // only the day. The amount cell of row 2 must equal the reference text and must not be
        // empty.
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("10.02.2024"));
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("05.03.2024"));
        QCOMPARE(model.data(model.index(2, 1)).toString(), expected.at(2).at(1));
        QVERIFY(!model.data(model.index(2, 1)).toString().isEmpty());
    }

    // The register's client-side filter compares its dates as dates, and a re-sort orders them
    // by day, whatever form each was stored in.
    void foreignRegisterFiltersAndSortsByDate_data()
    {
        // 2024-03-05 and 2024-03-05T08:00 both count as 5 March, so the 'on a day' filter gets 1
        // and 4, and row 2's time does not keep it out of the February range. The amount filter
        // compares numbers: 1234.5 and '1.234,75' pass > 1000, while '250' and '99.99' do not.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("on a day") << QStringLiteral("VADE_TARIHI = '05.03.2024'") << QList<qint64>{1, 4};
        QTest::newRow("before a day") << QStringLiteral("VADE_TARIHI < '01.01.2024'") << QList<qint64>{3};
        QTest::newRow("a range") << QStringLiteral("(VADE_TARIHI >= '01.02.2024') AND (VADE_TARIHI <= '04.03.2024')")
                                 << QList<qint64>{2};
        QTest::newRow("entry date") << QStringLiteral("KAYIT_TARIHI > '02.01.2024'") << QList<qint64>{2, 4};
        QTest::newRow("amount") << QStringLiteral("CEK_TUTARI > 1000") << QList<qint64>{1, 3};
    }
    void foreignRegisterFiltersAndSortsByDate()
    {
        QFETCH(QString, filter);
        QFETCH(QList<qint64>, shown);
        Folder foreign;
        makeDatabaseWithCompanyTable(foreign.path(), ForeignCompanyTable, ForeignCheques);
        Dataset *reg = foreign.module().companyCheques;
        reg->open();
        reg->setFilter(filter);
        reg->setFiltered(true);
        QCOMPARE(serials(reg), shown);

        reg->setFiltered(false);
        // With the filter off, sorting by due date gives 31.12.2023, 10.02.2024, then the two 5
        // March cheques 1 and 4. Sorting by amount gives 99.99, 250, 1234.5, 1234.75.
        reg->sortBy(QStringLiteral("VADE_TARIHI"));
        QCOMPARE(serials(reg), (QList<qint64>{3, 2, 1, 4}));
        reg->sortBy(QStringLiteral("CEK_TUTARI"));
        QCOMPARE(serials(reg), (QList<qint64>{4, 2, 1, 3}));
    }

    // The SQL of the reports and of the due count finds and orders the cheques by their dates
    // and amounts, not by the texts they are stored as.
    void foreignRegisterInReportsAndDueCount()
    {
        Folder foreign;
        makeDatabaseWithCompanyTable(foreign.path(), ForeignCompanyTable, ForeignCheques);
        DataModule &module = foreign.module();

        Dataset *report = module.companyReport;
        // dueOn 5 March must find cheques 1 and 4, stored as 2024-03-05 and 2024-03-05T08:00; the
        // second is not equal to the first as text.
        report->setSql(ReportSql::dueOn(Register::Company, QDate(2024, 3, 5)));
        report->open();
        QCOMPARE(report->recordCount(), 2);
        report->close();

        ReportSql::CustomChoices choices;
        choices.start = QDate(2023, 12, 31);
        choices.end = QDate(2024, 3, 5);
        choices.sortIndex = 2;   // CEK_TUTARI
        choices.descending = true;
        // From 31.12.2023 to 05.03.2024 every cheque is in range. Sorted by amount, descending,
        // they come 1234.75 (333), 1234.5 (111), 250 (222), 99.99 (444).
        report->setSql(ReportSql::customReport(Register::Company, choices));
        report->open();
        QStringList numbers;
        for (int r = 0; r < report->recordCount(); ++r)
            numbers << report->displayText(r, report->fieldIndex("CEK_NUMARASI"));
        QCOMPARE(numbers, (QStringList{"333", "111", "222", "444"}));
        report->close();

        // An end of 04.03.2024 drops the two 5 March cheques, and a start of 01.01.2024 drops the
        // 31.12.2023 one, leaving only 222, dated 10 February.
        choices.start = QDate(2024, 1, 1);
        choices.end = QDate(2024, 3, 4);
        choices.sortIndex = 1;   // VADE_TARIHI
        report->setSql(ReportSql::customReport(Register::Company, choices));
        report->open();
        QCOMPARE(report->recordCount(), 1);
        QCOMPARE(report->displayText(0, report->fieldIndex("CEK_NUMARASI")), QStringLiteral("222"));
        report->close();

        // On 5 March the count is the two cheques of that day, one of them stored with T and a
        // time; on 10 February it is 1.
        QCOMPARE(DueWarnings::countDueCheques(module.dueCount, Table::CompanyCheques, QDate(2024, 3, 5)), 2);
        QCOMPARE(DueWarnings::countDueCheques(module.dueCount, Table::CompanyCheques, QDate(2024, 2, 10)), 1);
    }

    // Dates another tool kept as numbers, in columns with no declared type: Julian days and Unix
    // seconds read, compare and sort as the days they are.
    void datesStoredAsNumbers()
    {
        // The columns have no declared type, so SQLite keeps the Julian day as a real and the Unix
        // seconds as an integer, as given. The third cheque's ISO text sits beside them in the
        // same column.
        Folder foreign;
        makeDatabaseWithCompanyTable(
            foreign.path(),
            QStringLiteral("CREATE TABLE firma_cek (OTO_SN INTEGER PRIMARY KEY, VADE_TARIHI, CEK_TUTARI, "
                           "CEK_NUMARASI, CEKI_ALAN, CEK_DURUMU, ACIKLAMA, PARATURU, KAYIT_TARIHI)"),
            {QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, CEK_TUTARI) VALUES (1, 2460374.5, 10)"),
             QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, CEK_TUTARI) VALUES (2, 1707523200, 20)"),
             QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, CEK_TUTARI) VALUES (3, '2024-01-15', 30)")});
        Dataset *reg = foreign.module().companyCheques;
        reg->open();
        const int due = reg->fieldIndex("VADE_TARIHI");
        // 2460374.5 is 5 March as a Julian day and 1707523200 is 10 February in Unix seconds. The
        // sort then gives 15 January (3), 10 February (2), 5 March (1).
        QCOMPARE(reg->displayText(0, due), QStringLiteral("05.03.2024"));
        QCOMPARE(reg->displayText(1, due), QStringLiteral("10.02.2024"));
        reg->sortBy(QStringLiteral("VADE_TARIHI"));
        QCOMPARE(serials(reg), (QList<qint64>{3, 2, 1}));
        // On 10 February the count is 1, for the cheque stored as Unix seconds.
        QCOMPARE(DueWarnings::countDueCheques(foreign.module().dueCount, Table::CompanyCheques, QDate(2024, 2, 10)), 1);

        Dataset *report = foreign.module().companyReport;
        ReportSql::CustomChoices choices;
        choices.start = QDate(2024, 2, 1);
        choices.end = QDate(2024, 12, 31);
        choices.sortIndex = 1;
        // From 1 February on, the report sorted by due date gives the two numeric dates in day
        // order and leaves out the 15 January text date.
        report->setSql(ReportSql::customReport(Register::Company, choices));
        report->open();
        QStringList dates;
        for (int r = 0; r < report->recordCount(); ++r)
            dates << report->displayText(r, report->fieldIndex("VADE_TARIHI"));
        QCOMPARE(dates, (QStringList{"10.02.2024", "05.03.2024"}));
    }

    // A serial column another tool did not make the row id still numbers new cheques, one past
    // the largest.
    void serialThatIsNotTheRowIdIsGiven()
    {
        // Here OTO_SN is a plain INTEGER column rather than the row id, and serial 9 is inserted
        // as the text '9'. Posting a new cheque must give it 10, one past the largest, both in the
        // dataset and in the file.
        Folder foreign;
        makeDatabaseWithCompanyTable(
            foreign.path(),
            QStringLiteral("CREATE TABLE firma_cek (OTO_SN INTEGER, VADE_TARIHI TEXT, CEK_TUTARI REAL, "
                           "CEK_NUMARASI TEXT, CEKI_ALAN TEXT, CEK_DURUMU TEXT, ACIKLAMA TEXT, PARATURU TEXT, "
                           "KAYIT_TARIHI TEXT, MODUL_ID, DRM)"),
            {QStringLiteral("INSERT INTO firma_cek (OTO_SN, CEKI_ALAN) VALUES (7, 'ESKİ')"),
             QStringLiteral("INSERT INTO firma_cek (OTO_SN, CEKI_ALAN) VALUES ('9', 'ESKİ')")});
        Dataset *entry = foreign.module().companyChequeEntry;
        entry->open();
        entry->append();
        entry->setFieldValue(QStringLiteral("CEKI_ALAN"), QStringLiteral("YENİ"));
        entry->post();
        QCOMPARE(entry->fieldValue(QStringLiteral("OTO_SN")).toLongLong(), qint64(10));
        QCOMPARE(queryColumn(foreign.database(), "SELECT OTO_SN FROM firma_cek WHERE CEKI_ALAN = 'YENİ'"),
                 QStringList{"10"});
        Dataset *reg = foreign.module().companyCheques;
        reg->open();
        QCOMPARE(serials(reg), (QList<qint64>{7, 9, 10}));
    }

    // ---- values that cannot be read ----------------------------------------------------------------

    // Shown empty, never a crash, and reported once: one message naming the table, the columns,
    // how many and which cheques, however often the register is read again.
    void unreadableValuesShownEmptyAndReportedOnce()
    {
        // prepare first builds a full database. The register is then replaced by the foreign table
        // with one good cheque and three bad ones: 5 has a word for both date and amount, 6 has an
        // impossible day and a valid amount, and 8 has a blob for its date and an empty entry
        // date.
        Folder foreign;
        QVERIFY(Startup::prepare(foreign.path()).isEmpty());
        runSql(foreign.database(),
               {QStringLiteral("DROP TABLE firma_cek"), ForeignCompanyTable,
                ForeignCheques.at(0),
                QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, CEK_TUTARI, CEKI_ALAN) "
                               "VALUES (5, 'yarın', 'on lira', 'BOZUK')"),
                QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, CEK_TUTARI, CEKI_ALAN) "
                               "VALUES (6, '2024-02-30', 5, 'BOZUK')"),
                QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, KAYIT_TARIHI) "
                               "VALUES (8, x'00ff', '')")});
        // Records the messages shown, which the test reads through texts() and shown.
        ScriptedMessageService messages;
        const Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
        objects.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(objects.mainWindow.get()));
        QVERIFY(objects.mainWindow->registersActive());
        // Gives the window its chance to take the engine's notice and show it before the messages
        // are checked.
        QCoreApplication::processEvents();

        // VADE_TARIHI counts serials 5, 6 and 8, and CEK_TUTARI only 5. The empty KAYIT_TARIHI of
        // 8 reads as null but is not reported.
        const QString expected =
            QStringLiteral("\"%1\" veritabanının firma_cek tablosunda sütun türüne uymayan değerler var; "
                           "bu değerler boş gösteriliyor:\r\n"
                           "VADE_TARIHI: tarih olarak okunamayan 3 değer (sıra no: 5, 6, 8)\r\n"
                           "CEK_TUTARI: tutar olarak okunamayan 1 değer (sıra no: 5)")
                .arg(QDir::toNativeSeparators(foreign.database()));
        QCOMPARE(messages.texts(), QStringList{expected});
        QCOMPARE(messages.shown.first().icon, MessageService::Icon::Warning);

        Dataset *reg = objects.dataModule->companyCheques;
        QCOMPARE(serials(reg), (QList<qint64>{1, 5, 6, 8}));
        const int due = reg->fieldIndex("VADE_TARIHI"), amount = reg->fieldIndex("CEK_TUTARI");
        // Records 1 to 3 are serials 5, 6 and 8, and all their due dates read as null; the amount
        // 5 of serial 6 still reads.
        for (int r = 1; r <= 3; ++r)
            QVERIFY(reg->value(r, due).isNull());
        QVERIFY(reg->value(1, amount).isNull());
        QCOMPARE(reg->value(2, amount).toDouble(), 5.0);
        QVERIFY(reg->value(3, reg->fieldIndex("KAYIT_TARIHI")).isNull());
        QCOMPARE(reg->displayText(0, due), QStringLiteral("05.03.2024"));

        // Read again, twice, and by a report over the whole table: no second message.
        reg->refresh();
        reg->close();
        reg->open();
        Dataset *report = objects.dataModule->companyReport;
        report->setSql(ReportSql::allRecords(Register::Company));
        report->open();
        report->close();
        // Events are processed again, so a second notice, had one been raised, would be counted
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(messages.shown.size(), 1);

        // An unreadable date is no match for a date filter, and sorts with the empty ones.
        reg->setFilter(QStringLiteral("VADE_TARIHI >= '01.01.2000'"));
        reg->setFiltered(true);
        QCOMPARE(serials(reg), QList<qint64>{1});
        reg->setFiltered(false);
        reg->sortBy(QStringLiteral("VADE_TARIHI"));
        // Null dates sort before any date, so the one readable date comes last.
        QCOMPARE(serials(reg).last(), qint64(1));
    }

    // The data layer itself never shows anything: the notice waits in the engine until the
    // window takes it, and a table read only in part (with a condition) is not counted.
    void unreadableValuesWaitInTheEngine()
    {
        // Order matters here. The report with a condition is read first and must leave the queue
        // empty. The full register open then queues exactly one notice, and takeNotices clears it,
        // so neither the next call nor a refresh gives another.
        Folder foreign;
        makeDatabaseWithCompanyTable(
            foreign.path(), ForeignCompanyTable,
            {QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI) VALUES (1, 'dün')")});
        ScriptedMessageService messages;
        Engine *engine = foreign.module().engine();
        Dataset *report = foreign.module().companyReport;
        report->setSql(ReportSql::dueOn(Register::Company, QDate(2024, 3, 5)));
        report->open();
        report->close();
        QCOMPARE(engine->takeNotices(), QStringList());
        foreign.module().companyCheques->open();
        const QStringList notices = engine->takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QStringLiteral("VADE_TARIHI: tarih olarak okunamayan 1 değer (sıra no: 1)")),
                 qPrintable(notices.first()));
        QCOMPARE(engine->takeNotices(), QStringList());
        foreign.module().companyCheques->refresh();
        QCOMPARE(engine->takeNotices(), QStringList());
        QVERIFY(messages.shown.isEmpty());
    }

    // Past five cheques the message names the first five and counts the rest.
    void manyUnreadableValuesNamedInShort()
    {
        // Twelve cheques with serials 10 to 120 each store 'x' followed by the serial as their
        // amount; the notice names 10 to 50 and counts the other 7.
        Folder foreign;
        QStringList rows;
        for (int i = 1; i <= 12; ++i)
            rows << QStringLiteral("INSERT INTO firma_cek (OTO_SN, CEK_TUTARI) VALUES (%1, 'x%1')").arg(i * 10);
        makeDatabaseWithCompanyTable(foreign.path(), ForeignCompanyTable, rows);
        foreign.module().companyCheques->open();
        const QStringList notices = foreign.module().engine()->takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().endsWith(QStringLiteral(
                     "CEK_TUTARI: tutar olarak okunamayan 12 değer (sıra no: 10, 20, 30, 40, 50 ve 7 tane daha)")),
                 qPrintable(notices.first()));
    }

    // ---- missing tables ------------------------------------------------------------------------------

    void missingTablesCreatedAtStart_data()
    {
        // Each row drops tables from a fresh database. statusLine is the extra line expected when
        // fct or mct was dropped and got its built-in statuses; it is empty when only definition
        // lists were dropped.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("status lists") << QStringList{"fct", "mct"}
                                      << QStringLiteral("\r\nfct ve mct tablolarına yerleşik çek durumları eklendi.");
        QTest::newRow("customer register and its lists")
            << QStringList{"mct", "museri_cek", "museri_bilgileri"}
            << QStringLiteral("\r\nmct tablosuna yerleşik çek durumları eklendi.");
        QTest::newRow("all but the company register")
            << QStringList{"museri_cek", "fct", "mct", "Firma_Banka_Bilgileri", "firmadan_ceki_alan", "museri_bilgileri"}
            << QStringLiteral("\r\nfct ve mct tablolarına yerleşik çek durumları eklendi.");
        QTest::newRow("definition lists") << QStringList{"Firma_Banka_Bilgileri", "firmadan_ceki_alan"} << QString();
    }
    void missingTablesCreatedAtStart()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, statusLine);
        Folder folder;
        QVERIFY(Schema::ensureDatabase(folder.path()));
        // One cheque is left in firma_cek, so the test can check that the register that stays is
        // neither recreated nor emptied.
        QStringList drops{QStringLiteral("INSERT INTO firma_cek (CEKI_ALAN) VALUES ('KALAN')")};
        for (const QString &table : dropped)
            drops << QStringLiteral("DROP TABLE \"%1\"").arg(table);
        runSql(folder.database(), drops);

        ScriptedMessageService messages;
        // prepare returns no problem and shows one warning, listing the created tables in the
        // schema's order rather than the order they were dropped in.
        QCOMPARE(Startup::prepare(folder.path()), QString());
        // Named in the schema's order.
        QStringList added;
        for (const QString &table : Schema::tableNames()) {
            if (dropped.contains(table))
                added << table;
        }
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("\"%1\" veritabanında eksik olan şu tablolar boş olarak oluşturuldu: %2.")
                                 .arg(QDir::toNativeSeparators(folder.database()), added.join(", "))
                             + statusLine});
        QCOMPARE(messages.shown.first().icon, MessageService::Icon::Warning);

        // Afterwards every schema table exists and each recreated table has exactly the schema's
        // columns, in order. Both status lists hold the built-in statuses, and the kept cheque is
        // still there.
        QCOMPARE(tablesIn(folder.database()), sorted(Schema::tableNames()));
        for (const QString &table : dropped) {
            QStringList columns;
            for (const FieldDef &f : Schema::tableFields(table))
                columns << f.name;
            QCOMPARE(queryColumn(folder.database(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)),
                     columns);
        }
        QCOMPARE(queryColumn(folder.database(), "SELECT CEK_ADI FROM fct ORDER BY rowid"), Schema::companyStatuses());
        QCOMPARE(queryColumn(folder.database(), "SELECT CEK_ADI FROM mct ORDER BY rowid"), Schema::customerStatuses());
        QCOMPARE(queryColumn(folder.database(), "SELECT CEKI_ALAN FROM firma_cek"), QStringList{"KALAN"});
        // A customer register that was not dropped stays as created, with no rows.
        if (!dropped.contains("museri_cek"))
            QCOMPARE(queryColumn(folder.database(), "SELECT count(*) FROM museri_cek"), QStringList{"0"});

        // The registers open, with nothing more to say; a second start finds nothing missing.
        messages.clear();
        {
            // The window's objects live in this scope, so they are destroyed before prepare runs a
            // second time.
            const Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
            objects.mainWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(objects.mainWindow.get()));
            QVERIFY(objects.mainWindow->registersActive());
            QTRY_VERIFY(objects.dataModule->customerCheques->isActive());   // read after the first paint
            QVERIFY(objects.dataModule->customers->isActive());
            QCOMPARE(objects.dataModule->companyCheques->recordCount(), 1);
            objects.mainWindow->close();
        }
        QCOMPARE(Startup::prepare(folder.path()), QString());
        QCOMPARE(messages.texts(), QStringList());
    }

    // A file without any table is set up as a new database, without a word.
    void fileWithoutTablesBecomesANewDatabase_data()
    {
        // Three files with no tables: zero bytes, a database with only user_version set, and one
        // whose only table was dropped.
        QTest::addColumn<QStringList>("made");
        QTest::newRow("no bytes") << QStringList();
        QTest::newRow("empty database") << QStringList{"PRAGMA user_version = 3"};
        QTest::newRow("tables dropped") << QStringList{"CREATE TABLE eski (a)", "DROP TABLE eski"};
    }
    void fileWithoutTablesBecomesANewDatabase()
    {
        QFETCH(QStringList, made);
        Folder folder;
        {
            // An empty file is created first; for the other rows runSql then opens it as a
            // database.
            QFile f(folder.database());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (!made.isEmpty())
            runSql(folder.database(), made);
        ScriptedMessageService messages;
        QCOMPARE(Startup::prepare(folder.path()), QString());
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(tablesIn(folder.database()), sorted(Schema::tableNames()));
        QCOMPARE(queryColumn(folder.database(), "SELECT CEK_ADI FROM mct ORDER BY rowid"), Schema::customerStatuses());
        // A second prepareDatabase reports created as false, since the tables now exist.
        QCOMPARE(Schema::prepareDatabase(folder.path()).created, false);
    }

    // A database of something else (no register table, other tables) is refused as before and
    // left byte for byte as it was: start-up goes on, and the first list the window opens
    // reports the missing table.
    void fileThatIsNotAChequeDatabaseIsLeftUntouched_data()
    {
        // Without firma_cek the file is not taken as a cheque database. error is the message the
        // window shows for the first list the file lacks: mct when only another program's table is
        // there, and firma_cek when the two lists exist.
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QString>("error");
        QTest::newRow("another program's tables")
            << QStringList{"CREATE TABLE kisiler (ad TEXT, tel TEXT)", "INSERT INTO kisiler VALUES ('ALİ', '555')"}
            << QStringLiteral("Tablo bulunamadı: mct");
        QTest::newRow("only the lists")
            << QStringList{"CREATE TABLE mct (CEK_ADI VARCHAR(15))", "CREATE TABLE fct (CEK_ADI VARCHAR(15))"}
            << QStringLiteral("Tablo bulunamadı: firma_cek");
    }
    void fileThatIsNotAChequeDatabaseIsLeftUntouched()
    {
        QFETCH(QStringList, made);
        QFETCH(QString, error);
        Folder folder;
        runSql(folder.database(), made);
        // The bytes are compared after prepare and again after the window closes, and no -journal
        // file may remain, so nothing was written to the file.
        const QByteArray before = readBytes(folder.database());
        QVERIFY(!before.isEmpty());

        ScriptedMessageService messages;
        QCOMPARE(Startup::prepare(folder.path()), QString());
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(readBytes(folder.database()), before);
        // prepareDatabase reports no added tables for such a file.
        QCOMPARE(Schema::prepareDatabase(folder.path()).addedTables, QStringList());
        {
            const Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
            objects.mainWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(objects.mainWindow.get()));
            // The registers stay inactive, and the only message is the missing-table error under
            // the caption ÇEK PROGRAMI.
            QVERIFY(!objects.mainWindow->registersActive());
            QCOMPARE(messages.texts(), QStringList{error});
            QCOMPARE(messages.shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
            objects.mainWindow->close();
        }
        QCOMPARE(readBytes(folder.database()), before);
        QVERIFY(!QFile::exists(folder.database() + "-journal"));
    }

    // Another program holds the file's write lock: a clear message naming the file, nothing
    // added, the file as it was.
    void lockedFileChangesNothing()
    {
        // A second connection takes the write lock with BEGIN IMMEDIATE and holds it until prepare
        // returns. The busy timeout is cut to 50 ms so prepare gives up quickly, and cleanup sets
        // it back.
        Folder folder;
        QVERIFY(Schema::ensureDatabase(folder.path()));
        runSql(folder.database(), {QStringLiteral("DROP TABLE museri_bilgileri")});
        const QByteArray before = readBytes(folder.database());

        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(folder.database()).constData(), &other, SQLITE_OPEN_READWRITE,
                                 nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        SqliteEngine::setBusyTimeout(50);
        ScriptedMessageService messages;
        const QString problem = Startup::prepare(folder.path());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        // The problem is returned to the caller rather than shown: it names the file, the missing
        // table and the lock, and messages stays empty.
        QVERIFY2(problem.startsWith(QStringLiteral("\"%1\" veritabanında eksik tablolar (museri_bilgileri) "
                                                   "oluşturulamadı: Veritabanı şu anda başka bir program "
                                                   "tarafından kullanılıyor (kilitli).")
                                        .arg(QDir::toNativeSeparators(folder.database()))),
                 qPrintable(problem));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(readBytes(folder.database()), before);
        QVERIFY(!tablesIn(folder.database()).contains("museri_bilgileri"));
    }

    // A file on a read-only disk: a clear message naming the file, nothing changed.
    void readOnlyFileChangesNothing()
    {
        // SmallTmpfs gives a small disk that can be made read-only; if it cannot be mounted, the
        // test is skipped. This test uses no Folder, so a scope guard restores programDir.
        SmallTmpfs disk(1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString previous = programDir();
        auto restore = qScopeGuard([&] { setProgramDir(previous); });
        ScriptedMessageService messages;
        // What start-up writes besides the database is there before the disk turns read-only.
        QCOMPARE(Startup::prepare(disk.path()), QString());
        const QString file = Schema::databaseFile(disk.path());
        // mct is dropped after a full prepare, so the second prepare has exactly one table to add.
        runSql(file, {QStringLiteral("DROP TABLE mct")});
        const QByteArray before = readBytes(file);
        QVERIFY(disk.makeReadOnly());

        // On the read-only disk prepare must return the read-only problem naming mct and leave
        // every byte as it was.
        const QString problem = Startup::prepare(disk.path());
        QVERIFY2(problem.startsWith(QStringLiteral("\"%1\" veritabanında eksik tablolar (mct) oluşturulamadı: "
                                                   "Veritabanı dosyasına yazılamıyor (salt okunur).")
                                        .arg(QDir::toNativeSeparators(file))),
                 qPrintable(problem));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(readBytes(file), before);
    }
};

// QTEST_MAIN gives these tests a full application, which the tests that show the main window need.
QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
