#include "tfirmacekgirisi.h"

Tfirmacekgirisi::Tfirmacekgirisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firmacekgirisi"));
}
