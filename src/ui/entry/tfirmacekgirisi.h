#pragma once

#include <QDialog>

class Tfirmacekgirisi : public QDialog
{
    Q_OBJECT
public:
    explicit Tfirmacekgirisi(QWidget *parent = nullptr);
};
