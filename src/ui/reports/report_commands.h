#pragma once

#include "domain/cheque_register.h"
#include "ui/reports/report_criteria_dialog.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DataModule;
class QMenu;
class QWidget;

// The commands of the "Raporlar" menus of both register pages.
namespace ReportCommands {
enum class Command {
    All,               // "Tümünü Raporla"
    Visible,           // "Görünen Kayıtları Raporla"
    Export,            // "Export ( Dışa Veri Aktar )"
    DueToday,          // "Bu Gün Vadesi Dolan Çekler"
    DueOnWarningDate,  // "Uyarı Sistemine Göre Vadesi Dolan Çekler" (also the warning date's double-click)
    DueInDays,         // "X Gün Sonra Vadesi Dolanlar"
    Custom,            // "Özel Rapor Hazırla"
};

// The custom report's choices as the user left them, for the next showing of its dialog.
struct RememberedCriteria
{
    std::optional<ReportCriteriaSettings> settings;
};

// What a command needs of the main window: the register, its data, the stored warning date and
// day count, and the window to own dialogs.
struct Context
{
    Register reg = Register::Company;
    DataModule *dataModule = nullptr;
    QDate warningDate;      // the main window's stored warning date
    qint16 dayCount = 0;    // the main window's "X days" count
    QWidget *parent = nullptr;
    // Shared by the custom reports of one register; none: every showing starts afresh.
    std::shared_ptr<RememberedCriteria> rememberedCriteria;
};
void run(const Context &context, Command command);

// Menu item captions and object names (after the register's "company"/"customer"), in menu
// order ("-" is a separator).
struct MenuItem
{
    const char *name;
    QString caption;
    Command command;
};
const QList<MenuItem> &menuItems();

// The register's report menu (companyReportMenu / customerReportMenu) with its items named and
// wired to run(); `context` is asked for the window's values each time an item is chosen. The
// menu remembers the custom report's choices unless the context brings its own.
using ContextSource = std::function<Context()>;
QMenu *createMenu(Register reg, const ContextSource &context, QWidget *parent);
} // namespace ReportCommands
