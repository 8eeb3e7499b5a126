/*
 * Edits the TMUS_BLG table of GlobalDataMod in a four-column grid of name, bank, branch and
 * account number. It has buttons and function keys for new, save, delete, cancel and exit. Each
 * handler returns when there is no table; otherwise it rebinds the grid and settles the open cell
 * before acting on the dataset. Every way out of the dialog passes through done(), which calls
 * FormClose. FormClose discards the open cell and cancels any edit or insert, typed or not.
 * Deleting asks through MessageService with Yes and No buttons and the application title.
 */
#include "tmusteritanimi.h"

#include "dataset_grid_model.h"
#include "definition_grid.h"
#include "definition_style.h"
#include "key_preview.h"

#include "config/product.h"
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

Tmusteritanimi::Tmusteritanimi(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("musteritanimi"));
    setWindowTitle(QStringLiteral("Şahis/Firma Banka Bilgi Tanımı"));

    wwDBGrid1 = new DefinitionGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    wwDBGrid1->setGridModel(new DatasetGridModel(
        {{QStringLiteral("ADI_SOYADI"), QStringLiteral("ADI SOYADI"), 28, left},
         {QStringLiteral("BANKA_ADI"), QStringLiteral("BANKA ADI"), 19, left},
         {QStringLiteral("SUBESI"), QStringLiteral("ŞUBESİ"), 20, left},
         {QStringLiteral("HESAP_NO"), QStringLiteral("HESAP NUMARASI"), 19, left}},
        true));
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                               | QAbstractItemView::EditKeyPressed);
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    wwDBGrid1->setEnterToNextCell(true);
    DefinitionStyle::styleGrid(wwDBGrid1, true);
    // The width is summed after styleGrid, so it uses the column widths the style set. Two frames
    // and 20 pixels are added, with a minimum height of 300.
    int width = 0;
    for (int c = 0; c < 4; ++c)
        width += wwDBGrid1->columnWidth(c);
    wwDBGrid1->setMinimumSize(width + 2 * wwDBGrid1->frameWidth() + 20, 300);
    // The Delete key asks only when the table exists and has rows.
    wwDBGrid1->onDeleteKey = [this] {
        Dataset *t = table();
        if (t && !t->isEmpty() && Msg::question(QStringLiteral("Kayıt silinsin mi?")))
            DatasetGridModel::deleteCurrent(t);
    };
    // The cell is committed and the row settled before append(), so the typing stays on its own
    // row. The new row then opens at its first column.
    wwDBGrid1->onInsertKey = [this] {
        Dataset *t = table();
        if (!t)
            return;
        wwDBGrid1->commitEdit();
        DatasetGridModel::settle(t);
        t->append();
        wwDBGrid1->focusColumn(0);
    };

    RzButton1 = new QPushButton(QStringLiteral("YENİ - F2"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton2 = new QPushButton(QStringLiteral("KAYDET - F5"), this);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    RzButton3 = new QPushButton(QStringLiteral("SİL - F9"), this);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton4X = new QPushButton(QStringLiteral("İPTAL"), this);
    RzButton4X->setObjectName(QStringLiteral("RzButton4X"));
    RzButton4 = new QPushButton(QStringLiteral("ÇIKIŞ - F12"), this);
    RzButton4->setObjectName(QStringLiteral("RzButton4"));
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {RzButton1, RzButton2, RzButton3, RzButton4X, RzButton4}) {
        DefinitionStyle::plainButton(b);
        b->setFocusPolicy(Qt::NoFocus);   // the buttons take no part in the Tab order
        // The stretch goes in before the exit button only, pushing it to the right edge away from
        // the other four.
        if (b == RzButton4)
            row->addStretch();
        row->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(row);

    connect(RzButton1, &QPushButton::clicked, this, &Tmusteritanimi::RzButton1Click);
    connect(RzButton2, &QPushButton::clicked, this, &Tmusteritanimi::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, &Tmusteritanimi::RzButton3Click);
    connect(RzButton4X, &QPushButton::clicked, this, &Tmusteritanimi::RzButton4XClick);
    connect(RzButton4, &QPushButton::clicked, this, &Tmusteritanimi::RzButton4Click);

    // The dialog's own background is its panel.
    WindowDrag::install(this);

    m_keys = new KeyPreview(this, [this](QKeyEvent *e, QWidget *) { return FormKeyDown(e->key()); });
    setFixedSize(sizeHint());
}

Dataset *Tmusteritanimi::table() const
{
    return GlobalDataMod ? GlobalDataMod->TMUS_BLG : nullptr;
}

void Tmusteritanimi::bindGrid()
{
    wwDBGrid1->bind(table());
}

void Tmusteritanimi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
    bindGrid();
    wwDBGrid1->setFocus();
}

void Tmusteritanimi::done(int result)
{
    // FormClose runs before the base done(), so accept, reject and close() all drop pending work
    // first.
    FormClose();
    QDialog::done(result);
}

void Tmusteritanimi::FormClose()
{
    // On close the open cell's text is thrown away, not committed; typing not yet posted is lost.
    wwDBGrid1->discardEdit();
    Dataset *t = table();
    if (t && t->isActive() && t->isEditing())
        t->cancel();
}

void Tmusteritanimi::RzButton1Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    wwDBGrid1->commitEdit();
    DatasetGridModel::settle(t);
    t->append();
    wwDBGrid1->showDatasetRow();
    wwDBGrid1->focusColumn(0);
}

void Tmusteritanimi::RzButton2Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    wwDBGrid1->commitEdit();
    // post() always gets a row in edit: an empty table gets a new row, and a browsed row is put
    // into edit.
    if (!t->isEditing()) {
        if (t->isEmpty())
            t->append();
        else
            t->edit();
    }
    t->post();
    wwDBGrid1->showDatasetRow();
    wwDBGrid1->setFocus();
}

void Tmusteritanimi::RzButton3Click()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    wwDBGrid1->commitEdit();
    // Unlike the delete key, the button warns on an empty table instead of doing nothing.
    if (t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımlı hiçbir kayıt yok."));
        return;
    }
    // The insert state is captured before the question opens; the check after the answer relies on
    // it.
    const bool pending = t->state() == Dataset::State::Insert;
    const int answer = MessageService::instance().message(
        Product::ApplicationTitle,
        QStringLiteral("\r\nAktif tanımlama kaydı silinecek.\r\n\r\nSilme işlemine devam edilsin mi?"),
        MessageService::Icon::Warning, MessageService::Yes | MessageService::No);
    // A new row that went away while the question was open must not turn the delete onto
    // a stored row.
    if (answer == MessageService::Yes && (!pending || t->state() == Dataset::State::Insert))
        DatasetGridModel::deleteCurrent(t);
    wwDBGrid1->showDatasetRow();
}

void Tmusteritanimi::RzButton4XClick()
{
    Dataset *t = table();
    if (!t)
        return;
    bindGrid();
    // The open cell is discarded before cancel(), so its text does not reach the row being
    // cancelled.
    wwDBGrid1->discardEdit();
    if (t->isEditing())
        t->cancel();
    wwDBGrid1->showDatasetRow();
    wwDBGrid1->setFocus();
}

void Tmusteritanimi::RzButton4Click()
{
    // close() ends in done(), so FormClose cancels pending work here too.
    close();
}

bool Tmusteritanimi::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2: RzButton1Click(); return true;
    case Qt::Key_F5: RzButton2Click(); return true;
    case Qt::Key_F9: RzButton3Click(); return true;
    // F12 goes through the exit button's handler and so through the same close path.
    case Qt::Key_F12: RzButton4Click(); return true;
    default: return false;
    }
}
