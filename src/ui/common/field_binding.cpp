#include "ui/common/field_binding.h"

#include "config/app_error.h"
#include "config/number_format.h"
#include "data/dataset.h"
#include "domain/money.h"
#include "ui/common/message_service.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextCursor>

#include <cmath>
#include <functional>

namespace {

// Every live binding; commitPending walks it to find the controls of one dataset.
QList<FieldBinding *> &allBindings()
{
    static QList<FieldBinding *> list;
    return list;
}

// While another window is in front (a dialog, a message) a control has not been left for good:
// the form may move its focus elsewhere meanwhile, and the control then gets no focus-out of its
// own. Only the focus landing on a control of its window again tells: `onLeft` runs when that is
// not the control itself. `watch` holds the connection; a focus-in stops the watching early.
void watchForLeaving(QMetaObject::Connection &watch, QObject *context, QWidget *control,
                     const std::function<void()> &onLeft)
{
    if (watch)
        return;
    const QPointer<QWidget> guarded(control);
    watch = QObject::connect(qApp, &QApplication::focusChanged, context,
                             [&watch, guarded, onLeft](QWidget *, QWidget *now) {
        if (!now || !guarded || now->window() != guarded->window())
            return;
        QObject::disconnect(watch);
        watch = {};
        if (now != guarded && !guarded->isAncestorOf(now))
            onLeft();
    });
}

void stopWatchingForLeaving(QMetaObject::Connection &watch)
{
    QObject::disconnect(watch);
    watch = {};
}

} // namespace

// ---- formats -----------------------------------------------------------------------------------

QString FieldBinding::formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::optional<QDate> FieldBinding::parseDate(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return std::nullopt;
    }
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    // Digits alone, as typed into a date box by habit: ddMMyyyy or ddMMyy.
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    auto m = re.match(t);
    if (!m.hasMatch())
        m = digitsOnly.match(t);
    *ok = false;
    if (!m.hasMatch())
        return std::nullopt;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    *ok = true;
    return date;
}

QString FieldBinding::formatMoney(double amount, bool editing)
{
    return Money::formatAmount(amount, editing ? Money::Style::Plain : Money::Style::Grouped);
}

std::optional<double> FieldBinding::parseMoney(const QString &text, bool *ok, QString *error)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return std::nullopt;
    }
    const auto money = Money::parse(t, error);
    *ok = money.has_value();
    if (!money)
        return std::nullopt;
    return money->toAmount();
}

std::optional<double> FieldBinding::parseNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<double> value = NumberFormat::toDouble(t);
    *ok = value.has_value();
    return value;
}

// ---- FieldBinding ------------------------------------------------------------------------------

FieldBinding::FieldBinding(QWidget *control, Dataset *dataset, const QString &fieldName)
    : QObject(control), m_control(control), m_dataset(dataset), m_field(fieldName)
{
    setObjectName(QStringLiteral("binding_") + fieldName);
    allBindings().append(this);

    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        m_kind = Kind::Combo;
        if (combo->isEditable() && combo->lineEdit()) {
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, &FieldBinding::userChanged);
            combo->lineEdit()->installEventFilter(this);
        }
        // A pick from the list is a change made by the user, like typing.
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            if (!m_updating && combo->currentText() != textFor(currentValue()))
                userChanged();
        });
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        m_kind = Kind::CheckBox;
        connect(check, &QCheckBox::clicked, this, [this] {
            userChanged();
            commit();
        });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        m_kind = Kind::Memo;
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            if (m_updating)
                return;
            if (m_maxLength > 0 && memo->toPlainText().size() > m_maxLength) {
                const QScopedValueRollback<bool> guard(m_updating, true);
                QTextCursor cursor = memo->textCursor();
                const int pos = qMin(cursor.position(), m_maxLength);
                memo->setPlainText(memo->toPlainText().left(m_maxLength));
                cursor = memo->textCursor();
                cursor.setPosition(pos);
                memo->setTextCursor(cursor);
            }
            userChanged();
        });
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        m_kind = Kind::LineEdit;
        connect(edit, &QLineEdit::textEdited, this, &FieldBinding::userChanged);
    }
    control->installEventFilter(this);

    if (dataset) {
        connect(dataset, &Dataset::opened, this, &FieldBinding::refresh);
        connect(dataset, &Dataset::closed, this, &FieldBinding::refresh);
        connect(dataset, &Dataset::rowsReset, this, &FieldBinding::refresh);
        connect(dataset, &Dataset::currentRowChanged, this, &FieldBinding::refresh);
        // A value written by code (a pick from a list, say) wins over typing waiting in the
        // control, even when the field held that value already: the typing must not come back
        // when the control is left later.
        connect(dataset, &Dataset::fieldWritten, this, [this](const QString &name) {
            if (name.compare(m_field, Qt::CaseInsensitive) == 0)
                refresh();
        });
        connect(dataset, &Dataset::stateChanged, this, [this](Dataset::State state) {
            // Our own first keystroke switches the dataset to Edit: keep what is being typed.
            if (state == Dataset::State::Edit && m_pending)
                return;
            refresh();
        });
        // Asked from inside post(): a text that cannot be stored must stop the post, so the
        // error travels back through it instead of posting the old value.
        connect(dataset, &Dataset::updateRecordRequested, this, [this] {
            if (!commit(false)) {
                QVariant value;
                QString error;
                valueFromText(value, error);
                throw DatabaseError(error);
            }
        });
    }
    refresh();
}

