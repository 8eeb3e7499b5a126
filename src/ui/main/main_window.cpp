#include "ui/main/main_window.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/reports/report_commands.h"
#include "ui/common/grid_layout.h"
#include "ui/common/message_service.h"
#include "ui/common/palette.h"
#include "ui/common/register_grid_model.h"
#include "ui/common/screen_centre.h"
#include "ui/common/short_year_date_edit.h"
#include "ui/common/window_drag.h"
#include "ui/definitions/definition_commands.h"
#include "ui/main/query_bar.h"
#include "ui/main/record_commands.h"
#include "warnings/due_warnings.h"
#include "ui/settings/warning_settings_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

Tcekformu *cekformu = nullptr;

namespace {
const QString Firma = QStringLiteral("FIRMA");
const QString Musteri = QStringLiteral("MUSTERI");
const QString IniName = QStringLiteral("Ayarlar.ini");
const QString GridIniName = QStringLiteral("GridAyarlari.ini");

QList<GridColumn> firmaColumns()
{
    return {
        {QStringLiteral("KAYIT_TARIHI"), 12, QStringLiteral("KAYIT TARİHİ")},
        {QStringLiteral("VADE_TARIHI"), 11, QStringLiteral("VADE TARİHİ")},
        {QStringLiteral("CEK_TUTARI"), 10, QStringLiteral("ÇEK TUTARI")},
        {QStringLiteral("PARATURU"), 4, QStringLiteral("PT")},
        {QStringLiteral("CEKI_ALAN"), 40, QStringLiteral("ÇEKİ ALAN")},
        {QStringLiteral("BANKA_ADI"), 40, QStringLiteral("BANKA ADI")},
        {QStringLiteral("BANKA_SUBESI"), 40, QStringLiteral("BANKA ŞUBESİ")},
        {QStringLiteral("HESAP_NUMARASI"), 30, QStringLiteral("HESAP NUMARASI")},
        {QStringLiteral("CEK_NUMARASI"), 30, QStringLiteral("ÇEK NUMARASI")},
        {QStringLiteral("CEK_DURUMU"), 15, QStringLiteral("ÇEK DURUMU")},
    };
}

QList<GridColumn> musteriColumns()
{
    return {
        {QStringLiteral("KAYIT_TARIHI"), 10, QStringLiteral("KAYIT TARİHİ")},
        {QStringLiteral("VADE_TARIHI"), 10, QStringLiteral("VADE TARİHİ")},
        {QStringLiteral("CEK_TUTARI"), 10, QStringLiteral("ÇEK TUTARI")},
        {QStringLiteral("PARATURU"), 4, QStringLiteral("PT")},
        {QStringLiteral("HESAPSAHIBI"), 40, QStringLiteral("HESAP SAHİBİ")},
        {QStringLiteral("BANKASI"), 30, QStringLiteral("BANKA ADI")},
        {QStringLiteral("SUBESI"), 30, QStringLiteral("ŞUBE ADI")},
        {QStringLiteral("HESAPNO"), 30, QStringLiteral("HESAP NUMARASI")},
        {QStringLiteral("CEK_NUMARASI"), 30, QStringLiteral("ÇEK NUMARASI")},
        {QStringLiteral("CEK_DURUM"), 20, QStringLiteral("ÇEKİN DURUMU")},
        {QStringLiteral("CIRO_EDEN"), 40, QStringLiteral("CİRO EDEN")},
        {QStringLiteral("KIME_CIRO"), 40, QStringLiteral("KİME CİRO EDİLDİ")},
        {QStringLiteral("TAHSIL_BANKA"), 30, QStringLiteral("BANKA ADI (TAHSİL)")},
        {QStringLiteral("TAHSIL_SUBE"), 30, QStringLiteral("ŞUBE ADI (TAHSİL)")},
        {QStringLiteral("KESIDECI"), 40, QStringLiteral("KEŞİDECİ")},
        {QStringLiteral("CEK_TAKIP_NO"), 15, QStringLiteral("ÇEK TAKİP NO")},
    };
}

// A small upward arrow, the sort marker of the column titles.
QIcon sortMarker()
{
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(5, 1);
    path.lineTo(9, 8);
    path.lineTo(1, 8);
    path.closeSubpath();
    p.fillPath(path, QColor(58, 110, 165));
    return QIcon(pm);
}

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint = QString())
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QFrame *panel(QWidget *parent, const QString &name, int height, QFrame::Shadow shadow)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(shadow);
    f->setFixedHeight(height);
    return f;
}

void setBackground(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

Tcekformu::Tcekformu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("cekformu"));
    if (!cekformu)
        cekformu = this;
    m_firma.company = true;
    m_firma.name = Firma;
    m_musteri.company = false;
    m_musteri.name = Musteri;
    img1 << sortMarker();
    buildUi();
    if (g_dataModule)
        bindRegisters();
}

