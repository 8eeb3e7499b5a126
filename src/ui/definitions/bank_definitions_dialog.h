#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class DataModule;
class Dataset;
class DefinitionGrid;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// One of the company's own bank accounts, as the entry form copies it into a cheque.
struct BankAccount
{
    QString bank;
    QString branch;
    QString accountNumber;
};

// The company's own bank accounts (table Firma_Banka_Bilgileri). Maintain mode adds, changes
// and deletes accounts; pick mode lets the company entry form choose one (see pick()).
class BankDefinitionsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Maintain, Pick };

    explicit BankDefinitionsDialog(DataModule &dataModule, QWidget *parent = nullptr);

    // Shows the accounts in pick mode; the account on the row the user confirmed, or nothing
    // when the user declined. Confirming with no account at all warns and gives nothing.
    static std::optional<BankAccount> pick(DataModule &dataModule, QWidget *parent);

    // The mode of the next showing. In pick mode the dialog is accepted when the user confirms
    // the current row.
    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }

    void startNew();        // "Yeni Tanımlama - F2"
    void startUpdate();     // "Tanımlama Düzenle - F5"
    void deleteAccount();   // "Tanımlama Sil - F9"
    void decline();         // "Vazgeç" of the pick bar
    void confirm();         // "Tamam [F1]"
    void saveNew();         // "Kaydet [F2]" of the new-account panel
    void saveUpdate();      // "Kaydet [F2]" of the update panel
    void cancelEditing();   // "Vazgeç [F9]" of either panel
    void openOrConfirm();   // a double click on the grid
    bool handleKey(QKeyEvent *event);

    // True while the new-account or update panel is open.
    bool editing() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct AccountEdits
    {
        QLineEdit *bank = nullptr;
        QLineEdit *branch = nullptr;
        QLineEdit *account = nullptr;
    };

    bool pickMode() const;
    Dataset *table() const;
    void prepareShowing();
    void browse();
    void startEditing(QFrame *panel);
    void save(const AccountEdits &edits, bool append);
    bool moveToNextEdit(QKeyEvent *event, QWidget *target);
    QFrame *makePanel(const QString &name, const QString &title, const QString &prefix,
                      AccountEdits &edits);

    DataModule &m_dataModule;
    Mode m_mode = Mode::Maintain;
    QFrame *m_browsePanel;
    QFrame *m_pickBar;
    QFrame *m_newPanel;
    QFrame *m_updatePanel;
    DefinitionGrid *m_accountGrid;
    QPushButton *m_newButton;
    QPushButton *m_editButton;
    QPushButton *m_deleteButton;
    QPushButton *m_exitButton;
    QPushButton *m_declineButton;
    QPushButton *m_confirmButton;
    QPushButton *m_newSaveButton;
    QPushButton *m_newCancelButton;
    QPushButton *m_updateSaveButton;
    QPushButton *m_updateCancelButton;
    AccountEdits m_newEdits;
    AccountEdits m_updateEdits;
};
