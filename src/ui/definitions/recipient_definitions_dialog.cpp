#include "ui/definitions/recipient_definitions_dialog.h"

#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/message_service.h"

#include <QPushButton>

Tfirmasahistanimlama *firmasahistanimlama = nullptr;

namespace {
const QString NameField = QStringLiteral("CEKI_ALAN_KISI");
}

Tfirmasahistanimlama::Tfirmasahistanimlama(QWidget *parent)
    : DefinitionDialog(parent)
{
    setObjectName(QStringLiteral("firmasahistanimlama"));
    setWindowTitle(QStringLiteral("Çeki Alan Şahıs / Firma Tanımları"));

    DBGrid1 = createGrid(QStringLiteral("DBGrid1"),
                         {{NameField, QStringLiteral("ÇEKİ ALAN KİŞİ"), 30, Qt::AlignCenter}},
                         Focus::Unchanged);
    DBGrid1->setColumnWidth(0, 248);
    DBGrid1->setCancelOnExit(true);
    DefinitionStyle::styleGrid(DBGrid1, false);
    QPalette fixed = DBGrid1->palette();
    fixed.setColor(QPalette::Window, DefinitionStyle::RecipientFixedCells);
    DBGrid1->setPalette(fixed);
    DBGrid1->setFixedWidth(248 + 2 * DBGrid1->frameWidth() + 20);
    DBGrid1->setMinimumHeight(280);

    RzButton1 = createButton(QStringLiteral("RzButton1"), QStringLiteral("Yeni - F2"),
                             [this] { RzButton1Click(); }, Qt::Key_F2);
    RzButton2 = createButton(QStringLiteral("RzButton2"), QStringLiteral("Kaydet - F5"),
                             [this] { RzButton2Click(); }, Qt::Key_F5);
    RzButton3 = createButton(QStringLiteral("RzButton3"), QStringLiteral("Sil - F9"),
                             [this] { RzButton3Click(); }, Qt::Key_F9);
    RzButton4 = createButton(QStringLiteral("RzButton4"), QStringLiteral("İptal"),
                             [this] { RzButton4Click(); });
    RzButton4->setToolTip(QStringLiteral(
        "Kayıtta yapılan değişikliği iptal eder\r\nKayıt yeni giriliyorsa kaydı iptal eder"));
    bindKey(Qt::Key_F12, [this] { close(); });

    // A click must not take the focus from the grid, or an untouched new row would be
    // dropped before the button could act on it.
    layOut(Qt::AlignHCenter, Qt::TabFocus);
    finishSetUp();
}

Dataset *Tfirmasahistanimlama::table() const
{
    return g_dataModule ? g_dataModule->recipients : nullptr;
}

void Tfirmasahistanimlama::done(int result)
{
    // Typing in the grid reaches the row, but a typed row is neither posted nor cancelled here;
    // only a new row nobody typed into is dropped, as when the focus leaves the grid.
    DBGrid1->commitEdit();
    Dataset *t = table();
    if (t && t->isActive() && t->state() == Dataset::State::Insert && !t->isModified())
        t->cancel();
    DefinitionDialog::done(result);
}

void Tfirmasahistanimlama::RzButton1Click()
{
    appendRow(Focus::FirstColumn);
}

void Tfirmasahistanimlama::RzButton2Click()
{
    saveRow(Focus::FirstColumn);
}

void Tfirmasahistanimlama::RzButton3Click()
{
    deleteRow(QStringLiteral("\r\nTanımlı kayıt Yok."),
              [] { return Msg::question(QStringLiteral("AKTİF TANIMLAMA SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?")); },
              Focus::FirstColumn);
}

void Tfirmasahistanimlama::RzButton4Click()
{
    cancelRow(Focus::FirstColumn);
}
