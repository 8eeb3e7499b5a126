#include "ui/definitions/bank_definitions_dialog.h"

#include "ui/definitions/dataset_grid_model.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/key_preview.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/handover.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfirma_bankatanimlari *firma_bankatanimlari = nullptr;

namespace {
const QString BankField = QStringLiteral("BANKA_ADI");
const QString BranchField = QStringLiteral("SUBE_ADI");
const QString AccountField = QStringLiteral("HESAP_NUMARASI");

QPushButton *button(const QString &name, const QString &caption, QWidget *parent,
                    const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    DefinitionStyle::plainButton(b);
    return b;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

Tfirma_bankatanimlari *Tfirma_bankatanimlari::instance()
{
    if (!firma_bankatanimlari)
        firma_bankatanimlari = new Tfirma_bankatanimlari;
    return firma_bankatanimlari;
}

Tfirma_bankatanimlari::Tfirma_bankatanimlari(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firma_bankatanimlari"));
    setWindowTitle(QStringLiteral("Firma Banka Tanımları"));
    setFixedSize(578, 309);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 578, 309);

    DBGrid1 = new DefinitionGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 562, 250);
    DBGrid1->setGridModel(new DatasetGridModel(
        {{BankField, QStringLiteral("BANKA ADI"), 41},
         {BranchField, QStringLiteral("ŞUBE ADI"), 35},
         {AccountField, QStringLiteral("HESAP NUMARASI"), 36}},
        false));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFrameShape(QFrame::NoFrame);
    DBGrid1->setShowGrid(true);
    DefinitionStyle::styleGrid(DBGrid1, false);

    RzButton1 = button(QStringLiteral("RzButton1"), QStringLiteral("Yeni Tanımlama - F2"), Panel1,
                       QRect(8, 266, 130, 34));
    RzButton2 = button(QStringLiteral("RzButton2"), QStringLiteral("Tanımlama Düzenle - F5"),
                       Panel1, QRect(142, 266, 150, 34));
    RzButton3 = button(QStringLiteral("RzButton3"), QStringLiteral("Tanımlama Sil - F9"), Panel1,
                       QRect(296, 266, 120, 34));
    RzButton4 = button(QStringLiteral("RzButton4"), QStringLiteral("Çıkış [F12]"), Panel1,
                       QRect(470, 266, 100, 34));

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(420, 262, 154, 42);
    DefinitionStyle::fillBackground(Panel2, DefinitionStyle::EditPanel);
    RzButton6 = button(QStringLiteral("RzButton6"), QStringLiteral("Tamam [F1]"), Panel2,
                       QRect(4, 4, 76, 34));
    RzButton5 = button(QStringLiteral("RzButton5"), QStringLiteral("Vazgeç"), Panel2,
                       QRect(82, 4, 68, 34));

    Panel3 = makePanel(QStringLiteral("Panel3"), QStringLiteral("Firma İçin Yeni Banka Tanımı"), 1,
                       QStringLiteral("RzButton7"), QStringLiteral("RzButton8"));
    Panel4 = makePanel(QStringLiteral("Panel4"),
                       QStringLiteral("Firma İçin Banka Tanımı Bilgi Güncelleme"), 4,
                       QStringLiteral("RzButton9"), QStringLiteral("RzButton10"));
    RzButton7 = Panel3->findChild<QPushButton *>(QStringLiteral("RzButton7"));
    RzButton8 = Panel3->findChild<QPushButton *>(QStringLiteral("RzButton8"));
    RzButton9 = Panel4->findChild<QPushButton *>(QStringLiteral("RzButton9"));
    RzButton10 = Panel4->findChild<QPushButton *>(QStringLiteral("RzButton10"));

