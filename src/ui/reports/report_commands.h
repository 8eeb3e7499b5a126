#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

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
// What a command needs of the main window: the register, the stored warning date and day
// count, and the window to own dialogs.
struct Context
{
    QString cekTuru;        // "FIRMA" or "MUSTERI"
    QDate warningDate;      // the main window's stored warning date
    qint16 gun = 0;         // the main window's "X days" count
    QWidget *parent = nullptr;
};
void run(const Context &context, Command command);

// Menu item captions and object names, in menu order ("-" is a separator).
struct MenuItem
{
    const char *firmaName;
    const char *musteriName;
    QString caption;
    Command command;
};
const QList<MenuItem> &menuItems();

// The register's report menu (firma_rapormenu / musteri_rapormenu) with its items named and
// wired to run(); `context` is asked for the window's values each time an item is chosen.
using ContextSource = std::function<Context()>;
QMenu *createMenu(const QString &cekTuru, const ContextSource &context, QWidget *parent);
} // namespace ReportCommands
