/*
 * Tests the engine's SQL and filter dialect against five cheque rows that init inserts into a new
 * TestDatabase for each test. selectSerials runs a parsed statement through the engine into a
 * RowStore. filterSerials opens a table Dataset with a filter. Both helpers map each returned
 * OTO_SN back to its fixture position 1–5, so expectations read as row numbers, not real serials.
 * Most slots are data-driven, each paired with a _data table. Refusals are checked by catching
 * DatabaseError and looking for a fragment of its message. The nesting tests build their
 * conditions with nestedCondition around Sql::kMaxNesting.
 */
#include "test_database.h"

#include "config/app_error.h"
#include "data/engine.h"
#include "data/row_store.h"
#include "data/sql_syntax.h"
#include "data/turkish_text.h"

#include <QtTest>

using SerialList = QList<qint64>;

// The SQL and filter dialect: which rows each expression selects (in SQL and as a dataset
// filter), Turkish case folding and ordering, texts that stay data, and texts that are refused.
class TestSqlDialect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void turkishFolding_data();
    void turkishFolding();
    void turkishOrder();

    void whereSelectsRows_data();
    void whereSelectsRows();
    void filterSelectsRows_data();
    void filterSelectsRows();
    void exactFilterKeepsCase();

    void textsTheWindowsBuildAreAccepted_data();
    void textsTheWindowsBuildAreAccepted();
    void orderByFollowsTheTurkishAlphabet_data();
    void orderByFollowsTheTurkishAlphabet();
    void orderOfOtherColumns_data();
    void orderOfOtherColumns();
    void countAndDistinct();

    void quotesAndInjectionStayData_data();
    void quotesAndInjectionStayData();
    void updateChangesOnlyTheNamedRow();
    void updateRefusesADateItCannotStore();
    void textOutsideTheDialectIsRefused_data();
    void textOutsideTheDialectIsRefused();
    void badLiteralsAreRefused_data();
    void badLiteralsAreRefused();
    void numbersBeyondSixtyFourBits_data();
    void numbersBeyondSixtyFourBits();
    void numberBeyondAnyDoubleIsRefused();

    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void nestingAtTheLimitWorks();

private:
    SerialList selectSerials(const QString &sql);
    SerialList filterSerials(const QString &filter, bool caseInsensitive);

    // Rebuilt in init and dropped in cleanup, so no test sees another test's changes.
    std::unique_ptr<TestDatabase> m_db;
    SerialList m_serials;   // serials of the fixture rows, index 0 = row 1
};

void TestSqlDialect::init()
{
    m_db = std::make_unique<TestDatabase>();
    // Date, payee and bank are QVariant so a row can leave them null. Row 5 has a null date and
    // payee, an empty currency and a status with two leading blanks. Row 4 has no bank. Row 3's
    // payee contains an apostrophe for the quoting tests.
    struct Row { QVariant due; QVariant payee; QString status; double amount; QString currency; QVariant bank; };
    const QList<Row> rows = {
        {QDate(2017, 1, 5), "İSTANBUL TİCARET", "ÖDENMEDİ", 1500.50, "TL", "Ziraat"},
        {QDate(2016, 3, 10), "istanbul gıda", "ÖDENDİ", 200, "€", "Merkez Bankası"},
        {QDate(2016, 3, 11), "O'Neil", "ÖDENMEDİ", 99.99, "$", "Yapı Kredi"},
        {QDate(2020, 12, 31), "ISPARTA ÇİÇEK", "İADE ALINDI", 0, "TL", QVariant()},
        {QVariant(), QVariant(), "  abc", 5, "", "ziraat"},
    };
    QList<QVariantMap> values;
    for (const Row &r : rows)
        values << QVariantMap{{"CEK_DURUMU", r.status}, {"CEK_TUTARI", r.amount}, {"PARATURU", r.currency},
                              {"VADE_TARIHI", r.due}, {"CEKI_ALAN", r.payee}, {"BANKA_ADI", r.bank}};
    // The serials come back in insertion order. The mapping in both helpers depends on that.
    m_serials = m_db->insertMany("firma_cek", values);
}

void TestSqlDialect::cleanup()
{
    m_db.reset();
}

SerialList TestSqlDialect::selectSerials(const QString &sql)
{
    RowStore rows;
    // Reads column 0, so the statement must select OTO_SN first. A serial not in the fixture maps
    // to 0, because indexOf returns -1. For example, a returned m_serials[2] is listed as 3.
    m_db->dataModule().engine()->select(Sql::parseStatement(sql), rows);
    SerialList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << m_serials.indexOf(rows.value(r, 0).toLongLong()) + 1;
    return out;
}

