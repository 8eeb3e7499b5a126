// Fuzz target: the date and amount texts of the entry forms, the dataset fields and the
// dialect's date literals.
//
// Input parts (cut at zero bytes): a locale and number format choice, a typed text, eight bytes
// that give a date and an amount. The system locale is Turkish ("1.234,50"); the desktop's locale
// (QLocale()) is one of Turkish, C, English, German, French, Swiss, and amounts are written in the
// program's Turkish format or in the desktop's. Invariants:
// - a date formatted then parsed gives the same date, in the entry forms, in the dataset fields
//   and as a quoted date literal of the dialect (years 1 to 9999, all that dd.mm.yyyy can hold);
// - an amount in whole kuruş, up to the largest that can be typed, formatted then parsed gives
//   the same amount, in the entry forms
//   (display and editing formats) and in the dataset fields; any amount comes back to the kuruş;
// - a typed date or amount that parses gives a text that parses to the same value again.

#include "fuzz_support.h"

#include "config/app_error.h"
#include "config/number_format.h"
#include "data/row_store.h"
#include "data/sql_syntax.h"
#include "domain/money.h"
#include "domain/sql_literal.h"
#include "ui/common/field_binding.h"
#include "domain/sql_literal.h"
#include "ui/main/query_expression.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <cmath>
#include <cstring>

namespace {

// The largest amount that can be typed (999.999.999.999,99), and just above it.
constexpr double kLargestAmount = double(Money::LargestEntryCents) / 100.0 + 0.005;

const FieldDef &dateField()
{
    static const FieldDef f = fieldDef("VADE_TARIHI", FieldType::Date, 0, QStringLiteral("VADE TARİHİ"), 10);
    return f;
}

const FieldDef &moneyField()
{
    static const FieldDef f = fieldDef("CEK_TUTARI", FieldType::Money, 0, QStringLiteral("ÇEK TUTARI"), 10);
    return f;
}

QString localeName()
{
    return QLocale().name()
           + (NumberFormat::current() == NumberFormat::Kind::Desktop ? QStringLiteral(", desktop's format")
                                                                     : QStringLiteral(", Turkish format"));
}

void checkDate(const QDate &date, const QString &origin)
{
    const QString detail = origin + QStringLiteral(" %1 (%2)").arg(date.toString(Qt::ISODate), localeName());
    const QString text = FieldBinding::formatDate(date);
    bool ok = false;
    const auto parsed = FieldBinding::parseDate(text, &ok);
    Fuzz::check(ok && parsed && *parsed == date, "entry form date round trip", detail + u' ' + text);

    try {
        const QString shown = FieldValue::display(dateField(), date);
        Fuzz::check(FieldValue::convert(dateField(), shown).toDate() == date, "dataset date round trip",
                    detail + u' ' + shown);
    } catch (const DatabaseError &e) {
        Fuzz::fail("dataset refuses its own date text", detail + u'\n' + e.message());
    }

    for (const QString &literal : {SqlLiteral::date(date)}) {
        try {
            const Sql::Condition c = Sql::parseFilter(QStringLiteral("VADE_TARIHI >= ") + literal);
            Fuzz::check(c.value.asDate() == date, "date literal round trip", detail + u' ' + literal);
        } catch (const DatabaseError &e) {
            Fuzz::fail("dialect refuses a date literal", detail + u' ' + literal + u'\n' + e.message());
        }
    }
}

void checkAmount(double amount, bool wholeKurus, const QString &origin)
{
    const QString detail = origin + QStringLiteral(" %1 (%2)").arg(amount, 0, 'g', 17).arg(localeName());
    for (bool editing : {false, true}) {
        const QString text = FieldBinding::formatMoney(amount, editing);
        bool ok = false;
        const auto parsed = FieldBinding::parseMoney(text, &ok);
        Fuzz::check(ok && parsed, "entry form reads its own amount text", detail + u' ' + text);
        if (wholeKurus)
            Fuzz::check(*parsed == amount, "entry form amount round trip", detail + u' ' + text);
        else
            Fuzz::check(std::fabs(*parsed - amount) <= 0.005 + std::fabs(amount) * 1e-15,
                        "entry form amount kept to the kuruş", detail + u' ' + text);
        Fuzz::check(FieldBinding::formatMoney(*parsed, editing) == text, "amount text is stable",
                    detail + u' ' + text);
    }
    try {
        const QString shown = FieldValue::display(moneyField(), amount);
        const double back = FieldValue::convert(moneyField(), shown).toDouble();
        if (wholeKurus)
            Fuzz::check(back == amount, "dataset amount round trip", detail + u' ' + shown);
        else
            Fuzz::check(std::fabs(back - amount) <= 0.005 + std::fabs(amount) * 1e-15,
                        "dataset amount kept to the kuruş", detail + u' ' + shown);
    } catch (const DatabaseError &e) {
        Fuzz::fail("dataset refuses its own amount text", detail + u'\n' + e.message());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The system locale is read from the environment once, when first used.
    qputenv("LC_ALL", "tr_TR.UTF-8");
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::Turkish, QLocale::Turkey), QLocale::c(),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::German, QLocale::Switzerland)};
    Fuzz::Parts parts(data, size);
    const quint8 choice = parts.nextByte();
    QLocale::setDefault(locales[choice % std::size(locales)]);
    NumberFormat::apply(choice & 0x80 ? NumberFormat::Kind::Desktop : NumberFormat::Kind::Turkish);
    const QString typed = QString::fromUtf8(parts.next());
    const QByteArray raw = parts.next().leftJustified(8, '\0');

    // Big-endian, so that a short part gives the high bytes: "\x40\x93\x4A" is the double 1234.5.
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | quint8(raw[i]);

    // A date of years 1 to 9999 from the bytes.
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    checkDate(QDate::fromJulianDay(first + qint64(bits % quint64(last - first + 1))), QStringLiteral("bytes"));

    // An amount in whole kuruş, and any double of the same size.
    const qint64 kurus = qint64(bits % quint64(2 * Money::LargestEntryCents + 1)) - Money::LargestEntryCents;
    checkAmount(double(kurus) / 100.0, true, QStringLiteral("kuruş"));
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && std::fabs(any) < kLargestAmount)
        checkAmount(any, false, QStringLiteral("double"));

    // Typed text.
    bool ok = false;
    if (const auto date = FieldBinding::parseDate(typed, &ok); ok && date) {
        Fuzz::check(date->isValid(), "a parsed date is valid", Fuzz::visible(typed));
        checkDate(*date, QStringLiteral("typed ") + Fuzz::visible(typed));
    }
    try {
        const QDate d = FieldValue::convert(dateField(), typed).toDate();
        if (d.isValid())
            checkDate(d, QStringLiteral("dataset typed ") + Fuzz::visible(typed));
    } catch (const DatabaseError &) {
    }
    if (const auto amount = FieldBinding::parseMoney(typed, &ok); ok && amount) {
        if (std::isfinite(*amount) && std::fabs(*amount) < kLargestAmount)
            checkAmount(*amount, false, QStringLiteral("typed ") + Fuzz::visible(typed));
    }
    try {
        const double v = FieldValue::convert(moneyField(), typed).toDouble();
        if (std::isfinite(v) && std::fabs(v) < kLargestAmount)
            checkAmount(v, false, QStringLiteral("dataset typed ") + Fuzz::visible(typed));
    } catch (const DatabaseError &) {
    }
    return 0;
}
