#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>

#include <optional>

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
// one. Reads Handover::DurumSecimTuru ('F' or 'M') and answers in Handover::DurumSecildi; the
// chosen status is the current row of the shown status table.
class StatusPickerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StatusPickerDialog(QWidget *parent = nullptr);

    // The company (fct) and customer (mct) status tables; taken from g_dataModule when not set.
    void setDatasets(Dataset *firma, Dataset *musteri);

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
    // status table ('F' company, 'M' customer) is empty; otherwise stands the table on `current`
    // (any case; first row when absent), shows the dialog and returns the chosen name, or
    // nothing when the user did not choose.
    static std::optional<QString> chooseStatus(QChar kind, const QString &current);

    // Esc and the close box leave DurumSecildi false.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindGrid(QTableView *grid, StatusNameModel *model, Dataset *dataset);

    StatusNameModel *m_companyModel = nullptr;
    StatusNameModel *m_customerModel = nullptr;
};

extern StatusPickerDialog *cek_tursecimformu;
