#include "ui/entry/status_picker_dialog.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/handover.h"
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

StatusPickerDialog *cek_tursecimformu = nullptr;

// ---- StatusNameModel ----------------------------------------------------------------------

StatusNameModel::StatusNameModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StatusNameModel::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (m_dataset) {
        connect(m_dataset, &Dataset::rowsReset, this, &StatusNameModel::resetRows);
        connect(m_dataset, &Dataset::opened, this, &StatusNameModel::resetRows);
        connect(m_dataset, &Dataset::closed, this, &StatusNameModel::resetRows);
        connect(m_dataset, &Dataset::rowChanged, this, [this](int row) {
            if (row >= 0 && row < m_rows)
                emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
        });
    }
    resetRows();
}

void StatusNameModel::resetRows()
{
    beginResetModel();
    const bool active = m_dataset && m_dataset->isActive();
    m_field = active ? m_dataset->fieldIndex(QStringLiteral("CEK_ADI")) : -1;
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

StatusPickerDialog::StatusPickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_tursecimformu"));
    setWindowTitle(QStringLiteral("-= Çek Tür Seçimi =-"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_firmaModel = new StatusNameModel(this);
    m_musteriModel = new StatusNameModel(this);

    sayfaxx = new QTabWidget(this);
    sayfaxx->setObjectName(QStringLiteral("sayfaxx"));
    auto *firmaPage = new QWidget;
    firmaPage->setObjectName(QStringLiteral("FIRMA"));
    auto *musteriPage = new QWidget;
    musteriPage->setObjectName(QStringLiteral("MUSTERI"));
    wwDBGrid2 = statusGrid(firmaPage, "wwDBGrid2", m_firmaModel);
    wwDBGrid1 = statusGrid(musteriPage, "wwDBGrid1", m_musteriModel);
    for (auto [page, grid] : {std::pair{firmaPage, wwDBGrid2}, std::pair{musteriPage, wwDBGrid1}}) {
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
    }
    sayfaxx->addTab(firmaPage, QStringLiteral("FIRMA"));
    sayfaxx->addTab(musteriPage, QStringLiteral("MUSTERI"));

    RzButton1 = new QPushButton(QStringLiteral("Tamam"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton1->setDefault(true);
    RzButton3 = new QPushButton(QStringLiteral("Vazgeç"), this);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RzButton1);
    buttons->addWidget(RzButton3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sayfaxx);
    layout->addLayout(buttons);
    // Wide enough for the column, a scroll bar and the frames around it.
    setFixedSize(qMax(300, wwDBGrid1->columnWidth(0) + 60), 330);

    connect(RzButton1, &QPushButton::clicked, this, &StatusPickerDialog::RzButton1Click);
    connect(RzButton3, &QPushButton::clicked, this, &StatusPickerDialog::RzButton3Click);
    connect(wwDBGrid2, &QTableView::doubleClicked, this, &StatusPickerDialog::RzButton1Click);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, &StatusPickerDialog::RzButton1Click);

    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);

    if (g_dataModule)
        setDatasets(g_dataModule->companyStatuses, g_dataModule->customerStatuses);
}

void StatusPickerDialog::setDatasets(Dataset *firma, Dataset *musteri)
{
    bindGrid(wwDBGrid2, m_firmaModel, firma);
    bindGrid(wwDBGrid1, m_musteriModel, musteri);
}

void StatusPickerDialog::bindGrid(QTableView *grid, StatusNameModel *model, Dataset *dataset)
{
    if (model->dataset())
        disconnect(model->dataset(), nullptr, grid, nullptr);
    model->setDataset(dataset);
    if (!dataset)
        return;
    // The grid's current row is the dataset's current row, both ways.
    auto showCurrent = [grid, model] {
        Dataset *ds = model->dataset();
        const int row = ds ? ds->recNo() : -1;
        if (row >= 0 && row < model->rowCount()) {
            if (grid->currentIndex().row() != row)
                grid->setCurrentIndex(model->index(row, 0));
        }
    };
    connect(dataset, &Dataset::currentRowChanged, grid, showCurrent);
    connect(model, &QAbstractItemModel::modelReset, grid, showCurrent);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
            [model](const QModelIndex &current) {
                Dataset *ds = model->dataset();
                if (ds && current.isValid() && ds->isActive() && ds->recNo() != current.row())
                    ds->moveTo(current.row());
            });
    showCurrent();
}

void StatusPickerDialog::FormShow()
{
    Handover::DurumSecildi = false;
    if (!m_firmaModel->dataset() && g_dataModule)
        setDatasets(g_dataModule->companyStatuses, g_dataModule->customerStatuses);
    QTableView *grid = nullptr;
    if (Handover::DurumSecimTuru == QLatin1Char('M')) {
        sayfaxx->setCurrentIndex(1);
        grid = wwDBGrid1;
    } else if (Handover::DurumSecimTuru == QLatin1Char('F')) {
        sayfaxx->setCurrentIndex(0);
        grid = wwDBGrid2;
    }
    if (grid) {
        auto *model = static_cast<StatusNameModel *>(grid->model());
        if (Dataset *ds = model->dataset(); ds && ds->recNo() >= 0 && ds->recNo() < model->rowCount())
            grid->setCurrentIndex(model->index(ds->recNo(), 0));
        grid->setFocus(Qt::OtherFocusReason);
    }
}

void StatusPickerDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

void StatusPickerDialog::RzButton1Click()
{
    Handover::DurumSecildi = true;
    accept();
}

void StatusPickerDialog::RzButton3Click()
{
    reject();
}

void StatusPickerDialog::reject()
{
    Handover::DurumSecildi = false;
    QDialog::reject();
}

bool StatusPickerDialog::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F12:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RzButton1Click();
        return true;
    case Qt::Key_Escape:
        RzButton3Click();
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
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12)
            event->accept();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A focused "Vazgeç" keeps Enter for itself, as buttons do.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && watched == RzButton3)
            break;
        if (FormKeyDown(ke->key()))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> StatusPickerDialog::chooseStatus(QChar kind, const QString &current)
{
    Dataset *statuses = kind == QLatin1Char('M') ? g_dataModule->customerStatuses
                                                 : g_dataModule->companyStatuses;
    if (!statuses->isActive() || statuses->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTANIMLI ÇEK DURUMU YOK."));
        return std::nullopt;
    }
    Handover::DurumSecimTuru = kind;
    if (!statuses->locate(QStringLiteral("CEK_ADI"), current, true))
        statuses->first();
    if (!cek_tursecimformu)
        cek_tursecimformu = new StatusPickerDialog();
    cek_tursecimformu->exec();
    if (!Handover::DurumSecildi)
        return std::nullopt;
    return statuses->fieldValue(QStringLiteral("CEK_ADI")).toString();
}