FieldBinding::~FieldBinding()
{
    allBindings().removeAll(this);
}

FieldBinding *FieldBinding::bind(QWidget *control, Dataset *dataset, const QString &fieldName)
{
    delete of(control);
    return new FieldBinding(control, dataset, fieldName);
}

FieldBinding *FieldBinding::of(const QWidget *control)
{
    for (FieldBinding *b : allBindings())
        if (b->m_control == control)
            return b;
    return nullptr;
}

void FieldBinding::commitPending(Dataset *dataset)
{
    const QList<FieldBinding *> list = allBindings();
    for (FieldBinding *b : list) {
        if (b->m_dataset != dataset || !b->m_pending)
            continue;
        if (!b->commit(false)) {
            QVariant value;
            QString error;
            b->valueFromText(value, error);
            throw DatabaseError(error);
        }
    }
}

bool FieldBinding::controlIntact() const
{
    if (!m_control)
        return false;
    // While a widget is being destroyed, its metaObject() is that of the class whose destructor
    // runs: from the QWidget destructor on, the control is no line edit (or combo ...) any more.
    const QMetaObject *meta = m_control->metaObject();
    switch (m_kind) {
    case Kind::LineEdit:
        return meta->inherits(&QLineEdit::staticMetaObject);
    case Kind::Combo:
        return meta->inherits(&QComboBox::staticMetaObject);
    case Kind::CheckBox:
        return meta->inherits(&QCheckBox::staticMetaObject);
    case Kind::Memo:
        return meta->inherits(&QPlainTextEdit::staticMetaObject);
    }
    return false;
}

QWidget *FieldBinding::control() const { return m_control; }
Dataset *FieldBinding::dataset() const { return m_dataset; }
QString FieldBinding::fieldName() const { return m_field; }
void FieldBinding::setMaxLength(int length) { m_maxLength = length; }
int FieldBinding::maxLength() const { return m_maxLength; }
bool FieldBinding::isPending() const { return m_pending; }

FieldType FieldBinding::fieldType() const
{
    if (!m_dataset)
        return FieldType::Text;
    const int index = m_dataset->fieldIndex(m_field);
    return index >= 0 ? m_dataset->field(index).type : FieldType::Text;
}

QVariant FieldBinding::currentValue() const
{
    if (!m_dataset || !m_dataset->isActive())
        return {};
    if (m_dataset->state() == Dataset::State::Browse && m_dataset->isEmpty())
        return {};
    if (m_dataset->fieldIndex(m_field) < 0)
        return {};
    try {
        return m_dataset->fieldValue(m_field);
    } catch (const AppError &) {
        return {};
    }
}