SerialList TestSqlDialect::filterSerials(const QString &filter, bool caseInsensitive)
{
    // Opens the table with the filter active. With caseInsensitive, prefix and whole-value text
    // matches ignore Turkish case. Without it they keep case, as exactFilterKeepsCase shows.
    Dataset ds("T", Dataset::Kind::Table);
    ds.setEngine(m_db->dataModule().engine());
    ds.setTableName("firma_cek");
    ds.setCaseInsensitiveFilter(caseInsensitive);
    ds.setFilter(filter);
    ds.setFiltered(true);
    ds.open();
    SerialList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << m_serials.indexOf(ds.value(r, ds.fieldIndex("OTO_SN")).toLongLong()) + 1;
    return out;
}

void TestSqlDialect::turkishFolding_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("istanbul/İSTANBUL") << "istanbul" << "İSTANBUL" << true;
    QTest::newRow("istanbul/ISTANBUL") << "istanbul" << "ISTANBUL" << true;
    QTest::newRow("ılık/ILIK") << "ılık" << "ILIK" << true;
    QTest::newRow("çğöşü") << "çğöşü" << "ÇĞÖŞÜ" << true;
    QTest::newRow("c/ç differ") << "cam" << "çam" << false;
    QTest::newRow("o/ö differ") << "ODEME" << "ÖDEME" << false;
    QTest::newRow("s/ş differ") << "SIK" << "ŞIK" << false;
    QTest::newRow("length differs") << "ali" << "alim" << false;
}

void TestSqlDialect::turkishFolding()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(TurkishText::equalsFolded(a, b), equal);
    // Also checks the prefix form. For "length differs", "alixyz" does not start with "alim", so
    // it is false as well.
    QCOMPARE(TurkishText::startsWithFolded(a + "xyz", b), equal);
}

// Letters are compared after folding, in the Turkish alphabet, and digits sort first. For example,
// ılık comes before Irmak because ı/I is the same letter and l comes before r. İnce comes before
// inci because e comes before i.
void TestSqlDialect::turkishOrder()
{
    QStringList words = {"Zeki", "inci", "Ünal", "Uğur", "Şule", "Sevgi", "Öznur", "Osman",
                         "İnce", "ılık", "Irmak", "Ğ", "Gül", "Dede", "Çiçek", "Cem", "Ahmet", "123"};
    std::sort(words.begin(), words.end(),
              [](const QString &a, const QString &b) { return TurkishText::compare(a, b) < 0; });
    QCOMPARE(words, QStringList({"123", "Ahmet", "Cem", "Çiçek", "Dede", "Gül", "Ğ", "ılık", "Irmak",
                                 "İnce", "inci", "Osman", "Öznur", "Sevgi", "Şule", "Uğur", "Ünal",
                                 "Zeki"}));
    // Text that differs only in case still gets a fixed order and never counts as equal.
    QVERIFY(TurkishText::compare("a", "A") != 0);   // a fixed order even for case-only differences
    QCOMPARE(TurkishText::compare("ALİ", "ALİ"), 0);
}

