/*
 * A drop-down list that several edits of an entry form share. LookupListModel shows chosen columns
 * of a Dataset, read-only. It resets when the dataset opens, closes or refills, and repaints one
 * row when that row changes. LookupGrid keeps owners keyed by marker. Typing in an owner filters
 * its dataset and drops the grid under the edit. Down moves the focus into the grid, Enter or a
 * click copies the current list row into the entry dataset, and Escape closes the grid. The grid's
 * current row and the dataset's record follow each other, with m_syncing stopping the echo.
 */
#include "ui/entry/lookup_grid.h"

#include "data/dataset.h"
#include "domain/sql_literal.h"
#include "ui/common/palette.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

namespace {
const QColor GridBackground = Palette::GridBackground;
const QColor GridAlternateRow = Palette::GridAlternateRow;
const QColor GridTitle = Palette::GridTitle;
} // namespace

// ---- LookupListModel --------------------------------------------------------------------------

LookupListModel::LookupListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The old dataset's connections are cut before the swap, or its signals would keep resetting this
// model. The begin/end pair makes attached views drop their old indexes.
void LookupListModel::setSource(Dataset *dataset, const QList<LookupColumn> &columns)
{
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_columns = columns;
    if (dataset) {
        auto resetSlot = [this] { reset(); };
        m_connections << connect(dataset, &Dataset::rowsReset, this, resetSlot)
                      << connect(dataset, &Dataset::opened, this, resetSlot)
                      << connect(dataset, &Dataset::closed, this, resetSlot)
                      << connect(dataset, &Dataset::rowChanged, this, [this](int row) {
                             // A row at or past the cached count is ignored until the next reset
                             // updates m_rows.
                             if (row >= 0 && row < m_rows && !m_columns.isEmpty())
                                 emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
                         });
    }
    resolveFields();
    endResetModel();
}

// Field positions and the row count are cached at each reset. An inactive or missing dataset gives
// -1 for every column and zero rows, so only the headers show.
void LookupListModel::resolveFields()
{
    m_fieldIndex.clear();
    const bool active = m_dataset && m_dataset->isActive();
    for (const auto &c : std::as_const(m_columns))
        m_fieldIndex << (active ? m_dataset->fieldIndex(c.field) : -1);
    m_rows = active ? m_dataset->recordCount() : 0;
}

void LookupListModel::reset()
{
    beginResetModel();
    resolveFields();
    endResetModel();
}

int LookupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int LookupListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LookupListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // value() with -1 covers a column whose position was never resolved.
        const int field = m_fieldIndex.value(index.column(), -1);
        if (field < 0 || !m_dataset)
            return {};
        return m_dataset->displayText(index.row(), field);
    }
    case Qt::BackgroundRole:
        // Even rows take the base colour and odd rows the alternate colour: row 0 base, row 1
        // alternate.
        return index.row() % 2 ? GridAlternateRow : GridBackground;
    default:
        return {};
    }
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to Qt's default header data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).title;
    case Qt::BackgroundRole:
        return GridTitle;
    default:
        return {};
    }
}

Qt::ItemFlags LookupListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- LookupGrid -------------------------------------------------------------------------------

LookupGrid::LookupGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new LookupListModel(this))
{
    setObjectName(QStringLiteral("lookupGrid"));
    // Tag 1 tells the form's Enter handling to leave Enter to the grid.
    setProperty("tag", 1);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(217,214,198); }"));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, GridBackground);
    pal.setColor(QPalette::AlternateBase, GridAlternateRow);
    setPalette(pal);
    // Not a tab stop, but the Down key of an owner moves the focus into it.
    setFocusPolicy(Qt::ClickFocus);
    setToolTipDuration(0);
    resize(290, GridHeight);
    // The grid starts hidden; only dropDown shows it.
    hide();

    connect(this, &QAbstractItemView::clicked, this, [this] { pickCurrentRow(); });
    // After any reset, the current dataset record is reselected so that the highlight matches it.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        Dataset *ds = m_model->dataset();
        if (ds && ds->isActive())
            followDatasetRow(ds->recNo());
    });
}

void LookupGrid::setEntryDataset(Dataset *dataset)
{
    m_entry = dataset;
}

void LookupGrid::addOwner(const LookupOwner &owner)
{
    m_owners << owner;
}

const LookupOwner *LookupGrid::owner(const QString &marker) const
{
    for (const auto &o : m_owners)
        if (o.marker == marker)
            return &o;
    return nullptr;
}

// For example, the prefix "BLG = " and the text "AB" give the prefix followed by SqlLiteral's form
// of "AB*".
QString LookupGrid::filterExpression(const QString &prefix, const QString &text)
{
    // The trailing * makes the filter match every value that begins with the typed text.
    return prefix + SqlLiteral::text(text + QLatin1Char('*'));
}

