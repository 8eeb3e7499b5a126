/*
 * Shows the status names of the company and customer status tables in two tabbed one-column grids
 * and lets the user choose one. StatusNameModel wraps one Dataset: it caches the row count and the
 * StatusName field index on reset, open and close, and repaints single rows on rowChanged.
 * bindGrid ties each grid's current row to its dataset's current record in both directions, so the
 * choice is read back from the dataset rather than from the grid. pick() stands the table on the
 * current value, runs the dialog modally and returns the dataset's name only when confirm set
 * m_chosen. Keys reach handleKey through an event filter on the dialog and on every child.
 */
#include "ui/entry/status_picker_dialog.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>


// ---- StatusNameModel ----------------------------------------------------------------------

StatusNameModel::StatusNameModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StatusNameModel::setDataset(Dataset *dataset)
{
    // Setting the same dataset again returns early, so connections are not doubled and views are
    // not reset.
    if (m_dataset == dataset)
        return;
    // Drops every connection from the old dataset to this model, including the rowChanged lambda,
    // whose context object is this model.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (m_dataset) {
        connect(m_dataset, &Dataset::rowsReset, this, &StatusNameModel::resetRows);
        connect(m_dataset, &Dataset::opened, this, &StatusNameModel::resetRows);
        connect(m_dataset, &Dataset::closed, this, &StatusNameModel::resetRows);
        // Rows outside the cached count are ignored; while m_rows is zero (dataset closed or field
        // missing) no change is reported.
        connect(m_dataset, &Dataset::rowChanged, this, [this](int row) {
            if (row >= 0 && row < m_rows)
                emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
        });
    }
    // Also runs for a null dataset, which leaves the model with no rows.
    resetRows();
}

void StatusNameModel::resetRows()
{
    beginResetModel();
    // The field index and row count are cached inside the reset, so rowCount and data never ask a
    // closed dataset; a table without the StatusName column shows zero rows even when it has
    // records.
    const bool active = m_dataset && m_dataset->isActive();
    m_field = active ? m_dataset->fieldIndex(Column::StatusName) : -1;
    m_rows = active && m_field >= 0 ? m_dataset->recordCount() : 0;
    endResetModel();
}

int StatusNameModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int StatusNameModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant StatusNameModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes, indexes with a parent and indexes outside rowCount and columnCount.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole || !m_dataset || m_field < 0)
        return {};
    return m_dataset->displayText(index.row(), m_field);
}

QVariant StatusNameModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0)
        return {};
    if (role == Qt::DisplayRole)
        return QStringLiteral("-= ÇEK DURUMU =-");
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags StatusNameModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- StatusPickerDialog ---------------------------------------------------------------------

namespace {
// Builds one read-only grid for a page: whole-row single selection and no editing, so a
// double-click only confirms.
QTableView *statusGrid(QWidget *parent, const char *name, StatusNameModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    // The one column is 31 characters wide; the grid does not stretch it.
    grid->setColumnWidth(0, grid->fontMetrics().averageCharWidth() * 31);
    grid->setStyleSheet(QStringLiteral(
        "QTableView { background-color: rgb(235,234,224); alternate-background-color: rgb(245,245,241); }"
        "QHeaderView::section { background-color: rgb(217,214,198); }"));
    return grid;
}
} // namespace