void TestSqlDialect::whereSelectsRows_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<SerialList>("rows");
    // Date literals are dd.mm.yyyy. A null date matches no comparison except = ''.
    QTest::newRow("date equal") << "VADE_TARIHI = '05.01.2017'" << SerialList{1};
    QTest::newRow("date greater excludes the day") << "(VADE_TARIHI > '10.03.2016')" << SerialList{1, 3, 4};
    QTest::newRow("date less") << "(VADE_TARIHI < '11.03.2016')" << SerialList{2};
    QTest::newRow("date range both ends")
        << "((VADE_TARIHI >= '10.03.2016') AND (VADE_TARIHI <= '05.01.2017'))" << SerialList{1, 2, 3};
    QTest::newRow("date range, no blank after operator")
        << "(VADE_TARIHI >='01.01.2017') AND (VADE_TARIHI <='31.12.2020')" << SerialList{1, 4};
    // As text, '11.03.2016' and '10.03.2016' would both be greater than '01.12.2016'. As dates
    // only 2017 and 2020 are, which gives rows 1 and 4.
    QTest::newRow("date compared as date, not text")
        << "VADE_TARIHI > '01.12.2016'" << SerialList{1, 4};
    QTest::newRow("one-digit day and month") << "VADE_TARIHI = '5.1.2017'" << SerialList{1};
    QTest::newRow("exact status") << "CEK_DURUMU = 'ÖDENMEDİ'" << SerialList{1, 3};
    QTest::newRow("status is case-sensitive") << "CEK_DURUMU = 'ödenmedi'" << SerialList{};
    QTest::newRow("not equal") << "CEK_DURUMU <> 'ÖDENMEDİ'" << SerialList{2, 4, 5};
    // In SQL a star is an ordinary character. In a filter it marks a prefix.
    QTest::newRow("star is no wildcard in SQL") << "CEK_DURUMU = 'ÖDEN*'" << SerialList{};
    QTest::newRow("or in parentheses")
        << "((CEK_DURUMU = 'ÖDENDİ') OR (CEK_DURUMU = 'İADE ALINDI')) AND (PARATURU = 'TL') "
        << SerialList{4};
    QTest::newRow("custom report shape")
        << " ((CEK_DURUMU = 'ÖDENMEDİ')) AND ((BANKA_ADI = 'Ziraat') OR (BANKA_ADI = 'Yapı Kredi'))"
        << SerialList{1, 3};
    QTest::newRow("money integer") << "CEK_TUTARI > 200" << SerialList{1};
    QTest::newRow("money decimal") << "CEK_TUTARI >= 99.99" << SerialList{1, 2, 3};
    QTest::newRow("serial") << "OTO_SN = 3" << SerialList{3};
    QTest::newRow("empty text finds empty fields") << "PARATURU = ''" << SerialList{5};
    QTest::newRow("empty date") << "VADE_TARIHI = ''" << SerialList{5};
    QTest::newRow("date not empty") << "VADE_TARIHI <> ''" << SerialList{1, 2, 3, 4};
    QTest::newRow("quote inside") << "CEKI_ALAN = 'O''Neil'" << SerialList{3};
    QTest::newRow("keywords any case") << "cek_durumu = 'ÖDENDİ' or OTO_SN = 1" << SerialList{1, 2};
    // Only ISPARTA sorts before İ. İSTANBUL equals it at the first letter, lowercase istanbul
    // sorts after it, and row 5's null payee does not match.
    QTest::newRow("text order Turkish") << "CEKI_ALAN < 'İ'" << SerialList{4};
}

void TestSqlDialect::whereSelectsRows()
{
    QFETCH(QString, where);
    QFETCH(SerialList, rows);
    // The ORDER BY OTO_SN makes every expected list ascending in row number.
    const QString sql = "SELECT OTO_SN FROM firma_cek\nWHERE " + where + "\nORDER BY OTO_SN";
    QCOMPARE(selectSerials(sql), rows);
}

void TestSqlDialect::filterSelectsRows_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<SerialList>("rows");
    // A trailing star means prefix. Case-insensitively, 'istanbul*' matches both İSTANBUL TİCARET
    // and istanbul gıda.
    QTest::newRow("prefix, any case, dotted I") << "(CEKI_ALAN = 'istanbul*')" << SerialList{1, 2};
    QTest::newRow("prefix with dotless I") << "(CEKI_ALAN = 'ıspar*')" << SerialList{4};
    QTest::newRow("prefix status") << "(CEK_DURUMU = 'öden*')" << SerialList{1, 2, 3};
    QTest::newRow("currency single letter") << "(PARATURU = 't*')" << SerialList{1, 4};
    // Leading blanks count in the match, so only the exact '  abc' prefix finds row 5.
    QTest::newRow("blanks kept") << "(CEK_DURUMU = '  abc*')" << SerialList{5};
    QTest::newRow("blanks kept, no trim") << "(CEK_DURUMU = 'abc*')" << SerialList{};
    QTest::newRow("quote") << "(CEKI_ALAN = 'o''neil*')" << SerialList{3};
    QTest::newRow("with date part")
        << "(CEK_DURUMU = 'ÖDEN*') and (VADE_TARIHI > '10.03.2016')" << SerialList{1, 3};
    QTest::newRow("range") << "((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2016'))"
                           << SerialList{2, 3};
    QTest::newRow("range reversed is empty")
        << "((VADE_TARIHI >= '31.03.2016') AND (VADE_TARIHI <= '01.03.2016'))" << SerialList{};
    QTest::newRow("greater excludes the day") << "(VADE_TARIHI > '10.03.2016')" << SerialList{1, 3, 4};
    // With no star the whole value must match, but case still does not matter, so Ziraat and
    // ziraat both match.
    QTest::newRow("whole value, any case") << "BANKA_ADI = 'ZIRAAT'" << SerialList{1, 5};
    // Rows whose status does not start with öden: İADE ALINDI and row 5's '  abc'.
    QTest::newRow("not equal prefix") << "CEK_DURUMU <> 'öden*'" << SerialList{4, 5};
    QTest::newRow("money") << "CEK_TUTARI < 100" << SerialList{3, 4, 5};
    QTest::newRow("empty date") << "VADE_TARIHI = ''" << SerialList{5};
    QTest::newRow("empty text") << "CEKI_ALAN = ''" << SerialList{5};
}

