#pragma once

#include <QDialog>
#include <QPoint>

class QPushButton;
class QRadioButton;

// What an entry form does after it saved a cheque.
enum class AfterSave {
    NewCheque,   // start the next cheque on a new row
    Stay,        // stay on the saved cheque
    CloseForm,   // close the entry form
};

// The after-save question: what to do after an entry form saved a cheque.
class AfterSaveDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AfterSaveDialog(QWidget *parent = nullptr);

    // Shows the question over `parent` and returns the answer; the option chosen last time in
    // the program is preselected. Dismissing the question stays on the cheque.
    static AfterSave ask(QWidget *parent);

    // The answer of the last showing: Stay until an option is confirmed.
    AfterSave answer() const { return m_answer; }
    // The option the radio buttons show.
    AfterSave checkedOption() const;
    void checkOption(AfterSave option);

    QRadioButton *m_newChequeOption = nullptr;
    QRadioButton *m_stayOption = nullptr;
    QRadioButton *m_closeFormOption = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    // Handlers.
    void prepareOnShow();   // the answer starts afresh
    void confirm();         // the checked option becomes the answer
    void decline();
    // F1, F2, F3/F5 pick an option and confirm; returns true when the key was used.
    bool handleKey(int key);

    // Esc and the close box answer as "Vazgeç" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterSave m_answer = AfterSave::Stay;
};
