#pragma once

#include <QTableView>
#include <functional>

class Dataset;
class DatasetGridModel;

// The grid of a definition dialog: a table view over a DatasetGridModel that keeps its current
// row and the dataset's current row together. Moving to another row first settles the row being
// left (typed changes posted, an untouched new row dropped), as a data-aware grid does.
class DefinitionGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DefinitionGrid(QWidget *parent = nullptr);

    // Takes the model (the grid becomes its parent) and sizes the columns from it.
    void setGridModel(DatasetGridModel *model);
    DatasetGridModel *gridModel() const { return m_model; }
    // Points the grid at a dataset (again) and shows its current row.
    void bind(Dataset *dataset);
    Dataset *dataset() const;

    // Writes the text of an open in-place editor into the dataset and closes the editor.
    void commitEdit();
    // Closes an open in-place editor and forgets its text.
    void discardEdit();
    // Makes the grid's current row the dataset's current row.
    void showDatasetRow();
    // Focuses the grid on the current row, in the given column.
    void focusColumn(int column);

    // An untouched new row is dropped when the focus leaves the grid.
    void setCancelOnExit(bool on) { m_cancelOnExit = on; }
    // Enter moves to the next cell (and from the last column to the next row).
    void setEnterToNextCell(bool on) { m_enterToNextCell = on; }
    // The grid's own keys: Ctrl+Delete deletes, Insert adds a row. Unset means the key is ignored.
    std::function<void()> onDeleteKey;
    std::function<void()> onInsertKey;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveToNextCell();

    DatasetGridModel *m_model = nullptr;
    bool m_syncing = false;
    bool m_cancelOnExit = false;
    bool m_enterToNextCell = false;
};
