/*
 * Edits two status lists in a dialog with two tabs, one grid per register. The grids are
 * read-only; names are added through an input box and deleted from the current row. Both grids are
 * bound again before each command and on each showing. The tab on screen picks the register, and
 * with it the caption and the table a command acts on. The grids' Insert and Ctrl+Delete keys and
 * the buttons lead to the same commands. Deletion in the customer register refuses any built-in
 * status.
 */
#include "ui/definitions/status_definitions_dialog.h"

#include "ui/definitions/dataset_grid_model.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/key_preview.h"

#include "config/product.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString &StatusField = Column::StatusName;
// Names are cut to this many characters before they are compared and stored.
constexpr int StatusLength = 15;

DefinitionGrid *makeStatusGrid(const QString &name, QWidget *parent)
{
    auto *grid = new DefinitionGrid(parent);
    grid->setObjectName(name);
    grid->setGridModel(new DatasetGridModel(
        {{StatusField, QStringLiteral("-= ÇEK DURUMU =-"), 31, Qt::AlignCenter}}, false));
    // Whole rows are selected and cells cannot be edited, so names change only through the
    // commands.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DefinitionStyle::styleGrid(grid, true);
    // The grid is 31 average characters wide plus 24 pixels.
    grid->setMinimumWidth(DefinitionStyle::charsWidth(grid, 31) + 24);
    return grid;
}
} // namespace

StatusDefinitionsDialog::StatusDefinitionsDialog(DataModule &dataModule, QWidget *parent)
    : QDialog(parent)
    , m_dataModule(dataModule)
{
    setObjectName(QStringLiteral("statusDefinitionsDialog"));

    m_registerPages = new QTabWidget(this);
    m_registerPages->setObjectName(QStringLiteral("registerPages"));
    m_companyGrid = makeStatusGrid(QStringLiteral("companyStatusGrid"), m_registerPages);
    m_customerGrid = makeStatusGrid(QStringLiteral("customerStatusGrid"), m_registerPages);
    m_registerPages->addTab(m_companyGrid, Registers::code(Register::Company));
    m_registerPages->addTab(m_customerGrid, Registers::code(Register::Customer));
    // Sets a first caption, since the tab signal fires only when the page changes.
    showCaption();
    // Every command of the dialog acts on the list on screen, so the caption names that list
    // whichever way the page was turned.
    connect(m_registerPages, &QTabWidget::currentChanged, this, &StatusDefinitionsDialog::showCaption);

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("buttonPanel"));
    auto *column = new QVBoxLayout(buttons);
    m_addButton = new QPushButton(QStringLiteral("YEN TÜR"), buttons);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_deleteButton = new QPushButton(QStringLiteral("TÜR SİL"), buttons);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_exitButton = new QPushButton(QStringLiteral("ÇIKIŞ"), buttons);
    m_exitButton->setObjectName(QStringLiteral("exitButton"));
    for (QPushButton *b : {m_addButton, m_deleteButton, m_exitButton})
        DefinitionStyle::plainButton(b);
    column->addWidget(m_addButton);
    column->addWidget(m_deleteButton);
    column->addStretch();
    column->addWidget(m_exitButton);

    // The dialog's background and its button panel drag it.
    WindowDrag::install(this);
    WindowDrag::install(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_registerPages, 1);
    layout->addWidget(buttons);

    connect(m_addButton, &QPushButton::clicked, this, &StatusDefinitionsDialog::addStatus);
    connect(m_deleteButton, &QPushButton::clicked, this, &StatusDefinitionsDialog::deleteStatus);
    connect(m_exitButton, &QPushButton::clicked, this, &StatusDefinitionsDialog::close);
    // The grids' own keys go through the same rules as the buttons, so the protected customer
    // statuses cannot be deleted from the keyboard either.
    for (DefinitionGrid *grid : {m_customerGrid, m_companyGrid}) {
        grid->onDeleteKey = [this] { deleteStatus(); };
        grid->onInsertKey = [this] { addStatus(); };
    }

    // The preview is a child of the dialog, so it goes away with it; F12 from any control closes
    // the dialog.
    new KeyPreview(this, [this](QKeyEvent *e, QWidget *) { return handleKey(e->key()); });

    // The size is fixed at the layout's size hint, but never smaller than 420 by 320.
    setFixedSize(sizeHint().expandedTo(QSize(420, 320)));
}