void TestSqlDialect::filterSelectsRows()
{
    QFETCH(QString, filter);
    QFETCH(SerialList, rows);
    QCOMPARE(filterSerials(filter, true), rows);
}

void TestSqlDialect::exactFilterKeepsCase()
{
    // Case-sensitive, so only lowercase istanbul gıda starts with 'istanbul', and only row 5 holds
    // 'ziraat' exactly.
    QCOMPARE(filterSerials("(CEKI_ALAN = 'istanbul*')", false), SerialList{2});
    QCOMPARE(filterSerials("BANKA_ADI = 'ziraat'", false), SerialList{5});
}

void TestSqlDialect::textsTheWindowsBuildAreAccepted_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    // Statement shapes sent by other parts of the program. The row counts for fct, mct and
    // museri_bilgileri depend on what TestDatabase holds besides this fixture.
    QTest::newRow("register") << "select * from firma_cek\nORDER BY OTO_SN" << 5;
    QTest::newRow("register sorted") << "select * from firma_cek\nORDER BY VADE_TARIHI" << 5;
    QTest::newRow("entry by serial") << "select * from firma_cek WHERE OTO_SN = 2" << 1;
    QTest::newRow("report all") << "SELECT * FROM firma_cek" << 5;
    QTest::newRow("due on a day") << "SELECT * FROM firma_cek WHERE VADE_TARIHI = '05.01.2017'" << 1;
    QTest::newRow("custom, three lines with empty ones") << "SELECT * FROM firma_cek\n\n" << 5;
    // TL rows are 1 (2017) and 4 (2020), and only row 1 falls in 2016–2017, so 1 row.
    QTest::newRow("custom, range and currency")
        << "SELECT * FROM firma_cek\nWHERE (VADE_TARIHI >='01.01.2016') AND (VADE_TARIHI <='31.12.2017') "
           "AND (PARATURU = 'TL') \nORDER BY VADE_TARIHI ASC"
        << 1;
    QTest::newRow("custom, no range")
        << "SELECT * FROM firma_cek\nWHERE  ((CEK_DURUMU = 'ÖDENMEDİ'))\nORDER BY CEK_TUTARI DESC" << 2;
    QTest::newRow("custom, only currency")
        << "SELECT * FROM firma_cek\nWHERE  (PARATURU = 'TL') \n" << 2;
    QTest::newRow("count") << "SELECT count(*) as RECCNT FROM firma_cek\nWHERE VADE_TARIHI = '05.01.2017'" << 1;
    // The five statuses include ÖDENMEDİ twice, so four distinct values.
    QTest::newRow("distinct") << "Select DISTINCT(CEK_DURUMU) AS blg FROM firma_cek" << 4;
    QTest::newRow("column list") << "SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM museri_bilgileri" << 0;
    QTest::newRow("table with extension") << "select * from fct.db" << 3;
    QTest::newRow("trailing semicolon") << "select * from mct;" << 6;
}

void TestSqlDialect::textsTheWindowsBuildAreAccepted()
{
    QFETCH(QString, sql);
    QFETCH(int, rows);
    Dataset *ds = m_db->dataModule().companyReport;
    Dataset q("Q", Dataset::Kind::Query);
    q.setEngine(m_db->dataModule().engine());
    q.setSql(sql);
    q.open();
    // A count query returns one row, so its RECCNT value is compared instead of the record count.
    if (q.fieldIndex("RECCNT") >= 0)
        QCOMPARE(q.fieldValue("RECCNT").toInt(), rows);
    else
        QCOMPARE(q.recordCount(), rows);
    Q_UNUSED(ds);
}

void TestSqlDialect::orderByFollowsTheTurkishAlphabet_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("names");
    const QStringList asc = {"Cem", "Çiçek", "Dede", "ılık", "Irmak", "İnce", "inci", "Osman", "Öznur"};
    QStringList desc = asc;
    std::reverse(desc.begin(), desc.end());
    QTest::newRow("asc") << "ORDER BY CEKI_ALAN" << asc;
    QTest::newRow("ASC keyword") << "order by ceki_alan asc" << asc;
    QTest::newRow("desc") << "ORDER BY CEKI_ALAN DESC" << desc;
}

