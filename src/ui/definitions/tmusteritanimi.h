/*
 * Declares the dialog class Tmusteritanimi, which is built with an optional parent widget.
 */
#pragma once

#include <QDialog>

class Tmusteritanimi : public QDialog
{
    Q_OBJECT
public:
    explicit Tmusteritanimi(QWidget *parent = nullptr);
};
