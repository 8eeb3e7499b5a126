/*
 * Declares the Tcek_tursecimformu dialog and the global pointer that other code shares.
 */
#pragma once

#include <QDialog>

class Tcek_tursecimformu : public QDialog
{
    Q_OBJECT
public:
    explicit Tcek_tursecimformu(QWidget *parent = nullptr);
};

extern Tcek_tursecimformu *cek_tursecimformu;
