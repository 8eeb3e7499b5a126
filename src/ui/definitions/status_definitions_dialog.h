#pragma once

#include "domain/cheque_register.h"

#include <QDialog>

class DataModule;
class Dataset;
class DefinitionGrid;
class QPushButton;
class QTabWidget;

// The status definitions: the status names offered for company cheques (table fct) and for
// customer cheques (table mct). Kept by whoever opens it and reused; the page and the current
// row of each list stay where they were between showings.
class StatusDefinitionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StatusDefinitionsDialog(DataModule &dataModule, QWidget *parent = nullptr);

    // The customer statuses the program's own behaviour depends on; they cannot be deleted.
    static const QStringList &protectedStatuses();

    // The register whose list the next showing opens, with its title.
    void setRegister(Register reg);
    // The register of the list on screen: the one the caption names and the commands act on.
    Register currentRegister() const;

    void addStatus();      // "YEN TÜR"
    void deleteStatus();   // "TÜR SİL"
    bool handleKey(int key);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showRegisterPage();
    void showCaption();
    Dataset *currentTable() const;
    void bindGrids();

    DataModule &m_dataModule;
    Register m_register = Register::Company;
    QTabWidget *m_registerPages;
    DefinitionGrid *m_companyGrid;
    DefinitionGrid *m_customerGrid;
    QPushButton *m_addButton;
    QPushButton *m_deleteButton;
    QPushButton *m_exitButton;
};
