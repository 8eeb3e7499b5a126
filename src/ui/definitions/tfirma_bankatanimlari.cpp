/*
 * Builds an empty dialog that only sets its object name.
 */
#include "tfirma_bankatanimlari.h"

Tfirma_bankatanimlari::Tfirma_bankatanimlari(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firma_bankatanimlari"));
}
