/*
 * Declares an empty dialog class and a global instance pointer.
 */
#pragma once

#include <QDialog>

class Tcek_durum_tanimi : public QDialog
{
    Q_OBJECT
public:
    explicit Tcek_durum_tanimi(QWidget *parent = nullptr);
};

extern Tcek_durum_tanimi *cek_durum_tanimi;