void TestSqlDialect::orderByFollowsTheTurkishAlphabet()
{
    QFETCH(QString, order);
    QFETCH(QStringList, names);
    // A separate database holding only these nine payees, inserted out of order, so the sorted
    // result cannot come from insertion order.
    TestDatabase db;
    for (const char *n : {"Öznur", "inci", "Dede", "Irmak", "Cem", "İnce", "Osman", "ılık", "Çiçek"})
        db.addCompanyCheque({{"CEKI_ALAN", QString::fromUtf8(n)}});
    Dataset q("Q", Dataset::Kind::Query);
    q.setEngine(db.dataModule().engine());
    q.setSql(QStringList{"select * from firma_cek", order});
    q.open();
    QStringList got;
    for (int r = 0; r < q.recordCount(); ++r)
        got << q.displayText(r, q.fieldIndex("CEKI_ALAN"));
    QCOMPARE(got, names);
    // The SQL order and the in-memory re-sort agree.
    if (!order.contains("DESC")) {
        // Sorting by serial first puts the rows back in insertion order, so the next sort by name
        // has real work to do. Only ascending is checked.
        q.sortBy("OTO_SN");
        q.sortBy("CEKI_ALAN");
        got.clear();
        for (int r = 0; r < q.recordCount(); ++r)
            got << q.displayText(r, q.fieldIndex("CEKI_ALAN"));
        QCOMPARE(got, names);
    }
}

void TestSqlDialect::orderOfOtherColumns_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<SerialList>("rows");
    // A null date sorts first when ascending and last when descending. Amounts descending are
    // 1500.50, 200, 99.99, 5, 0, which gives rows 1, 2, 3, 5, 4.
    QTest::newRow("date, empty first") << "ORDER BY VADE_TARIHI" << SerialList{5, 2, 3, 1, 4};
    QTest::newRow("date desc, empty last") << "ORDER BY VADE_TARIHI DESC" << SerialList{4, 1, 3, 2, 5};
    QTest::newRow("money desc") << "ORDER BY CEK_TUTARI DESC" << SerialList{1, 2, 3, 5, 4};
    // Row 5's empty currency sorts first. Rows 1 and 4 both hold TL and keep serial order.
    QTest::newRow("equal values keep serial order") << "ORDER BY PARATURU" << SerialList{5, 3, 2, 1, 4};
    QTest::newRow("serial desc") << "ORDER BY OTO_SN DESC" << SerialList{5, 4, 3, 2, 1};
}

void TestSqlDialect::orderOfOtherColumns()
{
    QFETCH(QString, order);
    QFETCH(SerialList, rows);
    QCOMPARE(selectSerials("SELECT * FROM firma_cek " + order), rows);
    // The in-memory re-sort gives the same order as the ascending SQL.
    if (!order.contains("DESC")) {
        Dataset q("Q", Dataset::Kind::Query);
        q.setEngine(m_db->dataModule().engine());
        // The rows start in descending serial order. So the tie between rows 1 and 4 only comes
        // out as 1, 4 if the re-sort itself breaks ties by serial.
        q.setSql(QStringList{"SELECT * FROM firma_cek", "ORDER BY OTO_SN DESC"});
        q.open();
        // mid(9) removes "ORDER BY " and leaves the column name.
        q.sortBy(order.mid(9));
        SerialList got;
        for (int r = 0; r < q.recordCount(); ++r)
            got << m_serials.indexOf(q.value(r, 0).toLongLong()) + 1;
        QCOMPARE(got, rows);
    }
}

void TestSqlDialect::countAndDistinct()
{
    Dataset *count = m_db->dataModule().dueCount;
    // RECCNT comes from the alias. Only row 4 is due on 31.12.2020.
    count->setSql(QStringList{"SELECT count(*) as RECCNT FROM firma_cek", "WHERE VADE_TARIHI = '31.12.2020'"});
    count->open();
    QCOMPARE(count->field(0).name, QString("RECCNT"));
    QCOMPARE(count->fieldValue("RECCNT").toInt(), 1);
    count->close();

    Dataset q("Q", Dataset::Kind::Query);
    q.setEngine(m_db->dataModule().engine());
    q.setSql("Select DISTINCT(CEK_DURUMU) AS blg FROM firma_cek ORDER BY CEK_DURUMU");
    q.open();
    QStringList got;
    for (int r = 0; r < q.recordCount(); ++r)
        got << q.value(r, 0).toString();
    // The leading blanks put '  abc' before every letter.
    QCOMPARE(got, QStringList({"  abc", "İADE ALINDI", "ÖDENDİ", "ÖDENMEDİ"}));
}

void TestSqlDialect::quotesAndInjectionStayData_data()
{
    QTest::addColumn<QString>("sql");
    // A doubled quote stays inside the literal. For example, 'x'' OR ''1''=''1' is the single text
    // x' OR '1'='1, which no payee equals.
    QTest::newRow("or 1=1") << "SELECT OTO_SN FROM firma_cek WHERE CEKI_ALAN = 'x'' OR ''1''=''1'";
    QTest::newRow("stacked drop") << "SELECT OTO_SN FROM firma_cek WHERE CEKI_ALAN = 'a''; DROP TABLE fct; --'";
    QTest::newRow("comment") << "SELECT OTO_SN FROM firma_cek WHERE CEKI_ALAN = '--' ";
    QTest::newRow("union") << "SELECT OTO_SN FROM firma_cek WHERE CEKI_ALAN = ''' UNION SELECT 1 --'";
}

