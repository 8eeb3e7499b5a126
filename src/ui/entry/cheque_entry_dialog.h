#pragma once

#include "domain/cheque_register.h"
#include "ui/entry/entry_mode.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>

class DataModule;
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

    // New until the first save, Edit from then on (New again for each next cheque).
    EntryMode mode() const { return m_mode; }

protected:
    ChequeEntryDialog(DataModule &data, Register reg, EntryMode mode, const QString &captionNew,
                      const QString &captionUpdate, QWidget *parent);

    DataModule &dataModule() const { return m_data; }

    // The dataset whose current row the form edits (may be null when no data module exists).
    virtual Dataset *entryDataset() const = 0;
    // The save and cancel commands (F5, F9); F12 closes the form.
    virtual void save() = 0;
    virtual void cancel() = 0;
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
    void setAmountEdit(QLineEdit *edit) { m_thousandsKeyEdit = edit; }

    // ---- shared steps -------------------------------------------------------------------------
    void showNewCaption();
    void showUpdateCaption();
    // The caption and the listed currency as the mode wants them when the form is shown.
    void applyModeOnShow();
    // Where the focus is once the pending typing has been written.
    enum class FocusAfterFlush {
        InPlace,     // back on the control the user was in
        OnSink,      // on the focus sink (the form is about to close or leave the row)
    };
    // The one way the form's pending typing reaches the row: writes the typing of every bound
    // control and lets the focused control run its leaving steps (the focus passes the sink).
    // Throws AppError, and keeps the typing, when some text cannot be stored; the focus then
    // stays put, or goes to the sink when closing and the form does not keep it.
    void flushPendingTyping(FocusAfterFlush focus);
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
    // Lets the user pick a cheque status for `statusEdit` (bound to the register's status
    // column) from the register's list; returns false when nothing was picked. A stored cheque
    // is posted at once.
    bool pickStatusFor(QLineEdit *statusEdit);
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
    DataModule &m_data;
    const Register m_register;
    EntryMode m_mode;
    const QString m_captionNew;
    const QString m_captionUpdate;
    QComboBox *m_currencyBox = nullptr;
    QPlainTextEdit *m_memoEdit = nullptr;
    QLineEdit *m_focusSink = nullptr;
    QLineEdit *m_thousandsKeyEdit = nullptr;
    bool m_discarding = false;            // the entry row is being thrown away
};
