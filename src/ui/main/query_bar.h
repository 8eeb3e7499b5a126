#pragma once

#include "ui/main/query_expression.h"

#include <QDateEdit>
#include <QObject>
#include <QString>

#include <optional>

class Dataset;
class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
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
    // Esc: a new query. Switches the filter off and empties the text box (which, with the live
    // query on, runs the query again at once).
    void reset();

    // The main window's ES_ANLI_SORGULA setting: run the query on every change of the text.
    void setLiveQuery(bool on);
    bool liveQuery() const;

    // The chosen entry of the field chooser (-1: none); an index outside the list selects none.
    int fieldIndex() const;
    void setFieldIndex(int index);

    // Sets both due-date pickers (the main window does so with today when it is shown).
    void setDates(const QDate &date);

    // The expression the controls give now (after the company page's date checks when
    // `withDateChecks`), without applying it.
    QString expression(bool withDateChecks = false);

    QString cekTuru() const { return m_cekTuru; }
    Dataset *dataset() const { return m_dataset; }

    // Handlers of the page's controls.
    void SearhTextChange();
    // Enter runs the query, Esc starts a new one; returns true when the key was used.
    bool SearhTextKeyDown(QKeyEvent *event);
    void SearhFieldsChange();
    void tsecChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyDateEnabling();
    void checkCompanyDates();

    QString m_cekTuru;
    Dataset *m_dataset = nullptr;
    bool m_live = false;
    QComboBox *m_fields = nullptr;
    QLineEdit *m_text = nullptr;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QComboBox *m_operator = nullptr;
    QAbstractButton *m_run = nullptr;
};
