/*
 * Sets up the shared criteria dialog for the customer register, names it, and adds a minimise
 * button to its title bar.
 */
#include "ui/reports/customer_report_criteria_dialog.h"

CustomerReportCriteriaDialog::CustomerReportCriteriaDialog(DataModule &dataModule, QWidget *parent)
    : ReportCriteriaDialog(Register::Customer, dataModule, parent)
{
    setObjectName(QStringLiteral("customerReportCriteriaDialog"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
}
