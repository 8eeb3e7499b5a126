#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class Dataset;

// One column of a definition grid: the field it shows, its title and width.
struct DefinitionColumn
{
    QString field;
    QString title;
    int widthChars = 10;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A table model over a definition table's Dataset. The dataset stays the owner of the rows and
// of the current row; the model only mirrors them. When editable, a value typed into a cell goes
// to the dataset's current row (moving to that row first and putting it into edit state), as a
// data-aware grid does; it is stored only when the row is posted.
class DatasetGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DatasetGridModel(const QList<DefinitionColumn> &columns, bool editable, QObject *parent = nullptr);
    ~DatasetGridModel() override;

    void setDataset(Dataset *dataset);
    Dataset *dataset() const;
    const QList<DefinitionColumn> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Leaves the dataset browsing: a changed row is posted, an untouched pending row (or an
    // edit that changed nothing) is dropped. Bound controls write their typing first.
    static void settle(Dataset *dataset);
    // Deletes the current row; a row still being added is only dropped, and edits of the row
    // being deleted are discarded.
    static void deleteCurrent(Dataset *dataset);

private:
    void resetRows();
    void checkRowCount();
    void rowValuesChanged(int row);
    int fieldIndex(int column) const;

    QList<DefinitionColumn> m_columns;
    bool m_editable;
    QPointer<Dataset> m_dataset;
    QList<QMetaObject::Connection> m_connections;
    int m_rows = 0;
};
