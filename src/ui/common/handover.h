#pragma once

#include <QChar>

// Program-wide hand-over variables: a caller sets the mode, shows a dialog modally and reads
// the answer; each dialog resets its answer when it is shown.
namespace Handover {
inline QChar FirmaGirisModu = QLatin1Char('Y');    // 'Y' new cheque, 'D' stored cheque
inline QChar MusteriGirisModu = QLatin1Char('Y');  // 'Y' new cheque, 'D' stored cheque
inline QChar KayitSonrasiSecim = QLatin1Char('1'); // '1' new cheque, '2' stay, '3' close the form
inline QChar DurumSecimTuru = QLatin1Char('F');    // 'F' company, 'M' customer register
inline bool DurumSecildi = false;                  // a status was chosen
} // namespace Handover
