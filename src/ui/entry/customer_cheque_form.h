#pragma once

#include "ui/entry/cheque_entry_dialog.h"

#include <QString>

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
class QToolButton;

// The modal form in which one cheque of the customer register (museri_cek) is typed: a new
// cheque (MusteriGirisModu 'Y', customerChequeEntry on an appended row) or a stored one ('D'). The
// record commands open customerChequeEntry, set the mode, create the form, exec() it and free it; the
// serial of the last cheque posted here is left in customerChequeEntry's tag.
class CustomerChequeForm : public ChequeEntryDialog
{
    Q_OBJECT
public:
    explicit CustomerChequeForm(QWidget *parent = nullptr);
    ~CustomerChequeForm() override;

    // The cheque statuses the form knows by name.
    static const QString PORTFOYDE;
    static const QString TAHSIL_EDILDI;
    static const QString IADE_EDILDI;
    static const QString KARSILIGI_YOK;
    static const QString BANKA_TAHSILDE;
    static const QString CIRO_EDILDI;
    // Filler for an endorsee or collection bank that does not apply.
    static const QString YOK;

    bool focusDurum() const { return FOCUS_DURUM; }
    LookupGrid *lookupGrid() const { return DBGrid1; }
    QMenu *menu() const { return MNMENU; }

    // Handlers, named as the program names them.
    void FormShow();
    void SpeedButton1Click();      // save (F5)
    void RzButton2Click();         // cancel (F9)
    void SpeedButton2Click();      // close (F12)
    // The close steps; false when the user chose to stay (Cancel at the question).
    bool FormClose();
    void SpeedButton3Click();      // status pick
    void DBEdit9Change();          // status rule
    void DBEdit9Exit();            // status exit
    void DBCheckBox1Click();       // endorsement box
    void ototanittClick();         // bank information registration (F7)
    void bankaotokayitClick();     // option toggle
    void RzMenuButton1Click();     // "Banka Bilgi Seçimi"
    void Label9Click();            // shows the mode letter
    // Full-list buttons of the look-up grid.
    void Label1Click();
    void SpeedButton4Click();
    void Label5Click();
    void SpeedButton5Click();
    // Space in the amount edit; returns true when the key was used.
    bool DBEdit3KeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    Dataset *entryDataset() const override { return m_ds; }
    void saveCommand() override { SpeedButton1Click(); }
    void cancelCommand() override { RzButton2Click(); }
    void closeCommand() override { SpeedButton2Click(); }
    void startNextCheque() override;
    void enterAsTab() override;
    bool runCloseSteps() override { return FormClose(); }

private:
    void buildControls();
    void bindControls();
    void applySections(const QString &status);
    void runStatusRule(const QString &status);
    void fullListButton(QLineEdit *owner, const QString &marker);
    bool formKeyDown(QWidget *target, QKeyEvent *event);

    Dataset *m_ds = nullptr;        // customerChequeEntry
    bool FOCUS_DURUM = false;

    QCheckBox *DBCheckBox1 = nullptr;
    QLineEdit *DBEdit1x = nullptr;
    QToolButton *Label1 = nullptr;
    DateEdit *DBEdit2 = nullptr;
    QLineEdit *DBEdit3 = nullptr;
    QComboBox *paramt = nullptr;
    QLineEdit *DBEdit4 = nullptr;
    QLineEdit *DBEdit9 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QLabel *Label9 = nullptr;
    QFrame *Panel2 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QLineEdit *DBEdit12 = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *DBEdit10 = nullptr;
    QLineEdit *DBEdit11 = nullptr;
    QToolButton *Label5 = nullptr;
    QLineEdit *DBEdit5 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QLineEdit *DBEdit6 = nullptr;
    QLineEdit *DBEdit7 = nullptr;
    QLineEdit *DBEdit8 = nullptr;
    QLineEdit *DBEdit13 = nullptr;
    QLineEdit *DBEdit14 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QPushButton *RzMenuButton1 = nullptr;
    QMenu *MNMENU = nullptr;
    QAction *ototanitt = nullptr;
    QAction *bankaotokayit = nullptr;
    LookupGrid *DBGrid1 = nullptr;
    QLineEdit *setf = nullptr;
    QFrame *Panel3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *RzButton2 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
};

extern CustomerChequeForm *mustericekgirisi;