Tcekformu::~Tcekformu()
{
    if (cekformu == this)
        cekformu = nullptr;
    // The grid models call back into this window for row colours and title images. The QWidget
    // destructor still hides the grids, and their headers then ask for titles, when this window
    // is no more than a QWidget: the hooks must not outlive this body.
    for (Page *p : {&m_firma, &m_musteri}) {
        if (p->model) {
            p->model->setColourHook({});
            p->model->setTitleImageHook({}, QIcon());
        }
    }
}

Tcekformu::Page &Tcekformu::page(bool company)
{
    return company ? m_firma : m_musteri;
}

const Tcekformu::Page &Tcekformu::page(bool company) const
{
    return company ? m_firma : m_musteri;
}

bool Tcekformu::companyInFront() const
{
    return SpeedButton1->isChecked();
}

// ---- building the window ---------------------------------------------------------------------

void Tcekformu::buildUi()
{
    setWindowTitle(Product::Name + QStringLiteral(" v") + Product::Version + QStringLiteral(" [ ")
                   + Product::WebAddress + QStringLiteral(" - ÜCRETSİZ BİR YAZILIMDIR ]"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(959, 583);
    centreOnScreen(this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *root = new QVBoxLayout(central);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    setCentralWidget(central);

    // Top bar.
    Panel1 = panel(central, QStringLiteral("Panel1"), 35, QFrame::Raised);
    {
        auto *row = new QHBoxLayout(Panel1);
        row->setContentsMargins(4, 2, 4, 2);
        QFont bold(QStringLiteral("Arial"), 8);
        bold.setBold(true);
        SpeedButton1 = flatButton(Panel1, QStringLiteral("SpeedButton1"), QStringLiteral("Firma Çek Takibi"));
        SpeedButton2 = flatButton(Panel1, QStringLiteral("SpeedButton2"), QStringLiteral("Müşteri Çek Takibi"));
        SpeedButton3 = flatButton(Panel1, QStringLiteral("SpeedButton3"), QStringLiteral("Çek Uyarı Sistemi Ayarları"));
        SpeedButton13 = flatButton(Panel1, QStringLiteral("SpeedButton13"), Product::WebAddress);
        for (QToolButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton13})
            b->setFont(bold);
        SpeedButton1->setFixedWidth(121);
        SpeedButton2->setFixedWidth(121);
        SpeedButton1->setCheckable(true);
        SpeedButton2->setCheckable(true);
        m_pageButtons = new QButtonGroup(this);
        m_pageButtons->setExclusive(true);
        m_pageButtons->addButton(SpeedButton1);
        m_pageButtons->addButton(SpeedButton2);
        SpeedButton1->setChecked(true);
        row->addWidget(SpeedButton1);
        row->addWidget(SpeedButton2);
        row->addWidget(SpeedButton3);
        row->addStretch(1);
        row->addWidget(SpeedButton13);
        connect(SpeedButton1, &QToolButton::clicked, this, &Tcekformu::SpeedButton1Click);
        connect(SpeedButton2, &QToolButton::clicked, this, &Tcekformu::SpeedButton2Click);
        connect(SpeedButton3, &QToolButton::clicked, this, &Tcekformu::SpeedButton3Click);
        connect(SpeedButton13, &QToolButton::clicked, this, &Tcekformu::SpeedButton13Click);
    }
    root->addWidget(Panel1);

    // Pages.
    SAYFALAR = new QStackedWidget(central);
    SAYFALAR->setObjectName(QStringLiteral("SAYFALAR"));
    SAYFALAR->addWidget(buildPage(m_firma));
    SAYFALAR->addWidget(buildPage(m_musteri));
    for (const QString &name : {QStringLiteral("FIRMARAPOR"), QStringLiteral("MUSTERIRAPOR")}) {
        auto *report = new QWidget(SAYFALAR);
        report->setObjectName(name);
        SAYFALAR->addWidget(report);
    }
    SAYFALAR->setCurrentWidget(m_firma.widget);
    root->addWidget(SAYFALAR, 1);

    // Status strip.
    Panel10 = panel(central, QStringLiteral("Panel10"), 19, QFrame::Sunken);
    {
        auto *row = new QHBoxLayout(Panel10);
        row->setContentsMargins(4, 0, 4, 0);
        QFont bold = font();
        bold.setBold(true);
        Label5 = new QLabel(QStringLiteral("Gösterilen Çek Sayısı :"), Panel10);
        Label5->setObjectName(QStringLiteral("Label5"));
        Label7 = new QLabel(QStringLiteral("?????"), Panel10);
        Label7->setObjectName(QStringLiteral("Label7"));
        for (QLabel *l : {Label5, Label7}) {
            l->setFont(bold);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, Palette::StatusGreen);
            l->setPalette(pal);
        }
        row->addWidget(Label5);
        row->addSpacing(12);
        row->addWidget(Label7);
        row->addStretch(1);
        Label7->installEventFilter(this);
    }
    root->addWidget(Panel10);

    UYAR = new QTimer(this);
    UYAR->setObjectName(QStringLiteral("UYAR"));
    UYAR->setInterval(750);
    connect(UYAR, &QTimer::timeout, this, &Tcekformu::UYARTimer);

    // The window-wide keys.
    struct Key { const char *name; Qt::Key key; void (Tcekformu::*handler)(); };
    const Key keys[] = {
        {"newx", Qt::Key_F2, &Tcekformu::newxExecute},
        {"editx", Qt::Key_F5, &Tcekformu::editxExecute},
        {"deletex", Qt::Key_F9, &Tcekformu::deletexExecute},
        {"sorgux", Qt::Key_F11, &Tcekformu::F11Execute},
    };
    for (const Key &k : keys) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(k.name));
        a->setShortcut(QKeySequence(k.key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, k.handler);
        addAction(a);
    }
    auto *closex = new QAction(this);
    closex->setObjectName(QStringLiteral("closex"));
    closex->setShortcut(QKeySequence(Qt::Key_F12));
    closex->setShortcutContext(Qt::WindowShortcut);
    connect(closex, &QAction::triggered, this, &QWidget::close);
    addAction(closex);

    for (QWidget *handle : std::initializer_list<QWidget *>{
             Panel1, findChild<QWidget *>(QStringLiteral("Panel2")), findChild<QWidget *>(QStringLiteral("Panel5")),
             findChild<QWidget *>(QStringLiteral("Panel9")), Panel10, Label5, Label7})
        if (handle)
            WindowDrag::install(handle);

    for (Page *p : {&m_firma, &m_musteri}) {
        p->statusMenu = new QMenu(this);
        p->statusMenu->setObjectName(p->company ? QStringLiteral("mnfirma_cek_durumu")
                                                : QStringLiteral("mnmusteri_cek_durumu"));
        RecordCommands::populateStatusMenu(this, p->statusMenu, p->name);
    }
}

