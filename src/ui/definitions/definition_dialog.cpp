/*
 * Provides the base for grid-based definition dialogs, whose subclasses supply table(). A
 * constructor calls createGrid, then createButton for each button, then layOut, then finishSetUp.
 * Buttons and function keys share one action list, which KeyPreview dispatches through handleKey.
 * The row helpers rebind the grid, commit or discard the open cell, change the dataset, and then
 * show the current row with the requested focus.
 */
#include "ui/definitions/definition_dialog.h"

#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/key_preview.h"

#include "data/dataset.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

DefinitionDialog::DefinitionDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

DefinitionGrid *DefinitionDialog::createGrid(const QString &objectName,
                                             const QList<DefinitionColumn> &columns,
                                             Focus afterInsert)
{
    // Only the last grid created is kept in m_grid, and every other helper uses it, so a dialog
    // has one grid.
    m_grid = new DefinitionGrid(this);
    m_grid->setObjectName(objectName);
    m_grid->setGridModel(new DatasetGridModel(columns, true));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    // The question is asked only when there is a row to delete.
    m_grid->onDeleteKey = [this] {
        Dataset *t = table();
        if (t && !t->isEmpty() && Msg::question(QStringLiteral("Kayıt silinsin mi?")))
            DatasetGridModel::deleteCurrent(t);
    };
    m_grid->onInsertKey = [this, afterInsert] {
        Dataset *t = table();
        if (!t)
            return;
        // The typed cell and any pending row are settled before the new row is appended.
        appendAfterSettling(t);
        focusGrid(afterInsert);
    };
    return m_grid;
}

QPushButton *DefinitionDialog::createButton(const QString &objectName, const QString &text,
                                            const std::function<void()> &action, int key)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    DefinitionStyle::plainButton(button);
    // The action is copied into the lambda, so the caller's function object need not outlive the
    // call.
    connect(button, &QPushButton::clicked, this, [action] { action(); });
    // A key of 0 binds no shortcut.
    if (key)
        bindKey(key, action);
    // The order in which buttons are created is their order in the button row.
    m_buttons << button;
    return button;
}

void DefinitionDialog::bindKey(int key, const std::function<void()> &action)
{
    // If a key is bound twice, handleKey runs only the earlier action.
    m_keyActions.append({key, action});
}

void DefinitionDialog::layOut(Qt::Alignment gridAlignment, Qt::FocusPolicy buttonFocus,
                              QPushButton *atRight)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : std::as_const(m_buttons)) {
        b->setFocusPolicy(buttonFocus);
        // A stretch is placed before atRight, pushing it to the far right; with nullptr, no
        // stretch is added.
        if (b == atRight)
            row->addStretch();
        row->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1, gridAlignment);
    layout->addLayout(row);
}

void DefinitionDialog::finishSetUp()
{
    // The dialog's own background is its panel.
    WindowDrag::install(this);

    // handleKey returns whether the key matched a bound action.
    new KeyPreview(this, [this](QKeyEvent *e, QWidget *) { return handleKey(e->key()); });
    // Must come after layOut, since the size hint comes from the layout.
    setFixedSize(sizeHint());
}

bool DefinitionDialog::handleKey(int key)
{
    for (const auto &[boundKey, action] : std::as_const(m_keyActions)) {
        if (boundKey == key) {
            action();
            return true;
        }
    }
    return false;
}

void DefinitionDialog::bindGrid()
{
    m_grid->bind(table());
}

void DefinitionDialog::focusGrid(Focus focus)
{
    switch (focus) {
    case Focus::Unchanged: break;
    case Focus::Grid: m_grid->setFocus(); break;
    case Focus::FirstColumn: m_grid->focusColumn(0); break;
    }
}

void DefinitionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only showings started by the program centre the dialog; a restore from the window system
    // keeps its place.
    if (!event->spontaneous())
        centreOnScreen(this);
    // The grid is rebound on every showing.
    bindGrid();
    m_grid->setFocus();
}

Dataset *DefinitionDialog::boundTable()
{
    Dataset *t = table();
    if (t)
        bindGrid();
    return t;
}

void DefinitionDialog::showRow(Focus after)
{
    m_grid->showDatasetRow();
    focusGrid(after);
}

void DefinitionDialog::appendAfterSettling(Dataset *t)
{
    // Committing first makes the typed text part of the row that settle posts.
    m_grid->commitEdit();
    DatasetGridModel::settle(t);
    t->append();
}

void DefinitionDialog::appendRow(Focus after)
{
    Dataset *t = boundTable();
    if (!t)
        return;
    appendAfterSettling(t);
    showRow(after);
}

void DefinitionDialog::saveRow(Focus after)
{
    Dataset *t = boundTable();
    if (!t)
        return;
    m_grid->commitEdit();
    // An idle row is put into edit, or append when the table is empty, so that post always has a
    // row.
    if (!t->isEditing()) {
        if (t->isEmpty())
            t->append();
        else
            t->edit();
    }
    t->post();
    showRow(after);
}

void DefinitionDialog::deleteRow(const QString &emptyWarning, const std::function<bool()> &confirm,
                                 Focus after)
{
    Dataset *t = boundTable();
    if (!t)
        return;
    m_grid->commitEdit();
    if (t->isEmpty()) {
        Msg::warning(emptyWarning);
        focusGrid(after);
        return;
    }
    // Records whether the current row is a pending insert, before the question's own event loop
    // can change that.
    const bool pending = t->state() == Dataset::State::Insert;
    // A new row that went away while the question was open must not turn the delete onto
    // a stored row.
    if (confirm() && (!pending || t->state() == Dataset::State::Insert))
        DatasetGridModel::deleteCurrent(t);
    showRow(after);
}

void DefinitionDialog::cancelRow(Focus after)
{
    Dataset *t = boundTable();
    if (!t)
        return;
    // Whatever is typed in the open cell belongs to the change being cancelled.
    m_grid->discardEdit();
    // Only an open edit or insert is cancelled; an idle row is left as it is.
    if (t->isEditing())
        t->cancel();
    showRow(after);
}
