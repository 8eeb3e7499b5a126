/*
 * Connects the definition menu commands to their dialogs. execKept looks for an existing dialog of
 * the requested type among the owner's direct children. If none exists, it creates one with the
 * owner as parent, so the dialog and its state survive for later calls. Without an owner, a
 * unique_ptr deletes the dialog after its single exec. The prepare callback runs before every
 * showing, new or reused.
 */
#include "ui/definitions/definition_commands.h"

#include "ui/definitions/bank_definitions_dialog.h"
#include "ui/definitions/customer_definitions_dialog.h"
#include "ui/definitions/recipient_definitions_dialog.h"
#include "ui/definitions/status_definitions_dialog.h"

#include <QWidget>
#include <memory>

namespace {
// Runs the owner's kept dialog of this kind, creating it on first use. Without an owner the
// dialog lives for this one showing.
template <typename Dialog, typename Prepare>
void execKept(DataModule &dataModule, QWidget *owner, Prepare prepare)
{
    // Only direct children are searched, and the first one of this type is reused.
    Dialog *dialog = owner ? owner->findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
    // Owns the dialog only in the ownerless case and frees it on return.
    std::unique_ptr<Dialog> once;
    if (!dialog) {
        dialog = new Dialog(dataModule, owner);
        if (!owner)
            once.reset(dialog);
    }
    // This runs on reused dialogs too, so, for example, a dialog last used in pick mode is
    // switched back to Maintain.
    prepare(*dialog);
    dialog->exec();
}
} // namespace

namespace DefinitionCommands {
void showCompanyBanks(DataModule &dataModule, QWidget *owner)
{
    execKept<BankDefinitionsDialog>(dataModule, owner, [](BankDefinitionsDialog &dialog) {
        dialog.setMode(BankDefinitionsDialog::Mode::Maintain);
    });
}

void showRecipients(DataModule &dataModule, QWidget *owner)
{
    execKept<RecipientDefinitionsDialog>(dataModule, owner, [](RecipientDefinitionsDialog &) {});
}

void showCustomerBankInfo(DataModule &dataModule)
{
    // A stack object, so the dialog is destroyed when the command returns.
    CustomerDefinitionsDialog dialog(dataModule);
    dialog.exec();
}

void showStatusDefinitions(DataModule &dataModule, Register reg, QWidget *owner)
{
    // The register is captured by value and applied before each showing.
    execKept<StatusDefinitionsDialog>(dataModule, owner,
                                      [reg](StatusDefinitionsDialog &dialog) { dialog.setRegister(reg); });
}
} // namespace DefinitionCommands
