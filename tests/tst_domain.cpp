/*
 * Checks the program's money type and its Turkish number rules, with no GUI: conversion from
 * doubles, cent formatting in several locales, parsing of typed text with reasons for each
 * refusal, and totals that refuse to wrap. Most checks are data-driven: each `_data` slot adds
 * rows, and Qt Test runs the slot of the same name once per row, reading the columns with QFETCH.
 * One slot swaps the default QLocale, the program folder and the number format, and puts the first
 * two back through a scope guard. The last slots pin register names and codes and SQL literal
 * quoting.
 */
#include "app/startup.h"
#include "config/ini_file.h"
#include "config/number_format.h"
#include "config/program_paths.h"
#include "domain/cheque_register.h"
#include "domain/money.h"
#include "domain/sql_literal.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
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
    void typedAmountsReadTheTurkishWay_data();
    void typedAmountsReadTheTurkishWay();
    void amountsShownTheTurkishWay_data();
    void amountsShownTheTurkishWay();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
    void desktopFormatChosenInSettings_data();
    void desktopFormatChosenInSettings();
    void registers();
    void sqlLiterals();
};

// Each row gives a double, whether Money::fromAmount should accept it, and the cents it should
// yield. A refused row carries 0 only as a filler.
void TestDomain::moneyFromAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("whole") << 1500.0 << true << qint64(150000);
    QTest::newRow("two decimals") << 12.34 << true << qint64(1234);
    // 1.115 is stored as 1.11499…: it shows as 1,11, so it counts as 1,11.
    QTest::newRow("binary just below half") << 1.115 << true << qint64(111);
    // 0.125 is exact in binary, so it is a true half cent, and it rounds away from zero: 12.5
    // cents becomes 13.
    QTest::newRow("exact half rounds away") << 0.125 << true << qint64(13);
    QTest::newRow("negative") << -2.5 << true << qint64(-250);
    // -0.001 is -0.1 cent, which rounds to zero cents, not to a negative zero.
    QTest::newRow("tiny negative is zero") << -0.001 << true << qint64(0);
    // 9.0e16 lira is 9.0e18 cents, which is still below the qint64 maximum of about 9.22e18.
    // 1.0e17 lira would be 1.0e19 cents, which does not fit, so it is refused.
    QTest::newRow("largest that fits") << 9.0e16 << true << qint64(9000000000000000000LL);
    QTest::newRow("too large") << 1.0e17 << false << qint64(0);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    // Negative infinity stands in for both infinities here. Neither NaN nor an infinity has a cent
    // value.
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << false << qint64(0);
}

void TestDomain::moneyFromAmount()
{
    QFETCH(double, amount);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    const std::optional<Money> m = Money::fromAmount(amount);
    QCOMPARE(m.has_value(), valid);
    // Cents are compared only for accepted rows, because an empty optional has no cents.
    if (valid)
        QCOMPARE(m->cents(), cents);
}

void TestDomain::moneyFromAmountRoundsAsItsTextShows()
{
    // Amounts with up to four decimals, as typed or computed, must round exactly as their
    // two-decimal text does, which is what every grid and report shows.
    quint64 state = 88172645463325252ULL;
    // 200000 rounds of a xorshift generator from a fixed seed, so the same amounts are drawn on
    // every run and a failure can be repeated.
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder runs from 0 to 2e12. Subtracting 1e12 centres it on zero, and dividing by
        // 10000 gives amounts between -1e8 and 1e8 with up to four decimals, for example
        // -1000000000000 becomes -100000000.0000.
        const double amount = double(qint64(state % 2000000000001ULL) - 1000000000000LL) / 10000.0;
        const QString text = QString::number(amount, 'f', 2);
        const std::optional<Money> m = Money::fromAmount(amount);
        QVERIFY(m);
        // QString::number gives "-0.00" for a tiny negative such as -0.0004, while Money has no
        // negative zero. Only that one text is mapped to "0.00" before the compare.
        QCOMPARE(m->format(Money::Style::Plain, QLocale::c()), text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text);
    }
}