    connect(RzButton1, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton1Click);
    connect(RzButton2, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton3Click);
    connect(RzButton4, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton4Click);
    connect(RzButton5, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton5Click);
    connect(RzButton6, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton6Click);
    connect(RzButton7, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton7Click);
    connect(RzButton8, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton8Click);
    connect(RzButton9, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton9Click);
    connect(RzButton10, &QPushButton::clicked, this, &Tfirma_bankatanimlari::RzButton10Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            &Tfirma_bankatanimlari::DBGrid1DblClick);

    for (QWidget *handle : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel2),
                            static_cast<QWidget *>(Panel3), static_cast<QWidget *>(Panel4)})
        WindowDrag::install(handle);

    new KeyPreview(this, [this](QKeyEvent *e, QWidget *target) {
        return FormKeyDown(e) || editKeyDown(e, target);
    });
    browse();
}

QFrame *Tfirma_bankatanimlari::makePanel(const QString &name, const QString &title, int firstEdit,
                                          const QString &saveName, const QString &cancelName)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setGeometry(283, 8, 287, 250);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    DefinitionStyle::fillBackground(panel, DefinitionStyle::EditPanel);

    auto *heading = new QLabel(title, panel);
    heading->setGeometry(8, 8, 271, 22);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);

    const QString captions[3] = {QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı"),
                                 QStringLiteral("Hesap Numarası")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions[i], panel);
        label->setGeometry(12, 40 + i * 50, 260, 18);
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("RzEdit%1").arg(firstEdit + i));
        edit->setGeometry(12, 58 + i * 50, 263, 24);
        label->setBuddy(edit);
        DefinitionStyle::watchFocusColour(edit);
        RzEdit[firstEdit + i] = edit;
    }
    button(saveName, QStringLiteral("Kaydet [F2]"), panel, QRect(12, 208, 128, 32));
    button(cancelName, QStringLiteral("Vazgeç [F9]"), panel, QRect(147, 208, 128, 32));
    panel->hide();
    return panel;
}

void Tfirma_bankatanimlari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
    FormShow();
}

bool Tfirma_bankatanimlari::selectionMode() const
{
    return Handover::BankaTanimModu == QLatin1Char('S');
}

Dataset *Tfirma_bankatanimlari::table() const
{
    return g_dataModule ? g_dataModule->bankAccounts : nullptr;
}

bool Tfirma_bankatanimlari::editing() const
{
    return !Panel3->isHidden() || !Panel4->isHidden();
}

void Tfirma_bankatanimlari::FormShow()
{
    Handover::BankaSecildi = false;
    DBGrid1->bind(table());
    browse();
    Panel2->setVisible(selectionMode());
    RzButton4->setVisible(!selectionMode());
    DBGrid1->setFocus();
}

void Tfirma_bankatanimlari::browse()
{
    Panel3->hide();
    Panel4->hide();
    Panel1->setEnabled(true);
    for (QPushButton *b : {RzButton1, RzButton2, RzButton3, RzButton4, RzButton5, RzButton6})
        b->setEnabled(true);
}

void Tfirma_bankatanimlari::startEditing(QFrame *panel)
{
    Panel1->setEnabled(false);
    for (QPushButton *b : {RzButton1, RzButton2, RzButton3, RzButton4, RzButton5, RzButton6})
        b->setEnabled(false);
    panel->show();
    panel->raise();
}

void Tfirma_bankatanimlari::RzButton1Click()
{
    startEditing(Panel3);
    for (int i = 1; i <= 3; ++i)
        RzEdit[i]->clear();
    RzEdit[1]->setFocus();
}

void Tfirma_bankatanimlari::RzButton2Click()
{
    Dataset *t = table();
    if (!t || t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nHiç bir kayıt Tanımlanmamış."));
        return;
    }
    startEditing(Panel4);
    RzEdit[4]->setText(t->fieldValue(BankField).toString());
    RzEdit[5]->setText(t->fieldValue(BranchField).toString());
    RzEdit[6]->setText(t->fieldValue(AccountField).toString());
    RzEdit[4]->setFocus();
}

