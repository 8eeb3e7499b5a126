#pragma once

#include <QDialog>

#include <functional>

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
// row the caller appended to TF_CEK_ins) or a stored one ('D'). The form owns no dataset; it
// edits the current row of GlobalDataMod->TF_CEK_ins and leaves the serial of the last cheque
// it posted in that dataset's tag.
class Tfirmacekgirisi : public QDialog
{
    Q_OBJECT
public:
    explicit Tfirmacekgirisi(QWidget *parent = nullptr);
    ~Tfirmacekgirisi() override;

    // Handlers, as the buttons, keys and events reach them. They throw AppError/DatabaseError
    // like any handler; the button and key paths show those in the error box.
    void FormShow();
    void RzButton1Click();      // save (F5)
    void RzButton2Click();      // cancel (F9)
    void SpeedButton2Click();   // close (F12)
    void SpeedButton1Click();   // bank pick
    void SpeedButton3Click();   // status pick
    void DBEdit7Exit();         // recipient check
    void Label8Click();         // shows the mode letter
    // The thousands shortcut of the amount edit; returns true when the key was used.
    bool DBEdit2KeyDown(int key);
    // Esc and every other way out run the close question.
    void reject() override;

    // Controls (objectNames as the fields' controls are known).
    DateEdit *DBEdit1 = nullptr;        // VADE_TARIHI
    QLineEdit *DBEdit2 = nullptr;       // CEK_TUTARI
    QComboBox *paramt = nullptr;        // PARATURU
    QLineEdit *DBEdit3 = nullptr;       // BANKA_ADI
    QLineEdit *DBEdit4 = nullptr;       // BANKA_SUBESI
    QLineEdit *DBEdit5 = nullptr;       // HESAP_NUMARASI
    QLineEdit *DBEdit6 = nullptr;       // CEK_NUMARASI
    QComboBox *DBEdit7 = nullptr;       // CEKI_ALAN
    QLineEdit *DBEdit8 = nullptr;       // CEK_DURUMU
    QPlainTextEdit *DBMemo1 = nullptr;  // ACIKLAMA
    QLineEdit *setf = nullptr;          // focus sink
    QPushButton *RzButton1 = nullptr;
    QPushButton *RzButton2 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QLabel *Label8 = nullptr;           // "ÇEK &DURUMU"
    QLabel *BankLabel = nullptr;        // "&BANKA ADI [F1]"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dataset *ds() const;
    void buildControls();
    void bindControls();
    void loadRecipients();
    void setCaptionForMode();
    void commitPendingTyping();
    // Writes the selected currency and a missing record date: what every save of a row does.
    void completeRow();
    // Posts the row and hands its serial back through the dataset's tag.
    void postRow();
    // Runs a handler for a button or key: an error goes to the error box, the program goes on.
    void guarded(const std::function<void()> &handler);
    void startDrag();

    bool m_closing = false;
    bool m_closeAllowed = false;
};

// The form while a record command shows it.
extern Tfirmacekgirisi *firmacekgirisi;