void TestDomain::moneyFormat_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("plain");
    // 123456789 cents is 1234567.89. Grouped style adds the locale's thousands separator; plain
    // style leaves it out.
    QTest::newRow("tr thousands") << "tr_TR" << qint64(123456789) << "1.234.567,89" << "1234567,89";
    QTest::newRow("tr small") << "tr_TR" << qint64(5) << "0,05" << "0,05";
    QTest::newRow("tr negative") << "tr_TR" << qint64(-100000) << "-1.000,00" << "-1000,00";
    QTest::newRow("C") << "C" << qint64(123456789) << "1,234,567.89" << "1234567.89";
    // The qint64 minimum has no positive counterpart in 64 bits. This row shows that formatting
    // still prints all of its digits and the sign.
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
    // 1e17 lira would need 1e19 cents, which is beyond qint64, so the text is refused.
    QTest::newRow("too large") << "100000000000000000" << false << qint64(0);
}

void TestDomain::moneyParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    // The locale is given explicitly here. The later typed-amount tests use the one-argument
    // parse, which follows the program's number format.
    const std::optional<Money> m = Money::parse(text, QLocale(QStringLiteral("tr_TR")));
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->cents(), cents);
}

void TestDomain::totalsRefuseToWrap()
{
    // These are ten cents below the qint64 maximum. Adding 11 overflows by one cent, while adding
    // 10 lands exactly on the maximum.
    const Money big = Money::fromCents(std::numeric_limits<qint64>::max() - 10);
    QVERIFY(!big.plus(Money::fromCents(11)).has_value());
    QCOMPARE(big.plus(Money::fromCents(10))->cents(), std::numeric_limits<qint64>::max());
    // At the minimum, one more negative cent underflows and is refused the same way.
    QCOMPARE(Money::fromCents(std::numeric_limits<qint64>::min()).plus(Money::fromCents(-1)), std::nullopt);

    // MoneyTotal keeps a running sum. add() returns false when the new sum would not fit and marks
    // the total as overflowed.
    MoneyTotal total;
    QVERIFY(total.add(big));
    QVERIFY(total.add(Money::fromCents(5)));
    // The total is already at max-5, so adding 6 would reach max+1 and is refused.
    QVERIFY(!total.add(Money::fromCents(6)));
    QVERIFY(total.overflowed());
    // Once refused, a later amount that would fit again does not make the total look exact.
    QVERIFY(!total.add(Money::fromCents(-100)));
    QVERIFY(total.overflowed());
}

