#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

#include <optional>

// A date picker, dd.mm.yyyy, for the query bar's due dates and the custom reports' date range.
// A year typed with two digits reads in the century window that starts at 1950: 50 to 99 are
// 1950 to 1999, 00 to 49 are 2000 to 2049.
//
// Typed by habit, "01.12.2026", "1.12.2026", "01122026", "011226" and "01.12.26" are all the
// first of December 2026: a "." (or "/", "-") ends the section being typed and moves to the
// next one, but never past a section the typing has just moved into by itself; typing over a
// box that is wholly selected or emptied starts at the day. The click that brings the focus
// selects the whole box; a click in a box that has it selects the section clicked.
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
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True while the section being typed was entered by the typing itself (a full day or
    // month moves on), with nothing typed into it yet. A click, or any key other than a digit
    // or a separator (arrows, Tab), chooses a section and clears it.
    bool m_movedOnByItself = false;
    // The focus came with a mouse press whose release has not come yet.
    bool m_clickedIn = false;
};
