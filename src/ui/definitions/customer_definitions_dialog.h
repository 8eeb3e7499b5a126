#pragma once

#include "ui/definitions/definition_dialog.h"

class Dataset;
class DefinitionGrid;
class QPushButton;

// The customers' account holders with their bank details (table museri_bilgileri), edited
// directly in a grid. Created for one showing and freed afterwards; closing it drops a change
// that was not saved.
class Tmusteritanimi : public DefinitionDialog
{
    Q_OBJECT
public:
    explicit Tmusteritanimi(QWidget *parent = nullptr);

    void RzButton1Click();    // "YENİ - F2"
    void RzButton2Click();    // "KAYDET - F5"
    void RzButton3Click();    // "SİL - F9"
    void RzButton4XClick();   // "İPTAL"
    void RzButton4Click();    // "ÇIKIŞ - F12"
    void FormClose();

protected:
    void done(int result) override;

private:
    Dataset *table() const override;

    DefinitionGrid *wwDBGrid1;
    QPushButton *RzButton1;
    QPushButton *RzButton2;
    QPushButton *RzButton3;
    QPushButton *RzButton4X;
    QPushButton *RzButton4;
};