QWidget *Tcekformu::buildPage(Page &p)
{
    const bool c = p.company;
    auto *w = new QWidget;
    w->setObjectName(p.name);
    setBackground(w, Palette::PageBody);
    p.widget = w;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    QFrame *toolbar = panel(w, c ? QStringLiteral("Panel2") : QStringLiteral("Panel6"), 33, QFrame::Raised);
    // The tool bar never widens the window beyond its 959 pixels: short of room, its controls
    // give way rather than push the window's edge out.
    toolbar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    QFont barFont(QStringLiteral("MS Sans Serif"), 8);
    auto addTool = [&](QToolButton *b) {
        b->setFont(barFont);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, Palette::ToolbarText);
        b->setPalette(pal);
        row->addWidget(b);
        return b;
    };
    QToolButton *newButton = addTool(flatButton(toolbar, c ? QStringLiteral("RzButton1") : QStringLiteral("SpeedButton7"),
                                                QStringLiteral("Yeni Çek"), QStringLiteral("Kısayol : F2")));
    QToolButton *editButton = addTool(flatButton(toolbar, c ? QStringLiteral("RzButton2") : QStringLiteral("SpeedButton6"),
                                                 QStringLiteral("Çek Düzenle"), QStringLiteral("Kısayol : F5")));
    QToolButton *deleteButton = addTool(flatButton(toolbar, c ? QStringLiteral("RzButton3") : QStringLiteral("SpeedButton5"),
                                                   QStringLiteral("Çek Sil"), QStringLiteral("Kısayol : F9")));
    // The record commands' captions: a blue a shade apart from the rest of the toolbar.
    for (QToolButton *b : {newButton, editButton, deleteButton}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(58, 109, 165));
        b->setPalette(pal);
    }
    const QString kind = p.name;
    connect(newButton, &QToolButton::clicked, this, [this, kind] { RecordCommands::newCheque(this, kind); });
    connect(editButton, &QToolButton::clicked, this, [this, kind] { RecordCommands::editCheque(this, kind); });
    connect(deleteButton, &QToolButton::clicked, this, [this, kind] { RecordCommands::deleteCheque(this, kind); });

    // "Raporlar": the register's report menu, its items named as the commands know them.
    QMenu *reportMenu = ReportCommands::createMenu(kind, [this, kind] { return reportContext(kind); }, this);
    QToolButton *reportButton = addTool(flatButton(toolbar, reportMenu->objectName() + QStringLiteral("Button"),
                                                   QStringLiteral("Raporlar")));
    reportButton->setMenu(reportMenu);
    reportButton->setPopupMode(QToolButton::InstantPopup);
    reportButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));

    // "Tanımlar".
    auto *defMenu = new QMenu(this);
    defMenu->setObjectName(c ? QStringLiteral("firma_ayarmenu") : QStringLiteral("musteri_ayarmenu"));
    auto addDef = [&](const char *name, const QString &text, auto fn) {
        QAction *a = defMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, fn);
    };
    if (c) {
        addDef("Firma1", QStringLiteral("Firma Banka Tanımları"), [this] { DefinitionCommands::showCompanyBanks(*g_dataModule, this); });
        addDef("ekiAlanahFirmaTanmlar1", QStringLiteral("Çeki Alan Şah. / Firma Tanımları"),
               [this] { DefinitionCommands::showRecipients(*g_dataModule, this); });
        defMenu->addSeparator();
        addDef("ekDurumTanmlar1", QStringLiteral("Çek Durum Tanımları"),
               [this] { DefinitionCommands::showStatusDefinitions(*g_dataModule, Register::Company, this); });
    } else {
        addDef("MenuItem8", QStringLiteral("Şahis/Firma Banka Bilgi Tanımları"),
               [] { DefinitionCommands::showCustomerBankInfo(*g_dataModule); });
        defMenu->addSeparator();
        addDef("ekDurumTanmlar2", QStringLiteral("Çek Durum Tanımları"),
               [this] { DefinitionCommands::showStatusDefinitions(*g_dataModule, Register::Customer, this); });
    }
    QToolButton *defButton = addTool(flatButton(toolbar, defMenu->objectName() + QStringLiteral("Button"),
                                                QStringLiteral("Tanımlar")));
    defButton->setMenu(defMenu);
    defButton->setPopupMode(QToolButton::InstantPopup);
    defButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));

    // Navigation.
    const QStringList navNames = c ? QStringList{QStringLiteral("RzButton5"), QStringLiteral("RzButton6"),
                                                 QStringLiteral("RzButton7"), QStringLiteral("RzButton8")}
                                   : QStringList{QStringLiteral("SpeedButton8"), QStringLiteral("SpeedButton9"),
                                                 QStringLiteral("SpeedButton10"), QStringLiteral("SpeedButton11")};
    const QStringList navTexts = {QStringLiteral("<"), QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral(">")};
    const QStringList navHints = {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"),
                                  QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt")};
    for (int i = 0; i < 4; ++i) {
        QToolButton *b = addTool(flatButton(toolbar, navNames[i], navTexts[i], navHints[i]));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        connect(b, &QToolButton::clicked, this, [this, c, i] {
            Dataset *ds = page(c).dataset;
            if (!ds || !ds->isActive())
                return;
            switch (i) {
            case 0: ds->first(); break;
            case 1: ds->prior(); break;
            case 2: ds->next(); break;
            default: ds->last(); break;
            }
        });
    }

    // Query bar controls; their behaviour is the page's QueryBar.
    row->addSpacing(8);
    auto *sorgula = new QLabel(QStringLiteral("Sorgula :"), toolbar);
    sorgula->setObjectName(c ? QStringLiteral("Label1") : QStringLiteral("Label2"));
    row->addWidget(sorgula);
    auto *fields = new QComboBox(toolbar);
    fields->setObjectName(c ? QStringLiteral("SearhFields1") : QStringLiteral("SearhFields2"));
    fields->setMaxVisibleItems(15);
    fields->setMinimumWidth(100);
    row->addWidget(fields);
    auto *text = new QLineEdit(toolbar);
    text->setObjectName(c ? QStringLiteral("SearhText1") : QStringLiteral("SearhText2"));
    text->setMinimumWidth(60);
    row->addWidget(text, 1);
    auto makeDate = [&](const QString &name, const QString &hint) {
        auto *d = new ShortYearDateEdit(toolbar);
        d->setObjectName(name);
        d->setToolTip(hint);
        d->setEnabled(false);
        row->addWidget(d);
        return d;
    };
    QDateEdit *start = makeDate(c ? QStringLiteral("fbatar") : QStringLiteral("mbatar"),
                                QStringLiteral("Vade Tarihi [Başlangıç]"));
    QDateEdit *end = makeDate(c ? QStringLiteral("fbitar") : QStringLiteral("mbitar"),
                              QStringLiteral("Vade Tarihi [Bitiş]"));
    if (c) {
        start->setDate(Clock::today());
        end->setDate(Clock::today());
    }
    auto *op = new QComboBox(toolbar);
    op->setObjectName(c ? QStringLiteral("ftsec") : QStringLiteral("mtsec"));
    op->setMinimumWidth(44);
    row->addWidget(op);
    QToolButton *run = addTool(flatButton(toolbar, c ? QStringLiteral("SpeedButton4") : QStringLiteral("SpeedButton12"),
                                          QString(), QStringLiteral("Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu")));
    run->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    run->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // QueryBar connects the run button itself.
    col->addWidget(toolbar);

    // The grid.
    p.grid = new QTableView(w);
    p.grid->setObjectName(c ? QStringLiteral("GridFirmaCek") : QStringLiteral("GridMusteriCek"));
    p.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p.grid, &QTableView::customContextMenuRequested, this, [this, c](const QPoint &pos) {
        Page &pg = page(c);
        if (pg.statusMenu && !pg.statusMenu->isEmpty())
            pg.statusMenu->popup(pg.grid->viewport()->mapToGlobal(pos));
    });
    // Double-click anywhere on the grid, rows or not: an empty register then gets the edit
    // command's own warning.
    p.grid->viewport()->installEventFilter(this);
    p.grid->installEventFilter(this);
    col->addWidget(p.grid, 1);

    // Note strip.
    auto *note = new QWidget(w);
    note->setFixedHeight(41);
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(0);
    auto *caption = new QLabel(QStringLiteral("  Aktif Çek Açıklaması"), note);
    caption->setObjectName(c ? QStringLiteral("Panel5") : QStringLiteral("Panel9"));
    QFont capFont = caption->font();
    capFont.setBold(true);
    caption->setFont(capFont);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    setBackground(caption, Palette::NoteCaption);
    noteRow->addWidget(caption);
    p.memo = new QPlainTextEdit(note);
    p.memo->setObjectName(c ? QStringLiteral("Memo1") : QStringLiteral("DBMemo1"));
    p.memo->setReadOnly(true);
    p.memo->setFrameShape(QFrame::NoFrame);
    p.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette mpal = p.memo->palette();
    mpal.setColor(QPalette::Base, Palette::NoteMemo);
    p.memo->setPalette(mpal);
    noteRow->addWidget(p.memo, 1);
    col->addWidget(note);
    return w;
}

