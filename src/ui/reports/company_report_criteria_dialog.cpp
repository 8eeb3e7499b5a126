/*
 * Sets up the shared criteria dialog for the company register and names it.
 */
#include "ui/reports/company_report_criteria_dialog.h"

CompanyReportCriteriaDialog::CompanyReportCriteriaDialog(DataModule &dataModule, QWidget *parent)
    : ReportCriteriaDialog(Register::Company, dataModule, parent)
{
    setObjectName(QStringLiteral("companyReportCriteriaDialog"));
}
