#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the company register's custom report.
class CompanyReportCriteriaDialog : public ReportCriteriaDialog
{
    Q_OBJECT
public:
    explicit CompanyReportCriteriaDialog(DataModule &dataModule, QWidget *parent = nullptr);
};