void Tcekformu::bindRegisters()
{
    if (!g_dataModule || m_firma.model)
        return;
    bindPage(m_firma, g_dataModule->companyCheques);
    bindPage(m_musteri, g_dataModule->customerCheques);
}

void Tcekformu::bindPage(Page &p, Dataset *dataset)
{
    const bool c = p.company;
    p.dataset = dataset;
    p.model = new RegisterGridModel(dataset, c ? firmaColumns() : musteriColumns(), this);
    p.model->setColourHook([this, c](int row, QColor &background, QColor &text) {
        cellColors(c, row, false, background, text);
        return background.isValid() || text.isValid();
    });
    p.model->setTitleImageHook([this, c](const QString &field) { return titleImage(c, field) == 0; }, img1.value(0));
    configureRegisterGrid(p.grid, p.model);
    connect(p.grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, c](int logical) {
        const QString field = page(c).model->fieldName(logical);
        c ? GridFirmaCekTitleButtonClick(field) : GridMusteriCekTitleButtonClick(field);
    });

    // The memo is the context: the data module may outlive it while the window is torn down.
    auto refreshMemo = [this, c] { updateMemo(page(c)); };
    connect(dataset, &Dataset::currentRowChanged, p.memo, refreshMemo);
    connect(dataset, &Dataset::rowsReset, p.memo, refreshMemo);
    connect(dataset, &Dataset::rowChanged, p.memo, refreshMemo);
    connect(dataset, &Dataset::opened, p.memo, refreshMemo);
    connect(dataset, &Dataset::closed, p.memo, refreshMemo);

    p.queryBar = new QueryBar(p.name, p.widget, dataset, this);
}

