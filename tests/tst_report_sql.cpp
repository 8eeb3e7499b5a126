/*
 * Checks the SQL text built for reports on the two registers: the fixed queries for all records
 * and for one due date, the mapping from register to table, the parsing of a typed day count, and
 * the custom report made from dialog choices. The custom report is a list of three strings: the
 * SELECT line, the WHERE line and the ORDER BY line, with an unused part left empty. Every check
 * is plain string equality, so spacing matters, including the double space after WHERE and the
 * trailing space after a currency clause.
 */
#include "reports/report_sql.h"

#include "domain/cheque_register.h"
#include "register_metatype.h"

#include <QtTest>

using ReportSql::CustomChoices;

// Lets CustomChoices serve as a QTest column type for QFETCH.
Q_DECLARE_METATYPE(ReportSql::CustomChoices)

class TestReportSql : public QObject
{
    Q_OBJECT
private slots:
    void fixedCommands_data();
    void fixedCommands();
    void dayCount_data();
    void dayCount();
    void custom_data();
    void custom();
    void customAlwaysThreeLines();
};

void TestReportSql::fixedCommands_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Each register maps to its own table, spelled as the queries use it.
    QTest::newRow("all firma") << ReportSql::allRecords(Register::Company) << "SELECT * FROM firma_cek";
    QTest::newRow("all musteri") << ReportSql::allRecords(Register::Customer) << "SELECT * FROM museri_cek";
    // The date is written day.month.year, zero-padded and quoted, so it is compared as text.
    QTest::newRow("due firma") << ReportSql::dueOn(Register::Company, QDate(2026, 12, 13))
                               << "SELECT * FROM firma_cek WHERE VADE_TARIHI = '13.12.2026'";
    QTest::newRow("due musteri, padded day and month")
        << ReportSql::dueOn(Register::Customer, QDate(2017, 1, 5))
        << "SELECT * FROM museri_cek WHERE VADE_TARIHI = '05.01.2017'";
    // Page codes map to registers through fromCode, then to the same table names as above.
    QTest::newRow("register from page name") << Registers::table(Registers::fromCode("FIRMA"))
                                             << "firma_cek";
    QTest::newRow("customer page") << Registers::table(Registers::fromCode("MUSTERI"))
                                   << "museri_cek";
}

void TestReportSql::fixedCommands()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(sql, expected);
}

void TestReportSql::dayCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("days");
    // Only a whole signed decimal that fits in 32 bits is accepted. Letters, an empty string,
    // fractions with either separator, trailing letters and anything past 2147483647 all give 0,
    // so 0 also stands for a failed parse.
    QTest::newRow("plain") << "15" << 15;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("fraction with comma") << "2,5" << 0;
    QTest::newRow("fraction with point") << "2.5" << 0;
    QTest::newRow("beyond 32 bits") << "3000000000" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("digits then letters") << "12a" << 0;
}

void TestReportSql::dayCount()
{
    QFETCH(QString, text);
    QFETCH(int, days);
    QCOMPARE(ReportSql::parseDayCount(text), days);
}

