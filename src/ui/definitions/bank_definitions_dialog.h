#pragma once

#include <QDialog>

class Dataset;
class DefinitionGrid;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// The company's own bank accounts (table Firma_Banka_Bilgileri). Maintenance mode
// (Handover::BankaTanimModu 'A') adds, changes and deletes accounts; selection mode ('S') lets the
// company entry form pick one: it exec()s the dialog, then reads Handover::BankaSecildi and the
// current row of g_dataModule->bankAccounts.
//
// Created on first use by whichever caller comes first and kept until the program ends.
class Tfirma_bankatanimlari : public QDialog
{
    Q_OBJECT
public:
    explicit Tfirma_bankatanimlari(QWidget *parent = nullptr);

    // The one instance, created on first use.
    static Tfirma_bankatanimlari *instance();

    void FormShow();
    void RzButton1Click();    // "Yeni Tanımlama - F2"
    void RzButton2Click();    // "Tanımlama Düzenle - F5"
    void RzButton3Click();    // "Tanımlama Sil - F9"
    void RzButton4Click();    // "Çıkış [F12]"
    void RzButton5Click();    // "Vazgeç" of the selection bar
    void RzButton6Click();    // "Tamam [F1]"
    void RzButton7Click();    // "Kaydet [F2]" of the entry panel
    void RzButton8Click();    // "Vazgeç [F9]" of the entry panel
    void RzButton9Click();    // "Kaydet [F2]" of the update panel
    void RzButton10Click();   // "Vazgeç [F9]" of the update panel
    void DBGrid1DblClick();
    bool FormKeyDown(QKeyEvent *event);

    // True while the entry or update panel is open.
    bool editing() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool selectionMode() const;
    Dataset *table() const;
    void browse();
    void startEditing(QFrame *panel);
    void save(QLineEdit *bank, QLineEdit *branch, QLineEdit *account, bool append);
    bool editKeyDown(QKeyEvent *event, QWidget *target);
    QFrame *makePanel(const QString &name, const QString &title, int firstEdit,
                      const QString &saveName, const QString &cancelName);

    QFrame *Panel1;
    QFrame *Panel2;
    QFrame *Panel3;
    QFrame *Panel4;
    DefinitionGrid *DBGrid1;
    QPushButton *RzButton1;
    QPushButton *RzButton2;
    QPushButton *RzButton3;
    QPushButton *RzButton4;
    QPushButton *RzButton5;
    QPushButton *RzButton6;
    QPushButton *RzButton7;
    QPushButton *RzButton8;
    QPushButton *RzButton9;
    QPushButton *RzButton10;
    QLineEdit *RzEdit[7] = {};   // RzEdit1 … RzEdit6 at 1 … 6
};

extern Tfirma_bankatanimlari *firma_bankatanimlari;
