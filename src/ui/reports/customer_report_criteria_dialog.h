#pragma once

#include "ui/reports/report_criteria_dialog.h"

// Criteria of the customer register's custom report.
class Tmusteri_raporozel : public CustomReportDialog
{
    Q_OBJECT
public:
    explicit Tmusteri_raporozel(QWidget *parent = nullptr);
    void FormCreate() {}
};

// Created on first use, kept for the rest of the run.
extern Tmusteri_raporozel *musteri_raporozel;
