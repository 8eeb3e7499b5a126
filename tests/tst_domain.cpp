#include "domain/cheque_register.h"
#include "domain/money.h"
#include "domain/sql_literal.h"

#include <QTest>

#include <limits>

class TestDomain : public QObject
{
    Q_OBJECT
private slots:
    void moneyFromAmount_data();
    void moneyFromAmount();
    void moneyFromAmountRoundsAsItsTextShows();
    void moneyFormat_data();
    void moneyFormat();
    void moneyParse_data();
    void moneyParse();
    void totalsRefuseToWrap();
    void registers();
    void sqlLiterals();
};

void TestDomain::moneyFromAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("whole") << 1500.0 << true << qint64(150000);
    QTest::newRow("two decimals") << 12.34 << true << qint64(1234);
    // 1.115 is stored as 1.11499…: it shows as 1,11, so it counts as 1,11.
    QTest::newRow("binary just below half") << 1.115 << true << qint64(111);
    QTest::newRow("exact half rounds away") << 0.125 << true << qint64(13);
    QTest::newRow("negative") << -2.5 << true << qint64(-250);
    QTest::newRow("tiny negative is zero") << -0.001 << true << qint64(0);
    QTest::newRow("largest that fits") << 9.0e16 << true << qint64(9000000000000000000LL);
    QTest::newRow("too large") << 1.0e17 << false << qint64(0);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << false << qint64(0);
}

void TestDomain::moneyFromAmount()
{
    QFETCH(double, amount);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    const std::optional<Money> m = Money::fromAmount(amount);
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->cents(), cents);
}

void TestDomain::moneyFromAmountRoundsAsItsTextShows()
{
    // Amounts with up to four decimals, as typed or computed, must round exactly as their
    // two-decimal text does, which is what every grid and report shows.
    quint64 state = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double amount = double(qint64(state % 2000000000001ULL) - 1000000000000LL) / 10000.0;
        const QString text = QString::number(amount, 'f', 2);
        const std::optional<Money> m = Money::fromAmount(amount);
        QVERIFY(m);
        QCOMPARE(m->format(Money::Style::Plain, QLocale::c()), text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text);
    }
}

void TestDomain::moneyFormat_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("tr thousands") << "tr_TR" << qint64(123456789) << "1.234.567,89" << "1234567,89";
    QTest::newRow("tr small") << "tr_TR" << qint64(5) << "0,05" << "0,05";
    QTest::newRow("tr negative") << "tr_TR" << qint64(-100000) << "-1.000,00" << "-1000,00";
    QTest::newRow("C") << "C" << qint64(123456789) << "1,234,567.89" << "1234567.89";
    QTest::newRow("smallest") << "C" << std::numeric_limits<qint64>::min() << "-92,233,720,368,547,758.08"
                              << "-92233720368547758.08";
}

void TestDomain::moneyFormat()
{
    QFETCH(QString, localeName);
    QFETCH(qint64, cents);
    QFETCH(QString, grouped);
    QFETCH(QString, plain);
    const QLocale locale(localeName);
    const Money m = Money::fromCents(cents);
    QCOMPARE(m.format(Money::Style::Grouped, locale), grouped);
    QCOMPARE(m.format(Money::Style::Plain, locale), plain);
    // What is shown for editing reads back as the same amount (the 64-bit extreme is beyond what
    // a stored amount can hold, so only its text is checked).
    if (cents != std::numeric_limits<qint64>::min())
        QCOMPARE(Money::parse(plain, locale).value_or(Money::fromCents(cents + 1)).cents(), cents);
}

void TestDomain::moneyParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("grouped") << "1.234,56" << true << qint64(123456);
    QTest::newRow("plain") << "1234,5" << true << qint64(123450);
    QTest::newRow("spaces") << "  7 " << true << qint64(700);
    QTest::newRow("three decimals") << "2,345" << false << qint64(0);
    QTest::newRow("third decimal zero") << "2,340" << true << qint64(234);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("too large") << "100000000000000000" << false << qint64(0);
}

void TestDomain::moneyParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    const std::optional<Money> m = Money::parse(text, QLocale(QStringLiteral("tr_TR")));
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->cents(), cents);
}

void TestDomain::totalsRefuseToWrap()
{
    const Money big = Money::fromCents(std::numeric_limits<qint64>::max() - 10);
    QVERIFY(!big.plus(Money::fromCents(11)).has_value());
    QCOMPARE(big.plus(Money::fromCents(10))->cents(), std::numeric_limits<qint64>::max());
    QCOMPARE(Money::fromCents(std::numeric_limits<qint64>::min()).plus(Money::fromCents(-1)), std::nullopt);

    MoneyTotal total;
    QVERIFY(total.add(big));
    QVERIFY(total.add(Money::fromCents(5)));
    QVERIFY(!total.add(Money::fromCents(6)));
    QVERIFY(total.overflowed());
    // Once refused, a later amount that would fit again does not make the total look exact.
    QVERIFY(!total.add(Money::fromCents(-100)));
    QVERIFY(total.overflowed());
}

void TestDomain::registers()
{
    QCOMPARE(Registers::table(Register::Company), QStringLiteral("firma_cek"));
    QCOMPARE(Registers::table(Register::Customer), QStringLiteral("museri_cek"));
    QCOMPARE(Registers::statusColumn(Register::Company), QStringLiteral("CEK_DURUMU"));
    QCOMPARE(Registers::statusColumn(Register::Customer), QStringLiteral("CEK_DURUM"));
    QCOMPARE(Registers::statusTable(Register::Company), QStringLiteral("fct"));
    QCOMPARE(Registers::statusTable(Register::Customer), QStringLiteral("mct"));
    for (Register reg : Registers::all)
        QCOMPARE(Registers::fromCode(Registers::code(reg)), reg);
    QCOMPARE(Registers::fromCode(QStringLiteral("firma")), Register::Customer);
}

void TestDomain::sqlLiterals()
{
    QCOMPARE(SqlLiteral::text(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    QCOMPARE(SqlLiteral::text(QString()), QStringLiteral("''"));
    QCOMPARE(SqlLiteral::date(QDate(2026, 3, 7)), QStringLiteral("'07.03.2026'"));
}

QTEST_GUILESS_MAIN(TestDomain)
#include "tst_domain.moc"