void TestReportSql::custom_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<CustomChoices>("choices");
    QTest::addColumn<QStringList>("expected");

    const QDate today(2026, 12, 13);
    // Default choices with start and end set to today: the date range is on and filters the due
    // date, with no sort.
    CustomChoices first;   // the dialog as it comes up the first time
    first.start = first.end = today;
    QTest::newRow("first showing, company")
        << Register::Company << first
        << QStringList{"SELECT * FROM firma_cek",
                       "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2026')", ""};
    QTest::newRow("first showing, customer")
        << Register::Customer << first
        << QStringList{"SELECT * FROM museri_cek",
                       "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2026')", ""};

    CustomChoices off = first;
    off.dateRange = false;
    QTest::newRow("range off, nothing chosen") << Register::Company << off
                                               << QStringList{"SELECT * FROM firma_cek", "", ""};

    // Currency index 1 filters TL, 2 euro and 3 dollar. Index 0 is an empty item and adds no
    // filter.
    CustomChoices tl = off;
    tl.currencyIndex = 1;
    QTest::newRow("range off, TL only") << Register::Company << tl
                                        << QStringList{"SELECT * FROM firma_cek", "WHERE  (PARATURU = 'TL') ", ""};

    CustomChoices emptyCurrency = off;
    emptyCurrency.currencyIndex = 0;
    QTest::newRow("empty currency item") << Register::Customer << emptyCurrency
                                         << QStringList{"SELECT * FROM museri_cek", "", ""};

    // byEntryDate moves the range to KAYIT_TARIHI. Statuses are ORed inside one group, and for the
    // company register the names filter the bank column.
    CustomChoices mixed = first;
    mixed.start = QDate(2026, 1, 1);
    mixed.end = QDate(2026, 3, 31);
    mixed.byEntryDate = true;
    mixed.statuses = {"ÖDENDİ", "KARŞILIKSIZ"};
    mixed.names = {"Ziraat"};
    mixed.currencyIndex = 2;
    mixed.sortIndex = 2;
    mixed.descending = true;
    QTest::newRow("two statuses, one bank, euro, entry date, amount descending")
        << Register::Company << mixed
        << QStringList{"SELECT * FROM firma_cek",
                       "WHERE (KAYIT_TARIHI >='01.01.2026') AND (KAYIT_TARIHI <='31.03.2026')"
                       " AND ((CEK_DURUMU = 'ÖDENDİ') OR (CEK_DURUMU = 'KARŞILIKSIZ'))"
                       " AND ((BANKA_ADI = 'Ziraat')) AND (PARATURU = '€') ",
                       "ORDER BY CEK_TUTARI DESC"};

    // The customer register uses CEK_DURUM for status and filters names by account holder. A
    // repeated name is kept, not removed, giving two equal OR terms.
    CustomChoices customer = off;
    customer.statuses = {"PORTFÖYDE"};
    customer.names = {"Ali Veli", "Ali Veli"};
    customer.currencyIndex = 3;
    customer.sortIndex = 5;
    QTest::newRow("customer, holder twice, dollar, sort by holder")
        << Register::Customer << customer
        << QStringList{"SELECT * FROM museri_cek",
                       "WHERE  ((CEK_DURUM = 'PORTFÖYDE')) AND ((HESAPSAHIBI = 'Ali Veli') OR (HESAPSAHIBI = 'Ali Veli'))"
                       " AND (PARATURU = '$') ",
                       "ORDER BY HESAPSAHIBI ASC"};

    // An apostrophe is doubled, so O'NEIL becomes 'O''NEIL' inside the literal.
    CustomChoices quote = off;
    quote.statuses = {"O'NEIL"};
    QTest::newRow("apostrophe doubled") << Register::Company << quote
                                        << QStringList{"SELECT * FROM firma_cek", "WHERE  ((CEK_DURUMU = 'O''NEIL'))", ""};

    CustomChoices yok = first;
    // Sort index 0 means no ORDER BY line, and descending is then ignored.
    yok.sortIndex = 0;
    yok.descending = true;
    QTest::newRow("sort (yok)") << Register::Company << yok
                                << QStringList{"SELECT * FROM firma_cek",
                                               "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2026')", ""};

    CustomChoices lastCompany = off;
    // The sort lists differ by register. The company's last index is 6 and the customer's is 8,
    // and both sort by KAYIT_TARIHI; customer index 7 is KIME_CIRO.
    lastCompany.sortIndex = 6;
    QTest::newRow("company last sort field") << Register::Company << lastCompany
                                             << QStringList{"SELECT * FROM firma_cek", "", "ORDER BY KAYIT_TARIHI ASC"};
    CustomChoices lastCustomer = off;
    lastCustomer.sortIndex = 8;
    QTest::newRow("customer last sort field") << Register::Customer << lastCustomer
                                              << QStringList{"SELECT * FROM museri_cek", "", "ORDER BY KAYIT_TARIHI ASC"};
    CustomChoices kime = off;
    kime.sortIndex = 7;
    kime.descending = true;
    QTest::newRow("customer endorsee descending") << Register::Customer << kime
                                                  << QStringList{"SELECT * FROM museri_cek", "", "ORDER BY KIME_CIRO DESC"};
}

void TestReportSql::custom()
{
    QFETCH(Register, reg);
    QFETCH(CustomChoices, choices);
    QFETCH(QStringList, expected);
    QCOMPARE(ReportSql::customReport(reg, choices), expected);
}

void TestReportSql::customAlwaysThreeLines()
{
    CustomChoices c;
    c.dateRange = false;
    c.sortIndex = 99;   // out of range: no order clause rather than a crash
    // The list keeps its three strings even when no order applies, leaving the third empty.
    QCOMPARE(ReportSql::customReport(Register::Company, c).size(), 3);
    QCOMPARE(ReportSql::customReport(Register::Company, c).at(2), QString());
}

QTEST_GUILESS_MAIN(TestReportSql)
#include "tst_report_sql.moc"