QString FieldBinding::textFor(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (fieldType()) {
    case FieldType::Date:
        return formatDate(value.toDate());
    case FieldType::Money: {
        const bool editing = m_control && m_control->hasFocus() && m_kind == Kind::LineEdit;
        return formatMoney(value.toDouble(), editing);
    }
    case FieldType::Number:
        return NumberFormat::locale().toString(value.toDouble(), 'g', 15);
    case FieldType::Integer:
    case FieldType::Serial:
        return QString::number(value.toLongLong());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString FieldBinding::controlText() const
{
    switch (m_kind) {
    case Kind::LineEdit:
        return static_cast<QLineEdit *>(m_control.data())->text();
    case Kind::Combo:
        return static_cast<QComboBox *>(m_control.data())->currentText();
    case Kind::Memo:
        return static_cast<QPlainTextEdit *>(m_control.data())->toPlainText();
    case Kind::CheckBox:
        return static_cast<QCheckBox *>(m_control.data())->isChecked() ? QStringLiteral("True")
                                                                       : QStringLiteral("False");
    }
    return QString();
}

void FieldBinding::setControlText(const QString &text)
{
    const QScopedValueRollback<bool> guard(m_updating, true);
    switch (m_kind) {
    case Kind::LineEdit: {
        auto *edit = static_cast<QLineEdit *>(m_control.data());
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case Kind::Combo: {
        auto *combo = static_cast<QComboBox *>(m_control.data());
        if (combo->isEditable()) {
            if (combo->currentText() != text)
                combo->setEditText(text);
        } else {
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
        break;
    }
    case Kind::Memo: {
        auto *memo = static_cast<QPlainTextEdit *>(m_control.data());
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
        break;
    }
    case Kind::CheckBox:
        break;
    }
}

void FieldBinding::refresh()
{
    if (!m_control)
        return;
    m_pending = false;
    const QVariant value = currentValue();
    if (m_kind == Kind::CheckBox) {
        const QScopedValueRollback<bool> guard(m_updating, true);
        static_cast<QCheckBox *>(m_control.data())->setChecked(value.toBool());
        return;
    }
    setControlText(textFor(value));
}

void FieldBinding::userChanged()
{
    if (m_updating || !m_dataset)
        return;
    const bool wasPending = m_pending;
    m_pending = true;
    if (wasPending || m_dataset->isEditing())
        return;
    try {
        m_dataset->edit();
    } catch (const AppError &e) {
        // The row cannot be edited (closed or read-only dataset): the typing cannot stay.
        m_pending = false;
        refresh();
        Msg::error(e.message());
    }
}

bool FieldBinding::valueFromText(QVariant &value, QString &error) const
{
    const QString text = controlText();
    const FieldType type = fieldType();
    bool ok = true;
    switch (type) {
    case FieldType::Date: {
        const auto date = parseDate(text, &ok);
        if (!ok) {
            error = QStringLiteral("'%1' geçerli bir tarih değil.").arg(text.trimmed());
            return false;
        }
        value = date ? QVariant(*date) : QVariant();
        return true;
    }
    case FieldType::Money:
    case FieldType::Number: {
        // An amount says why it is refused (letters, a third decimal, beyond the largest).
        error = MoneyText::notANumber().arg(text.trimmed());
        const auto number = fieldType() == FieldType::Money ? parseMoney(text, &ok, &error)
                                                            : parseNumber(text, &ok);
        if (!ok)
            return false;
        value = number ? QVariant(*number) : QVariant();
        return true;
    }
    case FieldType::Integer:
    case FieldType::Serial: {
        if (text.trimmed().isEmpty()) {
            value = QVariant();
            return true;
        }
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok) {
            error = QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(text.trimmed());
            return false;
        }
        value = n;
        return true;
    }
    case FieldType::Boolean:
        value = m_kind == Kind::CheckBox
            ? static_cast<QCheckBox *>(m_control.data())->isChecked()
            : (text == QStringLiteral("True"));
        return true;
    default:
        value = text;
        return true;
    }
}

bool FieldBinding::commit(bool warn)
{
    if (!m_pending || !m_control || !m_dataset)
        return true;
    QVariant value;
    QString error;
    if (!valueFromText(value, error)) {
        if (warn)
            Msg::warning(error);
        return false;
    }
    m_pending = false;
    const QVariant current = currentValue();
    const auto isEmpty = [](const QVariant &v) {
        return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    // Only a real change is written, so leaving an untouched control never marks the row
    // modified and an emptied text over an empty field leaves it as it was.
    const bool same = (isEmpty(value) && isEmpty(current))
        || (!isEmpty(value) && !isEmpty(current) && value == current);
    if (!same) {
        if (!m_dataset->isEditing())
            m_dataset->edit();
        m_dataset->setFieldValue(m_field, value);
    }
    refresh();
    emit committed();
    return true;
}

bool FieldBinding::eventFilter(QObject *watched, QEvent *event)
{
    // A control that holds the focus gets its focus-out from the QWidget destructor, when the
    // line edit or combo it was is already gone; the form that owned it has decided about the
    // typing by then, and the control can neither be read nor shown again.
    if (!controlIntact())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A pop-up of the control itself (a combo's list, a context menu) is no leaving.
        if (reason == Qt::PopupFocusReason)
            return false;
        // Neither is another window coming to the front: a message box about this very text
        // would bring a second one about it on top. The control is left only if the focus
        // comes back to another control of its window.
        if (reason == Qt::ActiveWindowFocusReason) {
            watchForLeaving(m_leaveWatch, this, m_control, [this] {
                if (controlIntact())
                    leave();
            });
            return false;
        }
        leave();
    } else if (event->type() == QEvent::FocusIn) {
        stopWatchingForLeaving(m_leaveWatch);
        // Amounts switch to their editing format while the control holds the focus.
        if (!m_pending && fieldType() == FieldType::Money && m_kind == Kind::LineEdit
            && watched == m_control)
            refresh();
    }
    return QObject::eventFilter(watched, event);
}

void FieldBinding::leave()
{
    // Leaving with a text that cannot be stored says so and keeps the text pending.
    if (m_pending)
        commit(true);
    // Amounts go back to their display format.
    if (!m_pending && fieldType() == FieldType::Money && m_kind == Kind::LineEdit)
        refresh();
}

// ---- DateEdit ----------------------------------------------------------------------------------

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(10);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9./-]{0,10}")), this));
    QAction *button = addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("calendarButton"));
    connect(button, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    bool ok = false;
    const auto d = FieldBinding::parseDate(text(), &ok);
    return ok && d ? *d : QDate();
}

QLocale calendarLocale()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    m_clickedIn = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void DateEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A date is typed whole: the click that brings the focus selects the text, as Tab does, so
    // the typing replaces the date instead of going in among its digits. A dragged selection
    // and later clicks (to mend one digit) are left alone.
    if (m_clickedIn && !hasSelectedText())
        selectAll();
    m_clickedIn = false;
}

QCalendarWidget *DateEdit::calendar() const
{
    return m_calendar;
}

void DateEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setLocale(calendarLocale());
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pickDate);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pickDate);
    }
    const QDate current = date();
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pickDate(const QDate &date)
{
    if (m_calendar)
        m_calendar->hide();
    const QString text = FieldBinding::formatDate(date);
    if (text != this->text()) {
        setText(text);
        // A pick is typing by the user: the binding must see it as such.
        emit textEdited(text);
    }
    setFocus(Qt::OtherFocusReason);
}

// ---- focus colours -----------------------------------------------------------------------------

namespace {
class FocusColorFilter : public QObject
{
public:
    FocusColorFilter(QWidget *control, const QColor &rest, const QColor &focused)
        : QObject(control), m_control(control), m_rest(rest), m_focused(focused)
    {
        apply(control->hasFocus() ? m_focused : m_rest);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            stopWatchingForLeaving(m_watch);
            apply(m_focused);
        } else if (event->type() == QEvent::FocusOut) {
            // A pop-up list or a dialog over the window does not take the control's focus away
            // for good: it stays white until the user really moves on.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                watchForLeaving(m_watch, this, m_control, [this] { apply(m_rest); });
            else
                apply(m_rest);
        }
        return false;
    }

private:
    void apply(const QColor &color)
    {
        QPalette p = m_control->palette();
        p.setColor(QPalette::Base, color);
        m_control->setPalette(p);
    }
    QWidget *m_control;
    QColor m_rest;
    QColor m_focused;
    QMetaObject::Connection m_watch;
};
} // namespace

void installFocusColors(QWidget *control, const QColor &rest, const QColor &focused)
{
    control->installEventFilter(new FocusColorFilter(control, rest, focused));
}
