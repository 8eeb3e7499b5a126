#pragma once

#include <QChar>

// The commands of the "Tanımlar" menus.
namespace DefinitionCommands {
void showCompanyBanks();                 // "Firma Banka Tanımları" (maintenance mode)
void showRecipients();                   // "Çeki Alan Şah. / Firma Tanımları"
void showCustomerBankInfo();             // "Şahis/Firma Banka Bilgi Tanımları"
void showStatusDefinitions(QChar kind);  // "Çek Durum Tanımları": 'F' company, 'M' customer
} // namespace DefinitionCommands
