#include "tcekformu.h"

Tcekformu *cekformu = nullptr;

Tcekformu::Tcekformu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("cekformu"));
}

QString Tcekformu::CekTuru() const
{
    return QStringLiteral("FIRMA");
}
