#include "warnings/due_warnings.h"

#include "config/product.h"

namespace DueWarnings {

QDate warningDate(const QDate &today, qint16 gun)
{
    return today.addDays(gun);
}

QStringList countSql(const QString &table, const QDate &date)
{
    return {QStringLiteral("SELECT count(*) as RECCNT FROM ") + table,
            QStringLiteral("WHERE VADE_TARIHI = '") + date.toString(Product::DateFormat)
                + QLatin1Char('\'')};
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
    return current.rgb() == BlinkGreen.rgb() ? BlinkBlue : BlinkGreen;
}

} // namespace DueWarnings

namespace ChequeColouring {

QString settledStatus(Register reg)
{
    return reg == Register::Company ? QStringLiteral("ÖDENDİ") : QStringLiteral("TAHSİL EDİLDİ");
}

QString dueStatus(Register reg)
{
    return reg == Register::Company ? QStringLiteral("ÖDENMEDİ") : QStringLiteral("PORTFÖYDE");
}

std::optional<Colours> rowColours(const CheckSettings &s, Register reg, const QString &status,
                                  const QDate &dueDate, const QDate &today, bool highlighted)
{
    if (highlighted)
        return std::nullopt;
    std::optional<Colours> result;
    if (s.TAHSIL_RENK && status == settledStatus(reg))
        result = Colours{s.TAHSIL_YAZI, s.TAHSIL_ZEMIN};
    if (s.RENK_DURUMU && dueDate.isValid() && today.addDays(s.GUN) >= dueDate
        && status == dueStatus(reg))
        result = Colours{s.SECILEN, s.VADEDOL};
    return result;
}

} // namespace ChequeColouring
