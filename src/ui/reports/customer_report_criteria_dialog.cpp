#include "ui/reports/customer_report_criteria_dialog.h"

CustomerReportCriteriaDialog *musteri_raporozel = nullptr;

CustomerReportCriteriaDialog::CustomerReportCriteriaDialog(QWidget *parent)
    : ReportCriteriaDialog(ReportSql::Register::Musteri, parent)
{
    setObjectName(QStringLiteral("musteri_raporozel"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    FormCreate();
}
