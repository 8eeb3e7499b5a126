#include "definition_commands.h"

namespace DefinitionCommands {
void showCompanyBanks() {}
void showRecipients() {}
void showCustomerBankInfo() {}
void showStatusDefinitions(QChar) {}
} // namespace DefinitionCommands
