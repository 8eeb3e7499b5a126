#include "ui/definitions/customer_definitions_dialog.h"

#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"

#include "config/product.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/message_service.h"

#include <QHeaderView>
#include <QPushButton>

Tmusteritanimi::Tmusteritanimi(QWidget *parent)
    : DefinitionDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("musteritanimi"));
    setWindowTitle(QStringLiteral("Şahis/Firma Banka Bilgi Tanımı"));

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    wwDBGrid1 = createGrid(QStringLiteral("wwDBGrid1"),
                           {{QStringLiteral("ADI_SOYADI"), QStringLiteral("ADI SOYADI"), 28, left},
                            {QStringLiteral("BANKA_ADI"), QStringLiteral("BANKA ADI"), 19, left},
                            {QStringLiteral("SUBESI"), QStringLiteral("ŞUBESİ"), 20, left},
                            {QStringLiteral("HESAP_NO"), QStringLiteral("HESAP NUMARASI"), 19, left}},
                           Focus::FirstColumn);
    wwDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    wwDBGrid1->setEnterToNextCell(true);
    DefinitionStyle::styleGrid(wwDBGrid1, true);
    int width = 0;
    for (int c = 0; c < 4; ++c)
        width += wwDBGrid1->columnWidth(c);
    wwDBGrid1->setMinimumSize(width + 2 * wwDBGrid1->frameWidth() + 20, 300);

    RzButton1 = createButton(QStringLiteral("RzButton1"), QStringLiteral("YENİ - F2"),
                             [this] { RzButton1Click(); }, Qt::Key_F2);
    RzButton2 = createButton(QStringLiteral("RzButton2"), QStringLiteral("KAYDET - F5"),
                             [this] { RzButton2Click(); }, Qt::Key_F5);
    RzButton3 = createButton(QStringLiteral("RzButton3"), QStringLiteral("SİL - F9"),
                             [this] { RzButton3Click(); }, Qt::Key_F9);
    RzButton4X = createButton(QStringLiteral("RzButton4X"), QStringLiteral("İPTAL"),
                              [this] { RzButton4XClick(); });
    RzButton4 = createButton(QStringLiteral("RzButton4"), QStringLiteral("ÇIKIŞ - F12"),
                             [this] { RzButton4Click(); }, Qt::Key_F12);

    // The buttons take no part in the Tab order; the exit button stands apart at the right.
    layOut({}, Qt::NoFocus, RzButton4);
    finishSetUp();
}

Dataset *Tmusteritanimi::table() const
{
    return g_dataModule ? g_dataModule->customers : nullptr;
}

void Tmusteritanimi::done(int result)
{
    FormClose();
    DefinitionDialog::done(result);
}

void Tmusteritanimi::FormClose()
{
    wwDBGrid1->discardEdit();
    Dataset *t = table();
    if (t && t->isActive() && t->isEditing())
        t->cancel();
}

void Tmusteritanimi::RzButton1Click()
{
    appendRow(Focus::FirstColumn);
}

void Tmusteritanimi::RzButton2Click()
{
    saveRow(Focus::Grid);
}

void Tmusteritanimi::RzButton3Click()
{
    deleteRow(QStringLiteral("\r\nTanımlı hiçbir kayıt yok."),
              [] {
                  return MessageService::instance().message(
                             Product::ApplicationTitle,
                             QStringLiteral("\r\nAktif tanımlama kaydı silinecek.\r\n\r\n"
                                            "Silme işlemine devam edilsin mi?"),
                             MessageService::Icon::Warning, MessageService::Yes | MessageService::No)
                         == MessageService::Yes;
              },
              Focus::Unchanged);
}

void Tmusteritanimi::RzButton4XClick()
{
    cancelRow(Focus::Grid);
}

void Tmusteritanimi::RzButton4Click()
{
    close();
}
