/*
 * Gives the dialog its object name; the shared global pointer starts null and the constructor does
 * not set it.
 */
#include "tcek_tursecimformu.h"

Tcek_tursecimformu *cek_tursecimformu = nullptr;

Tcek_tursecimformu::Tcek_tursecimformu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_tursecimformu"));
}
