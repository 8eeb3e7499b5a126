/*
 * Gives the main window its object name and answers FIRMA as the register type. The global
 * cekformu pointer starts null, and the constructor leaves it so.
 */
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

void Tcekformu::SetDatabasePaths() {}
void Tcekformu::SetTablesActive(bool) {}
void Tcekformu::LoadCheckSettings() {}
void Tcekformu::UpdateCounters() {}
