#pragma once

#include "ui/entry/cheque_entry_dialog.h"

class DateEdit;
class Dataset;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The modal form in which one company cheque is typed: a new one (FirmaGirisModu 'Y', on the
// row the caller appended to companyChequeEntry) or a stored one ('D'). The form owns no dataset; it
// edits the current row of g_dataModule->companyChequeEntry and leaves the serial of the last cheque
// it posted in that dataset's tag.
class CompanyChequeForm : public ChequeEntryDialog
{
    Q_OBJECT
public:
    explicit CompanyChequeForm(QWidget *parent = nullptr);
    ~CompanyChequeForm() override;

    // Handlers, as the buttons, keys and events reach them. They throw AppError/DatabaseError
    // like any handler; the button and key paths show those in the error box.
    void prepareOnShow();
    void save();      // save (F5)
    void cancel();      // cancel (F9)
    void closeForm();   // close (F12)
    void pickBank();   // bank pick
    void pickStatus();   // status pick
    void checkRecipient();      // recipient check

    // Controls (objectNames as the fields' controls are known).
    DateEdit *m_dueDateEdit = nullptr;      // VADE_TARIHI
    QLineEdit *m_amountEdit = nullptr;        // CEK_TUTARI
    QComboBox *m_currencyBox = nullptr;              // PARATURU
    QLineEdit *m_bankNameEdit = nullptr;      // BANKA_ADI
    QLineEdit *m_branchEdit = nullptr;        // BANKA_SUBESI
    QLineEdit *m_accountNumberEdit = nullptr; // HESAP_NUMARASI
    QLineEdit *m_chequeNumberEdit = nullptr;  // CEK_NUMARASI
    QComboBox *m_recipientCombo = nullptr;    // CEKI_ALAN
    QLineEdit *m_statusEdit = nullptr;        // CEK_DURUMU
    QPlainTextEdit *m_memoEdit = nullptr;        // ACIKLAMA
    QLineEdit *m_focusSink = nullptr;                // focus sink
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QToolButton *m_bankPickButton = nullptr;
    QToolButton *m_statusPickButton = nullptr;
    QLabel *m_statusLabel = nullptr;           // "ÇEK &DURUMU"
    QLabel *m_bankNameLabel = nullptr;        // "&BANKA ADI [F1]"

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Dataset *entryDataset() const override;
    void saveCommand() override { save(); }
    void cancelCommand() override { cancel(); }
    void closeCommand() override { closeForm(); }
    void startNextCheque() override;

private:
    void buildControls();
    void bindControls();
    void loadRecipients();
    void startDrag();
};

// The form while a record command shows it.
extern CompanyChequeForm *firmacekgirisi;