// The desktop's locale is C here (tests run under C.UTF-8), as on an English desktop: amounts
// are read the Turkish way all the same.
void TestDomain::typedAmountsReadTheTurkishWay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("decimal comma") << "1234,50" << true << qint64(123450);
    QTest::newRow("grouped with points") << "1.234,50" << true << qint64(123450);
    // Only a point followed by exactly three digits can group. Here two digits follow, so the
    // point is read as the decimal point: 1234.50 gives 123450 cents.
    QTest::newRow("a point that cannot group is a decimal point") << "1234.50" << true << qint64(123450);
    QTest::newRow("a point before three digits groups") << "1.234" << true << qint64(123400);
    QTest::newRow("several groups") << "1.234.567" << true << qint64(123456700);
    QTest::newRow("a point before one digit") << "12.5" << true << qint64(1250);
    QTest::newRow("a point before two digits") << "7.25" << true << qint64(725);
    // A group cannot follow a leading "0", so this point is decimal: 0.500 gives 0.5 lira, which
    // is 50 cents.
    QTest::newRow("a first group of zero cannot group") << "0.500" << true << qint64(50);
    QTest::newRow("no whole part") << ",5" << true << qint64(50);
    QTest::newRow("decimal comma, nothing after") << "15," << true << qint64(1500);
    QTest::newRow("negative grouped") << "-1.234,56" << true << qint64(-123456);
    // Zeros after the second decimal change nothing, so they are accepted. A nonzero third decimal
    // is refused instead.
    QTest::newRow("zeros after the kuruş") << "2,3400" << true << qint64(234);
    QTest::newRow("largest") << "999.999.999.999,99" << true << qint64(99999999999999);
    QTest::newRow("largest negative") << "-999999999999,99" << true << qint64(-99999999999999);
    QTest::newRow("English grouping") << "1,234.50" << false << qint64(0);
    QTest::newRow("points that cannot group") << "1.2.3" << false << qint64(0);
    QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
    QTest::newRow("a group of two digits") << "1.23.456" << false << qint64(0);
    QTest::newRow("a third decimal") << "1,234" << false << qint64(0);
    // Four digits after the point cannot form a group, so the point is decimal, and four decimals
    // are too many.
    QTest::newRow("four decimals after a point") << "1234.5678" << false << qint64(0);
    QTest::newRow("letters") << "1e308" << false << qint64(0);
    QTest::newRow("minus inside") << "12-5" << false << qint64(0);
    QTest::newRow("above the largest") << "1.000.000.000.000" << false << qint64(0);
    // This is exactly one kuruş above the largest accepted amount.
    QTest::newRow("a kuruş above the largest") << "1000000000000,00" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
}

void TestDomain::typedAmountsReadTheTurkishWay()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    // No locale is passed. The program's Turkish format applies even though the desktop runs in C.
    const std::optional<Money> m = Money::parse(typed);
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->cents(), cents);
}

void TestDomain::amountsShownTheTurkishWay_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("thousands") << 1234.5 << "1.234,50" << "1234,50";
    QTest::newRow("millions") << 1250000.0 << "1.250.000,00" << "1250000,00";
    QTest::newRow("negative") << -0.5 << "-0,50" << "-0,50";
    // Beyond kuruş in 64 bits the number is still shown, with the same separators.
    QTest::newRow("1e20") << 1e20 << "100.000.000.000.000.000.000,00" << "100000000000000000000,00";
}

void TestDomain::amountsShownTheTurkishWay()
{
    QFETCH(double, amount);
    QFETCH(QString, grouped);
    QFETCH(QString, plain);
    QCOMPARE(Money::formatAmount(amount), grouped);
    QCOMPARE(Money::formatAmount(amount, Money::Style::Plain), plain);
    // An amount beyond what Money can hold, such as 1e20, skips the Money checks. Only its
    // formatAmount text is compared.
    if (const std::optional<Money> m = Money::fromAmount(amount)) {
        QCOMPARE(m->format(), grouped);
        QCOMPARE(Money::parse(plain)->cents(), m->cents());
        QCOMPARE(Money::parse(grouped)->cents(), m->cents());
    }
}

void TestDomain::refusalsSayWhy_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "1e308"
                             << "'1e308' geçerli bir tutar değil: tutarda harf ya da başka bir işaret olamaz, "
                                "yalnızca rakam, nokta, virgül ve eksi işareti yazılabilir.";
    // The spaces around the input are trimmed before it is quoted in the message.
    QTest::newRow("third decimal") << " 1,234 "
                                   << "'1,234' geçerli bir tutar değil: kuruş için en çok iki ondalık basamak "
                                      "yazılabilir.";
    QTest::newRow("too large") << "1000000000000"
                               << "'1000000000000' geçerli bir tutar değil: bir tutar en çok 999.999.999.999,99 "
                                  "olabilir.";
    // "1,2,3" has no specific reason, so it gets the general "not a number" message.
    QTest::newRow("malformed") << "1,2,3" << "'1,2,3' geçerli bir sayı değil.";
}

void TestDomain::refusalsSayWhy()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QString error;
    // This overload of parse writes the reason for a refusal into the QString it is given.
    QVERIFY(!Money::parse(typed, &error));
    QCOMPARE(error, message);
}

