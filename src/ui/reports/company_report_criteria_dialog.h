#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the company register's custom report.
class CompanyReportCriteriaDialog : public ReportCriteriaDialog
{
    Q_OBJECT
public:
    explicit CompanyReportCriteriaDialog(QWidget *parent = nullptr);
};

// Created on first use, kept for the rest of the run.
extern CompanyReportCriteriaDialog *firma_raporozel;
