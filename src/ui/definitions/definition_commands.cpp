#include "definition_commands.h"

#include "tcek_durum_tanimi.h"
#include "tfirma_bankatanimlari.h"
#include "tfirmasahistanimlama.h"
#include "tmusteritanimi.h"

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
