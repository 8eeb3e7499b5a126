#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

// An amount of money in whole kuruş (cents). Cheque amounts are stored as floating-point
// numbers; every place that shows, parses, adds up or writes out an amount goes through this
// type, so they all round alike and a total either is exact or is refused.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents)
    {
        Money m;
        m.m_cents = cents;
        return m;
    }

    // A stored amount to the kuruş, rounded as its two-decimal text rounds (so 1.115, which is
    // really 1.11499…, is 1,11 everywhere). Empty for NaN, infinities and amounts whose kuruş do
    // not fit in 64 bits.
    static std::optional<Money> fromAmount(double amount);

    // Text in `locale` ("1.234,56", "1234,5", "-3", with or without group separators) to the
    // kuruş, more decimals rounded as above. Empty for anything that is not such a number or does
    // not fit.
    static std::optional<Money> parse(const QString &text, const QLocale &locale = QLocale());

    constexpr qint64 cents() const { return m_cents; }
    // The amount as the database stores it.
    double toAmount() const { return double(m_cents) / 100.0; }

    enum class Style {
        Grouped, // "1.234,56": grids, reports
        Plain,   // "1234,56": an edit box while it is being edited
    };
    // Two decimals in `locale`; zero has no sign.
    QString format(Style style = Style::Grouped, const QLocale &locale = QLocale()) const;
    // Two decimals with the given separators (no grouping when `groupSeparator` is empty), for
    // files whose separators are the user's choice.
    QString format(const QString &decimalPoint, const QString &groupSeparator,
                   const QString &minusSign = QStringLiteral("-")) const;

    // The sum, or empty when it would leave the 64-bit range.
    std::optional<Money> plus(Money other) const;

    friend constexpr bool operator==(Money a, Money b) { return a.m_cents == b.m_cents; }
    friend constexpr bool operator<(Money a, Money b) { return a.m_cents < b.m_cents; }

private:
    qint64 m_cents = 0;
};

// A running total that remembers when it stopped being exact.
class MoneyTotal
{
public:
    // Adds `amount`; false (and the total stays as it was) when the sum would leave 64 bits.
    bool add(Money amount);
    bool overflowed() const { return m_overflowed; }
    // The total; meaningless once overflowed() is true.
    Money value() const { return m_total; }

private:
    Money m_total;
    bool m_overflowed = false;
};

namespace MoneyText {
// The message shown when a total cannot be given.
QString totalTooLarge();
} // namespace MoneyText
