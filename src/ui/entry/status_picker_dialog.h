#pragma once

#include "domain/cheque_register.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>

#include <optional>

class DataModule;
class Dataset;
class QPushButton;
class QTabWidget;
class QTableView;

// One column of a status table (CEK_ADI) as a list model that follows the dataset's rows.
class StatusNameModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StatusNameModel(QObject *parent = nullptr);
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void resetRows();

    QPointer<Dataset> m_dataset;
    int m_rows = 0;
    int m_field = -1;
};

// The status choice dialog: lists the status names of one register and lets the user pick
// one; the chosen status is the current row of the shown status table.
class StatusPickerDialog : public QDialog
{
    Q_OBJECT
public:
    // Lists the company and customer status tables of `data`.
    explicit StatusPickerDialog(DataModule &data, QWidget *parent = nullptr);

    // The register whose page is shown (and focused) when the dialog shows.
    void setRegister(Register reg) { m_register = reg; }
    // Whether the last showing ended with a status chosen.
    bool isChosen() const { return m_chosen; }

    QTabWidget *m_registerTabs = nullptr;
    QTableView *m_companyGrid = nullptr;   // FIRMA
    QTableView *m_customerGrid = nullptr;   // MUSTERI
    QPushButton *m_okButton = nullptr;  // Tamam
    QPushButton *m_cancelButton = nullptr;  // Vazgeç

    // Handlers.
    void prepareOnShow();
    void confirm();
    void decline();
    bool handleKey(int key);

    // The entry forms' side of the choice: warns "TANIMLI ÇEK DURUMU YOK." when the register's
    // status table is empty; otherwise stands the table on `current` (any case; first row when
    // absent), shows the dialog over `parent` and returns the chosen name, or nothing when the
    // user did not choose.
    static std::optional<QString> pick(Register reg, const QString &current, DataModule &data,
                                       QWidget *parent);

    // Esc and the close box choose nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindGrid(QTableView *grid, StatusNameModel *model, Dataset *dataset);

    StatusNameModel *m_companyModel = nullptr;
    StatusNameModel *m_customerModel = nullptr;
    Register m_register = Register::Company;
    bool m_chosen = false;
};