void Tcekformu::updateMemo(Page &p)
{
    QString text;
    if (p.dataset && p.dataset->isActive() && !p.dataset->isEmpty())
        text = p.dataset->fieldText(QStringLiteral("ACIKLAMA"));
    if (p.memo->toPlainText() != text)
        p.memo->setPlainText(text);
}

QueryBar *Tcekformu::queryBar(const QString &cekTuru) const
{
    return page(cekTuru != Musteri).queryBar;
}

QTableView *Tcekformu::grid(const QString &cekTuru) const
{
    return page(cekTuru != Musteri).grid;
}

QString Tcekformu::CekTuru() const
{
    QWidget *front = SAYFALAR ? SAYFALAR->currentWidget() : nullptr;
    return front ? front->objectName() : Firma;
}

// ---- show and close ----------------------------------------------------------------------------

void Tcekformu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_showDone && !event->spontaneous())
        FormShow();
}

void Tcekformu::FormShow()
{
    if (m_showDone)
        return;
    m_showDone = true;
    bindRegisters();

    try {
        SetDatabasePaths();
    } catch (const AppError &e) {
        MessageService::instance().message(QStringLiteral("Hata"),
                                           QStringLiteral("Hata Oluştu > \r\r\r\nHata > ") + e.message(),
                                           MessageService::Icon::Error, MessageService::Ok);
    }

    try {
        for (const char *name : {"fbatar", "fbitar", "mbatar", "mbitar"})
            if (auto *d = findChild<QDateEdit *>(QLatin1String(name)))
                d->setDate(Clock::today());

        const IniFile ini(programFile(IniName));
        for (Page *p : {&m_firma, &m_musteri}) {
            const QString key = p->company ? QStringLiteral("SearhFields1") : QStringLiteral("SearhFields2");
            const int index = ini.readInteger(QStringLiteral("CEK"), key, 0);
            if (p->queryBar)
                p->queryBar->setFieldIndex(index);
            else if (auto *f = p->widget->findChild<QComboBox *>(key))
                f->setCurrentIndex(index);
        }
        for (const char *name : {"AHSLEDLDSonrasKasayaKaydet1", "DENDSonrasKasayaKaydet1"})
            if (auto *a = findChild<QAction *>(QLatin1String(name)))
                a->setChecked(ini.readBool(QStringLiteral("AYARLAR"), QLatin1String(name), false));

        SetTablesActive(true);
        LoadCheckSettings();
        RegistersActive = true;
        UpdateCounters();
        loadGridLayouts();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
}

void Tcekformu::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void Tcekformu::FormClose()
{
    if (m_closeDone)
        return;
    m_closeDone = true;
    // Each step runs even when an earlier one failed, so that a refused settings write never
    // keeps the registers open.
    auto step = [](auto &&fn) {
        try {
            fn();
        } catch (const AppError &e) {
            Msg::error(e.message());
        }
    };
    step([this] {
        IniFile ini(programFile(IniName));
        for (const char *name : {"SearhFields1", "SearhFields2"})
            if (auto *f = findChild<QComboBox *>(QLatin1String(name)))
                ini.writeInteger(QStringLiteral("CEK"), QLatin1String(name), f->currentIndex());
    });
    step([this] { saveGridLayouts(); });
    RegistersActive = false;
    UYAR->stop();
    step([this] { SetTablesActive(false); });
}

void Tcekformu::SetDatabasePaths()
{
    if (g_dataModule)
        g_dataModule->setDatabasePaths(ProgramDir());
}

void Tcekformu::SetTablesActive(bool active)
{
    if (!g_dataModule)
        return;
    const QList<Dataset *> order = {g_dataModule->customerStatuses, g_dataModule->companyStatuses,
                                    g_dataModule->companyCheques, g_dataModule->bankAccounts,
                                    g_dataModule->recipients, g_dataModule->customerCheques, g_dataModule->customers};
    for (Dataset *ds : order) {
        if (active)
            ds->open();
        else
            ds->close();
    }
}

// ---- grid layouts --------------------------------------------------------------------------

void Tcekformu::loadGridLayouts()
{
    const IniFile ini(programFile(GridIniName));
    // From here on the close sequence may write the layouts: had the sequence stopped before
    // they were read, saving would replace the user's layouts by the built-in ones.
    m_layoutsLoaded = true;
    if (!ini.exists())
        return;
    GridLayout::load(m_firma.grid, ini, m_firma.grid->objectName());
    GridLayout::load(m_musteri.grid, ini, m_musteri.grid->objectName());
}

void Tcekformu::saveGridLayouts()
{
    if (!m_layoutsLoaded || !m_firma.model)
        return;
    IniFile ini(programFile(GridIniName));
    GridLayout::save(m_firma.grid, ini, m_firma.grid->objectName());
    GridLayout::save(m_musteri.grid, ini, m_musteri.grid->objectName());
}

// ---- warnings ----------------------------------------------------------------------------------

CheckSettings Tcekformu::checkSettings() const
{
    CheckSettings s;
    s.RENK_DURUMU = RENK_DURUMU;
    s.KASA_GRS_GOSTER = KASA_GRS_GOSTER;
    s.GUN = GUN;
    s.ES_ANLI_SORGULA = ES_ANLI_SORGULA;
    s.TAHSIL_RENK = TAHSIL_RENK;
    s.VADEDOL = VADEDOL;
    s.SECILEN = SECILEN;
    s.TAHSIL_YAZI = TAHSIL_YAZI;
    s.TAHSIL_ZEMIN = TAHSIL_ZEMIN;
    return s;
}

void Tcekformu::LoadCheckSettings()
{
    CheckSettings s = checkSettings();
    const QStringList errors = CheckSettingsLoader::load(s, programFile(IniName));
    RENK_DURUMU = s.RENK_DURUMU;
    KASA_GRS_GOSTER = s.KASA_GRS_GOSTER;
    GUN = s.GUN;
    ES_ANLI_SORGULA = s.ES_ANLI_SORGULA;
    TAHSIL_RENK = s.TAHSIL_RENK;
    VADEDOL = s.VADEDOL;
    SECILEN = s.SECILEN;
    TAHSIL_YAZI = s.TAHSIL_YAZI;
    TAHSIL_ZEMIN = s.TAHSIL_ZEMIN;
    for (Page *p : {&m_firma, &m_musteri})
        if (p->queryBar)
            p->queryBar->setLiveQuery(ES_ANLI_SORGULA);

    if (Tgenelcekayar *d = genelcekayar) {
        d->CheckBox3->setChecked(ES_ANLI_SORGULA);
        d->CheckBox1->setChecked(RENK_DURUMU);
        d->CheckBox2->setChecked(KASA_GRS_GOSTER);
        d->CheckBox4->setChecked(TAHSIL_RENK);
        d->Panel1->setColor(VADEDOL);
        d->Panel2->setColor(SECILEN);
        d->Panel3->setColor(TAHSIL_YAZI);
        d->Panel4->setColor(TAHSIL_ZEMIN);
        d->SpinEdit1->setValue(GUN);
    }

    WarningDate = DueWarnings::warningDate(Clock::today(), GUN);
    repaintGrids();

    // An unreadable colour is reported, but its key has already fallen back to its default.
    if (!errors.isEmpty())
        Msg::error(errors.join(QStringLiteral("\r\n")));
}

int Tcekformu::CountDueCheques(const QString &table, const QDate &date)
{
    if (!g_dataModule)
        throw AppError(QStringLiteral("Veri modülü yok."));
    return DueWarnings::countDueCheques(g_dataModule->dueCount, table, date);
}

void Tcekformu::UpdateCounters()
{
    const bool company = companyInFront();
    const Page &p = page(company);
    const QDate date = WarningDate.isValid() ? WarningDate : DueWarnings::warningDate(Clock::today(), GUN);
    const int due = CountDueCheques(company ? QStringLiteral("firma_cek") : QStringLiteral("museri_cek"), date);
    const int shown = (p.dataset && p.dataset->isActive()) ? p.dataset->recordCount() : 0;
    Label5->setText(DueWarnings::shownCountText(shown));
    Label7->setText(DueWarnings::dueCountText(due, date));
    if (due > 0) {
        if (!UYAR->isActive())
            UYAR->start();
        Label7->setToolTip(DueWarnings::DueHint);
    } else {
        UYAR->stop();
        Label7->setToolTip(QString());
    }
    repaintGrids();
}

void Tcekformu::UYARTimer()
{
    setLabel7Color(DueWarnings::nextBlinkColor(Label7->palette().color(QPalette::WindowText)));
}

void Tcekformu::setLabel7Color(const QColor &color)
{
    QPalette pal = Label7->palette();
    pal.setColor(QPalette::WindowText, color);
    Label7->setPalette(pal);
}

void Tcekformu::repaintGrids()
{
    for (Page *p : {&m_firma, &m_musteri})
        if (p->model)
            p->model->repaint();
}

// ---- commands ------------------------------------------------------------------------------------

void Tcekformu::selectPage(bool company)
{
    (company ? SpeedButton1 : SpeedButton2)->setChecked(true);
    setLabel7Color(Palette::StatusGreen);
    SAYFALAR->setCurrentWidget(page(company).widget);
    UpdateCounters();
    if (auto *text = page(company).widget->findChild<QLineEdit *>(company ? QStringLiteral("SearhText1")
                                                                             : QStringLiteral("SearhText2")))
        text->setFocus();
}

void Tcekformu::SpeedButton1Click()
{
    selectPage(true);
}

void Tcekformu::SpeedButton2Click()
{
    selectPage(false);
}

void Tcekformu::SpeedButton3Click()
{
    LoadCheckSettings();
    if (genelcekayar)
        genelcekayar->exec();
    LoadCheckSettings();
    UpdateCounters();
}

void Tcekformu::SpeedButton13Click()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(Product::WebAddress));
}

