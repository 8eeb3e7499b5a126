/*
 * Shows a dataset's records as a read-only table for Qt views, and sets up a QTableView to display
 * it. The model stores only a row count and, for each column, the dataset field index it resolved;
 * every data() call reads text, alignment and colours straight from the dataset. Dataset signals
 * drive the model: a reset, open or close rebuilds everything, a single-row insert or removal runs
 * through beginRowChange then endRowChange, and a changed row repaints only that row.
 * configureRegisterGrid applies the shared look, sizes columns with gridColumnPixels and
 * gridColumnFitPixels, and keeps the view's current row and the dataset's record position in step
 * in both directions.
 */
#include "ui/common/register_grid_model.h"

#include "data/dataset.h"
#include "ui/common/palette.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

namespace {
// Cells show their text as a hint only when the cell cuts it off.
class RegisterCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Returning true after hiding the tooltip suppresses the hint for a cell whose text fits.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Only tooltip requests on a real cell are measured. Every other event goes to the base
        // delegate, which shows the model's ToolTipRole text.
        if (event && event->type() == QEvent::ToolTip && index.isValid()) {
            // The option is copied and filled for this index, so sizeHint measures this cell's own
            // text and font rather than the view's generic option.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // Laid out in the cell's width (wrapped, the grid wraps words): what it needs.
            const QSize needed = sizeHint(opt, index);
            // Both dimensions must fit for the hint to be dropped. For example, text needing 120
            // px in a 90 px wide cell falls through and the tooltip shows.
            if (needed.width() <= option.rect.width() && needed.height() <= option.rect.height()) {
                QToolTip::hideText();
                return true;
            }
        }
        // Reached when the text is cut off, or for any non-tooltip event.
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};
} // namespace

// Field indexes are resolved before rows are counted. A null or inactive dataset gives zero rows
// and a field index of -1 for every column.
RegisterGridModel::RegisterGridModel(Dataset *dataset, const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(columns)
{
    resolveFields();
    m_rows = (m_dataset && m_dataset->isActive()) ? m_dataset->recordCount() : 0;
    // Without a dataset no signal is connected, so the model stays empty.
    if (!m_dataset)
        return;
    // Open and close can bring a different field layout, so these, like a reset, re-resolve the
    // fields and re-count the rows.
    connect(m_dataset, &Dataset::rowsReset, this, &RegisterGridModel::resetFromDataset);
    connect(m_dataset, &Dataset::opened, this, &RegisterGridModel::resetFromDataset);
    connect(m_dataset, &Dataset::closed, this, &RegisterGridModel::resetFromDataset);
    // A row the model does not count yet is ignored; the reset or insert that follows brings it
    // in.
    connect(m_dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // Each insert or removal must reach the model as an about-to-be signal followed by its
    // completion. Only one change can be under way at a time, because a single flag records
    // whether it was begun.
    connect(m_dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginRowChange(row, true); });
    connect(m_dataset, &Dataset::rowInserted, this, [this] { endRowChange(true); });
    connect(m_dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRowChange(row, false); });
    connect(m_dataset, &Dataset::rowRemoved, this, [this] { endRowChange(false); });
}

// The range test differs by kind of change. With 5 rows, inserting at 5 appends and is valid, but
// removing row 5 is not.
void RegisterGridModel::beginRowChange(int row, bool insert)
{
    // Set before any begin…Rows call, because the views move their current row during the change.
    // The selection handler in configureRegisterGrid reads this flag so that those moves are not
    // passed on to the dataset.
    m_changingRows = true;
    // A row the model cannot place (it missed an earlier change) is caught up by a reset.
    m_rowChangeStarted = row >= 0 && (insert ? row <= m_rows : row < m_rows);
    if (!m_rowChangeStarted)
        return;
    if (insert)
        beginInsertRows(QModelIndex(), row, row);
    else
        beginRemoveRows(QModelIndex(), row, row);
}

// Closes the change opened by beginRowChange. It is called from the dataset's completion signal.
void RegisterGridModel::endRowChange(bool insert)
{
    // A change that was never begun cannot be ended with endInsertRows or endRemoveRows, so a full
    // reset re-reads the count instead.
    if (!m_rowChangeStarted) {
        resetFromDataset();
        // Cleared only after the reset. The reset makes the view reselect a row, and while the
        // flag is still set that reselection does not move the dataset's record.
        m_changingRows = false;
        return;
    }
    m_rowChangeStarted = false;
    if (insert) {
        // The count changes before endInsertRows, so rowCount already matches when the views react
        // to the inserted row.
        ++m_rows;
        endInsertRows();
    } else {
        --m_rows;
        endRemoveRows();
    }
    // From here on, a current-row change in the view counts as the user's again.
    m_changingRows = false;
}

