#include "ui/reports/company_report_criteria_dialog.h"

CompanyReportCriteriaDialog *firma_raporozel = nullptr;

CompanyReportCriteriaDialog::CompanyReportCriteriaDialog(QWidget *parent)
    : ReportCriteriaDialog(ReportSql::Register::Firma, parent)
{
    setObjectName(QStringLiteral("firma_raporozel"));
}
