#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>

class Dataset;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QRect;

// What the two cheque entry forms (company and customer register) have in common: the rules of
// saving, cancelling and closing, the amount's thousands key, the status pick, the currency box,
// the memo and the focus sink. Each form builds its own controls, hands the shared ones to this
// class and answers the hooks below; everything that tells one form from the other stays in it.
class ChequeEntryDialog : public QDialog
{
    Q_OBJECT
public:
    // Esc and every other way out run the close question.
    void reject() override;

protected:
    // `mode` is the form's entry mode in the handover ('Y' new cheque, 'D' stored cheque).
    ChequeEntryDialog(QChar &mode, const QString &captionNew, const QString &captionUpdate,
                      QWidget *parent);

    // The dataset whose current row the form edits (may be null when no data module exists).
    virtual Dataset *entryDataset() const = 0;
    // The save, cancel and close commands (F5, F9, F12), as the form's own handlers.
    virtual void saveCommand() = 0;
    virtual void cancelCommand() = 0;
    virtual void closeCommand() = 0;
    // After a save that starts the next cheque, once the new row is appended: the form's own
    // preparation of its controls (the caption follows).
    virtual void startNextCheque() = 0;
    // Enter moves on like Tab.
    virtual void enterAsTab();
    // The close steps; false when the user chose to stay. The default keeps or drops the
    // changes through the close question and leaves no row in edit.
    virtual bool runCloseSteps();

    void closeEvent(QCloseEvent *event) override;

    // Runs a handler reached from a button, key or menu: an error goes to the error box and the
    // program goes on, with the form as the handler left it.
    static void guarded(const std::function<void()> &handler);
    // Focus that comes and goes with another window (a modal dialog, a pop-up) is no entering
    // or leaving of a control.
    static bool isWindowFocusChange(QEvent *event);
    // Caption and control colours of both forms.
    static const QColor LabelColor;
    static const QColor RestColor;
    static void setTextColor(QWidget *w, const QColor &color);

    // ---- shared controls ----------------------------------------------------------------------
    QLineEdit *createEdit(QWidget *parent, const QString &name, const QRect &geometry);
    // The currency list ("", TL, €, $).
    QComboBox *createCurrencyBox(const QRect &geometry);
    QPlainTextEdit *createMemo(const QRect &geometry);
    // Placed outside the visible area: taking the focus here makes the bound controls write
    // their typing without moving the user's place in the form.
    QLineEdit *createFocusSink();
    // The amount edit whose Space multiplies a whole number by a thousand.
    void setAmountEdit(QLineEdit *edit) { m_amount = edit; }

    // ---- shared steps -------------------------------------------------------------------------
    QChar mode() const { return m_mode; }
    void showNewCaption();
    void showUpdateCaption();
    // The caption and the listed currency as the mode wants them when the form is shown.
    void applyModeOnShow();
    // Writes the pending typing of the form's controls (throws when some text cannot be
    // stored), without moving the user's place in the form.
    void commitPendingTyping();
    bool isChanged() const;
    // Writes the selected currency and a missing record date: what every save of a row does.
    void completeForSave();
    // Posts the row and hands its serial back through the dataset's tag.
    void postAndTag();
    // Stores the row, then asks what comes next: a new cheque, staying on this one, or closing.
    void saveAndAskNext();
    // The cancel command once the form has done its own part.
    void cancelChanges();
    // Throws the row being edited away, and the typing that never reached it.
    void cancelEntry();
    bool isDiscarding() const { return m_discarding; }
    // The close question; false when the user chose to stay (Cancel).
    bool keepOrDropChanges();
    // The Space of the amount edit; returns true when the key was used.
    bool amountKeyDown(int key);
    // Lets the user pick a cheque status for `statusEdit` (bound to `field`) from the list of
    // `kind`; returns false when nothing was picked. A stored cheque is posted at once.
    bool pickStatusFor(QLineEdit *statusEdit, QChar kind, const QString &field);
    // Shows the mode letter.
    void showModeLetter();
    // The form's function keys F5, F9, F12; true when the key was one of them.
    bool commandKey(int key);
    // Esc, Enter (Ctrl+Enter in the memo) and the amount's Space; true when the key was used.
    bool editingKey(QWidget *target, QKeyEvent *key);

    bool m_closing = false;               // the close steps have completed
    // Whether a failed commit before the close question leaves the focus where it is instead of
    // moving it to the focus sink (where leaving the control shows its warning first).
    bool m_keepFocusOnFailedClose = false;

private:
    QChar &m_mode;
    const QString m_captionNew;
    const QString m_captionUpdate;
    QComboBox *m_currency = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *m_sink = nullptr;
    QLineEdit *m_amount = nullptr;
    bool m_discarding = false;            // the entry row is being thrown away
};
