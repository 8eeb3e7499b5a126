#pragma once

#include "domain/cheque_register.h"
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
// names (searchFieldBox, searchTextEdit, dueFromEdit, dueToEdit, dateOperatorBox,
// runQueryButton), builds the filter expression and applies it to the register dataset.
class QueryBar : public QObject
{
    Q_OBJECT
public:
    // `page` holds the query controls.
    QueryBar(Register reg, QWidget *page, Dataset *dataset, QObject *parent = nullptr);

    // The names of the controls the bar looks for on its page.
    static const char *const FieldBoxName;
    static const char *const TextEditName;
    static const char *const DueFromEditName;
    static const char *const DueToEditName;
    static const char *const OperatorBoxName;
    static const char *const RunButtonName;

    // Runs the query (F11, Enter, the run button).
    void run();
    // Esc: a new query. Switches the filter off and empties the text box (which, with the live
    // query on, runs the query again at once).
    void reset();

    // The live-query setting: run the query on every change of the text.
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

    Register registerKind() const { return m_register; }
    Dataset *dataset() const { return m_dataset; }

    // Handlers of the page's controls.
    void textChanged();
    // Enter runs the query, Esc starts a new one; returns true when the key was used.
    bool handleKey(QKeyEvent *event);
    // A field chosen: the focus goes to the text box.
    void fieldChosen();
    // An operator chosen: the date pickers follow it, and a date operator focuses the first.
    void operatorChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyDateEnabling();
    void checkCompanyDates();

    Register m_register;
    Dataset *m_dataset = nullptr;
    bool m_live = false;
    QComboBox *m_fields = nullptr;
    QLineEdit *m_text = nullptr;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QComboBox *m_operator = nullptr;
    QAbstractButton *m_run = nullptr;
};
