/*
 * Declares Tmustericekgirisi, a QDialog subclass built with an optional parent widget.
 */
#pragma once

#include <QDialog>

class Tmustericekgirisi : public QDialog
{
    Q_OBJECT
public:
    explicit Tmustericekgirisi(QWidget *parent = nullptr);
};
