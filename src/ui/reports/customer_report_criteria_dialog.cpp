#include "ui/reports/customer_report_criteria_dialog.h"

Tmusteri_raporozel *musteri_raporozel = nullptr;

Tmusteri_raporozel::Tmusteri_raporozel(QWidget *parent)
    : CustomReportDialog(ReportSql::Register::Musteri, parent)
{
    setObjectName(QStringLiteral("musteri_raporozel"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    FormCreate();
}
