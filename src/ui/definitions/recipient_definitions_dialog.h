#pragma once

#include "ui/definitions/definition_dialog.h"

class DataModule;
class Dataset;
class DefinitionGrid;
class QPushButton;

// The payees of company cheques (table firmadan_ceki_alan), edited directly in a grid. Kept by
// whoever opens it and reused. Closing it neither posts nor drops a row being typed: the change stays
// pending on the table until the next operation on it settles it.
class RecipientDefinitionsDialog : public DefinitionDialog
{
    Q_OBJECT
public:
    explicit RecipientDefinitionsDialog(DataModule &dataModule, QWidget *parent = nullptr);

    void newRecipient();   // "Yeni - F2"
    void saveRecipient();   // "Kaydet - F5"
    void deleteRecipient();   // "Sil - F9"
    void cancelChange();   // "İptal"

protected:
    void done(int result) override;

private:
    Dataset *table() const override;

    DataModule &m_dataModule;
    DefinitionGrid *m_recipientGrid;
    QPushButton *m_newButton;
    QPushButton *m_saveButton;
    QPushButton *m_deleteButton;
    QPushButton *m_cancelButton;
};
