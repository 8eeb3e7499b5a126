#include "tmustericekgirisi.h"

Tmustericekgirisi::Tmustericekgirisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mustericekgirisi"));
}