void TestSqlDialect::quotesAndInjectionStayData()
{
    QFETCH(QString, sql);
    QCOMPARE(selectSerials(sql), SerialList{});
    // Neither table lost or gained rows, so no statement inside the text ran.
    QCOMPARE(m_db->count("fct"), 3);
    QCOMPARE(m_db->count("firma_cek"), 5);
    // The same text as a filter is data too.
    const QString where = sql.mid(sql.indexOf("WHERE") + 6);
    QCOMPARE(filterSerials(where, true), SerialList{});
}

void TestSqlDialect::updateChangesOnlyTheNamedRow()
{
    Dataset *upd = m_db->dataModule().statement;
    // The whole quoted part is one text value, so only the row named after the real WHERE changes.
    upd->setSql(QString("UPDATE firma_cek SET CEK_DURUMU = 'X'' WHERE 1=1 --' WHERE OTO_SN = %1").arg(m_serials[0]));
    // execSql returns the number of rows it affected.
    QCOMPARE(upd->execSql(), 1);
    // Stored as typed, cut to the field's 15 characters.
    QCOMPARE(m_db->row("firma_cek", m_serials[0]).value("CEK_DURUMU").toString(), QString("X' WHERE 1=1 --"));
    QCOMPARE(m_db->row("firma_cek", m_serials[1]).value("CEK_DURUMU").toString(), QString("ÖDENDİ"));

    upd->setSql(QString("UPDATE firma_cek SET CEK_DURUMU = 'ÖDENDİ' WHERE OTO_SN = %1").arg(m_serials[2]));
    QCOMPARE(upd->execSql(), 1);
    QCOMPARE(m_db->row("firma_cek", m_serials[2]).value("CEK_DURUMU").toString(), QString("ÖDENDİ"));

    Dataset *del = m_db->dataModule().deleteStatement;
    del->setSql(QString("delete from firma_cek where OTO_SN = %1").arg(m_serials[3]));
    QCOMPARE(del->execSql(), 1);
    QCOMPARE(m_db->count("firma_cek"), 4);
    // The row is already gone, so the same delete affects 0 rows.
    QCOMPARE(del->execSql(), 0);
}

void TestSqlDialect::updateRefusesADateItCannotStore()
{
    Dataset *upd = m_db->dataModule().statement;
    // A date with a negative year cannot be stored. The update must throw, and the row must keep
    // its old date.
    upd->setSql(QString("UPDATE firma_cek SET VADE_TARIHI = '01.01.-0001' WHERE OTO_SN = %1").arg(m_serials[0]));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, upd->execSql());
    QCOMPARE(m_db->row("firma_cek", m_serials[0]).value("VADE_TARIHI").toDate(), QDate(2017, 1, 5));
}

void TestSqlDialect::textOutsideTheDialectIsRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("named");   // the message names what was not understood
    // Each text must be refused with a DatabaseError whose message contains the named fragment.
    QTest::newRow("second statement") << "SELECT * FROM firma_cek; DROP TABLE fct" << "DROP";
    QTest::newRow("like") << "SELECT * FROM firma_cek WHERE CEKI_ALAN LIKE 'a%'" << "LIKE";
    QTest::newRow("parameter") << "select * from firma_cek WHERE OTO_SN = :SN" << ":";
    QTest::newRow("delete everything") << "DELETE FROM firma_cek" << "metnin sonu";
    QTest::newRow("update everything") << "UPDATE firma_cek SET CEK_DURUMU = 'X'" << "metnin sonu";
    QTest::newRow("drop") << "DROP TABLE fct" << "DROP";
    QTest::newRow("insert") << "INSERT INTO fct VALUES ('x')" << "INSERT";
    QTest::newRow("union") << "SELECT * FROM fct UNION SELECT * FROM mct" << "UNION";
    QTest::newRow("column compared with column") << "SELECT * FROM fct WHERE CEK_ADI = CEK_ADI" << "CEK_ADI";
    QTest::newRow("unclosed quote") << "SELECT * FROM fct WHERE CEK_ADI = 'abc" << "tırnak";
    QTest::newRow("comment") << "SELECT * FROM fct -- x" << "-";
    QTest::newRow("unknown column") << "SELECT * FROM fct WHERE NOPE = 1" << "NOPE";
    QTest::newRow("unknown table") << "SELECT * FROM nope" << "nope";
    QTest::newRow("order by two columns") << "SELECT * FROM firma_cek ORDER BY OTO_SN, CEKI_ALAN" << ",";
}

