#include "config/number_format.h"

#include "config/ini_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace NumberFormat {

namespace {

// Shared by all callers; it stays Turkish until apply is called.
Kind g_kind = Kind::Turkish;

bool isBlank(QChar c)
{
    // A space, a no-break space or a narrow no-break space.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "1.234.567": a first group of one to three digits that does not start with 0, then groups of
// three, each after one separator (already replaced by "'").
bool isGrouped(const QString &digits)
{
    // The first group may not start with 0, so "0.500" is never read as grouped.
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}('[0-9]{3})+$"));
    return grouped.match(digits).hasMatch();
}

bool allDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isDigit);
}

} // namespace

Kind read(const IniFile &settings)
{
    const QString value = settings.readString(SettingsSection, SettingsKey, QString());
    // Anything but the desktop value, including a missing key, gives Turkish.
    return value.compare(DesktopValue, Qt::CaseInsensitive) == 0 ? Kind::Desktop : Kind::Turkish;
}

void apply(Kind kind)
{
    g_kind = kind;
}

Kind current()
{
    return g_kind;
}

QLocale locale()
{
    // The default QLocale, which is whatever the application has set as its default.
    if (g_kind == Kind::Desktop)
        return QLocale();
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::DefaultNumberOptions);
    return turkish;
}

SplitError split(const QString &text, const QLocale &locale, Parts &parts)
{
    parts = Parts();
    const QString decimalPoint = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // When the locale groups with a single blank, any of the three blanks is taken as a group
    // separator.
    const bool groupIsBlank = group.size() == 1 && isBlank(group.at(0));

    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))
        || (!locale.negativeSign().isEmpty() && t.startsWith(locale.negativeSign()))) {
        parts.negative = true;
        // Cuts the locale's negative sign when the text starts with it, and otherwise one
        // character for "-" or U+2212.
        t = t.mid(t.startsWith(locale.negativeSign()) ? locale.negativeSign().size() : 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    if (t.isEmpty())
        return SplitError::Empty;

    // Each separator as one mark: '|' the decimal point, '\'' a group separator, '?' a "." or
    // "," that is neither in this format.
    QString marked;
    // The decimal point is tested before the group separator. A blank, "-" or "+" inside the
    // number is malformed; any other character that is not a digit is foreign.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c))
            marked += c;
        else if (t.mid(i, decimalPoint.size()) == decimalPoint) {
            marked += QLatin1Char('|');
            i += decimalPoint.size() - 1;
        } else if (!group.isEmpty() && (t.mid(i, group.size()) == group || (groupIsBlank && isBlank(c)))) {
            marked += QLatin1Char('\'');
            i += (groupIsBlank ? 1 : group.size()) - 1;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(','))
            marked += QLatin1Char('?');
        else if (isBlank(c) || c == QLatin1Char('-') || c == QLatin1Char('+'))
            return SplitError::Malformed;
        else
            return SplitError::ForeignCharacters;
    }

    const auto count = [&marked](char mark) { return marked.count(QLatin1Char(mark)); };
    // A "." or "," the format does not use, alone and with no decimal point, is the decimal point.
    if (count('?') == 1 && count('|') == 0 && count('\'') == 0)
        marked.replace(QLatin1Char('?'), QLatin1Char('|'));
    // count reads marked as it is now, so a "?" replaced just above no longer counts. "1.2.3"
    // there gives two marks and is malformed.
    if (count('?') > 0 || count('|') > 1)
        return SplitError::Malformed;
    // Group separators that cannot be ones: a lone "." or "," there is the decimal point.
    if (count('|') == 0 && count('\'') == 1 && !isGrouped(marked) && (group == QLatin1String(".") || group == QLatin1String(",")))
        marked.replace(QLatin1Char('\''), QLatin1Char('|'));

    const qsizetype point = marked.indexOf(QLatin1Char('|'));
    QString whole = point < 0 ? marked : marked.left(point);
    parts.fraction = point < 0 ? QString() : marked.mid(point + 1);
    // Groups are only allowed before the point and must follow isGrouped: "12.34.567" is
    // malformed.
    if (whole.contains(QLatin1Char('\''))) {
        if (!isGrouped(whole))
            return SplitError::Malformed;
        whole.remove(QLatin1Char('\''));
    }
    // A group mark after the point makes the fraction fail the digit test. A lone separator such
    // as "," leaves both parts empty. ".5" and "5," are accepted.
    if (!allDigits(parts.fraction) || (whole.isEmpty() && parts.fraction.isEmpty()))
        return SplitError::Malformed;
    parts.whole = whole;
    return SplitError::None;
}

std::optional<double> toDouble(const QString &text, const QLocale &locale)
{
    Parts parts;
    if (split(text, locale, parts) != SplitError::None)
        return std::nullopt;
    const QString plain = (parts.negative ? QStringLiteral("-") : QString())
                          + (parts.whole.isEmpty() ? QStringLiteral("0") : parts.whole)
                          + (parts.fraction.isEmpty() ? QString() : QLatin1Char('.') + parts.fraction);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Digits too many for a double are refused rather than returned as infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberFormat
