/*
 * Carries out the report menu's commands for the company or customer register. run picks the
 * register's datasets and layouts from the context's data module. Each command then requeries the
 * register's report dataset with SQL from ReportSql, opens it, and hands it to a preview or to the
 * export dialog. createMenu builds one menu per register from menuItems and reads the context only
 * when an item is chosen. The report dataset is shared by all commands, so some commands undo what
 * they set on it: the visible-records filter is cleared, and the due-date reports close the
 * dataset when they leave.
 */
#include "ui/reports/report_commands.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/export/export_command.h"
#include "reports/report_document.h"
#include "reports/report_layout.h"
#include "ui/reports/report_preview.h"
#include "reports/report_sql.h"
#include "ui/reports/company_report_criteria_dialog.h"
#include "ui/reports/customer_report_criteria_dialog.h"
#include "ui/common/message_service.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QList>

namespace ReportCommands {

namespace {

using LayoutId = ReportLayouts::Id;

// The datasets and the two layouts of one register, picked once per command by target().
struct Target
{
    Register reg;
    Dataset *registerData;
    Dataset *report;
    LayoutId first;
    LayoutId second;
};

// Throws AppError when the context has no data module, so no command runs without one. Any
// register other than Company gets the customer datasets and layouts.
Target target(const Context &c)
{
    if (!c.dataModule)
        throw AppError(QStringLiteral("Veri modülü hazır değil."));
    DataModule &data = *c.dataModule;
    if (c.reg == Register::Company)
        return {c.reg, data.companyCheques, data.companyReport, LayoutId::CompanyFirst, LayoutId::CompanySecond};
    return {c.reg, data.customerCheques, data.customerReport, LayoutId::CustomerFirst,
            LayoutId::CustomerSecond};
}

const QString NothingToReport = QStringLiteral("\r\nRaporlanacak kayıt yok.");
const QString NoneDue = QStringLiteral("\r\nVadesi Dolan Çek Bulunamadı.");
const QString NoneDueOnWarningDate = QStringLiteral("\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı.");
const QString NoneMatching = QStringLiteral("\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı.");

// Closes the dataset when the command leaves, also through an engine error.
struct CloseOnExit
{
    Dataset *dataset;
    // Set it false to leave the dataset open when the command returns. The dataset pointer must
    // not be null, because the destructor reads it.
    bool armed = true;
    ~CloseOnExit()
    {
        if (armed && dataset->isActive())
            dataset->close();
    }
};

// Turns the open report dataset's rows into report data for the layout and refuses when the totals
// overflow. Otherwise it shows a preview dated today.
void preview(LayoutId id, Dataset *report, bool modal)
{
    const ReportLayout &layout = ReportLayouts::layout(id);
    ReportData data = ReportData::fromDataset(layout, *report);
    // A total beyond 64 bits would print as a wrong number; no report rather than a wrong one.
    if (ReportTotals::of(data.rows).tooLarge()) {
        Msg::warning(ReportTotals::tooLargeMessage());
        return;
    }
    auto *window = new ReportPreview(layout, ReportLayouts::title(id), std::move(data), Clock::today());
    ReportPreview::showAndWait(window, modal);
}

// A null, closed or empty register dataset counts as nothing to report.
bool registerShowsRows(Dataset *registerData)
{
    return registerData && registerData->isActive() && registerData->recordCount() > 0;
}

// Checks the register's own rows, but reports every record of the register, whatever filter the
// register shows. The report dataset stays open after the non-modal preview.
void allRecords(const Target &t)
{
    if (!registerShowsRows(t.registerData)) {
        Msg::warning(NothingToReport);
        return;
    }
    ReportData::requery(*t.report, {ReportSql::allRecords(t.reg)});
    t.report->open();
    preview(t.first, t.report, false);
}

void visibleRecords(const Target &t)
{
    if (!registerShowsRows(t.registerData)) {
        Msg::warning(NothingToReport);
        return;
    }
    ReportData::requery(*t.report, {ReportSql::allRecords(t.reg)});
    // Only a filter that is switched on is what the register shows.
    const QString filter = t.registerData->isFiltered() ? t.registerData->filter() : QString();
    // This is declared before the filter is set. So when the command leaves, also through an
    // exception from open or preview, the shared report dataset loses the filter and does not
    // carry it into the next command's requery.
    struct ClearFilter
    {
        Dataset *d;
        ~ClearFilter()
        {
            d->setFiltered(false);
            d->setFilter(QString());
        }
    } clear{t.report};
    t.report->setFilter(filter);
    t.report->setFiltered(true);
    t.report->open();
    preview(t.first, t.report, true);
}

// Reports the cheques due on one date; noneMessage is the warning shown when no row matches.
void dueOn(const Target &t, const QDate &date, const QString &noneMessage)
{
    // Dates beyond four-digit years cannot be written as dd.mm.yyyy.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        Msg::warning(QStringLiteral("\r\nGirilen gün sayısı geçerli bir tarih vermiyor."));
        return;
    }
    ReportData::requery(*t.report, {ReportSql::dueOn(t.reg, date)});
    // The closer is made after the requery and before open, so the dataset is closed on every path
    // out, the empty case and the preview alike.
    CloseOnExit closer{t.report};
    t.report->open();
    if (t.report->recordCount() == 0) {
        Msg::warning(noneMessage);
        return;
    }
    preview(t.first, t.report, true);
}

// Asks how many days ahead to look, starting from the context's dayCount. With a dayCount of 7 the
// box shows 7, and today plus the parsed count becomes the due date.
void dueInDays(const Target &t, const Context &c)
{
    const QString preset = QString::number(c.dayCount);
    QString answer = preset;
    if (!MessageService::instance().inputQuery(QStringLiteral("Rakam Giriniz"),
                                               QStringLiteral("Vadesinin dolmasına kaç gün\rkalan çekleri raporlamak istersiniz."),
                                               answer))
        answer = preset;   // cancelling answers with the preset
    const int days = ReportSql::parseDayCount(answer);
    // A count large enough to push the date past year 9999 is caught in dueOn, which warns instead
    // of querying.
    dueOn(t, Clock::today().addDays(days), NoneDue);
}

// Company gets the company dialog; any other register gets the customer one, which can be
// minimised.
std::unique_ptr<ReportCriteriaDialog> criteriaDialog(Register reg, DataModule &data)
{
    if (reg == Register::Company)
        return std::make_unique<CompanyReportCriteriaDialog>(data);
    return std::make_unique<CustomerReportCriteriaDialog>(data);
}

// What an accepted criteria dialog gives back: the query choices, the title for both layouts, and
// where the rows go.
struct CustomAnswer
{
    ReportSql::CustomChoices choices;
    QString title;
    ReportOutput output = ReportOutput::FirstLayout;
};

// Asks for the criteria; empty when the user cancels. What the user left in the dialog, also on
// cancelling, is what the next showing starts from.
std::optional<CustomAnswer> askCriteria(const Target &t, const Context &c)
{
    // The dialog lives only during this call, and its answer is copied out before it is destroyed.
    // target() has already checked dataModule before any command runs.
    const std::unique_ptr<ReportCriteriaDialog> dialog = criteriaDialog(t.reg, *c.dataModule);
    // Without remembered settings the dialog starts from its own defaults.
    if (c.rememberedCriteria && c.rememberedCriteria->settings)
        dialog->restore(*c.rememberedCriteria->settings);
    const int result = dialog->exec();
    if (c.rememberedCriteria)
        c.rememberedCriteria->settings = dialog->settings();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return CustomAnswer{dialog->choices(), dialog->reportTitle(), dialog->output()};
}

// Company reports leave the dataset open and preview non-modally. Customer reports preview modally
// and close the dataset when the command leaves.
void customReport(const Target &t, const Context &c)
{
    const std::optional<CustomAnswer> answer = askCriteria(t, c);
    if (!answer)
        return;
    const bool company = t.reg == Register::Company;

    ReportData::requery(*t.report, ReportSql::customReport(t.reg, answer->choices));
    CloseOnExit closer{t.report, !company};
    t.report->open();
    if (t.report->recordCount() == 0) {
        Msg::warning(NoneMatching);
        // The dataset is closed here for both registers. For the customer one, the closer then
        // finds it inactive and does not close it again.
        t.report->close();
        return;
    }
    // Both layouts take the title before the output is chosen, so either printout shows it; the
    // export does not use it.
    ReportLayouts::setTitle(t.first, answer->title);
    ReportLayouts::setTitle(t.second, answer->title);

    switch (answer->output) {
    case ReportOutput::SecondLayout:
        preview(t.second, t.report, !company);
        break;
    case ReportOutput::Export:
        Export::showExportDialog(t.report);
        break;
    case ReportOutput::FirstLayout:
        preview(t.first, t.report, !company);
        break;
    }
}

} // namespace