void Tcekformu::Label7DblClick()
{
    ReportCommands::run(reportContext(CekTuru()), ReportCommands::Command::DueOnWarningDate);
}

ReportCommands::Context Tcekformu::reportContext(const QString &kind)
{
    ReportCommands::Context c;
    c.cekTuru = kind;
    c.parent = this;
    c.warningDate = WarningDate;
    c.gun = GUN;
    return c;
}

void Tcekformu::newxExecute()
{
    RecordCommands::newCheque(this, companyInFront() ? Firma : Musteri);
}

void Tcekformu::editxExecute()
{
    RecordCommands::editCheque(this, companyInFront() ? Firma : Musteri);
}

void Tcekformu::deletexExecute()
{
    RecordCommands::deleteCheque(this, companyInFront() ? Firma : Musteri);
}

void Tcekformu::F11Execute()
{
    if (QueryBar *bar = queryBar(CekTuru()))
        bar->run();
}

void Tcekformu::GridFirmaCekDblClick()
{
    RecordCommands::editCheque(this, Firma);
}

void Tcekformu::GridMusteriCekDblClick()
{
    RecordCommands::editCheque(this, Musteri);
}

bool Tcekformu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label7 && event->type() == QEvent::MouseButtonDblClick) {
        Label7DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == m_firma.grid->viewport() || watched == m_musteri.grid->viewport())) {
        watched == m_firma.grid->viewport() ? GridFirmaCekDblClick() : GridMusteriCekDblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == m_firma.grid || watched == m_musteri.grid)) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (watched == m_firma.grid ? GridFirmaCekKeyDown(ke) : GridMusteriCekKeyDown(ke))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Tcekformu::GridFirmaCekKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    GridFirmaCekDblClick();
    return true;
}

