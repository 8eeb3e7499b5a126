#include "ui/definitions/status_definitions_dialog.h"

#include "ui/definitions/dataset_grid_model.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/key_preview.h"

#include "config/product.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/handover.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tcek_durum_tanimi *cek_durum_tanimi = nullptr;

namespace {
const QString StatusField = QStringLiteral("CEK_ADI");
constexpr int StatusLength = 15;

DefinitionGrid *makeStatusGrid(const QString &name, QWidget *parent)
{
    auto *grid = new DefinitionGrid(parent);
    grid->setObjectName(name);
    grid->setGridModel(new DatasetGridModel(
        {{StatusField, QStringLiteral("-= ÇEK DURUMU =-"), 31, Qt::AlignCenter}}, false));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DefinitionStyle::styleGrid(grid, true);
    grid->setMinimumWidth(DefinitionStyle::charsWidth(grid, 31) + 24);
    return grid;
}
} // namespace

Tcek_durum_tanimi::Tcek_durum_tanimi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_durum_tanimi"));
    setWindowTitle(QStringLiteral("FİRMA Çek Durumları"));

    sayfaxx = new QTabWidget(this);
    sayfaxx->setObjectName(QStringLiteral("sayfaxx"));
    wwDBGrid2 = makeStatusGrid(QStringLiteral("wwDBGrid2"), sayfaxx);
    wwDBGrid1 = makeStatusGrid(QStringLiteral("wwDBGrid1"), sayfaxx);
    sayfaxx->addTab(wwDBGrid2, QStringLiteral("FIRMA"));
    sayfaxx->addTab(wwDBGrid1, QStringLiteral("MUSTERI"));

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(buttons);
    RzButton1 = new QPushButton(QStringLiteral("YEN TÜR"), buttons);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton3 = new QPushButton(QStringLiteral("TÜR SİL"), buttons);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton5 = new QPushButton(QStringLiteral("ÇIKIŞ"), buttons);
    RzButton5->setObjectName(QStringLiteral("RzButton5"));
    for (QPushButton *b : {RzButton1, RzButton3, RzButton5})
        DefinitionStyle::plainButton(b);
    column->addWidget(RzButton1);
    column->addWidget(RzButton3);
    column->addStretch();
    column->addWidget(RzButton5);

    // The dialog's background and its button panel drag it.
    WindowDrag::install(this);
    WindowDrag::install(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(sayfaxx, 1);
    layout->addWidget(buttons);

    connect(RzButton1, &QPushButton::clicked, this, &Tcek_durum_tanimi::RzButton1Click);
    connect(RzButton3, &QPushButton::clicked, this, &Tcek_durum_tanimi::RzButton3Click);
    connect(RzButton5, &QPushButton::clicked, this, &Tcek_durum_tanimi::RzButton5Click);
    // The grids' own keys go through the same rules as the buttons, so the protected customer
    // statuses cannot be deleted from the keyboard either.
    for (DefinitionGrid *grid : {wwDBGrid1, wwDBGrid2}) {
        grid->onDeleteKey = [this] { RzButton3Click(); };
        grid->onInsertKey = [this] { RzButton1Click(); };
    }

    new KeyPreview(this, [this](QKeyEvent *e, QWidget *) { return FormKeyDown(e->key()); });

    setFixedSize(sizeHint().expandedTo(QSize(420, 320)));
}

const QStringList &Tcek_durum_tanimi::protectedStatuses()
{
    static const QStringList names{
        QStringLiteral("PORTFÖYDE"),      QStringLiteral("TAHSİL EDİLDİ"),
        QStringLiteral("İADE EDİLDİ"),    QStringLiteral("BANKA TAHSİLDE"),
        QStringLiteral("KARŞILIĞI YOK"),  QStringLiteral("CİRO EDİLDİ"),
    };
    return names;
}

void Tcek_durum_tanimi::bindGrids()
{
    if (!g_dataModule)
        return;
    wwDBGrid2->bind(g_dataModule->companyStatuses);
    wwDBGrid1->bind(g_dataModule->customerStatuses);
}

void Tcek_durum_tanimi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
    FormShow();
}

void Tcek_durum_tanimi::FormShow()
{
    bindGrids();
    if (Handover::DurumTanimTuru == QLatin1Char('M')) {
        sayfaxx->setCurrentWidget(wwDBGrid1);
        setWindowTitle(QStringLiteral("MÜŞTERİ Çek Durumları"));
    } else if (Handover::DurumTanimTuru == QLatin1Char('F')) {
        sayfaxx->setCurrentWidget(wwDBGrid2);
        setWindowTitle(QStringLiteral("FİRMA Çek Durumları"));
    }
}

bool Tcek_durum_tanimi::customerPage() const
{
    return sayfaxx->currentWidget() == wwDBGrid1;
}

Dataset *Tcek_durum_tanimi::currentTable() const
{
    if (!g_dataModule)
        return nullptr;
    return customerPage() ? g_dataModule->customerStatuses : g_dataModule->companyStatuses;
}

void Tcek_durum_tanimi::RzButton1Click()
{
    bindGrids();
    Dataset *table = currentTable();
    if (!table)
        return;
    QString name;
    const QString caption = customerPage() ? QStringLiteral("Müşteri Çek Durumu Tanımlama")
                                           : QStringLiteral("Firma Çek Durumu Tanımlama");
    if (!MessageService::instance().inputQuery(
            caption, QStringLiteral("Tanımlanacak Çek Durumunu Giriniz."), name))
        return;
    // The name is compared as it will be stored, so a long name cannot slip past an existing
    // entry and turn into a duplicate when it is cut.
    name = name.trimmed().left(StatusLength);
    if (name.isEmpty())
        return;
    DatasetGridModel::settle(table);
    if (table->locate(StatusField, name, true))
        return;
    table->append();
    table->setFieldValue(StatusField, name);
    table->post();
}

void Tcek_durum_tanimi::RzButton3Click()
{
    bindGrids();
    Dataset *table = currentTable();
    if (!table)
        return;
    DatasetGridModel::settle(table);
    if (table->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımıl tür yok."));
        return;
    }
    if (customerPage() && protectedStatuses().contains(table->fieldValue(StatusField).toString())) {
        Msg::error(QStringLiteral("\r\nSilmeye çalıştığınız tür korumalı.\r\n\r\nSİLİNEMEZ..."));
        return;
    }
    const int answer = MessageService::instance().message(
        QStringLiteral("DİKKAT"), QStringLiteral("AKTİF TÜR SİLİNECEK. DEVAM EDİLSİN Mİ?"),
        MessageService::Icon::Warning, MessageService::Yes | MessageService::No);
    if (answer == MessageService::Yes)
        table->deleteRecord();
}

void Tcek_durum_tanimi::RzButton5Click()
{
    close();
}

bool Tcek_durum_tanimi::FormKeyDown(int key)
{
    if (key == Qt::Key_F12) {
        close();
        return true;
    }
    return false;
}
