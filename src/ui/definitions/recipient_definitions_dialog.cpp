/*
 * Sets up the payee list on the shared DefinitionDialog base. It has one grid column, four buttons
 * and the key F12 to close. Each command hands its work to the base class's row operations and
 * asks for the first column to get the focus afterwards. Typed text reaches the table through the
 * grid's editor, and rows are posted or cancelled only by the commands. Closing the dialog drops
 * just an untouched new row.
 */
#include "ui/definitions/recipient_definitions_dialog.h"

#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"

#include <QPushButton>

namespace {
const QString &NameField = Column::RecipientName;
}

RecipientDefinitionsDialog::RecipientDefinitionsDialog(DataModule &dataModule, QWidget *parent)
    : DefinitionDialog(parent)
    , m_dataModule(dataModule)
{
    setObjectName(QStringLiteral("recipientDefinitionsDialog"));
    setWindowTitle(QStringLiteral("Çeki Alan Şahıs / Firma Tanımları"));

    m_recipientGrid = createGrid(QStringLiteral("recipientGrid"),
                         {{NameField, QStringLiteral("ÇEKİ ALAN KİŞİ"), 30, Qt::AlignCenter}},
                         Focus::Unchanged);
    // A fixed 248-pixel column replaces the width the model's character count would give.
    m_recipientGrid->setColumnWidth(0, 248);
    // Leaving the grid for another control drops a new row nobody typed into.
    m_recipientGrid->setCancelOnExit(true);
    DefinitionStyle::styleGrid(m_recipientGrid, false);
    QPalette fixed = m_recipientGrid->palette();
    fixed.setColor(QPalette::Window, DefinitionStyle::RecipientFixedCells);
    // The Window colour of the grid's palette is set to the fixed-cell colour.
    m_recipientGrid->setPalette(fixed);
    // The grid is the column plus both frames plus 20 pixels wide.
    m_recipientGrid->setFixedWidth(248 + 2 * m_recipientGrid->frameWidth() + 20);
    m_recipientGrid->setMinimumHeight(280);

    m_newButton = createButton(QStringLiteral("newButton"), QStringLiteral("Yeni - F2"),
                             [this] { newRecipient(); }, Qt::Key_F2);
    m_saveButton = createButton(QStringLiteral("saveButton"), QStringLiteral("Kaydet - F5"),
                             [this] { saveRecipient(); }, Qt::Key_F5);
    m_deleteButton = createButton(QStringLiteral("deleteButton"), QStringLiteral("Sil - F9"),
                             [this] { deleteRecipient(); }, Qt::Key_F9);
    m_cancelButton = createButton(QStringLiteral("cancelButton"), QStringLiteral("İptal"),
                             [this] { cancelChange(); });
    m_cancelButton->setToolTip(QStringLiteral(
        "Kayıtta yapılan değişikliği iptal eder\r\nKayıt yeni giriliyorsa kaydı iptal eder"));
    // F12 closes the dialog and has no button of its own.
    bindKey(Qt::Key_F12, [this] { close(); });

    // A click must not take the focus from the grid, or an untouched new row would be
    // dropped before the button could act on it.
    layOut(Qt::AlignHCenter, Qt::TabFocus);
    finishSetUp();
}

Dataset *RecipientDefinitionsDialog::table() const
{
    return m_dataModule.recipients;
}

void RecipientDefinitionsDialog::done(int result)
{
    // Typing in the grid reaches the row, but a typed row is neither posted nor cancelled here;
    // only a new row nobody typed into is dropped, as when the focus leaves the grid.
    m_recipientGrid->commitEdit();
    Dataset *t = table();
    if (t && t->isActive() && t->state() == Dataset::State::Insert && !t->isModified())
        t->cancel();
    // The base class then closes the dialog with this result.
    DefinitionDialog::done(result);
}

void RecipientDefinitionsDialog::newRecipient()
{
    appendRow(Focus::FirstColumn);
}

void RecipientDefinitionsDialog::saveRecipient()
{
    saveRow(Focus::FirstColumn);
}

void RecipientDefinitionsDialog::deleteRecipient()
{
    // The warning shown on an empty table starts on a new line; any answer other than yes leaves
    // the row in place.
    deleteRow(QStringLiteral("\r\nTanımlı kayıt Yok."),
              [] { return Msg::question(QStringLiteral("AKTİF TANIMLAMA SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?")); },
              Focus::FirstColumn);
}

void RecipientDefinitionsDialog::cancelChange()
{
    cancelRow(Focus::FirstColumn);
}