void TestSqlDialect::textOutsideTheDialectIsRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, named);
    Dataset q("Q", Dataset::Kind::Query);
    q.setEngine(m_db->dataModule().engine());
    q.setSql(sql);
    try {
        // SELECT texts go through open and the others through execSql.
        if (sql.startsWith("SELECT", Qt::CaseInsensitive))
            q.open();
        else
            q.execSql();
        QFAIL("accepted");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
    // After a refusal the dataset is not active and both tables keep their row counts.
    QVERIFY(!q.isActive());
    QCOMPARE(m_db->count("fct"), 3);
    QCOMPARE(m_db->count("firma_cek"), 5);
}

void TestSqlDialect::badLiteralsAreRefused_data()
{
    QTest::addColumn<QString>("where");
    // Only calendar-valid dd.mm.yyyy dates are accepted, and money needs a number. Each text is
    // refused both as SQL and as a filter.
    QTest::newRow("not a date") << "VADE_TARIHI = 'yarın'";
    QTest::newRow("impossible date") << "VADE_TARIHI = '31.02.2017'";
    QTest::newRow("ISO date") << "VADE_TARIHI = '2017-01-05'";
    QTest::newRow("text for money") << "CEK_TUTARI = 'çok'";
}

void TestSqlDialect::badLiteralsAreRefused()
{
    QFETCH(QString, where);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, selectSerials("SELECT OTO_SN FROM firma_cek WHERE " + where));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, filterSerials(where, true));
}

void TestSqlDialect::numbersBeyondSixtyFourBits_data()
{
    // Literals too large for 64 bits are numbers all the same: they compare by value.
    QTest::addColumn<QString>("where");
    QTest::addColumn<SerialList>("rows");
    const SerialList all{1, 2, 3, 4, 5};
    QTest::newRow("money >= huge") << "CEK_TUTARI >= 99999999999999999999999" << SerialList{};
    QTest::newRow("money < huge") << "CEK_TUTARI < 99999999999999999999999" << all;
    QTest::newRow("money <= largest int64") << "CEK_TUTARI <= 9223372036854775807" << all;
    // 9223372036854775808 is one more than the largest int64. It is compared by value, so no
    // amount or serial exceeds it.
    QTest::newRow("money > one beyond int64") << "CEK_TUTARI > 9223372036854775808" << SerialList{};
    QTest::newRow("money > negative huge") << "CEK_TUTARI > -99999999999999999999999" << all;
    QTest::newRow("money < negative huge") << "CEK_TUTARI < -99999999999999999999999" << SerialList{};
    QTest::newRow("money = huge") << "CEK_TUTARI = 99999999999999999999999" << SerialList{};
    QTest::newRow("money <> huge") << "CEK_TUTARI <> 99999999999999999999999" << all;
    QTest::newRow("serial >= largest int64") << "OTO_SN >= 9223372036854775807" << SerialList{};
    QTest::newRow("serial < largest int64") << "OTO_SN < 9223372036854775807" << all;
    QTest::newRow("serial >= one beyond int64") << "OTO_SN >= 9223372036854775808" << SerialList{};
    QTest::newRow("serial < one beyond int64") << "OTO_SN < 9223372036854775808" << all;
    QTest::newRow("serial = huge") << "OTO_SN = 99999999999999999999999" << SerialList{};
    QTest::newRow("serial > smallest int64") << "OTO_SN > -9223372036854775808" << all;
    QTest::newRow("serial > one below int64") << "OTO_SN > -9223372036854775809" << all;
    QTest::newRow("serial <= negative huge") << "OTO_SN <= -99999999999999999999999" << SerialList{};
    // A fraction against a whole-number field is compared, not rounded.
    QTest::newRow("serial = fraction") << "OTO_SN = %1.5" << SerialList{};
    QTest::newRow("serial < fraction") << "OTO_SN < %1.5" << SerialList{1, 2};
    QTest::newRow("serial > fraction") << "OTO_SN > %1.5" << SerialList{3, 4, 5};
    QTest::newRow("serial = whole with point") << "OTO_SN = %1.0" << SerialList{2};
}

void TestSqlDialect::numbersBeyondSixtyFourBits()
{
    QFETCH(QString, where);
    QFETCH(SerialList, rows);
    if (where.contains("%1"))
        where = where.arg(m_serials[1]);   // the second row's serial
    QCOMPARE(selectSerials("SELECT OTO_SN FROM firma_cek WHERE " + where + " ORDER BY OTO_SN"), rows);
    // The conditions hold no text, so the case mode of the filter must not change the result.
    QCOMPARE(filterSerials(where, true), rows);
    QCOMPARE(filterSerials(where, false), rows);
}

