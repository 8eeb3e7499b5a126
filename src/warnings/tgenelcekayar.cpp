/*
 * Provides the global dialog pointer, which starts null, and a constructor that only sets the
 * object name.
 */
#include "tgenelcekayar.h"

Tgenelcekayar *genelcekayar = nullptr;

Tgenelcekayar::Tgenelcekayar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("genelcekayar"));
}
