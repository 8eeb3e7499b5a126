#pragma once

#include <QMainWindow>

// The main window: the two register pages, the query bars, the status strip.
class Tcekformu : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tcekformu(QWidget *parent = nullptr);

    // "FIRMA" or "MUSTERI": the register page in front.
    QString CekTuru() const;
};

extern Tcekformu *cekformu;
