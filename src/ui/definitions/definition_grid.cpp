/*
 * Keeps a table view and a Dataset pointing at the same row in both directions. The dataset's row
 * changes and model resets call showDatasetRow, which moves the view's current cell. A click or
 * key that moves the view to another row calls currentChanged, which settles the row being left
 * and moves the dataset. The shared flag m_syncing marks moves the grid makes itself, so neither
 * direction sets off the other. Key handling, the focus-out rule and Enter-to-next-cell sit on top
 * of this and act only when the dialog switches them on.
 */
#include "ui/definitions/definition_grid.h"

#include "ui/definitions/dataset_grid_model.h"
#include "ui/definitions/definition_style.h"

#include "data/dataset.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

DefinitionGrid::DefinitionGrid(QWidget *parent)
    : QTableView(parent)
{
    verticalHeader()->setVisible(false);
    // Rows are 6 pixels taller than the font's line height, so a 16-pixel font gives 22-pixel
    // rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
}

void DefinitionGrid::setGridModel(DatasetGridModel *model)
{
    m_model = model;
    // The grid owns the model from here on, so the model is deleted with it.
    model->setParent(this);
    setModel(model);
    // After a reset the view has no current cell, so the dataset's row is selected again.
    connect(model, &QAbstractItemModel::modelReset, this, &DefinitionGrid::showDatasetRow);
    // A column is never narrower than its whole title in the title font.
    for (int c = 0; c < model->columns().size(); ++c)
        setColumnWidth(c, qMax(DefinitionStyle::charsWidth(this, model->columns().at(c).widthChars),
                               horizontalHeader()->sectionSizeHint(c)));
}

void DefinitionGrid::bind(Dataset *dataset)
{
    if (!m_model)
        return;
    // Binding the same dataset again leaves the model as it is; UniqueConnection keeps repeated
    // binds from adding a second connection.
    if (dataset != m_model->dataset()) {
        m_model->setDataset(dataset);
        if (dataset)
            connect(dataset, &Dataset::currentRowChanged, this, &DefinitionGrid::showDatasetRow,
                    Qt::UniqueConnection);
        if (dataset)
            connect(dataset, &Dataset::updateRecordRequested, this, &DefinitionGrid::commitEdit,
                    Qt::UniqueConnection);
    }
    // Runs even when nothing changed, so a bind always shows the dataset's current row.
    showDatasetRow();
}

Dataset *DefinitionGrid::dataset() const
{
    return m_model ? m_model->dataset() : nullptr;
}

void DefinitionGrid::commitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    // commitData has the delegate write the editor's text into the model, and through it into the
    // dataset.
    commitData(editor);
    // The base class is called directly, so this grid's own closeEditor does not move on to the
    // next cell.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DefinitionGrid::discardEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex()))
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DefinitionGrid::showDatasetRow()
{
    Dataset *ds = dataset();
    // m_syncing is set while the grid moves itself, so the currentChanged this move triggers does
    // not move the dataset back.
    if (m_syncing || !ds || !m_model)
        return;
    QScopedValueRollback guard(m_syncing, true);
    // An inactive dataset counts as row -1, which clears the current cell just as a row past the
    // model's end does.
    const int row = ds->isActive() ? ds->recNo() : -1;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // The column is kept across row moves: from cell (3,1), a dataset now on row 5 gives (5,1).
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, column);
    if (currentIndex() != target)
        setCurrentIndex(target);
    else if (selectionBehavior() == SelectRows && !selectionModel()->isRowSelected(row))
        selectRow(row);
    scrollTo(target);
}

void DefinitionGrid::focusColumn(int column)
{
    // The focus is taken even when there is no row to put the cell on.
    setFocus(Qt::OtherFocusReason);
    Dataset *ds = dataset();
    if (!ds || !m_model || !ds->isActive() || ds->recNo() < 0 || ds->recNo() >= m_model->rowCount())
        return;
    // Only the column changes here; the flag stops currentChanged from settling or moving the
    // dataset.
    QScopedValueRollback guard(m_syncing, true);
    setCurrentIndex(m_model->index(ds->recNo(), column));
}

void DefinitionGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    Dataset *ds = dataset();
    // Moves made by the grid itself, and moves that stay on the dataset's row, need no settling.
    if (m_syncing || !ds || !ds->isActive() || !current.isValid() || current.row() == ds->recNo())
        return;
    const int target = current.row();
    {
        QScopedValueRollback guard(m_syncing, true);
        // A dropped new row is always the last one, so rows before it keep their places.
        DatasetGridModel::settle(ds);
        // Settling can drop the new row, which is always the last one. With 5 stored rows and a
        // click on the dropped row at index 5, 5 is not below 5, so the dataset stays put and the
        // grid shows its row.
        if (target < ds->recordCount())
            ds->moveTo(target);
    }
    showDatasetRow();
}

void DefinitionGrid::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out, so keypad Insert and Delete count as the plain keys.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        if (onDeleteKey)
            onDeleteKey();
        // The key is taken even with no handler set, so the base view never acts on it.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (onInsertKey)
            onInsertKey();
        event->accept();
        return;
    }
    // While a cell is being edited the editor gets Enter, and closeEditor moves on after the edit
    // ends.
    if (m_enterToNextCell && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && state() != QAbstractItemView::EditingState) {
        moveToNextCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DefinitionGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // Only a move to another control of the same window counts: a message box or another
    // window taking the focus must leave the row alone, as the action that opened it goes on.
    if (!m_cancelOnExit || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *now = QApplication::focusWidget();
    // The focus went to the grid's own editor, a child of the grid, so the row is still being
    // worked on.
    if (now && (now == this || isAncestorOf(now)))
        return;
    Dataset *ds = dataset();
    // Only a new row nobody has typed into is dropped; a typed new row stays pending.
    if (ds && ds->isActive() && ds->state() == Dataset::State::Insert && !ds->isModified())
        ds->cancel();
}

void DefinitionGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // The delegate ends an edit with SubmitModelCache on Enter.
    if (m_enterToNextCell && hint == QAbstractItemDelegate::SubmitModelCache)
        moveToNextCell();
}

void DefinitionGrid::moveToNextCell()
{
    const QModelIndex cur = currentIndex();
    if (!m_model || !cur.isValid())
        return;
    // With 3 columns, cell (2,2) moves to (3,0); the last cell of the last row stays where it is.
    if (cur.column() + 1 < m_model->columnCount())
        setCurrentIndex(m_model->index(cur.row(), cur.column() + 1));
    else if (cur.row() + 1 < m_model->rowCount())
        setCurrentIndex(m_model->index(cur.row() + 1, 0));
}
