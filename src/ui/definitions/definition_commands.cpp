#include "ui/definitions/definition_commands.h"

#include "ui/definitions/status_definitions_dialog.h"
#include "ui/definitions/bank_definitions_dialog.h"
#include "ui/definitions/recipient_definitions_dialog.h"
#include "ui/definitions/customer_definitions_dialog.h"

#include "ui/common/handover.h"

namespace DefinitionCommands {
void showCompanyBanks()
{
    Tfirma_bankatanimlari *dialog = Tfirma_bankatanimlari::instance();
    Handover::BankaTanimModu = QLatin1Char('A');
    dialog->exec();
}

void showRecipients()
{
    // Start-up normally creates it; a missing one is made here rather than failing.
    if (!firmasahistanimlama)
        firmasahistanimlama = new Tfirmasahistanimlama;
    firmasahistanimlama->exec();
}

void showCustomerBankInfo()
{
    Tmusteritanimi dialog;
    dialog.exec();
}

void showStatusDefinitions(QChar kind)
{
    Handover::DurumTanimTuru = kind;
    if (!cek_durum_tanimi)
        cek_durum_tanimi = new Tcek_durum_tanimi;
    cek_durum_tanimi->exec();
}
} // namespace DefinitionCommands