// Maps each column's field name to its index in the dataset. An unknown field or an inactive
// dataset gives -1, and data() then shows empty text for that column.
void RegisterGridModel::resolveFields()
{
    m_fieldIndex.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_fieldIndex[c] = (m_dataset && m_dataset->isActive()) ? m_dataset->fieldIndex(m_columns[c].field) : -1;
}

// The field indexes and the row count are replaced between beginResetModel and endResetModel, so
// no view reads them while they are half-updated.
void RegisterGridModel::resetFromDataset()
{
    beginResetModel();
    resolveFields();
    m_rows = (m_dataset && m_dataset->isActive()) ? m_dataset->recordCount() : 0;
    endResetModel();
}

QString RegisterGridModel::fieldName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

// Linear, case-insensitive search. With duplicate field names, the first column wins.
int RegisterGridModel::columnOfField(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int RegisterGridModel::datasetField(int column) const
{
    // Out-of-range columns give -1, like an unresolved field.
    return column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex[column] : -1;
}

// No change signal is emitted here; repaint() emits headerDataChanged for all titles.
void RegisterGridModel::setTitleImageHook(TitleImageHook hook, const QIcon &image)
{
    m_titleImageHook = std::move(hook);
    m_titleImage = image;
}

// Cells are refreshed only for the two colour roles, since the text has not changed. Titles are
// refreshed in full, because the sort-marker image may have moved.
void RegisterGridModel::repaint()
{
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int RegisterGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int RegisterGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RegisterGridModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from other models, indexes out of range, and child indexes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    // value() with a default of -1 guards against a column beyond the resolved list.
    const int fi = m_fieldIndex.value(index.column(), -1);
    // The dataset may have changed under a pending reset; never read past its rows.
    if (!m_dataset || !m_dataset->isActive() || row >= m_dataset->recordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // Tooltip text equals the display text; the delegate decides whether to show it.
    case Qt::ToolTipRole:
        return fi >= 0 ? m_dataset->displayText(row, fi) : QString();
    case Qt::TextAlignmentRole:
        // Money fields are right-aligned; every other field, including unresolved ones, is
        // left-aligned.
        if (fi >= 0 && m_dataset->field(fi).type == FieldType::Money)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The hook is called separately for each of the two roles, so one painted cell asks it
        // twice for the same row.
        if (!m_colourHook)
            return {};
        QColor background, text;
        // False leaves the view's base and alternate-row colours in place.
        if (!m_colourHook(row, background, text))
            return {};
        return role == Qt::BackgroundRole ? background : text;
    }
    default:
        return {};
    }
}

QVariant RegisterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get the base class's default headers.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns[section].title;
    case Qt::DecorationRole:
        // The same icon appears on every title whose field the hook accepts.
        if (m_titleImageHook && m_titleImageHook(m_columns[section].field))
            return m_titleImage;
        return {};
    case Qt::FontRole: {
        // Bold 8 pt Arial, matching the grid font that configureRegisterGrid sets.
        // gridColumnFitPixels measures titles with this same font.
        QFont f(QStringLiteral("Arial"), 8);
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return Palette::GridTitle;
    default:
        return {};
    }
}

bool RegisterGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only the title text can change, through the edit or display role. Vertical headers are
    // refused.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags RegisterGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable, cells stay read-only whatever the view's edit triggers are.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// The width of the digit zero times the character count, plus 4 px. For example, 10 characters
// with a 6 px zero give 64 px.
int gridColumnPixels(const QTableView *view, int chars)
{
    const QFontMetrics fm(view->font());
    return chars * fm.horizontalAdvance(QLatin1Char('0')) + 4;
}

