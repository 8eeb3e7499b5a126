/*
 * Declares the dialog class Tfirma_bankatanimlari, which is built with an optional parent widget.
 */
#pragma once

#include <QDialog>

class Tfirma_bankatanimlari : public QDialog
{
    Q_OBJECT
public:
    explicit Tfirma_bankatanimlari(QWidget *parent = nullptr);
};
