#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

#include <optional>

// A date picker, dd.mm.yyyy, for the query bar's due dates and the custom reports' date range.
// A year typed with two digits reads in the century window that starts at 1950: 50 to 99 are
// 1950 to 1999, 00 to 49 are 2000 to 2049.
class ShortYearDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit ShortYearDateEdit(QWidget *parent = nullptr);

    // The date of a text "d.m.yy" (day and month of one or two digits, a two-digit year), or
    // nothing when the text has another form or names no date.
    static std::optional<QDate> twoDigitYearDate(const QString &text);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
};
