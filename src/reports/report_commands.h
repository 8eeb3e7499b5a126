#pragma once

#include <QString>

class Tcekformu;

// The commands of the "Raporlar" menus of both register pages. `cekTuru` is "FIRMA" or "MUSTERI".
namespace ReportCommands {
enum class Command {
    All,               // "Tümünü Raporla"
    Visible,           // "Görünen Kayıtları Raporla"
    Export,            // "Export ( Dışa Veri Aktar )"
    DueToday,          // "Bu Gün Vadesi Dolan Çekler"
    DueOnWarningDate,  // "Uyarı Sistemine Göre Vadesi Dolan Çekler" (also Label7 double-click)
    DueInDays,         // "X Gün Sonra Vadesi Dolanlar"
    Custom,            // "Özel Rapor Hazırla"
};
void run(Tcekformu *window, const QString &cekTuru, Command command);
} // namespace ReportCommands
