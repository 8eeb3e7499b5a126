/*
 * Provides the dialog's object name and a global pointer to it.
 */
#include "tcek_durum_tanimi.h"

Tcek_durum_tanimi *cek_durum_tanimi = nullptr;

Tcek_durum_tanimi::Tcek_durum_tanimi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_durum_tanimi"));
}
