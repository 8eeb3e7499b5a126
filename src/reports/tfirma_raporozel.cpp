/*
 * A custom report dialog for the Firma register; its global pointer starts null.
 */
#include "tfirma_raporozel.h"

Tfirma_raporozel *firma_raporozel = nullptr;

Tfirma_raporozel::Tfirma_raporozel(QWidget *parent)
    : CustomReportDialog(ReportSql::Register::Firma, parent)
{
    setObjectName(QStringLiteral("firma_raporozel"));
}
