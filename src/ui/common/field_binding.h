#pragma once

#include "data/field.h"

#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// Connects one control to one field of a dataset, the way the entry forms expect data-aware
// controls to behave:
//
// - the control shows the current row's value and follows row, state and field changes;
// - the first keystroke (or pick, or click) that changes the value puts the dataset into edit
//   state; the typed text is pending until the control loses the focus or the dataset asks for
//   pending typing (Dataset::updateRecordRequested, sent by post() and updateRecord()); then it is
//   written to the field, which sets the dataset's modified flag when the value differs;
// - a value written to the field by code (a pick from a list) drops the typing waiting in the
//   control, also when the field held that value already;
// - dates are shown and typed as dd.mm.yyyy (two-digit years fall in 1950-2049); amounts are
//   shown "#,###0.00" and, while the control has the focus, edited "###0.00"; the separators are
//   the program's number format (NumberFormat: "1.234,50" unless the settings ask for the
//   desktop's), and an amount is read as Money::parse reads it.
//
// Supported controls: QLineEdit (and DateEdit, and read-only edits), QComboBox (an editable combo
// binds its text, a drop-down list the text of the selected item, with no selection when the
// value is not among the items), QCheckBox (a boolean field, written at once) and QPlainTextEdit
// (a memo).
//
// Text that cannot become the field's value (a date or amount that does not parse) is never
// thrown away: leaving the control shows a warning and keeps the text pending; a post then fails
// with a DatabaseError naming the text, so the row stays in its edit state.
//
// The binding is a child of its control and dies with it.
class FieldBinding : public QObject
{
    Q_OBJECT
public:
    FieldBinding(QWidget *control, Dataset *dataset, const QString &fieldName);
    ~FieldBinding() override;

    // Creates the binding for `control` (replacing an earlier one) and shows the current value.
    static FieldBinding *bind(QWidget *control, Dataset *dataset, const QString &fieldName);
    // The binding of a control, or nullptr.
    static FieldBinding *of(const QWidget *control);
    // Writes the pending typing of every control bound to `dataset`. Throws DatabaseError (and
    // keeps the typing) when some text cannot become its field's value.
    static void commitPending(Dataset *dataset);

    QWidget *control() const;
    Dataset *dataset() const;
    QString fieldName() const;

    // Memos: longer text is cut while typing (0 = no limit).
    void setMaxLength(int length);
    int maxLength() const;

    // True while the control holds typing that has not reached the field yet.
    bool isPending() const;
    // Writes pending typing to the field. Returns false, with a warning message when `warn` is
    // set, when the text cannot become the field's value; the typing then stays pending.
    bool commit(bool warn = true);
    // Drops pending typing and shows the field's current value again.
    void refresh();

    // ---- formats shared with the forms ------------------------------------------------------
    static QString formatDate(const QDate &date);
    // dd.mm.yyyy, d.m.yyyy, dd.mm.yy (1950-2049), also with "/" or "-"; empty text is a valid
    // empty date (nullopt with ok = true).
    static std::optional<QDate> parseDate(const QString &text, bool *ok);
    // "#,###0.00" when `editing` is false, "###0.00" when true; rounded to the kuruş as Money
    // rounds.
    static QString formatMoney(double amount, bool editing);
    // An amount of money as typed, to the kuruş (Money::parse). Empty text is a valid empty
    // amount (nullopt with ok = true). A refused text puts the reason into `error`.
    static std::optional<double> parseMoney(const QString &text, bool *ok, QString *error = nullptr);
    // Any other number. Empty text is a valid empty number (nullopt with ok = true).
    static std::optional<double> parseNumber(const QString &text, bool *ok);

signals:
    // The control's typing was written to the field.
    void committed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { LineEdit, Combo, CheckBox, Memo };

    // False once the control is gone, or its destruction has got past the line edit, combo, check
    // box or memo it was bound as.
    bool controlIntact() const;
    FieldType fieldType() const;
    QVariant currentValue() const;
    QString textFor(const QVariant &value) const;
    QString controlText() const;
    void setControlText(const QString &text);
    void userChanged();
    // The control's text as the field's value; false when it does not parse.
    bool valueFromText(QVariant &value, QString &error) const;
    // The steps of leaving the control: pending typing written (or warned about), an amount
    // shown in its display format.
    void leave();

    Kind m_kind = Kind::LineEdit;
    QPointer<QWidget> m_control;
    QPointer<Dataset> m_dataset;
    QString m_field;
    bool m_pending = false;
    bool m_updating = false;
    int m_maxLength = 0;
    // Set while another window is in front: the control is left when the focus comes back to
    // another control of its window.
    QMetaObject::Connection m_leaveWatch;
};

// The locale of every calendar: month and day names are the locale's, not the translations', so
// this keeps them Turkish on any desktop.
QLocale calendarLocale();

// A date entry box: a line edit for dd.mm.yyyy with a calendar button at its right edge.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    // The typed date, or an invalid QDate when the text is empty or no date.
    QDate date() const;
    // Opens the calendar on the typed date (today when none).
    void showCalendar();
    QCalendarWidget *calendar() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pickDate(const QDate &date);
    QCalendarWidget *m_calendar = nullptr;
    // The focus came with a mouse press whose release has not come yet.
    bool m_clickedIn = false;
};

// Editing controls rest in one colour and turn another (white) while they hold the focus.
void installFocusColors(QWidget *control, const QColor &rest, const QColor &focused = Qt::white);
