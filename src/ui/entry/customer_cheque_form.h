#pragma once

#include "ui/entry/cheque_entry_dialog.h"

#include <QString>

class DataModule;
class Dataset;
class DateEdit;
class LookupGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QToolButton;

// The modal form in which one cheque of the customer register (museri_cek) is typed: a new
// cheque (EntryMode::New, customerChequeEntry on an appended row) or a stored one
// (EntryMode::Edit). The record commands open customerChequeEntry, create the form with its mode,
// exec() it and free it; the serial of the last cheque posted here is left in
// customerChequeEntry's tag.
class CustomerChequeForm : public ChequeEntryDialog
{
    Q_OBJECT
public:
    CustomerChequeForm(DataModule &data, EntryMode mode, QWidget *parent = nullptr);
    ~CustomerChequeForm() override;

    // The cheque statuses the form knows by name.
    static const QString InPortfolio;
    static const QString Collected;
    static const QString Returned;
    static const QString Bounced;
    static const QString AtBankForCollection;
    static const QString Endorsed;
    // Filler for an endorsee or collection bank that does not apply.
    static const QString NotApplicable;

    // From the form's showing until its close: only then do status, endorsement and look-up
    // typing react.
    bool isEntryActive() const { return m_entryActive; }
    LookupGrid *lookupGrid() const { return m_lookupGrid; }
    QMenu *bankMenu() const { return m_bankMenu; }

    // Handlers, as the buttons, keys and events reach them.
    void prepareOnShow();
    void save() override;               // F5
    void cancel() override;             // F9
    void closeForm();                   // F12
    void pickStatus();                  // F1 in the status
    void statusChanged();               // shows the status's sections and fills the others
    void leaveStatus();                 // moves on into the section the status opened
    void endorsedToggled();             // shows or hides the endorser
    void registerBankInformation();     // F7: the drawer's bank information as a customer
    void toggleAutoRegisterBank();      // the menu option, stored in Ayarlar.ini
    void showBankMenu();                // "Banka Bilgi Seçimi"
    // Full-list buttons of the look-up grid.
    void toggleEndorserList();
    void toggleEndorseeList();
    void toggleHolderList();
    void toggleBankList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    Dataset *entryDataset() const override { return m_entry; }
    void startNextCheque() override;
    void enterAsTab() override;
    // The close steps; false when the user chose to stay (Cancel at the question).
    bool runCloseSteps() override;

private:
    // Where the option "Çek kayıt sonrası banka tanımını otomatik yap" is kept in Ayarlar.ini.
    static const QString SettingsSection;
    static const QString AutoRegisterBankKey;

    void buildControls();
    void buildChequeColumn();
    void buildBankColumn();
    void buildButtonPanel();
    QLabel *addLabel(QWidget *parent, const QString &text, int x, int y, int w = 105);
    QLineEdit *addEdit(QWidget *parent, const QString &name, int x, int y, int w);
    QToolButton *addFlatButton(QWidget *parent, const QString &name, const QString &text,
                               const QRect &geometry);
    void addLookupOwners();
    void connectHandlers();
    void bindControls();
    void applySections(const QString &status);
    // The endorser edit and its list button, in sight only for an endorsed cheque.
    void showEndorser(bool endorsed);
    void runStatusRule(const QString &status);
    void fullListButton(QLineEdit *owner, const QString &marker);
    bool handleFormKey(QWidget *target, QKeyEvent *event);

    Dataset *m_entry = nullptr;        // customerChequeEntry
    bool m_entryActive = false;

    QCheckBox *m_endorsedCheck = nullptr;
    QLineEdit *m_endorserEdit = nullptr;
    QToolButton *m_endorserListButton = nullptr;
    DateEdit *m_dueDateEdit = nullptr;
    QLineEdit *m_amountEdit = nullptr;
    QComboBox *m_currencyBox = nullptr;
    QLineEdit *m_chequeNumberEdit = nullptr;
    QLineEdit *m_statusEdit = nullptr;
    QToolButton *m_statusPickButton = nullptr;
    QLabel *m_statusLabel = nullptr;
    QFrame *m_endorseePanel = nullptr;
    QToolButton *m_endorseeListButton = nullptr;
    QLineEdit *m_endorseeEdit = nullptr;
    QFrame *m_collectionPanel = nullptr;
    QLineEdit *m_collectionBankEdit = nullptr;
    QLineEdit *m_collectionBranchEdit = nullptr;
    QToolButton *m_holderListButton = nullptr;
    QLineEdit *m_holderEdit = nullptr;
    QToolButton *m_bankListButton = nullptr;
    QLineEdit *m_bankNameEdit = nullptr;
    QLineEdit *m_branchEdit = nullptr;
    QLineEdit *m_accountNumberEdit = nullptr;
    QLineEdit *m_drawerEdit = nullptr;
    QLineEdit *m_trackingNumberEdit = nullptr;
    QPlainTextEdit *m_memoEdit = nullptr;
    QPushButton *m_bankMenuButton = nullptr;
    QMenu *m_bankMenu = nullptr;
    QAction *m_registerBankAction = nullptr;
    QAction *m_autoRegisterBankAction = nullptr;
    LookupGrid *m_lookupGrid = nullptr;
    QLineEdit *m_focusSink = nullptr;
    QFrame *m_buttonPanel = nullptr;
    QToolButton *m_saveButton = nullptr;
    QToolButton *m_cancelButton = nullptr;
    QToolButton *m_closeButton = nullptr;
};