const QStringList &StatusDefinitionsDialog::protectedStatuses()
{
    // The customer register's built-in statuses: the entry form's rules depend on them.
    static const QStringList names = Schema::customerStatuses();
    return names;
}

void StatusDefinitionsDialog::bindGrids()
{
    // Binding each time points the grids at the data module's tables as they are now; a table that
    // is already bound just has its row shown again.
    m_companyGrid->bind(m_dataModule.companyStatuses);
    m_customerGrid->bind(m_dataModule.customerStatuses);
}

void StatusDefinitionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows the system makes on its own, such as a restore, leave the dialog where it is.
    if (!event->spontaneous())
        centreOnScreen(this);
    // Each showing turns to the page of the register last given to setRegister.
    showRegisterPage();
}

void StatusDefinitionsDialog::setRegister(Register reg)
{
    // Takes effect only at the next showing.
    m_register = reg;
}

void StatusDefinitionsDialog::showRegisterPage()
{
    bindGrids();
    m_registerPages->setCurrentWidget(m_register == Register::Customer ? m_customerGrid : m_companyGrid);
    showCaption();
}

void StatusDefinitionsDialog::showCaption()
{
    setWindowTitle(Registers::info(currentRegister()).title + QStringLiteral(" Çek Durumları"));
}

Register StatusDefinitionsDialog::currentRegister() const
{
    // Any page other than the customer grid counts as the company register.
    return m_registerPages->currentWidget() == m_customerGrid ? Register::Customer
                                                              : Register::Company;
}

Dataset *StatusDefinitionsDialog::currentTable() const
{
    return m_dataModule.statuses(currentRegister());
}

void StatusDefinitionsDialog::addStatus()
{
    bindGrids();
    Dataset *table = currentTable();
    // A missing table makes the command do nothing.
    if (!table)
        return;
    QString name;
    const QString caption = currentRegister() == Register::Customer ? QStringLiteral("Müşteri Çek Durumu Tanımlama")
                                           : QStringLiteral("Firma Çek Durumu Tanımlama");
    // A cancelled input box leaves the table unchanged.
    if (!MessageService::instance().inputQuery(
            caption, QStringLiteral("Tanımlanacak Çek Durumunu Giriniz."), name))
        return;
    // The name is compared as it will be stored, so a long name cannot slip past an existing
    // entry and turn into a duplicate when it is cut.
    name = name.trimmed().left(StatusLength);
    // An entry of only spaces becomes empty and is ignored.
    if (name.isEmpty())
        return;
    // A row still pending is settled first, so the lookup and the append work on a settled table.
    DatasetGridModel::settle(table);
    // An existing equal name leaves the table unchanged and shows no message.
    if (table->locate(StatusField, name, true))
        return;
    table->append();
    table->setFieldValue(StatusField, name);
    table->post();
}

void StatusDefinitionsDialog::deleteStatus()
{
    bindGrids();
    Dataset *table = currentTable();
    if (!table)
        return;
    // Settling first means a dropped untouched new row is not counted, and the check sees the real
    // current row.
    DatasetGridModel::settle(table);
    if (table->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımıl tür yok."));
        return;
    }
    // Only the customer register has protected names; the check uses the name on the current row.
    if (currentRegister() == Register::Customer && protectedStatuses().contains(table->fieldValue(StatusField).toString())) {
        Msg::error(QStringLiteral("\r\nSilmeye çalıştığınız tür korumalı.\r\n\r\nSİLİNEMEZ..."));
        return;
    }
    const int answer = MessageService::instance().message(
        QStringLiteral("DİKKAT"), QStringLiteral("AKTİF TÜR SİLİNECEK. DEVAM EDİLSİN Mİ?"),
        MessageService::Icon::Warning, MessageService::Yes | MessageService::No);
    // Any answer other than Yes keeps the row.
    if (answer == MessageService::Yes)
        table->deleteRecord();
}

bool StatusDefinitionsDialog::handleKey(int key)
{
    if (key == Qt::Key_F12) {
        // F12 closes the dialog and counts as handled; every other key goes on to its target.
        close();
        return true;
    }
    return false;
}
