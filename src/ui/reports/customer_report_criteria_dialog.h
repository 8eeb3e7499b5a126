#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the customer register's custom report.
class CustomerReportCriteriaDialog : public ReportCriteriaDialog
{
    Q_OBJECT
public:
    explicit CustomerReportCriteriaDialog(QWidget *parent = nullptr);
    void FormCreate() {}
};

// Created on first use, kept for the rest of the run.
extern CustomerReportCriteriaDialog *musteri_raporozel;
