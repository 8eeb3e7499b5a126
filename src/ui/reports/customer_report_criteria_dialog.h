#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the customer register's custom report; unlike the company one it can be minimised.
class CustomerReportCriteriaDialog : public ReportCriteriaDialog
{
    Q_OBJECT
public:
    explicit CustomerReportCriteriaDialog(DataModule &dataModule, QWidget *parent = nullptr);
};
