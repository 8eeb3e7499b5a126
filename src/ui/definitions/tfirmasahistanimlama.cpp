/*
 * Edits the TCEKIALAN table of GlobalDataMod in a one-column grid, with buttons and function keys
 * for new, save, delete and cancel. Each button handler fetches the table and returns at once when
 * there is none. Otherwise it rebinds the grid, commits or discards the open cell, acts on the
 * dataset, and puts the focus back in the grid. A KeyPreview sends F2, F5 and F9 to the handlers
 * and F12 to close(). When the dialog finishes, a new row nobody typed into is cancelled. A typed
 * row keeps its state.
 */
#include "tfirmasahistanimlama.h"

#include "dataset_grid_model.h"
#include "definition_grid.h"
#include "definition_style.h"
#include "key_preview.h"

#include "data/dataset.h"
#include "data/global_data_mod.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; nothing in this file assigns it.
Tfirmasahistanimlama *firmasahistanimlama = nullptr;

namespace {
// The dataset field behind the grid's only column.
const QString NameField = QStringLiteral("CEKI_ALAN_KISI");
}

Tfirmasahistanimlama::Tfirmasahistanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firmasahistanimlama"));
    setWindowTitle(QStringLiteral("Çeki Alan Şahıs / Firma Tanımları"));

    DBGrid1 = new DefinitionGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridModel(new DatasetGridModel(
        {{NameField, QStringLiteral("ÇEKİ ALAN KİŞİ"), 30, Qt::AlignCenter}}, true));
    // The 248 here also sizes the grid below: with a frame width of 1 the grid is 248 + 2 + 20 =
    // 270 pixels wide.
    DBGrid1->setColumnWidth(0, 248);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->setCancelOnExit(true);
    DefinitionStyle::styleGrid(DBGrid1, false);
    QPalette fixed = DBGrid1->palette();
    // Only the Window role takes the fixed-cell colour; the rest of the styled palette is kept.
    fixed.setColor(QPalette::Window, DefinitionStyle::RecipientFixedCells);
    DBGrid1->setPalette(fixed);
    DBGrid1->setFixedWidth(248 + 2 * DBGrid1->frameWidth() + 20);
    DBGrid1->setMinimumHeight(280);
    // The Delete key asks only when the table exists and holds rows. An empty table gives no
    // question and no delete.
    DBGrid1->onDeleteKey = [this] {
        Dataset *t = table();
        if (t && !t->isEmpty() && Msg::question(QStringLiteral("Kayıt silinsin mi?")))
            DatasetGridModel::deleteCurrent(t);
    };
    // The Insert key appends a row the way RzButton1Click does, but without rebinding, scrolling
    // to the row or moving to column 0.
    DBGrid1->onInsertKey = [this] {
        Dataset *t = table();
        if (!t)
            return;
        // The cell typing is committed and the row settled before append(), so the typing lands on
        // the row it was meant for and not on the new one.
        DBGrid1->commitEdit();
        DatasetGridModel::settle(t);
        t->append();
    };

    RzButton1 = new QPushButton(QStringLiteral("Yeni - F2"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton2 = new QPushButton(QStringLiteral("Kaydet - F5"), this);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    RzButton3 = new QPushButton(QStringLiteral("Sil - F9"), this);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton4 = new QPushButton(QStringLiteral("İptal"), this);
    RzButton4->setObjectName(QStringLiteral("RzButton4"));
    RzButton4->setToolTip(QStringLiteral(
        "Kayıtta yapılan değişikliği iptal eder\r\nKayıt yeni giriliyorsa kaydı iptal eder"));
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {RzButton1, RzButton2, RzButton3, RzButton4}) {
        DefinitionStyle::plainButton(b);
        // A click must not take the focus from the grid, or an untouched new row would be
        // dropped before the button could act on it.
        b->setFocusPolicy(Qt::TabFocus);
        row->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1, Qt::AlignHCenter);
    layout->addLayout(row);

    connect(RzButton1, &QPushButton::clicked, this, &Tfirmasahistanimlama::RzButton1Click);
    connect(RzButton2, &QPushButton::clicked, this, &Tfirmasahistanimlama::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, &Tfirmasahistanimlama::RzButton3Click);
    connect(RzButton4, &QPushButton::clicked, this, &Tfirmasahistanimlama::RzButton4Click);

    // The dialog's own background is its panel.
    WindowDrag::install(this);

    // The callback's return value tells KeyPreview whether the key was used; FormKeyDown returns
    // false for every key it does not handle.
    m_keys = new KeyPreview(this, [this](QKeyEvent *e, QWidget *) { return FormKeyDown(e->key()); });
    // This runs after the layout is complete, so the fixed size covers the grid and the button
    // row.
    setFixedSize(sizeHint());
}

