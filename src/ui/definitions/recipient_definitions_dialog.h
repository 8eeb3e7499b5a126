#pragma once

#include "ui/definitions/definition_dialog.h"

class Dataset;
class DefinitionGrid;
class QPushButton;

// The payees of company cheques (table firmadan_ceki_alan), edited directly in a grid. Created at
// start-up and reused. Closing it neither posts nor drops a row being typed: the change stays
// pending on the table until the next operation on it settles it.
class Tfirmasahistanimlama : public DefinitionDialog
{
    Q_OBJECT
public:
    explicit Tfirmasahistanimlama(QWidget *parent = nullptr);

    void RzButton1Click();   // "Yeni - F2"
    void RzButton2Click();   // "Kaydet - F5"
    void RzButton3Click();   // "Sil - F9"
    void RzButton4Click();   // "İptal"

protected:
    void done(int result) override;

private:
    Dataset *table() const override;

    DefinitionGrid *DBGrid1;
    QPushButton *RzButton1;
    QPushButton *RzButton2;
    QPushButton *RzButton3;
    QPushButton *RzButton4;
};

extern Tfirmasahistanimlama *firmasahistanimlama;
