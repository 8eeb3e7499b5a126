#include "ui/common/short_year_date_edit.h"

#include "ui/common/field_binding.h"

#include <QRegularExpression>

ShortYearDateEdit::ShortYearDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

std::optional<QDate> ShortYearDateEdit::twoDigitYearDate(const QString &text)
{
    // Only the short form here; the century window itself is the date boxes' one rule.
    static const QRegularExpression shortDate(QStringLiteral("^\\s*\\d{1,2}\\.\\d{1,2}\\.\\d{2}\\s*$"));
    if (!shortDate.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    return FieldBinding::parseDate(text, &ok);
}

QValidator::State ShortYearDateEdit::validate(QString &text, int &pos) const
{
    // The picker's own parser would take two digits for a year of the first century, and a
    // lone first digit 0 for no year at all.
    if (twoDigitYearDate(text))
        return QValidator::Acceptable;
    static const QRegularExpression firstYearDigit(QStringLiteral("^\\s*\\d{1,2}\\.\\d{1,2}\\.\\d\\s*$"));
    if (firstYearDigit.match(text).hasMatch())
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

QDateTime ShortYearDateEdit::dateTimeFromText(const QString &text) const
{
    if (const std::optional<QDate> date = twoDigitYearDate(text))
        return QDateTime(*date, QTime(0, 0));
    return QDateEdit::dateTimeFromText(text);
}
