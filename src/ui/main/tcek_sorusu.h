/*
 * Declares the Tcek_sorusu dialog and the global pointer that other code shares.
 */
#pragma once

#include <QDialog>

class Tcek_sorusu : public QDialog
{
    Q_OBJECT
public:
    explicit Tcek_sorusu(QWidget *parent = nullptr);
};

extern Tcek_sorusu *cek_sorusu;