StatusPickerDialog::StatusPickerDialog(DataModule &data, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("statusPickerDialog"));
    setWindowTitle(QStringLiteral("-= Çek Tür Seçimi =-"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_companyModel = new StatusNameModel(this);
    m_customerModel = new StatusNameModel(this);

    m_registerTabs = new QTabWidget(this);
    m_registerTabs->setObjectName(QStringLiteral("registerTabs"));
    auto *companyPage = new QWidget;
    companyPage->setObjectName(QStringLiteral("companyPage"));
    auto *customerPage = new QWidget;
    customerPage->setObjectName(QStringLiteral("customerPage"));
    // Each grid is parented to its page here and put into the page's layout in the loop below.
    m_companyGrid = statusGrid(companyPage, "companyStatusGrid", m_companyModel);
    m_customerGrid = statusGrid(customerPage, "customerStatusGrid", m_customerModel);
    for (auto [page, grid] : {std::pair{companyPage, m_companyGrid}, std::pair{customerPage, m_customerGrid}}) {
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
    }
    // The pages carry the registers' codes as their captions.
    m_registerTabs->addTab(companyPage, Registers::code(Register::Company));
    m_registerTabs->addTab(customerPage, Registers::code(Register::Customer));

    m_okButton = new QPushButton(QStringLiteral("Tamam"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Enter in a focused grid never reaches this default button: the event filter hands Enter to
    // handleKey first.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_registerTabs);
    layout->addLayout(buttons);
    // Wide enough for the column, a scroll bar and the frames around it.
    setFixedSize(qMax(300, m_customerGrid->columnWidth(0) + 60), 330);

    // A double-click first makes the row current, which has already moved the dataset, so confirm
    // takes that row.
    connect(m_okButton, &QPushButton::clicked, this, &StatusPickerDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &StatusPickerDialog::decline);
    connect(m_companyGrid, &QTableView::doubleClicked, this, &StatusPickerDialog::confirm);
    connect(m_customerGrid, &QTableView::doubleClicked, this, &StatusPickerDialog::confirm);

    // Only widgets that exist at this point get the filter, so this must follow the building of
    // all controls.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);

    // Bound last, so the first showCurrent selects each dataset's current record in its grid.
    bindGrid(m_companyGrid, m_companyModel, data.statuses(Register::Company));
    bindGrid(m_customerGrid, m_customerModel, data.statuses(Register::Customer));
}

void StatusPickerDialog::bindGrid(QTableView *grid, StatusNameModel *model, Dataset *dataset)
{
    // Removes only the old dataset's connections whose receiver is the grid.
    if (model->dataset())
        disconnect(model->dataset(), nullptr, grid, nullptr);
    model->setDataset(dataset);
    if (!dataset)
        return;
    // The grid's current row is the dataset's current row, both ways.
    auto showCurrent = [grid, model] {
        Dataset *ds = model->dataset();
        const int row = ds ? ds->recNo() : -1;
        // A record number outside the model, such as -1 for no record, leaves the grid's current
        // row alone.
        if (row >= 0 && row < model->rowCount()) {
            if (grid->currentIndex().row() != row)
                grid->setCurrentIndex(model->index(row, 0));
        }
    };
    connect(dataset, &Dataset::currentRowChanged, grid, showCurrent);
    // A model reset clears the view's current index, so it is restored from the dataset.
    connect(model, &QAbstractItemModel::modelReset, grid, showCurrent);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
            [model](const QModelIndex &current) {
                Dataset *ds = model->dataset();
                // Moving the dataset emits currentRowChanged, whose showCurrent finds the grid
                // already on that row and stops.
                if (ds && current.isValid() && ds->isActive() && ds->recNo() != current.row())
                    ds->moveTo(current.row());
            });
    showCurrent();
}

void StatusPickerDialog::prepareOnShow()
{
    // Cleared on every showing so an earlier confirm does not carry over.
    m_chosen = false;
    const bool customer = m_register == Register::Customer;
    // Page 0 is the company page and page 1 the customer page, in the order the constructor added
    // them.
    m_registerTabs->setCurrentIndex(customer ? 1 : 0);
    QTableView *grid = customer ? m_customerGrid : m_companyGrid;
    auto *model = static_cast<StatusNameModel *>(grid->model());
    // Selects the dataset's record again, since pick() may have moved it with locate or first
    // before the dialog showed.
    if (Dataset *ds = model->dataset(); ds && ds->recNo() >= 0 && ds->recNo() < model->rowCount())
        grid->setCurrentIndex(model->index(ds->recNo(), 0));
    grid->setFocus(Qt::OtherFocusReason);
}

void StatusPickerDialog::showEvent(QShowEvent *event)
{
    prepareOnShow();
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore; only shows made by the
    // program recentre the dialog.
    if (!event->spontaneous())
        centreOnScreen(this);
}

void StatusPickerDialog::confirm()
{
    // pick() reads m_chosen after exec; accept alone would leave it false.
    m_chosen = true;
    accept();
}

void StatusPickerDialog::decline()
{
    reject();
}

void StatusPickerDialog::reject()
{
    // Esc, F12, the close box and Vazgeç all end here, so any close without confirm leaves
    // m_chosen false.
    m_chosen = false;
    QDialog::reject();
}

// Returning true makes the event filter swallow the key.
bool StatusPickerDialog::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F12:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        return true;
    case Qt::Key_Escape:
        decline();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;   // the lists are only for choosing
    default:
        return false;
    }
}

bool StatusPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Accepting the override makes Qt deliver F12 as a KeyPress instead of firing a shortcut, so
    // handleKey sees it.
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12)
            event->accept();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A focused "Vazgeç" keeps Enter for itself, as buttons do.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && watched == m_cancelButton)
            break;
        // Enter on any other widget, the OK button included, confirms.
        if (handleKey(ke->key()))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> StatusPickerDialog::pick(Register reg, const QString &current,
                                                DataModule &data, QWidget *parent)
{
    Dataset *statuses = data.statuses(reg);
    // A closed or empty table gives the warning without showing the dialog.
    if (!statuses->isActive() || statuses->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTANIMLI ÇEK DURUMU YOK."));
        return std::nullopt;
    }
    // When no row matches, the table stands on its first row, so the grid opens with a row
    // selected.
    if (!statuses->locate(Column::StatusName, current, true))
        statuses->first();
    // A new dialog for each call; its constructor binds both grids, and the grid of `reg` follows
    // the record chosen above.
    StatusPickerDialog dialog(data, parent);
    dialog.setRegister(reg);
    dialog.exec();
    if (!dialog.isChosen())
        return std::nullopt;
    // The name comes from the dataset's current record, which the grid moved while the user
    // browsed.
    return statuses->fieldValue(Column::StatusName).toString();
}
