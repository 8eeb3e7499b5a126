/*
 * Gives the dialog its object name; the shared global pointer starts null and the constructor does
 * not set it.
 */
#include "tcek_sorusu.h"

Tcek_sorusu *cek_sorusu = nullptr;

Tcek_sorusu::Tcek_sorusu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_sorusu"));
}
