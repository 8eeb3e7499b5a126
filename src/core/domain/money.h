#pragma once

#include "config/number_format.h"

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

    // The largest amount that can be typed: 999.999.999.999,99 either way.
    static constexpr qint64 LargestEntryCents = 99'999'999'999'999LL;

    // An amount as typed, in the program's number format (NumberFormat::locale()) or `locale`:
    // "1.234,56", "1234,5", "-3", with or without group separators, and a "." where it cannot
    // group thousands ("1234.50", "12.5"). Empty for anything else, for more than two decimals
    // (other than zeros) and for amounts above LargestEntryCents; `error` then gets a Turkish
    // sentence naming the text and the cause.
    static std::optional<Money> parse(const QString &text, const QLocale &locale = NumberFormat::locale(),
                                      QString *error = nullptr);
    static std::optional<Money> parse(const QString &text, QString *error)
    {
        return parse(text, NumberFormat::locale(), error);
    }

    constexpr qint64 cents() const { return m_cents; }
    // The amount as the database stores it.
    double toAmount() const { return double(m_cents) / 100.0; }

    enum class Style {
        Grouped, // "1.234,56": grids, reports
        Plain,   // "1234,56": an edit box while it is being edited
    };
    // Two decimals in the program's number format or `locale`; zero has no sign.
    QString format(Style style = Style::Grouped, const QLocale &locale = NumberFormat::locale()) const;
    // Any stored amount, as format() writes its kuruş; one beyond them (NaN, infinities, beyond
    // 64 bits) as the number it is, with the same separators, so the user still sees what the
    // row holds.
    static QString formatAmount(double amount, Style style = Style::Grouped);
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
// Why a typed amount is refused; "%1" stands for the text as typed.
QString notANumber();
QString foreignCharacters();
QString tooManyDecimals();
QString tooLarge(const QLocale &locale = NumberFormat::locale());
} // namespace MoneyText
