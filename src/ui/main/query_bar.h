#pragma once

#include <QObject>
#include <QString>

class Dataset;
class QWidget;

// The query bar of one register page. It works on the controls the page created under their
// names (SearhFields1, SearhText1, fbatar, fbitar, ftsec, SpeedButton4 on the company page;
// SearhFields2, SearhText2, mbatar, mbitar, mtsec, SpeedButton12 on the customer page), builds
// the filter expression and applies it to the register dataset.
class QueryBar : public QObject
{
    Q_OBJECT
public:
    // `cekTuru` is "FIRMA" or "MUSTERI"; `page` holds the query controls.
    QueryBar(const QString &cekTuru, QWidget *page, Dataset *dataset, QObject *parent = nullptr);

    // Runs the query (F11, Enter, the run button).
    void run();
};
