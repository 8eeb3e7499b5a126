#include "tmusteritanimi.h"

Tmusteritanimi::Tmusteritanimi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("musteritanimi"));
}
