#include "tfirmasahistanimlama.h"

Tfirmasahistanimlama *firmasahistanimlama = nullptr;

Tfirmasahistanimlama::Tfirmasahistanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firmasahistanimlama"));
}
