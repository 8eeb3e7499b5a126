/*
 * Presents a Dataset as a flat Qt table without copying its values. Cells are read from the
 * dataset on demand. The row count is cached in m_rows and is only refreshed through full model
 * resets. Those resets happen when the dataset opens, closes or resets, or when a state change,
 * post or delete alters the count. Value changes repaint one row. setData moves the dataset to the
 * edited row, first posting or dropping the previous row's edit. The static settle and
 * deleteCurrent are shared with the dialogs.
 */
#include "ui/definitions/dataset_grid_model.h"

#include "data/dataset.h"

DatasetGridModel::DatasetGridModel(const QList<DefinitionColumn> &columns, bool editable, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_editable(editable)
{
}

DatasetGridModel::~DatasetGridModel()
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
}

void DatasetGridModel::setDataset(Dataset *dataset)
{
    // Rebinding the dataset that is already connected does nothing, so the view keeps its
    // position; a null dataset has no connections and is always reset.
    if (dataset == m_dataset && !m_connections.isEmpty())
        return;
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    beginResetModel();
    m_dataset = dataset;
    // An inactive dataset shows zero rows.
    m_rows = (dataset && dataset->isActive()) ? dataset->recordCount() : 0;
    endResetModel();
    if (!dataset)
        return;
    // The connections are kept so that rebinding or destruction can cut exactly these ones.
    m_connections << connect(dataset, &Dataset::rowsReset, this, &DatasetGridModel::resetRows)
                  << connect(dataset, &Dataset::opened, this, &DatasetGridModel::resetRows)
                  << connect(dataset, &Dataset::closed, this, &DatasetGridModel::resetRows)
                  << connect(dataset, &Dataset::rowChanged, this, &DatasetGridModel::rowValuesChanged)
                  << connect(dataset, &Dataset::stateChanged, this, &DatasetGridModel::checkRowCount)
                  << connect(dataset, &Dataset::afterPost, this, &DatasetGridModel::checkRowCount)
                  << connect(dataset, &Dataset::afterDelete, this, &DatasetGridModel::checkRowCount)
                  << connect(dataset, &Dataset::fieldChanged, this, [this] {
                         // fieldChanged carries no row, so the dataset's current row is refreshed.
                         if (m_dataset)
                             rowValuesChanged(m_dataset->recNo());
                     })
                  << connect(dataset, &QObject::destroyed, this, [this] {
                         // The QPointer is already null here, and a destroyed sender has dropped
                         // its connections, so only the count and the list need clearing.
                         beginResetModel();
                         m_rows = 0;
                         m_connections.clear();
                         endResetModel();
                     });
}

Dataset *DatasetGridModel::dataset() const
{
    return m_dataset;
}

void DatasetGridModel::resetRows()
{
    beginResetModel();
    m_rows = (m_dataset && m_dataset->isActive()) ? m_dataset->recordCount() : 0;
    endResetModel();
}

void DatasetGridModel::checkRowCount()
{
    // A reset happens only when the count differs, so a post that keeps the count leaves the
    // view's selection and open editor alone.
    const int rows = (m_dataset && m_dataset->isActive()) ? m_dataset->recordCount() : 0;
    if (rows != m_rows)
        resetRows();
}

void DatasetGridModel::rowValuesChanged(int row)
{
    checkRowCount();
    // A row of -1 (no current row), or one beyond the cached count, repaints nothing.
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DatasetGridModel::fieldIndex(int column) const
{
    // The field is looked up by name on each call; an unknown name gives -1, and the cell is then
    // empty.
    return m_dataset ? m_dataset->fieldIndex(m_columns.at(column).field) : -1;
}

int DatasetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // This guards against m_rows being ahead of the dataset between a change and the next reset.
    if (!m_dataset || !m_dataset->isActive() || index.row() >= m_dataset->recordCount())
        return {};
    const int fi = fieldIndex(index.column());
    if (fi < 0)
        return {};
    // The editor gets the raw value as text, and the cell shows the dataset's formatted text.
    if (role == Qt::EditRole)
        return m_dataset->value(index.row(), fi).toString();
    return m_dataset->displayText(index.row(), fi);
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).titleAlignment);
    return {};
}

Qt::ItemFlags DatasetGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || role != Qt::EditRole || !m_dataset || !m_dataset->isActive()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const QString field = m_columns.at(index.column()).field;
    const QString text = value.toString();
    // The old row is settled before the count check, because dropping an untouched appended row
    // shrinks the table. For example, with 3 rows plus a pending 4th, editing row 3 fails once the
    // 4th is gone.
    if (index.row() != m_dataset->recNo()) {
        settle(m_dataset);
        if (index.row() >= m_dataset->recordCount())
            return false;
        m_dataset->moveTo(index.row());
    }
    if (!m_dataset->isEditing()) {
        // Opening a cell and leaving it unchanged must not start an edit.
        if (!m_dataset->isEmpty() && m_dataset->fieldValue(field).toString() == text)
            return true;
        // On an empty table, the first typed value creates the row.
        if (m_dataset->isEmpty())
            m_dataset->append();
        else
            m_dataset->edit();
    }
    m_dataset->setFieldValue(field, text);
    return true;
}

void DatasetGridModel::settle(Dataset *dataset)
{
    if (!dataset || !dataset->isActive())
        return;
    // Bound controls write their text before the edit state is judged.
    dataset->updateRecord();
    if (!dataset->isEditing())
        return;
    if (dataset->isModified())
        dataset->post();
    else
        dataset->cancel();
}

void DatasetGridModel::deleteCurrent(Dataset *dataset)
{
    if (!dataset || !dataset->isActive())
        return;
    // A pending insert was never stored, so cancelling is enough and nothing else is deleted.
    if (dataset->state() == Dataset::State::Insert) {
        dataset->cancel();
        return;
    }
    // Edits are cancelled so the delete acts on the stored row, not on unposted values.
    if (dataset->state() == Dataset::State::Edit)
        dataset->cancel();
    dataset->deleteRecord();
}
