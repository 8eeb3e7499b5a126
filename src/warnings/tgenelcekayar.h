/*
 * Declares a bare QDialog subclass and a global pointer of that type.
 */
#pragma once

#include <QDialog>

class Tgenelcekayar : public QDialog
{
    Q_OBJECT
public:
    explicit Tgenelcekayar(QWidget *parent = nullptr);
};

extern Tgenelcekayar *genelcekayar;