bool Tcekformu::GridMusteriCekKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    GridMusteriCekDblClick();
    return true;
}

// ---- query bar handlers ----------------------------------------------------------------------------

void Tcekformu::SpeedButton4Click()
{
    if (m_firma.queryBar)
        m_firma.queryBar->run();
}

void Tcekformu::SpeedButton12Click()
{
    if (m_musteri.queryBar)
        m_musteri.queryBar->run();
}

void Tcekformu::SearhText1Change()
{
    if (m_firma.queryBar)
        m_firma.queryBar->SearhTextChange();
}

void Tcekformu::SearhText2Change()
{
    if (m_musteri.queryBar)
        m_musteri.queryBar->SearhTextChange();
}

bool Tcekformu::SearhText1KeyDown(QKeyEvent *event)
{
    return m_firma.queryBar && m_firma.queryBar->SearhTextKeyDown(event);
}

bool Tcekformu::SearhText2KeyDown(QKeyEvent *event)
{
    return m_musteri.queryBar && m_musteri.queryBar->SearhTextKeyDown(event);
}

void Tcekformu::SearhFields1Change()
{
    if (m_firma.queryBar)
        m_firma.queryBar->SearhFieldsChange();
}

void Tcekformu::SearhFields2Change()
{
    if (m_musteri.queryBar)
        m_musteri.queryBar->SearhFieldsChange();
}

