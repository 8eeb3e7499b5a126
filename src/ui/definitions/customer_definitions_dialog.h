#pragma once

#include "ui/definitions/definition_dialog.h"

class DataModule;
class Dataset;
class DefinitionGrid;
class QPushButton;

// The customers' account holders with their bank details (table museri_bilgileri), edited
// directly in a grid. Created for one showing and freed afterwards; closing it drops a change
// that was not saved.
class CustomerDefinitionsDialog : public DefinitionDialog
{
    Q_OBJECT
public:
    explicit CustomerDefinitionsDialog(DataModule &dataModule, QWidget *parent = nullptr);

    void newCustomer();    // "YENİ - F2"
    void saveCustomer();    // "KAYDET - F5"
    void deleteCustomer();    // "SİL - F9"
    void cancelChange();   // "İPTAL"
    void exit();    // "ÇIKIŞ - F12"
    void dropUnsavedChange();

protected:
    void done(int result) override;

private:
    Dataset *table() const override;

    DataModule &m_dataModule;
    DefinitionGrid *m_customerGrid;
    QPushButton *m_newButton;
    QPushButton *m_saveButton;
    QPushButton *m_deleteButton;
    QPushButton *m_cancelButton;
    QPushButton *m_exitButton;
};
