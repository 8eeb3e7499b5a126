#include "domain/money.h"

#include <cmath>
#include <limits>

namespace {

// "-123.45" (C locale, exactly two decimals, optional minus) to kuruş; empty when out of range.
std::optional<qint64> centsOfFixedText(const QString &fixed)
{
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const int dot = int(fixed.indexOf(QLatin1Char('.')));
    const QString whole = fixed.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
    const QString fraction = fixed.mid(dot + 1);
    bool ok = false;
    const quint64 wholeValue = whole.toULongLong(&ok);
    if (!ok || fraction.size() != 2)
        return std::nullopt;
    const quint64 limit = quint64(std::numeric_limits<qint64>::max());
    if (wholeValue > (limit - 99) / 100)
        return std::nullopt;
    const qint64 magnitude = qint64(wholeValue * 100 + fraction.toULongLong());
    return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<Money> Money::fromAmount(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 9.2e16)
        return std::nullopt;
    // Reports and exports call this for every row, so the common case avoids text: the scaled
    // product is off from the exact value by at most half a unit in its last place, and only an
    // amount within that distance of a half kuruş could round differently.
    const double scaled = amount * 100.0;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(fraction - 0.5) > std::fabs(scaled) * 1e-15)
        return fromCents(std::llround(scaled));
    // Near a half: the correctly rounded two-decimal text, the same digits QLocale shows.
    const std::optional<qint64> cents = centsOfFixedText(QString::number(amount, 'f', 2));
    if (!cents)
        return std::nullopt;
    return fromCents(*cents);
}

std::optional<Money> Money::parse(const QString &text, const QLocale &locale, QString *error)
{
    const QString shown = text.trimmed();
    const auto refuse = [&](const QString &sentence) -> std::optional<Money> {
        if (error)
            *error = sentence.arg(shown);
        return std::nullopt;
    };
    NumberFormat::Parts parts;
    switch (NumberFormat::split(text, locale, parts)) {
    case NumberFormat::SplitError::None:
        break;
    case NumberFormat::SplitError::ForeignCharacters:
        return refuse(MoneyText::foreignCharacters());
    case NumberFormat::SplitError::Empty:
    case NumberFormat::SplitError::Malformed:
        return refuse(MoneyText::notANumber());
    }
    // Decimals are counted as typed: zeros at the end change nothing, any other third digit
    // would be a part of a kuruş the register cannot hold.
    QString fraction = parts.fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > 2)
        return refuse(MoneyText::tooManyDecimals());
    QString whole = parts.whole;
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const qint64 largestWhole = LargestEntryCents / 100;
    if (whole.size() > QString::number(largestWhole).size() || whole.toLongLong() > largestWhole)
        return refuse(MoneyText::tooLarge(locale));
    const qint64 cents = whole.toLongLong() * 100 + fraction.leftJustified(2, QLatin1Char('0')).toLongLong();
    return fromCents(parts.negative ? -cents : cents);
}

QString Money::format(Style style, const QLocale &locale) const
{
    return format(locale.decimalPoint(), style == Style::Grouped ? locale.groupSeparator() : QString(),
                  locale.negativeSign());
}

QString Money::format(const QString &decimalPoint, const QString &groupSeparator, const QString &minusSign) const
{
    const bool negative = m_cents < 0;
    // The magnitude as unsigned, so the smallest value cannot overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_cents) : quint64(m_cents);
    const QString whole = QString::number(magnitude / 100);
    const quint64 fraction = magnitude % 100;

    QString grouped;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += groupSeparator;
        grouped += whole.at(i);
    }
    return (negative ? minusSign : QString()) + grouped + decimalPoint
           + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

QString Money::formatAmount(double amount, Style style)
{
    if (const std::optional<Money> money = fromAmount(amount))
        return money->format(style);
    QLocale locale = NumberFormat::locale();
    locale.setNumberOptions(style == Style::Plain ? QLocale::OmitGroupSeparator : QLocale::DefaultNumberOptions);
    return locale.toString(amount, 'f', 2);
}

std::optional<Money> Money::plus(Money other) const
{
    qint64 sum = 0;
    if (qAddOverflow(m_cents, other.m_cents, &sum))
        return std::nullopt;
    return fromCents(sum);
}

bool MoneyTotal::add(Money amount)
{
    if (m_overflowed)
        return false;
    const std::optional<Money> sum = m_total.plus(amount);
    if (!sum) {
        m_overflowed = true;
        return false;
    }
    m_total = *sum;
    return true;
}

namespace MoneyText {
QString totalTooLarge()
{
    return QStringLiteral("Toplam tutar gösterilemeyecek kadar büyük.");
}

QString notANumber()
{
    return QStringLiteral("'%1' geçerli bir sayı değil.");
}

QString foreignCharacters()
{
    return QStringLiteral("'%1' geçerli bir tutar değil: tutarda harf ya da başka bir işaret olamaz, "
                          "yalnızca rakam, nokta, virgül ve eksi işareti yazılabilir.");
}

QString tooManyDecimals()
{
    return QStringLiteral("'%1' geçerli bir tutar değil: kuruş için en çok iki ondalık basamak yazılabilir.");
}

QString tooLarge(const QLocale &locale)
{
    return QStringLiteral("'%1' geçerli bir tutar değil: bir tutar en çok %2 olabilir.")
        .replace(QStringLiteral("%2"), Money::fromCents(Money::LargestEntryCents).format(Money::Style::Grouped, locale));
}
} // namespace MoneyText
