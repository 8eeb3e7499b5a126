#pragma once

#include <QChar>

// Hand-over variables still used by the definition dialogs: a caller sets the mode, shows a
// dialog modally and reads the answer; each dialog resets its answer when it is shown.
namespace Handover {
inline QChar DurumTanimTuru = QLatin1Char('F');    // 'F' company, 'M' customer status list
inline QChar BankaTanimModu = QLatin1Char('A');    // 'A' maintain, 'S' select
inline bool BankaSecildi = false;                  // a bank account row was confirmed
} // namespace Handover
