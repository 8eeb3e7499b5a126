#pragma once

#include <QDialog>
#include <QPoint>

class QPushButton;
class QRadioButton;

// The after-save question: what to do after an entry form saved a cheque. The answer goes to
// Handover::KayitSonrasiSecim ('1' new cheque, '2' stay on it, '3' close the entry form).
class AfterSaveDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AfterSaveDialog(QWidget *parent = nullptr);

    QRadioButton *m_newChequeOption = nullptr;
    QRadioButton *m_stayOption = nullptr;
    QRadioButton *m_closeFormOption = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    // Handlers.
    void prepareOnShow();
    void confirm();
    void decline();
    // F1, F2, F3/F5 pick an option and confirm; returns true when the key was used.
    bool handleKey(int key);

    // Esc and the close box answer as "Vazgeç" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern AfterSaveDialog *cek_sorusu;
