/*
 * Builds a dialog for editing customers' bank details directly in a four-column grid over the
 * customers dataset. Each button forwards to a shared DefinitionDialog row helper (append, save,
 * delete, cancel) along with where focus should go afterwards. The buttons' function keys are
 * registered with the same actions. Construction must end with finishSetUp after layOut. done()
 * drops any unsaved change before the dialog closes.
 */
#include "ui/definitions/customer_definitions_dialog.h"

#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"

#include "config/product.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"

#include <QHeaderView>
#include <QPushButton>

CustomerDefinitionsDialog::CustomerDefinitionsDialog(DataModule &dataModule, QWidget *parent)
    : DefinitionDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_dataModule(dataModule)
{
    setObjectName(QStringLiteral("customerDefinitionsDialog"));
    setWindowTitle(QStringLiteral("Şahis/Firma Banka Bilgi Tanımı"));

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // FirstColumn is the focus the Insert key uses after it adds a row.
    m_customerGrid = createGrid(QStringLiteral("customerGrid"),
                           {{Column::CustomerName, QStringLiteral("ADI SOYADI"), 28, left},
                            {Column::CustomerInfoBank, QStringLiteral("BANKA ADI"), 19, left},
                            {Column::CustomerInfoBranch, QStringLiteral("ŞUBESİ"), 20, left},
                            {Column::CustomerInfoAccountNumber, QStringLiteral("HESAP NUMARASI"), 19, left}},
                           Focus::FirstColumn);
    m_customerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_customerGrid->setEnterToNextCell(true);
    DefinitionStyle::styleGrid(m_customerGrid, true);
    // The minimum width is the sum of the four column widths, both frame edges and 20 spare
    // pixels. For example, widths of 200, 140, 150 and 140 with a frame of 1 give 630 + 2 + 20 =
    // 652.
    int width = 0;
    for (int c = 0; c < 4; ++c)
        width += m_customerGrid->columnWidth(c);
    m_customerGrid->setMinimumSize(width + 2 * m_customerGrid->frameWidth() + 20, 300);

    m_newButton = createButton(QStringLiteral("newButton"), QStringLiteral("YENİ - F2"),
                             [this] { newCustomer(); }, Qt::Key_F2);
    m_saveButton = createButton(QStringLiteral("saveButton"), QStringLiteral("KAYDET - F5"),
                             [this] { saveCustomer(); }, Qt::Key_F5);
    m_deleteButton = createButton(QStringLiteral("deleteButton"), QStringLiteral("SİL - F9"),
                             [this] { deleteCustomer(); }, Qt::Key_F9);
    m_cancelButton = createButton(QStringLiteral("cancelButton"), QStringLiteral("İPTAL"),
                              [this] { cancelChange(); });
    m_exitButton = createButton(QStringLiteral("exitButton"), QStringLiteral("ÇIKIŞ - F12"),
                             [this] { exit(); }, Qt::Key_F12);

    // The buttons take no part in the Tab order; the exit button stands apart at the right.
    layOut({}, Qt::NoFocus, m_exitButton);
    // Must follow layOut, because finishSetUp fixes the dialog to the layout's size hint.
    finishSetUp();
}

Dataset *CustomerDefinitionsDialog::table() const
{
    return m_dataModule.customers;
}

// QDialog sends accept, reject and closing through done(), so every way out discards a pending
// change before the base class finishes.
void CustomerDefinitionsDialog::done(int result)
{
    dropUnsavedChange();
    DefinitionDialog::done(result);
}

void CustomerDefinitionsDialog::dropUnsavedChange()
{
    // The grid's open cell edit is dropped first, then a dataset edit or insert is cancelled. The
    // dataset is touched only when it is open and actually editing.
    m_customerGrid->discardEdit();
    Dataset *t = table();
    if (t && t->isActive() && t->isEditing())
        t->cancel();
}

void CustomerDefinitionsDialog::newCustomer()
{
    // The new row gets focus in its first column, so the name can be typed at once.
    appendRow(Focus::FirstColumn);
}

void CustomerDefinitionsDialog::saveCustomer()
{
    // saveRow puts an idle row into edit (or append, on an empty table) before posting, so this
    // always posts something.
    saveRow(Focus::Grid);
}

void CustomerDefinitionsDialog::deleteCustomer()
{
    // Shown instead of the question when the table has no rows; only a Yes answer lets the current
    // row be deleted.
    deleteRow(QStringLiteral("\r\nTanımlı hiçbir kayıt yok."),
              [] {
                  return MessageService::instance().message(
                             Product::ApplicationTitle,
                             QStringLiteral("\r\nAktif tanımlama kaydı silinecek.\r\n\r\n"
                                            "Silme işlemine devam edilsin mi?"),
                             MessageService::Icon::Warning, MessageService::Yes | MessageService::No)
                         == MessageService::Yes;
              },
              Focus::Unchanged);
}

void CustomerDefinitionsDialog::cancelChange()
{
    // Anything typed in the open cell is thrown away along with the row change.
    cancelRow(Focus::Grid);
}

void CustomerDefinitionsDialog::exit()
{
    // close() ends in done(), which drops an unsaved change.
    close();
}