void Tcekformu::ftsecChange()
{
    if (m_firma.queryBar)
        m_firma.queryBar->tsecChange();
}

void Tcekformu::mtsecChange()
{
    if (m_musteri.queryBar)
        m_musteri.queryBar->tsecChange();
}

// ---- grid colouring and sorting --------------------------------------------------------------------

void Tcekformu::cellColors(bool company, int row, bool highlighted, QColor &background, QColor &text)
{
    if (!RegistersActive)
        return;
    Dataset *ds = page(company).dataset;
    if (!ds || !ds->isActive() || row < 0 || row >= ds->recordCount())
        return;
    const int statusField = ds->fieldIndex(company ? QStringLiteral("CEK_DURUMU") : QStringLiteral("CEK_DURUM"));
    const int dueField = ds->fieldIndex(QStringLiteral("VADE_TARIHI"));
    const QString status = statusField >= 0 ? ds->value(row, statusField).toString() : QString();
    const QDate due = dueField >= 0 ? ds->value(row, dueField).toDate() : QDate();
    const auto colours = ChequeColouring::rowColours(
        checkSettings(), company ? ChequeColouring::Register::Company : ChequeColouring::Register::Customer,
        status, due, Clock::today(), highlighted);
    if (colours) {
        background = colours->background;
        text = colours->text;
    }
}

void Tcekformu::GridFirmaCekCalcCellColors(int row, bool highlighted, QColor &background, QColor &text)
{
    cellColors(true, row, highlighted, background, text);
}

void Tcekformu::GridMusteriCekCalcCellColors(int row, bool highlighted, QColor &background, QColor &text)
{
    cellColors(false, row, highlighted, background, text);
}

void Tcekformu::titleClick(bool company, const QString &field)
{
    (company ? FirmaSortField : MusteriSortField) = field;
    if (!RegistersActive)
        return;
    Dataset *ds = page(company).dataset;
    if (!ds)
        return;
    // The register holds its rows in memory: re-sorting them there gives the order a reopen
    // with "ORDER BY <field>" would, rewrites that SQL line, and keeps the filter.
    ds->sortBy(field);
    ds->first();
    if (page(company).model)
        page(company).model->repaint();
}

void Tcekformu::GridFirmaCekTitleButtonClick(const QString &field)
{
    titleClick(true, field);
}

void Tcekformu::GridMusteriCekTitleButtonClick(const QString &field)
{
    titleClick(false, field);
}

int Tcekformu::titleImage(bool company, const QString &field)
{
    QString &sortField = company ? FirmaSortField : MusteriSortField;
    if (sortField.isEmpty())
        sortField = QStringLiteral("OTO_SN");
    return field.compare(sortField, Qt::CaseInsensitive) == 0 ? 0 : -1;
}

int Tcekformu::GridFirmaCekCalcTitleImage(const QString &field)
{
    return titleImage(true, field);
}

int Tcekformu::GridMusteriCekCalcTitleImage(const QString &field)
{
    return titleImage(false, field);
}
