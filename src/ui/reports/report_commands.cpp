#include "ui/reports/report_commands.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/export/export_command.h"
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

using ReportSql::Register;
using LayoutId = ReportLayouts::Id;

struct Target
{
    Register reg;
    Dataset *registerData;
    Dataset *report;
    LayoutId first;
    LayoutId second;
};

Target target(const QString &cekTuru)
{
    if (!g_dataModule)
        throw AppError(QStringLiteral("Veri modülü hazır değil."));
    const Register reg = ReportSql::registerFromCekTuru(cekTuru);
    if (reg == Register::Firma)
        return {reg, g_dataModule->companyCheques, g_dataModule->companyReport, LayoutId::FirmaTumRapor,
                LayoutId::FirmaTumRapor2};
    return {reg, g_dataModule->customerCheques, g_dataModule->customerReport, LayoutId::MusteriTumRapor,
            LayoutId::MusteriTumRapor2};
}

const QString NothingToReport = QStringLiteral("\r\nRaporlanacak kayıt yok.");
const QString NoneDue = QStringLiteral("\r\nVadesi Dolan Çek Bulunamadı.");
const QString NoneDueOnWarningDate = QStringLiteral("\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı.");
const QString NoneMatching = QStringLiteral("\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı.");

// Closes the dataset when the command leaves, also through an engine error.
struct CloseOnExit
{
    Dataset *dataset;
    bool armed = true;
    ~CloseOnExit()
    {
        if (armed && dataset->isActive())
            dataset->close();
    }
};

void requery(Dataset *report, const QStringList &sql)
{
    report->close();
    report->setSql(QStringList());
    report->setSql(sql);
}

void preview(LayoutId id, Dataset *report, bool modal)
{
    const ReportLayout &layout = ReportLayouts::layout(id);
    auto *window = new ReportPreview(layout, ReportLayouts::title(id), ReportData::fromDataset(layout, *report),
                                     Clock::today());
    ReportPreview::showAndWait(window, modal);
}

bool registerShowsRows(Dataset *registerData)
{
    return registerData && registerData->isActive() && registerData->recordCount() > 0;
}

void allRecords(const Target &t)
{
    if (!registerShowsRows(t.registerData)) {
        Msg::warning(NothingToReport);
        return;
    }
    requery(t.report, {ReportSql::allRecords(t.reg)});
    t.report->open();
    preview(t.first, t.report, false);
}

void visibleRecords(const Target &t)
{
    if (!registerShowsRows(t.registerData)) {
        Msg::warning(NothingToReport);
        return;
    }
    requery(t.report, {ReportSql::allRecords(t.reg)});
    // Only a filter that is switched on is what the register shows.
    const QString filter = t.registerData->isFiltered() ? t.registerData->filter() : QString();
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

void dueOn(const Target &t, const QDate &date, const QString &noneMessage)
{
    // Dates beyond four-digit years cannot be written as dd.mm.yyyy.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        Msg::warning(QStringLiteral("\r\nGirilen gün sayısı geçerli bir tarih vermiyor."));
        return;
    }
    requery(t.report, {ReportSql::dueOn(t.reg, date)});
    CloseOnExit closer{t.report};
    t.report->open();
    if (t.report->recordCount() == 0) {
        Msg::warning(noneMessage);
        return;
    }
    preview(t.first, t.report, true);
}

void dueInDays(const Target &t, const Context &c)
{
    const QString preset = QString::number(c.gun);
    QString answer = preset;
    if (!MessageService::instance().inputQuery(QStringLiteral("Rakam Giriniz"),
                                               QStringLiteral("Vadesinin dolmasına kaç gün\rkalan çekleri raporlamak istersiniz."),
                                               answer))
        answer = preset;   // cancelling answers with the preset
    const int days = ReportSql::parseDayCount(answer);
    dueOn(t, Clock::today().addDays(days), NoneDue);
}

ReportCriteriaDialog *customDialog(Register reg)
{
    auto keep = [](QObject *dialog, auto **slot) {
        // Owned by the application: gone when the event loop ends.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, dialog,
                         [dialog, slot] {
                             *slot = nullptr;
                             delete dialog;
                         });
    };
    if (reg == Register::Firma) {
        if (!firma_raporozel) {
            firma_raporozel = new CompanyReportCriteriaDialog;
            keep(firma_raporozel, &firma_raporozel);
        }
        return firma_raporozel;
    }
    if (!musteri_raporozel) {
        musteri_raporozel = new CustomerReportCriteriaDialog;
        keep(musteri_raporozel, &musteri_raporozel);
    }
    return musteri_raporozel;
}

void customReport(const Target &t)
{
    ReportCriteriaDialog *dialog = customDialog(t.reg);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const bool firma = t.reg == Register::Firma;

    requery(t.report, ReportSql::customReport(t.reg, dialog->choices()));
    CloseOnExit closer{t.report, !firma};
    t.report->open();
    if (t.report->recordCount() == 0) {
        Msg::warning(NoneMatching);
        t.report->close();
        return;
    }
    const QString title = dialog->reportTitle();
    ReportLayouts::setTitle(t.first, title);
    ReportLayouts::setTitle(t.second, title);

    switch (dialog->outputIndex()) {
    case 1:
        preview(t.second, t.report, !firma);
        break;
    case 2:
        Export::showExportDialog(t.report);
        break;
    default:
        preview(t.first, t.report, !firma);
        break;
    }
}

} // namespace

void run(const Context &c, Command command)
{
    const Target t = target(c.cekTuru);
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
        customReport(t);
        break;
    }
}


const QList<MenuItem> &menuItems()
{
    static const QList<MenuItem> items = {
        {"TmnRaporla1", "MenuItem1", QStringLiteral("Tümünü Raporla"), Command::All},
        {"GrnenKaytlarRaporla1", "GrnenKaytlarRaporla2", QStringLiteral("Görünen Kayıtları Raporla"), Command::Visible},
        {"EXPORT1", "EXPORT2", QStringLiteral("Export ( Dışa Veri Aktar )"), Command::Export},
        {"N2", "MenuItem2", QStringLiteral("-"), Command::All},
        {"VadesiGelenleriraporla1", "MenuItem3", QStringLiteral("Bu Gün Vadesi Dolan Çekler"), Command::DueToday},
        {"UyarSistemineGreVadesiDolanekler1", "UyarSistemineGreVadesiDolan1",
         QStringLiteral("Uyarı Sistemine Göre Vadesi Dolan Çekler"), Command::DueOnWarningDate},
        {"ErkenUyarSistemineGre1", "MenuItem4", QStringLiteral("X Gün Sonra Vadesi Dolanlar"), Command::DueInDays},
        {"N1", "MenuItem5", QStringLiteral("-"), Command::All},
        {"zelRapor1", "MenuItem6", QStringLiteral("Özel Rapor Hazırla"), Command::Custom},
    };
    return items;
}

QMenu *createMenu(const QString &cekTuru, const ContextSource &context, QWidget *parent)
{
    const bool firma = cekTuru == QLatin1String("FIRMA");
    auto *menu = new QMenu(parent);
    menu->setObjectName(firma ? QStringLiteral("firma_rapormenu") : QStringLiteral("musteri_rapormenu"));
    for (const MenuItem &item : menuItems()) {
        const QString name = QString::fromLatin1(firma ? item.firmaName : item.musteriName);
        QAction *action = item.caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(name);
        if (action->isSeparator())
            continue;
        const Command command = item.command;
        QObject::connect(action, &QAction::triggered, menu,
                         [context, command] { run(context(), command); });
    }
    return menu;
}

} // namespace ReportCommands