// The register-wide Export passes the register dataset and the caller's parent, while the custom
// report's export passes the report dataset with no parent.
void run(const Context &c, Command command)
{
    const Target t = target(c);
    switch (command) {
    case Command::All:
        allRecords(t);
        break;
    case Command::Visible:
        visibleRecords(t);
        break;
    case Command::Export:
        Export::showExportDialog(t.registerData, c.parent);
        break;
    case Command::DueToday:
        dueOn(t, Clock::today(), NoneDue);
        break;
    case Command::DueOnWarningDate:
        dueOn(t, c.warningDate, NoneDueOnWarningDate);
        break;
    case Command::DueInDays:
        dueInDays(t, c);
        break;
    case Command::Custom:
        customReport(t, c);
        break;
    }
}


// The report menu in display order. An entry captioned "-" becomes a separator, and its Command is
// never run.
const QList<MenuItem> &menuItems()
{
    static const QList<MenuItem> items = {
        {"ReportAllAction", QStringLiteral("Tümünü Raporla"), Command::All},
        {"ReportVisibleAction", QStringLiteral("Görünen Kayıtları Raporla"), Command::Visible},
        {"ExportAction", QStringLiteral("Export ( Dışa Veri Aktar )"), Command::Export},
        {"SeparatorAfterExport", QStringLiteral("-"), Command::All},
        {"ReportDueTodayAction", QStringLiteral("Bu Gün Vadesi Dolan Çekler"), Command::DueToday},
        {"ReportDueOnWarningDateAction", QStringLiteral("Uyarı Sistemine Göre Vadesi Dolan Çekler"),
         Command::DueOnWarningDate},
        {"ReportDueInDaysAction", QStringLiteral("X Gün Sonra Vadesi Dolanlar"), Command::DueInDays},
        {"SeparatorBeforeCustom", QStringLiteral("-"), Command::All},
        {"CustomReportAction", QStringLiteral("Özel Rapor Hazırla"), Command::Custom},
    };
    return items;
}

// Object names join the register prefix and the item name, for example companyReportAllAction.
// context() is called each time an item is triggered, so the warning date and day count are the
// ones current at that moment.
QMenu *createMenu(Register reg, const ContextSource &context, QWidget *parent)
{
    const QString prefix = reg == Register::Company ? QStringLiteral("company") : QStringLiteral("customer");
    auto *menu = new QMenu(parent);
    menu->setObjectName(prefix + QStringLiteral("ReportMenu"));
    // One criteria memory per menu, shared by its actions, so the custom dialog reopens with what
    // was last left in it. A context that brings its own memory takes precedence.
    const auto remembered = std::make_shared<RememberedCriteria>();
    for (const MenuItem &item : menuItems()) {
        QAction *action = item.caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(prefix + QString::fromLatin1(item.name));
        if (action->isSeparator())
            continue;
        const Command command = item.command;
        // The menu is the connection's context object, so the connection ends when the menu is
        // destroyed.
        QObject::connect(action, &QAction::triggered, menu, [context, command, remembered] {
            Context c = context();
            if (!c.rememberedCriteria)
                c.rememberedCriteria = remembered;
            run(c, command);
        });
    }
    return menu;
}

} // namespace ReportCommands
