#include "ui/reports/company_report_criteria_dialog.h"

Tfirma_raporozel *firma_raporozel = nullptr;

Tfirma_raporozel::Tfirma_raporozel(QWidget *parent)
    : CustomReportDialog(ReportSql::Register::Firma, parent)
{
    setObjectName(QStringLiteral("firma_raporozel"));
}