void Tfirma_bankatanimlari::RzButton3Click()
{
    Dataset *t = table();
    if (!t || t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nHiç bir kayıt Tanımlanmamış."));
        return;
    }
    const int answer = MessageService::instance().message(
        QStringLiteral("UYARI"), QStringLiteral("Aktif Firma banka Tanımı Silinecek\r\rDevam edilsin Mİ?"),
        MessageService::Icon::Warning, MessageService::Yes | MessageService::No, MessageService::No);
    if (answer == MessageService::Yes)
        t->deleteRecord();
}

void Tfirma_bankatanimlari::RzButton4Click()
{
    close();
}

void Tfirma_bankatanimlari::RzButton5Click()
{
    Handover::BankaSecildi = false;
    close();
}

void Tfirma_bankatanimlari::RzButton6Click()
{
    Handover::BankaSecildi = true;
    close();
}

void Tfirma_bankatanimlari::save(QLineEdit *bank, QLineEdit *branch, QLineEdit *account, bool append)
{
    for (QLineEdit *e : {bank, branch, account})
        e->setText(e->text().trimmed());
    if (bank->text().isEmpty()) {
        Msg::warning(QStringLiteral("En Azından Banka Adını Giriniz."));
        bank->setFocus();
        return;
    }
    Dataset *t = table();
    if (!t)
        return;
    DatasetGridModel::settle(t);
    if (append || t->isEmpty())
        t->append();
    else
        t->edit();
    t->setFieldValue(BankField, bank->text());
    t->setFieldValue(BranchField, branch->text());
    t->setFieldValue(AccountField, account->text());
    t->post();
    browse();
    DBGrid1->showDatasetRow();
    DBGrid1->setFocus();
}

void Tfirma_bankatanimlari::RzButton7Click()
{
    save(RzEdit[1], RzEdit[2], RzEdit[3], true);
}

void Tfirma_bankatanimlari::RzButton9Click()
{
    save(RzEdit[4], RzEdit[5], RzEdit[6], false);
}

void Tfirma_bankatanimlari::RzButton8Click()
{
    browse();
    DBGrid1->setFocus();
}

void Tfirma_bankatanimlari::RzButton10Click()
{
    browse();
    DBGrid1->setFocus();
}

void Tfirma_bankatanimlari::DBGrid1DblClick()
{
    if (selectionMode())
        RzButton6Click();
    else
        RzButton2Click();
}

bool Tfirma_bankatanimlari::FormKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    if (isEnter(key) && selectionMode()) {
        RzButton6Click();
        return true;
    }
    if (key == Qt::Key_F1 && !Panel2->isHidden()) {
        RzButton6Click();
        return true;
    }
    if (key == Qt::Key_F12) {
        close();
        return true;
    }
    if (key == Qt::Key_F5 && RzButton2->isEnabled()) {
        RzButton2Click();
        return true;
    }
    if (key == Qt::Key_F2) {
        if (!Panel3->isHidden())
            RzButton7Click();
        else if (!Panel4->isHidden())
            RzButton9Click();
        else if (RzButton1->isEnabled())
            RzButton1Click();
        return true;
    }
    if (key == Qt::Key_F9) {
        if (!Panel3->isHidden())
            RzButton8Click();
        else if (!Panel4->isHidden())
            RzButton10Click();
        else if (RzButton3->isEnabled())
            RzButton3Click();
        return true;
    }
    return false;
}

// Enter in an edit box moves on to the next box of the same panel, from the third to the first.
bool Tfirma_bankatanimlari::editKeyDown(QKeyEvent *event, QWidget *target)
{
    if (!isEnter(event->key()))
        return false;
    for (int i = 1; i <= 6; ++i) {
        if (RzEdit[i] != target)
            continue;
        const int first = i <= 3 ? 1 : 4;
        RzEdit[first + (i - first + 1) % 3]->setFocus();
        return true;
    }
    return false;
}