void LookupGrid::dropDown(const LookupOwner &o, bool byButton)
{
    m_marker = o.marker;
    // An owner without a placement gets the top left corner of the form at 290 pixels wide.
    // Whatever rectangle comes back, the height is always GridHeight.
    QRect r = o.placement ? o.placement(byButton) : QRect(0, 0, 290, GridHeight);
    setGeometry(r.left(), r.top(), r.width(), GridHeight);
    if (o.reopenOnDrop && o.dataset && !o.dataset->isActive())
        o.dataset->open();

    // The currentRowChanged link is rebuilt only when the dataset or the column count changes;
    // holder and bank share both, so switching between them keeps it. The else branch still calls
    // setSource, so the columns and the reset are refreshed.
    if (m_model->dataset() != o.dataset || m_model->columns().size() != o.columns.size()) {
        disconnect(m_rowConnection);
        m_model->setSource(o.dataset, o.columns);
        if (o.dataset)
            m_rowConnection = connect(o.dataset, &Dataset::currentRowChanged, this,
                                      &LookupGrid::followDatasetRow);
    } else {
        m_model->setSource(o.dataset, o.columns);
    }
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < o.columns.size(); ++i)
        setColumnWidth(i, o.columns.at(i).width * charWidth + 6);
    show();
    raise();
    // Selecting the current record after show() keeps the highlight on the row that pick would
    // read.
    if (o.dataset && o.dataset->isActive())
        followDatasetRow(o.dataset->recNo());
}

void LookupGrid::ownerTextChanged(const QString &marker, const QString &text)
{
    const LookupOwner *o = owner(marker);
    if (!o || !o->dataset)
        return;
    // Clearing the text removes the filter but leaves the grid where it is, open or closed.
    if (text.isEmpty()) {
        o->dataset->setFiltered(false);
        return;
    }
    // The grid drops down before the filter is applied, so the filter's refill reaches a model
    // that already holds this owner's dataset.
    if (isHidden())
        dropDown(*o, false);
    o->dataset->setFilter(filterExpression(o->filterPrefix, text));
    o->dataset->setFiltered(true);
}

bool LookupGrid::ownerKeyDown(const QString &, int key)
{
    switch (key) {
    case Qt::Key_Down:
        if (!isHidden()) {
            setFocus(Qt::OtherFocusReason);
            // When nothing is current, the first row is selected so that Enter right away has a
            // row to pick.
            if (!currentIndex().isValid() && m_model->rowCount() > 0)
                setCurrentIndex(m_model->index(0, 0));
            return true;
        }
        return false;
    case Qt::Key_Escape:
        hideGrid();
        return true;
    default:
        return false;
    }
}

void LookupGrid::toggleFullList(const QString &marker)
{
    const LookupOwner *o = owner(marker);
    if (!o)
        return;
    // A visible grid is just hidden, whichever owner opened it. Otherwise the filter is cleared so
    // the full list shows.
    if (!isHidden()) {
        hideGrid();
        return;
    }
    if (o->dataset)
        o->dataset->setFiltered(false);
    dropDown(*o, true);
}

void LookupGrid::pickCurrentRow()
{
    pick(true);
}

bool LookupGrid::gridKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick(false);
        return true;
    case Qt::Key_Escape: {
        const LookupOwner *o = owner(m_marker);
        if (o && o->edit)
            o->edit->setFocus(Qt::OtherFocusReason);
        hideGrid();
        return true;
    }
    default:
        return false;
    }
}

void LookupGrid::pick(bool byClick)
{
    const LookupOwner *o = owner(m_marker);
    if (!o) {
        // With no owner a click does nothing, while Enter closes the grid.
        if (byClick)
            return;
        hideGrid();
        m_marker.clear();
        return;
    }
    Dataset *list = o->dataset;
    // An empty or inactive list copies nothing, but the entry row is still put into edit mode.
    if (m_entry && list && list->isActive() && !list->isEmpty()) {
        // Read the whole row before writing: each write redraws the owner edits, and the list
        // must not move under the copy.
        QList<QPair<QString, QVariant>> values;
        for (const auto &copy : o->copies)
            values.append({copy.first, list->fieldValue(copy.second)});
        if (!m_entry->isEditing())
            m_entry->edit();
        for (const auto &v : std::as_const(values))
            m_entry->setFieldValue(v.first, v.second);
    } else if (m_entry && !m_entry->isEditing()) {
        m_entry->edit();
    }
    // The marker is saved before it is cleared so that picked() can still name the owner. The
    // focus returns to the owner edit before the grid hides, so it does not fall to another
    // control.
    const QString marker = m_marker;
    if (o->edit)
        o->edit->setFocus(Qt::OtherFocusReason);
    hideGrid();
    m_marker.clear();
    emit picked(marker);
}

void LookupGrid::hideGrid()
{
    hide();
}

void LookupGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape are accepted here so the table view does not act on them as well; every
    // other key keeps the view's normal navigation.
    if (gridKeyDown(event->key())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void LookupGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    Dataset *ds = m_model->dataset();
    // Moving the selection moves the dataset record, so pick reads the row that is shown as
    // current. m_syncing makes followDatasetRow ignore the echo that comes back through
    // currentRowChanged.
    if (ds && ds->isActive() && ds->recNo() != current.row()) {
        m_syncing = true;
        ds->moveTo(current.row());
        m_syncing = false;
    }
}

void LookupGrid::followDatasetRow(int row)
{
    // Rows outside the model are ignored, for example -1 when the dataset has no current record.
    if (m_syncing || row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, 0));
    m_syncing = false;
}