void TestSqlDialect::numberBeyondAnyDoubleIsRefused()
{
    try {
        // Four hundred nines are beyond the range of a double. The literal starts after the 13
        // characters of "CEK_TUTARI < ", so the message gives column 14.
        Sql::parseFilter("CEK_TUTARI < " + QString(400, u'9'));
        QFAIL("accepted");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains("sayısı çok büyük (satır 1, sütun 14)"), qPrintable(e.message()));
    }
    // Digits of another script are no number, and the message says which character it is.
    try {
        Sql::parseFilter("OTO_SN = ٣");
        QFAIL("accepted");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains("\"٣\" karakteri tanınmıyor"), qPrintable(e.message()));
    }
}

namespace {

// A condition nested `depth` parentheses deep, each level a group of the other kind than the
// one inside it (the shape that nests deepest in SQL text as well). Every level's own
// comparison leaves the innermost one to decide: rows 1 and 3.
QString nestedCondition(int depth)
{
    // Amounts are never negative, so each "< 0" is false and each ">= 0" is true. The whole
    // condition therefore reduces to this innermost comparison, which only the two ÖDENMEDİ rows
    // meet.
    QString e = "CEK_DURUMU >= 'ÖDENMEDİ'";
    for (int i = 0; i < depth; ++i)
        e = (i % 2 ? "(CEK_TUTARI >= 0 AND " : "(CEK_TUTARI < 0 OR ") + e + ")";
    // One more group outside the parentheses, of the other kind again.
    return (depth % 2 ? "CEK_TUTARI >= 0 AND " : "CEK_TUTARI < 0 OR ") + e;
}

} // namespace

void TestSqlDialect::deepNestingIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("statement");
    // A column of -1 means the position is not checked.
    QTest::addColumn<int>("column");   // where the first parenthesis too many stands
    const int tooDeep = Sql::kMaxNesting + 1;
    QTest::newRow("filter, one level too many") << nestedCondition(tooDeep) << false << -1;
    QTest::newRow("filter, 10000 parentheses")
        << QString(10000, u'(') + "OTO_SN = 1" + QString(10000, u')') << false << Sql::kMaxNesting + 1;
    QTest::newRow("filter, 10000 unclosed") << QString(10000, u'(') << false << Sql::kMaxNesting + 1;
    QTest::newRow("statement, 10000 parentheses")
        << "SELECT OTO_SN FROM firma_cek WHERE " + QString(10000, u'(') + "OTO_SN = 1"
               + QString(10000, u')')
        << true << 36 + Sql::kMaxNesting;
    QTest::newRow("statement, one level too many")
        << "SELECT OTO_SN FROM firma_cek WHERE " + nestedCondition(tooDeep) << true << -1;
}

void TestSqlDialect::deepNestingIsRefused()
{
    QFETCH(QString, text);
    QFETCH(bool, statement);
    QFETCH(int, column);
    try {
        if (statement)
            Sql::parseStatement(text);
        else
            Sql::parseFilter(text);
        QFAIL("accepted");
    } catch (const DatabaseError &e) {
        const QString expected = QString("anlaşılamadı: parantezler çok derin iç içe; en çok %1 düzey olabilir")
                                     .arg(Sql::kMaxNesting);
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        // Skips the column check for the -1 rows.
        if (column > 0)
            QVERIFY2(e.message().contains(QString("(satır 1, sütun %1)").arg(column)), qPrintable(e.message()));
    }
    // The same text reaches a dataset's filter as the same error, not a crash.
    if (!statement)
        QVERIFY_THROWS_EXCEPTION(DatabaseError, filterSerials(text, true));
}

void TestSqlDialect::nestingAtTheLimitWorks()
{
    // Exactly kMaxNesting levels deep. Accepted in SQL and as a filter in both case modes, each
    // giving rows 1 and 3.
    const QString where = nestedCondition(Sql::kMaxNesting);
    QCOMPARE(where.count(u'('), Sql::kMaxNesting);
    QCOMPARE(selectSerials("SELECT OTO_SN FROM firma_cek WHERE " + where + " ORDER BY OTO_SN"),
             SerialList({1, 3}));
    QCOMPARE(filterSerials(where, true), SerialList({1, 3}));
    QCOMPARE(filterSerials(where, false), SerialList({1, 3}));
}

// QTEST_MAIN creates the application and runs each private slot, with its _data table if it has
// one.
QTEST_MAIN(TestSqlDialect)
#include "tst_sql_dialect.moc"
