#pragma once

#include "domain/cheque_register.h"

class DataModule;
class QWidget;

// The commands of the "Tanımlar" menus. The lists that keep their place between showings
// (bank accounts, recipients, statuses) are kept by `owner`, created on first use; the
// customers' list is made for one showing.
namespace DefinitionCommands {
void showCompanyBanks(DataModule &dataModule, QWidget *owner);       // "Firma Banka Tanımları"
void showRecipients(DataModule &dataModule, QWidget *owner);         // "Çeki Alan Şah. / Firma Tanımları"
void showCustomerBankInfo(DataModule &dataModule);                   // "Şahis/Firma Banka Bilgi Tanımları"
void showStatusDefinitions(DataModule &dataModule, Register reg,
                           QWidget *owner);                          // "Çek Durum Tanımları"
} // namespace DefinitionCommands
