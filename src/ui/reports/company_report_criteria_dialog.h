#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the company register's custom report.
class Tfirma_raporozel : public CustomReportDialog
{
    Q_OBJECT
public:
    explicit Tfirma_raporozel(QWidget *parent = nullptr);
};

// Created on first use, kept for the rest of the run.
extern Tfirma_raporozel *firma_raporozel;
