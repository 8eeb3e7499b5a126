/*
 * Declares the dialog Tfirmasahistanimlama and the global pointer firmasahistanimlama to an
 * instance of it.
 */
#pragma once

#include <QDialog>

class Tfirmasahistanimlama : public QDialog
{
    Q_OBJECT
public:
    explicit Tfirmasahistanimlama(QWidget *parent = nullptr);
};

extern Tfirmasahistanimlama *firmasahistanimlama;