Dataset *Tfirmasahistanimlama::table() const
{
    // Null when GlobalDataMod is absent; every handler and bindGrid() then see no table.
    return GlobalDataMod ? GlobalDataMod->TCEKIALAN : nullptr;
}

void Tfirmasahistanimlama::bindGrid()
{
    DBGrid1->bind(table());
}

void Tfirmasahistanimlama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restore. Only a show the
    // program asks for recentres the dialog.
    if (!event->spontaneous())
        centreOnScreen(this);
    // The grid is rebound on every show, so it follows whatever table GlobalDataMod holds at that
    // moment.
    bindGrid();
    DBGrid1->setFocus();
}

void Tfirmasahistanimlama::done(int result)
{
    // Typing in the grid reaches the row, but a typed row is neither posted nor cancelled here;
    // only a new row nobody typed into is dropped, as when the focus leaves the grid.
    DBGrid1->commitEdit();
    Dataset *t = table();
    // All four checks must hold. An inactive table, a row in edit rather than insert, or a typed
    // insert is left alone.
    if (t && t->isActive() && t->state() == Dataset::State::Insert && !t->isModified())
        t->cancel();
    QDialog::done(result);
}

void Tfirmasahistanimlama::RzButton1Click()
{
    Dataset *t = table();
    if (!t)
        return;
    // The handler rebinds, commits the cell, settles and appends, in that order, then scrolls to
    // the new row and opens its first column.
    bindGrid();
    DBGrid1->commitEdit();
    DatasetGridModel::settle(t);
    t->append();
    DBGrid1->showDatasetRow();
    DBGrid1->focusColumn(0);
}

void Tfirmasahistanimlama::RzButton2Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    DBGrid1->commitEdit();
    // post() is always reached with a row in edit. An empty table gets a freshly appended row, and
    // a browsed row is put into edit first.
    if (!t->isEditing()) {
        if (t->isEmpty())
            t->append();
        else
            t->edit();
    }
    t->post();
    DBGrid1->showDatasetRow();
    DBGrid1->focusColumn(0);
}

void Tfirmasahistanimlama::RzButton3Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    DBGrid1->commitEdit();
    // With no rows there is nothing to delete; the focus simply returns to the grid.
    if (t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımlı kayıt Yok."));
        DBGrid1->focusColumn(0);
        return;
    }
    // The insert state is taken before the question. If a pending new row goes away while the
    // question is open, the delete is skipped and does not fall on a stored row.
    const bool pending = t->state() == Dataset::State::Insert;
    if (Msg::question(QStringLiteral("AKTİF TANIMLAMA SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?"))
        && (!pending || t->state() == Dataset::State::Insert))
        DatasetGridModel::deleteCurrent(t);
    DBGrid1->showDatasetRow();
    DBGrid1->focusColumn(0);
}

void Tfirmasahistanimlama::RzButton4Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    // Whatever is typed in the open cell belongs to the change being cancelled.
    DBGrid1->discardEdit();
    // Only an open edit or insert is cancelled; a browsed row stays as it is.
    if (t->isEditing())
        t->cancel();
    DBGrid1->showDatasetRow();
    DBGrid1->focusColumn(0);
}

bool Tfirmasahistanimlama::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2: RzButton1Click(); return true;
    case Qt::Key_F5: RzButton2Click(); return true;
    case Qt::Key_F9: RzButton3Click(); return true;
    // F12 closes without a button of its own. The close path goes through done(), which drops an
    // untouched new row.
    case Qt::Key_F12: close(); return true;
    default: return false;
    }
}