int gridColumnFitPixels(const QTableView *view, const RegisterGridModel *model, int column)
{
    // An out-of-range column gives 0, so the caller's qMax keeps the character width.
    if (column < 0 || column >= model->columnCount())
        return 0;
    const QHeaderView *titles = view->horizontalHeader();
    QStyleOptionHeader title;
    title.initFrom(titles);
    // Measured with the model's title font, which is what the header paints with, not the header
    // widget's own font.
    title.fontMetrics = QFontMetrics(model->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>());
    title.text = model->headerData(column, Qt::Horizontal).toString();
    // Any title may come to carry the sort marker: a click on it must not cut its text.
    title.icon = model->titleImage();
    title.section = column;
    // An empty content size lets the style size the section from its text, icon and margins alone.
    int width = titles->style()->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), titles).width();

    // A column without a widest value is sized by its title alone.
    const QString &value = model->columns()[column].widestValue;
    if (!value.isEmpty()) {
        QStyleOptionViewItem cell;
        cell.initFrom(view->viewport());
        cell.font = view->font();
        cell.fontMetrics = QFontMetrics(view->font());
        cell.features = QStyleOptionViewItem::HasDisplay;
        cell.text = value;
        cell.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // One extra pixel for the grid line, when the grid is shown.
        const int gridLine = view->showGrid() ? 1 : 0;
        width = qMax(width, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), view).width()
                                + gridLine);
    }
    return width;
}

void configureRegisterGrid(QTableView *view, RegisterGridModel *model)
{
    view->setFont(QFont(QStringLiteral("Arial"), 8));
    // The model must be set first: the view's selectionModel, connected at the end, exists only
    // after setModel.
    view->setModel(model);
    // The delegate is parented to the view, so it is deleted with the view.
    view->setItemDelegate(new RegisterCellDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setWordWrap(true);
    view->setAlternatingRowColors(true);
    // Rows keep the dataset's order; titles stay clickable for the caller's own handlers.
    view->setSortingEnabled(false);
    view->setCornerButtonEnabled(false);

    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, Palette::GridBackground);
    pal.setColor(QPalette::AlternateBase, Palette::GridAlternateRow);
    // The selected row stays highlighted when the grid loses the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(pal);

    QHeaderView *titles = view->horizontalHeader();
    titles->setSectionsClickable(true);
    // Moving a section reorders it on screen only; model column numbers stay the same.
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    titles->setSortIndicatorShown(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    QPalette tpal = titles->palette();
    tpal.setColor(QPalette::Button, Palette::GridTitle);
    tpal.setColor(QPalette::Window, Palette::GridTitle);
    titles->setPalette(tpal);

    QHeaderView *rows = view->verticalHeader();
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // 125 % of the font height plus 4 px. For example, a 14 px font gives 14*5/4 = 17 with integer
    // division, then 21 px.
    rows->setDefaultSectionSize(QFontMetrics(view->font()).height() * 5 / 4 + 4);

    // Each column gets the larger of its character width and the width its title and widest value
    // need.
    for (int c = 0; c < model->columns().size(); ++c)
        view->setColumnWidth(c, qMax(gridColumnPixels(view, model->columns()[c].width),
                                     gridColumnFitPixels(view, model, c)));

    // Keep the view's current row and the dataset's current row in step, both ways.
    Dataset *ds = model->dataset();
    // With no dataset there is no record position to follow.
    if (!ds)
        return;
    // Moves the view to the dataset's current record. When the view is already on that row, it
    // returns early, which stops the two handlers from triggering each other.
    auto selectDatasetRow = [view, model, ds]() {
        if (!ds->isActive())
            return;
        const int row = ds->recNo();
        // Skips a position the model does not count yet, such as during a pending reset.
        if (row < 0 || row >= model->rowCount())
            return;
        if (view->currentIndex().row() == row)
            return;
        // Keeps the current column, so the horizontal scroll does not jump; falls back to 0 when
        // there is none.
        const int col = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
        view->setCurrentIndex(model->index(row, col));
    };
    QObject::connect(ds, &Dataset::currentRowChanged, view, selectDatasetRow);
    // A reset clears the view's current index, so the dataset's row is selected again afterwards.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, selectDatasetRow);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [ds, model](const QModelIndex &current) {
                         // Passes the user's row moves to the dataset. It skips them while the
                         // dataset is editing, and while the model is inserting or removing a row.
                         // The recNo test stops the change from echoing back.
                         if (current.isValid() && ds->isActive() && ds->recNo() != current.row()
                             && !ds->isEditing() && !model->isChangingRows())
                             ds->moveTo(current.row());
                     });
}
