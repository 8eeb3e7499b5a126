/*
 * Builds the warning date, the two-line count query and the status-strip texts, picks the next
 * blink colour, and chooses a register row's colours from the warning settings, the row's status
 * and its due date.
 */
#include "warnings/due_warnings.h"

#include "config/product.h"
#include "domain/columns.h"
#include "domain/sql_literal.h"

namespace DueWarnings {

QDate warningDate(const QDate &today, qint16 earlyWarningDays)
{
    return today.addDays(earlyWarningDays);
}

QStringList countSql(const QString &table, const QDate &date)
{
    return {QStringLiteral("SELECT count(*) as RECCNT FROM ") + table,
            QStringLiteral("WHERE ") + Column::DueDate + QStringLiteral(" = ") + SqlLiteral::date(date)};
}

QString shownCountText(int shown)
{
    return QStringLiteral("Gösterilen Çek Sayısı :") + QString::number(shown);
}

QString dueCountText(int due, const QDate &warningDate)
{
    return QStringLiteral("Vadesi Dolan Çek Sayısı:") + QString::number(due)
        + QStringLiteral("  | Uyarı sistemine göre aranan tarih:")
        + warningDate.toString(Product::DateFormat) + QStringLiteral(" |");
}

QColor nextBlinkColor(const QColor &current)
{
    // Colours are compared by RGB alone, so any colour other than the green, including one never
    // set, turns green at the next tick.
    return current.rgb() == BlinkGreen.rgb() ? BlinkBlue : BlinkGreen;
}

} // namespace DueWarnings

namespace ChequeColouring {

std::optional<Colours> rowColours(const CheckSettings &s, Register reg, const QString &status,
                                  const QDate &dueDate, const QDate &today, bool highlighted)
{
    if (highlighted)
        return std::nullopt;
    std::optional<Colours> result;
    if (s.colourSettled && status == Registers::info(reg).settledStatus)
        result = Colours{s.settledBackground, s.settledText};
    // The due check runs after the settled one, so a row that matches both gets the due colours;
    // with 3 early-warning days, a due cheque falling due within 3 days of today, or already past,
    // is coloured.
    if (s.colourDue && dueDate.isValid() && today.addDays(s.earlyWarningDays) >= dueDate
        && status == Registers::info(reg).dueStatus)
        result = Colours{s.dueBackground, s.dueText};
    return result;
}

} // namespace ChequeColouring
