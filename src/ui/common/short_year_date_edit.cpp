#include "ui/common/short_year_date_edit.h"

#include "ui/common/field_binding.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

bool isPlainKey(const QKeyEvent *event)
{
    return !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && event->text().size() == 1;
}

bool isDigitKey(const QKeyEvent *event)
{
    return isPlainKey(event) && event->text().at(0) >= QLatin1Char('0') && event->text().at(0) <= QLatin1Char('9');
}

bool isSeparatorKey(const QKeyEvent *event)
{
    return isPlainKey(event) && QStringLiteral("./-").contains(event->text().at(0));
}

} // namespace

ShortYearDateEdit::ShortYearDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    calendarWidget()->setLocale(calendarLocale());
    // A click into the text lands on the line edit, not on the picker.
    lineEdit()->installEventFilter(this);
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

void ShortYearDateEdit::focusInEvent(QFocusEvent *event)
{
    m_movedOnByItself = false;
    m_clickedIn = event->reason() == Qt::MouseFocusReason;
    QDateEdit::focusInEvent(event);
}

bool ShortYearDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A section chosen with the mouse was not entered by the typing.
            m_movedOnByItself = false;
            break;
        case QEvent::MouseButtonRelease:
            // A click only places a cursor, and digits typed at a cursor are inserted into the
            // section's digits: the click that brings the focus selects the whole box, so a date
            // typed in full starts at the day wherever the click fell; a later click selects the
            // section it fell on, so the typing replaces it. A dragged selection is left alone.
            if (!lineEdit()->hasSelectedText()) {
                if (m_clickedIn)
                    lineEdit()->selectAll();
                else
                    setSelectedSection(currentSection());
            }
            m_clickedIn = false;
            break;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void ShortYearDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool digit = isDigitKey(event);
    const bool separator = isSeparatorKey(event);
    if (!digit && !separator) {
        m_movedOnByItself = false;
        QDateEdit::keyPressEvent(event);
        return;
    }
    QLineEdit *edit = lineEdit();
    static const QRegularExpression anyDigit(QStringLiteral("\\d"));
    const bool wholeBox = (edit->hasSelectedText() && edit->selectedText() == edit->text())
                          || !edit->text().contains(anyDigit);
    if (digit && wholeBox) {
        // Typed over everything: the typing fills the sections from the day on, instead of
        // the picker reading the first digits as a whole date.
        setDateTime(dateTime());
        setSelectedSection(QDateTimeEdit::DaySection);
        m_movedOnByItself = false;
    }
    if (separator) {
        // A full day or month has already moved on: this separator only closes it.
        if (m_movedOnByItself || wholeBox) {
            m_movedOnByItself = false;
            event->accept();
            return;
        }
        // "/" and "-" move on as the picker's own "." does.
        QKeyEvent dot(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                      event->isAutoRepeat(), ushort(event->count()));
        QDateEdit::keyPressEvent(&dot);
        event->setAccepted(dot.isAccepted());
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOnByItself = currentSectionIndex() != before;
}
