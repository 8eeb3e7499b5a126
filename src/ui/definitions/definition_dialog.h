#pragma once

#include "ui/definitions/dataset_grid_model.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class Dataset;
class DefinitionGrid;
class QPushButton;

// A list editor whose rows are typed straight into a grid over one live table of the data
// module, with buttons (and their function keys) that add, save, delete and cancel rows.
// The dialogs built on it bring their grid's columns, their buttons and texts, where the grid
// takes the focus after each command, and what closing does to a pending change.
class DefinitionDialog : public QDialog
{
    Q_OBJECT
public:
    // Runs the action bound to a function key; true when the key was one of them.
    bool handleKey(int key);

protected:
    explicit DefinitionDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The table the grid edits; null while the data module is missing.
    virtual Dataset *table() const = 0;

    // Where the grid's focus goes after a command.
    enum class Focus {
        Unchanged,     // the focus is left where it is
        Grid,          // the grid, keeping its current cell
        FirstColumn,   // the grid, on the current row's first column
    };

    // Creates the dialog's grid over `columns`, editable in place, one cell selected at a time.
    // Its own keys act on the table: Ctrl+Delete deletes the current row after asking, Insert
    // settles the row being left and appends a new one, then focuses as `afterInsert` says.
    DefinitionGrid *createGrid(const QString &objectName, const QList<DefinitionColumn> &columns,
                               Focus afterInsert);
    // Creates a command button; a click runs `action`, as does `key` when given.
    QPushButton *createButton(const QString &objectName, const QString &text,
                              const std::function<void()> &action, int key = 0);
    // Binds a function key to an action that has no button.
    void bindKey(int key, const std::function<void()> &action);
    // The grid above a row of the buttons, in the order they were created; `atRight` (when
    // given) stands apart at the right end of the row.
    void layOut(Qt::Alignment gridAlignment, Qt::FocusPolicy buttonFocus,
                QPushButton *atRight = nullptr);
    // Ends the construction: the dialog is dragged by its background, sees every key first
    // and keeps the size of its contents.
    void finishSetUp();

    // Points the grid at the table (again).
    void bindGrid();
    void focusGrid(Focus focus);

    // The commands of the buttons. Each first binds the grid again and settles what is typed
    // in an open cell.
    void appendRow(Focus after);
    // Puts the current row into edit mode (on an empty table a new row is started) and posts it.
    void saveRow(Focus after);
    // Warns with `emptyWarning` on an empty table, otherwise deletes the current row when
    // `confirm` says yes.
    void deleteRow(const QString &emptyWarning, const std::function<bool()> &confirm, Focus after);
    // Cancels the pending change, together with whatever is typed in the open cell.
    void cancelRow(Focus after);

    void showEvent(QShowEvent *event) override;

private:
    // The table with the grid bound to it again; null when there is none.
    Dataset *boundTable();
    // Shows the table's current row in the grid, then focuses as `after` says.
    void showRow(Focus after);
    void appendAfterSettling(Dataset *t);

    DefinitionGrid *m_grid = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QPair<int, std::function<void()>>> m_keyActions;
};