void TestDomain::desktopFormatChosenInSettings_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("cents");
    // An empty line means the default settings file is written unchanged.
    QTest::newRow("default file: Turkish") << QByteArray() << "1.234,50" << "1.234,50" << qint64(123450);
    QTest::newRow("desktop's") << QByteArray("SAYI_BICIMI=SISTEM") << "1,234.50" << "1,234.50" << qint64(123450);
    // Key and value match in any case. Even under the desktop format, the Turkish-style "1234,5"
    // still reads as 1234.50.
    QTest::newRow("desktop's, any case") << QByteArray("sayi_bicimi=sistem") << "1,234.50" << "1234,5"
                                         << qint64(123450);
    // Any value other than SISTEM keeps the Turkish format, and "1234.50" is read through the rule
    // about a point before two digits.
    QTest::newRow("anything else: Turkish") << QByteArray("SAYI_BICIMI=TR") << "1.234,50" << "1234.50" << qint64(123450);
}

// The desktop here is English (en_US) and the settings file decides.
void TestDomain::desktopFormatChosenInSettings()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(qint64, cents);
    // QCOMPARE returns from the slot on failure. The guard still restores the default locale and
    // the Turkish number format, so later slots are not affected.
    const auto restore = qScopeGuard([previous = QLocale()] {
        QLocale::setDefault(previous);
        NumberFormat::apply(NumberFormat::Kind::Turkish);
    });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    // Points the program folder at the temporary directory, so programFile resolves Ayarlar.ini
    // there.
    setProgramDir(dir.path());
    QByteArray content = Startup::defaultSettingsContent();
    // The key is inserted as its own CR LF line directly after the [AYARLAR] section header.
    if (!line.isEmpty())
        content.replace("[AYARLAR]\r\n", "[AYARLAR]\r\n" + line + "\r\n");
    QFile file(programFile(QStringLiteral("Ayarlar.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // The settings are read only here. The format and parse calls below show the number format
    // that this read chose.
    Startup::readStartupSettings();
    QCOMPARE(Money::fromCents(123450).format(), shown);
    // A refused parse turns into -1 cents and fails the compare.
    QCOMPARE(Money::parse(typed).value_or(Money::fromCents(-1)).cents(), cents);
    // The key is only read: the file stays as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestDomain::registers()
{
    QCOMPARE(Registers::table(Register::Company), QStringLiteral("firma_cek"));
    QCOMPARE(Registers::table(Register::Customer), QStringLiteral("museri_cek"));
    QCOMPARE(Registers::statusColumn(Register::Company), QStringLiteral("CEK_DURUMU"));
    QCOMPARE(Registers::statusColumn(Register::Customer), QStringLiteral("CEK_DURUM"));
    QCOMPARE(Registers::statusTable(Register::Company), QStringLiteral("fct"));
    QCOMPARE(Registers::statusTable(Register::Customer), QStringLiteral("mct"));
    // Each register's code reads back as the same register.
    for (Register reg : Registers::all)
        QCOMPARE(Registers::fromCode(Registers::code(reg)), reg);
    QCOMPARE(Registers::fromCode(QStringLiteral("firma")), Register::Customer);
}

void TestDomain::sqlLiterals()
{
    QCOMPARE(SqlLiteral::text(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A null QString still yields a quoted empty literal, never a bare word.
    QCOMPARE(SqlLiteral::text(QString()), QStringLiteral("''"));
    // Dates are written as dd.MM.yyyy inside quotes. For example, 7 March 2026 becomes
    // '07.03.2026'.
    QCOMPARE(SqlLiteral::date(QDate(2026, 3, 7)), QStringLiteral("'07.03.2026'"));
}

// Uses a core application without widgets, because nothing here shows a window.
QTEST_GUILESS_MAIN(TestDomain)
#include "tst_domain.moc"
