#include "query_bar.h"

QueryBar::QueryBar(const QString &, QWidget *, Dataset *, QObject *parent)
    : QObject(parent)
{
}

void QueryBar::run() {}
