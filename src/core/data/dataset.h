#pragma once

#include "data/field.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class Engine;
class RowStore;
namespace Sql { struct Statement; }

// A table or SQL query over the cheque database, with the operations the windows rely on:
// open/close, navigation, the edit states, post/cancel/delete, locate, a client-side filter and
// an integer tag. A query holds its result rows in memory; filtering, locating and re-sorting
// run over those rows in C++. Row indexes below are 0-based positions among the rows that pass
// the filter ("visible rows"), in the dataset's order.
//
// Errors (engine failures, SQL or filter text outside the dialect, a closed dataset) throw
// DatabaseError with a message for the user. Nothing is written half: a failed post leaves the
// dataset in its edit state.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Table, Query };
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(const QString &name, Kind kind, QObject *parent = nullptr);
    ~Dataset() override;

    // ---- configuration -------------------------------------------------------------------
    QString name() const;
    Kind kind() const;
    void setEngine(Engine *engine);             // the database it reaches (not owned)
    Engine *engine() const;

    // Table datasets: the table, by name with or without extension ("fct.db" or "fct").
    void setTableName(const QString &table);
    QString tableName() const;

    // Query datasets: the SQL text, line by line. Replacing it on an open dataset is an error.
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    QStringList sql() const;
    QString sqlText() const;                    // lines joined with "\n"

    // A live query ("select * from <table>") accepts edit, append and post; others are read-only.
    void setLive(bool live);
    bool isLive() const;
    bool isReadOnly() const;

    // Text comparisons of the filter ignore case (Turkish-aware).
    void setCaseInsensitiveFilter(bool on);
    bool caseInsensitiveFilter() const;

    // A fixed field list: the result's columns are matched to it by name and take its types,
    // labels, widths and visibility. Without one the fields follow the table's schema.
    void setFieldDefs(const FieldList &fields);
    // Initial value of a field in a newly appended row.
    void setFieldDefault(const QString &field, const QVariant &value);

    // Table datasets only: flush each post and delete to disk at once.
    void setFlushOnWrite(bool on);

    // ---- open / close / statements -----------------------------------------------------------
    void open();
    void close();
    bool isActive() const;
    // Re-reads the rows keeping the SQL text, filter and (where possible) the current row.
    void refresh();
    // Runs the SQL text as a statement (UPDATE/DELETE); returns the number of rows changed.
    int execSql();
    // Re-sorts the rows in memory by one field, as "ORDER BY <field>" would, and rewrites the
    // last SQL line to that clause. Keeps the filter and the current row's record.
    void sortBy(const QString &field);

    // ---- fields ---------------------------------------------------------------------------------
    const FieldList &fields() const;
    int fieldCount() const;
    int fieldIndex(const QString &name) const;  // any case; -1 when absent
    const FieldDef &field(int index) const;

    // ---- rows and navigation ------------------------------------------------------------------
    int recordCount() const;                    // visible rows
    int recNo() const;                          // current visible row, -1 when empty
    bool isEmpty() const;
    bool bof() const;
    bool eof() const;
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);
    // Value of a visible row's field (the stored value; the edit buffer for the current row
    // while editing).
    QVariant value(int row, int fieldIndex) const;
    // Display text: dates dd.mm.yyyy, money "#,###0.00", booleans as stored.
    QString displayText(int row, int fieldIndex) const;

    // Current row's values.
    QVariant fieldValue(const QString &field) const;
    QString fieldText(const QString &field) const;  // display text of the current row
    // Sets a field of the current row; the dataset must be in Edit or Insert state. Text is cut
    // to the field's size. Sets the modified flag when the value changes.
    void setFieldValue(const QString &field, const QVariant &value);

    // Moves to the first visible row whose field equals the value (exactly, or ignoring case
    // for text). Returns false and stays when none does.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);

    // ---- editing --------------------------------------------------------------------------------
    State state() const;
    bool isEditing() const;                     // Edit or Insert
    void append();                              // new row with the field defaults, state Insert
    void edit();                                // state Edit on the current row
    // Asks bound controls to write pending typing (updateRecordRequested), then stores the row.
    // After posting an appended row its serial field holds the assigned value.
    void post();
    void cancel();                              // discards the appended row or the edits
    void deleteRecord();                        // deletes the current row from its table
    bool isModified() const;
    // Asks bound controls to write their pending typing into the fields.
    void updateRecord();

    // ---- single rows brought up to date ---------------------------------------------------------
    // Opens the dataset with its fields but without reading a row: a live query ready for
    // append() that never reads its table.
    void openEmpty();
    // Reads the row with this identity back from the database (a single-table "select *") and
    // brings the dataset up to date in place: a row new to it is inserted where the current sort
    // puts it, a changed row is updated and moved when its sort value changed, a row the query no
    // longer gives is removed; the filter decides whether it is shown. The current record stays
    // the current one (its index may shift). Returns the row's visible index, -1 when it is not
    // shown. Does nothing on a closed dataset.
    int reloadRow(qint64 rowId);
    // The engine's identity of a visible row; 0 when there is none.
    qint64 rowId(int row) const;
    // Moves to the visible row with this identity; returns false and stays when none has it.
    bool locateRowId(qint64 rowId);
    // locate() for a whole-number field (a serial), comparing integers; the visible row `hint`
    // (the index reloadRow() returned, say) and the current row are looked at first.
    bool locateInteger(const QString &field, qint64 value, int hint = -1);
    // The table whose every row this dataset holds: an open "select *" of one table without
    // WHERE. Empty otherwise.
    QString wholeTable() const;
    // The number of rows held, shown or filtered out, whose field equals the value.
    int countEqual(const QString &field, const QVariant &value) const;

    // ---- client-side filter -------------------------------------------------------------------
    // Comparison syntax over field names: =, <>, >, <, >=, <= with literals ('text', 'dd.mm.yyyy',
    // integers), AND/OR and parentheses; 'abc*' matches values beginning with "abc". The filter
    // and its on/off switch survive close and reopen.
    void setFilter(const QString &expression);
    QString filter() const;
    void setFiltered(bool on);
    bool isFiltered() const;

    // ---- tag ------------------------------------------------------------------------------------
    qint64 tag() const;
    void setTag(qint64 tag);

signals:
    void opened();
    void closed();
    // The visible rows were replaced (open, close, refresh, filter, sort, delete, append).
    void rowsReset();
    // One visible row's stored values changed (after post of an edit).
    void rowChanged(int row);
    // One row brought up to date appears among, or leaves, the visible rows: the "about to" signal
    // comes while the rows are still as they were, the other once they have changed.
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    void stateChanged(Dataset::State state);
    // A field of the current row changed value (set by code or a bound control).
    void fieldChanged(const QString &field);
    // A field of the current row was set, to a new value or to the one it held (after
    // fieldChanged when the value changed).
    void fieldWritten(const QString &field);
    // post() and updateRecord() ask bound controls to write pending typing now.
    void updateRecordRequested();
    void afterPost();
    void afterDelete();

private:
    void reapplyFilter();
    bool standOnFound(int found);
    // What the rows were read with: the statement for reloading rows, the table held whole,
    // and the sort order new rows are placed by.
    void rememberRead(const Sql::Statement &statement, bool withoutRows);
    void rememberSort(int column);
    void storeFreshValues(const RowStore &fresh, int row);
    int storeRowOf(qint64 rowId) const;
    bool cellEquals(int row, int column, const QVariant &value) const;
    int countHeld(int column, const QVariant &value) const;

    struct Private;
    std::unique_ptr<Private> d;
};
