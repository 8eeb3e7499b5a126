#pragma once

#include "domain/cheque_register.h"
#include "warnings/check_settings.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Dataset;

// The warning date, the due count and the texts of the status strip.
namespace DueWarnings {
// Today plus the early-warning day count.
QDate warningDate(const QDate &today, qint16 earlyWarningDays);

// The two lines of the count query for one cheque table and date.
QStringList countSql(const QString &table, const QDate &date);

// Counts the rows of `table` due exactly on `date`, whatever their status or the register's
// filter, through the count query `query` (closed before and after). Engine errors propagate.
int countDueCheques(Dataset *query, const QString &table, const QDate &date);
// The same count, taken from the rows `held` keeps in memory when it is open and holds the whole
// table (shown or filtered out), so that a save costs no table scan; otherwise through `query`.
int countDueCheques(Dataset *query, const Dataset *held, const QString &table, const QDate &date);

// "Gösterilen Çek Sayısı :" followed by the shown rows.
QString shownCountText(int shown);
// "Vadesi Dolan Çek Sayısı:<n>  | Uyarı sistemine göre aranan tarih:<dd.mm.yyyy> |"
QString dueCountText(int due, const QDate &warningDate);
inline const QString DueHint = QStringLiteral("Rapor için çift tıklayın...");

// The blink colours of the due-count text.
inline const QColor BlinkGreen{0, 128, 0};
inline const QColor BlinkBlue{0, 0, 255};
// The colour that follows `current` at the next tick.
QColor nextBlinkColor(const QColor &current);
} // namespace DueWarnings

// The colours of one register row, from its status and due date.
namespace ChequeColouring {
struct Colours
{
    QColor background;
    QColor text;
};

// Colours for a row, or nothing when the row keeps the grid's own colours. A highlighted
// (selected) row always keeps the highlight. A row without a due date is never due. The
// register's settled and due statuses are compared exactly, case-sensitively.
std::optional<Colours> rowColours(const CheckSettings &settings, Register reg,
                                  const QString &status, const QDate &dueDate,
                                  const QDate &today, bool highlighted);
} // namespace ChequeColouring
