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

std::optional<Money> Money::parse(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return fromAmount(value);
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
} // namespace MoneyText
