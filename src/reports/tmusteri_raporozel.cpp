/*
 * A custom report dialog for the Musteri register, with a minimize button; its global pointer
 * starts null.
 */
#include "tmusteri_raporozel.h"

Tmusteri_raporozel *musteri_raporozel = nullptr;

Tmusteri_raporozel::Tmusteri_raporozel(QWidget *parent)
    : CustomReportDialog(ReportSql::Register::Musteri, parent)
{
    setObjectName(QStringLiteral("musteri_raporozel"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    FormCreate();
}
