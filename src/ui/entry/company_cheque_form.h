#pragma once

#include "ui/entry/cheque_entry_dialog.h"

class DataModule;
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

// The modal form in which one company cheque is typed: a new one (EntryMode::New, on the row the
// caller appended to companyChequeEntry) or a stored one (EntryMode::Edit). The form owns no
// dataset; it edits the current row of the data module's companyChequeEntry and leaves the serial
// of the last cheque it posted in that dataset's tag.
class CompanyChequeForm : public ChequeEntryDialog
{
    Q_OBJECT
public:
    CompanyChequeForm(DataModule &data, EntryMode mode, QWidget *parent = nullptr);
    ~CompanyChequeForm() override;

    // Handlers, as the buttons, keys and events reach them. They throw AppError/DatabaseError
    // like any handler; the button and key paths show those in the error box.
    void prepareOnShow();
    void save() override;       // F5
    void cancel() override;     // F9
    void closeForm();           // F12
    void pickBank();            // F1 in the bank name
    void pickStatus();          // F1 in the status
    // Offers to register a recipient typed that is not in the list yet.
    void checkRecipient();

    // Controls, with their fields.
    DateEdit *m_dueDateEdit = nullptr;      // VADE_TARIHI
    QLineEdit *m_amountEdit = nullptr;        // CEK_TUTARI
    QComboBox *m_currencyBox = nullptr;       // PARATURU
    QLineEdit *m_bankNameEdit = nullptr;      // BANKA_ADI
    QLineEdit *m_branchEdit = nullptr;        // BANKA_SUBESI
    QLineEdit *m_accountNumberEdit = nullptr; // HESAP_NUMARASI
    QLineEdit *m_chequeNumberEdit = nullptr;  // CEK_NUMARASI
    QComboBox *m_recipientCombo = nullptr;    // CEKI_ALAN
    QLineEdit *m_statusEdit = nullptr;        // CEK_DURUMU
    QPlainTextEdit *m_memoEdit = nullptr;     // ACIKLAMA
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QToolButton *m_bankPickButton = nullptr;
    QToolButton *m_statusPickButton = nullptr;
    QLabel *m_statusLabel = nullptr;          // "ÇEK &DURUMU": shows the mode letter
    QLabel *m_bankNameLabel = nullptr;        // "&BANKA ADI [F1]": picks a bank account

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Dataset *entryDataset() const override;
    void startNextCheque() override;

private:
    void buildControls();
    void buildAmountRow();
    void buildBankFrame();
    void buildChequeDetails();
    void buildButtonPanel();
    QLabel *addLabel(const QString &text, int x, int y, int w = 110);
    void addColon(int y);
    QLineEdit *addEdit(const QString &name, int x, int y, int w);
    void bindControls();
    void loadRecipients();
    void startDrag();
};

