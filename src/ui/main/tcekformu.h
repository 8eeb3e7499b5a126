#pragma once

#include <QDate>
#include <QMainWindow>

// The main window: the two register pages, the query bars, the status strip.
class Tcekformu : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tcekformu(QWidget *parent = nullptr);

    // "FIRMA" or "MUSTERI": the register page in front.
    QString CekTuru() const;

    // Steps other windows call.
    void SetDatabasePaths();
    void SetTablesActive(bool active);
    void LoadCheckSettings();
    void UpdateCounters();

    bool RegistersActive = false;
    QDate WarningDate;      // today plus GUN, recomputed by LoadCheckSettings
    qint16 GUN = 0;         // early-warning day count
};

extern Tcekformu *cekformu;
