#include "ui/entry/customer_cheque_form.h"

#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/field_binding.h"
#include "ui/common/handover.h"
#include "ui/common/window_drag.h"
#include "ui/entry/lookup_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <iterator>

CustomerChequeForm *mustericekgirisi = nullptr;

const QString CustomerChequeForm::PORTFOYDE = QStringLiteral("PORTFÖYDE");
const QString CustomerChequeForm::TAHSIL_EDILDI = QStringLiteral("TAHSİL EDİLDİ");
const QString CustomerChequeForm::IADE_EDILDI = QStringLiteral("İADE EDİLDİ");
const QString CustomerChequeForm::KARSILIGI_YOK = QStringLiteral("KARŞILIĞI YOK");
const QString CustomerChequeForm::BANKA_TAHSILDE = QStringLiteral("BANKA TAHSİLDE");
const QString CustomerChequeForm::CIRO_EDILDI = QStringLiteral("CİRO EDİLDİ");
const QString CustomerChequeForm::YOK = QStringLiteral("YOK");

namespace {

const QString SettingsSection = QStringLiteral("AYARLAR");
const QString OptionKey = QStringLiteral("bankaotokayit");

} // namespace

CustomerChequeForm::CustomerChequeForm(QWidget *parent)
    : ChequeEntryDialog(Handover::MusteriGirisModu,
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
    , m_ds(g_dataModule ? g_dataModule->customerChequeEntry : nullptr)
{
    setObjectName(QStringLiteral("mustericekgirisi"));
    setFixedSize(634, 332);
    move(457, 200);
    buildControls();
    bindControls();
}

CustomerChequeForm::~CustomerChequeForm()
{
    if (mustericekgirisi == this)
        mustericekgirisi = nullptr;
}

// ---- construction -------------------------------------------------------------------------------

void CustomerChequeForm::buildControls()
{
    const auto label = [this](QWidget *parent, const QString &text, int x, int y, int w = 105) {
        auto *l = new QLabel(text, parent ? parent : this);
        l->setGeometry(x, y, w, 21);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColor(l, LabelColor);
        return l;
    };
    const auto edit = [this](QWidget *parent, const QString &name, int x, int y, int w) {
        return createEdit(parent, name, QRect(x, y, w, 22));
    };
    const auto flatButton = [this](QWidget *parent, const QString &name, const QString &text,
                                   const QRect &r) {
        auto *b = new QToolButton(parent ? parent : this);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(r);
        setTextColor(b, LabelColor);
        return b;
    };

    // Left column: endorsement, due date, amount, cheque number, status and the two sections.
    DBCheckBox1 = new QCheckBox(QStringLiteral("ÇEK &CİROLU >>"), this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setGeometry(8, 8, 120, 21);
    DBCheckBox1->setFocusPolicy(Qt::ClickFocus);
    setTextColor(DBCheckBox1, LabelColor);

    Label1 = flatButton(nullptr, QStringLiteral("Label1"), QStringLiteral("> CİRO EDEN >"),
                        QRect(8, 33, 105, 22));
    DBEdit1x = edit(nullptr, QStringLiteral("DBEdit1x"), 117, 33, 190);
    Label1->hide();
    DBEdit1x->hide();

    label(nullptr, QStringLiteral("VADE TARİHİ"), 8, 60);
    DBEdit2 = new DateEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(117, 60, 110, 22);
    installFocusColors(DBEdit2, RestColor);

    label(nullptr, QStringLiteral("ÇEK TUTARI"), 8, 87);
    DBEdit3 = edit(nullptr, QStringLiteral("DBEdit3"), 117, 87, 120);
    DBEdit3->setAlignment(Qt::AlignRight);
    setAmountEdit(DBEdit3);
    paramt = createCurrencyBox(QRect(241, 87, 66, 22));

    label(nullptr, QStringLiteral("ÇEK NUMARASI"), 8, 114);
    DBEdit4 = edit(nullptr, QStringLiteral("DBEdit4"), 117, 114, 190);

    Label9 = label(nullptr, QStringLiteral("ÇEK &DURUMU"), 8, 141);
    Label9->setObjectName(QStringLiteral("Label9"));
    DBEdit9 = edit(nullptr, QStringLiteral("DBEdit9"), 117, 141, 163);
    DBEdit9->setReadOnly(true);
    DBEdit9->setToolTip(QStringLiteral("F1: Liste"));
    Label9->setBuddy(DBEdit9);
    SpeedButton3 = flatButton(nullptr, QStringLiteral("SpeedButton3"), QStringLiteral("..."),
                              QRect(283, 141, 24, 22));

    // Endorsee section: its edit ends at y 195, so the grid drops down at 196 right below it.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 172, 300, 24);
    SpeedButton4 = flatButton(Panel2, QStringLiteral("SpeedButton4"),
                              QStringLiteral("KİME CİRO EDİLDİ"), QRect(0, 1, 105, 22));
    DBEdit12 = edit(Panel2, QStringLiteral("DBEdit12"), 109, 1, 190);
    Panel2->hide();

    // Collection section.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 200, 300, 52);
    label(Panel1, QStringLiteral("BANKA ADI"), 0, 2);
    DBEdit10 = edit(Panel1, QStringLiteral("DBEdit10"), 109, 2, 190);
    DBEdit10->setToolTip(QStringLiteral("F1: Liste"));
    label(Panel1, QStringLiteral("ŞUBE ADI"), 0, 27);
    DBEdit11 = edit(Panel1, QStringLiteral("DBEdit11"), 109, 27, 190);
    Panel1->hide();

    // Right column: the drawer's bank information.
    auto *heading = label(nullptr, QStringLiteral(" BANKA BİLGİLERİ "), 318, 22, 307);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    Label5 = flatButton(nullptr, QStringLiteral("Label5"), QStringLiteral("HESAP SAHİBİ"),
                        QRect(318, 48, 100, 22));
    DBEdit5 = edit(nullptr, QStringLiteral("DBEdit5"), 420, 48, 205);
    SpeedButton5 = flatButton(nullptr, QStringLiteral("SpeedButton5"), QStringLiteral("BANKA ADI"),
                              QRect(318, 73, 100, 22));
    DBEdit6 = edit(nullptr, QStringLiteral("DBEdit6"), 420, 73, 205);
    label(nullptr, QStringLiteral("ŞUBE ADI"), 318, 98, 100);
    DBEdit7 = edit(nullptr, QStringLiteral("DBEdit7"), 420, 98, 205);
    label(nullptr, QStringLiteral("HESAP NUMARASI"), 318, 123, 100);
    DBEdit8 = edit(nullptr, QStringLiteral("DBEdit8"), 420, 123, 205);
    auto *drawerLabel = label(nullptr, QStringLiteral("ÇEKİ VEREN"), 318, 148, 100);
    drawerLabel->setToolTip(QStringLiteral("KEŞİDECİ"));
    DBEdit13 = edit(nullptr, QStringLiteral("DBEdit13"), 420, 148, 205);
    DBEdit13->setToolTip(QStringLiteral("F1: Liste"));
    label(nullptr, QStringLiteral("ÇEK TAKİP NO"), 318, 173, 100);
    DBEdit14 = edit(nullptr, QStringLiteral("DBEdit14"), 420, 173, 205);

    DBMemo1 = createMemo(QRect(318, 200, 307, 56));

    RzMenuButton1 = new QPushButton(QStringLiteral("Banka Bilgi Seçimi"), this);
    RzMenuButton1->setObjectName(QStringLiteral("RzMenuButton1"));
    RzMenuButton1->setGeometry(318, 262, 150, 24);
    RzMenuButton1->setAutoDefault(false);
    MNMENU = new QMenu(this);
    MNMENU->setObjectName(QStringLiteral("MNMENU"));
    // The F7 key is the form's own (it works with the menu closed); the menu only names it.
    ototanitt = MNMENU->addAction(QStringLiteral("Aktif Banka Bilgilerini Otomatik Tanıt\tF7"));
    ototanitt->setObjectName(QStringLiteral("ototanitt"));
    bankaotokayit = MNMENU->addAction(QStringLiteral("Çek kayıt sonrası banka tanımını otomatik yap"));
    bankaotokayit->setObjectName(QStringLiteral("bankaotokayit"));
    bankaotokayit->setCheckable(true);

    setf = createFocusSink();

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setGeometry(0, 292, 634, 40);
    const auto bottomButton = [this](const QString &name, const QString &text, int x) {
        auto *b = new QToolButton(Panel3);
        b->setObjectName(name);
        b->setText(text);
        b->setGeometry(x, 6, 150, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton1 = bottomButton(QStringLiteral("SpeedButton1"), QStringLiteral("KAYDET - F5"), 14);
    RzButton2 = bottomButton(QStringLiteral("RzButton2"), QStringLiteral("İPTAL - F9"), 171);
    SpeedButton2 = bottomButton(QStringLiteral("SpeedButton2"), QStringLiteral("ÇIKIŞ - F12"), 470);
    SpeedButton2->setAutoRaise(true);

    DBGrid1 = new LookupGrid(this);
    DBGrid1->setEntryDataset(m_ds);

    QWidget *order[] = {DBEdit1x, DBEdit2, DBEdit3, paramt, DBEdit4, DBEdit9, DBEdit12, DBEdit10,
                        DBEdit11, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit13, DBEdit14, DBMemo1,
                        RzMenuButton1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Look-up owners.
    if (g_dataModule) {
        const QList<LookupColumn> blgCiro{{QStringLiteral("blg"), QStringLiteral("Ciro Eden"), 44}};
        const QList<LookupColumn> blgKime{{QStringLiteral("blg"), QStringLiteral("blg"), 44}};
        const QList<LookupColumn> bankInfo{
            {QStringLiteral("ADI_SOYADI"), QStringLiteral("Adı Soyadı"), 30},
            {QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), 15}};
        const QList<QPair<QString, QString>> bankCopies{
            {QStringLiteral("HESAPSAHIBI"), QStringLiteral("ADI_SOYADI")},
            {QStringLiteral("BANKASI"), QStringLiteral("BANKA_ADI")},
            {QStringLiteral("SUBESI"), QStringLiteral("SUBESI")},
            {QStringLiteral("HESAPNO"), QStringLiteral("HESAP_NO")}};

        LookupOwner ciro;
        ciro.marker = QStringLiteral("DBEdit1x");
        ciro.edit = DBEdit1x;
        ciro.dataset = g_dataModule->endorserLookup;
        ciro.filterPrefix = QStringLiteral("BLG = ");
        ciro.columns = blgCiro;
        ciro.placement = [this](bool byButton) {
            const QPoint bottomLeft = DBEdit1x->mapTo(this, QPoint(0, DBEdit1x->height()));
            return QRect(bottomLeft.x(), bottomLeft.y() + (byButton ? 1 : 2), 290,
                         LookupGrid::GridHeight);
        };
        ciro.copies = {{QStringLiteral("CIRO_EDEN"), QStringLiteral("blg")}};
        DBGrid1->addOwner(ciro);

        LookupOwner kime;
        kime.marker = QStringLiteral("DBEdit12");
        kime.edit = DBEdit12;
        kime.dataset = g_dataModule->endorseeLookup;
        kime.filterPrefix = QStringLiteral("BLG = ");
        kime.columns = blgKime;
        kime.placement = [](bool) { return QRect(117, 196, 290, LookupGrid::GridHeight); };
        kime.reopenOnDrop = true;
        kime.copies = {{QStringLiteral("KIME_CIRO"), QStringLiteral("blg")}};
        DBGrid1->addOwner(kime);

        LookupOwner holder;
        holder.marker = QStringLiteral("DBEdit5");
        holder.edit = DBEdit5;
        holder.dataset = g_dataModule->bankLookup;
        holder.filterPrefix = QStringLiteral("ADI_SOYADI = ");
        holder.columns = bankInfo;
        holder.placement = [](bool) { return QRect(318, 72, 302, LookupGrid::GridHeight); };
        holder.copies = bankCopies;
        DBGrid1->addOwner(holder);

        LookupOwner bank = holder;
        bank.marker = QStringLiteral("DBEdit6");
        bank.edit = DBEdit6;
        bank.filterPrefix = QStringLiteral("BANKA_ADI = ");
        bank.placement = [](bool) { return QRect(318, 97, 302, LookupGrid::GridHeight); };
        DBGrid1->addOwner(bank);
    }

    // Buttons and menu.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(RzButton2, &QToolButton::clicked, this, [this] { guarded([this] { RzButton2Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });
    connect(Label1, &QToolButton::clicked, this, [this] { guarded([this] { Label1Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton4Click(); }); });
    connect(Label5, &QToolButton::clicked, this, [this] { guarded([this] { Label5Click(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton5Click(); }); });
    connect(RzMenuButton1, &QPushButton::clicked, this, [this] { guarded([this] { RzMenuButton1Click(); }); });
    connect(ototanitt, &QAction::triggered, this, [this] { guarded([this] { ototanittClick(); }); });
    // The item's check mark has already flipped when `triggered` arrives: store the new state.
    connect(bankaotokayit, &QAction::triggered, this, [this](bool checked) {
        guarded([&] { IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                          .writeBool(SettingsSection, OptionKey, checked); });
    });

    // Status rule, endorsement box and the typing of the look-up owners.
    connect(DBEdit9, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEdit9Change(); }); });
    connect(DBCheckBox1, &QCheckBox::toggled, this, [this] { guarded([this] { DBCheckBox1Click(); }); });
    const std::pair<QLineEdit *, QString> owners[] = {{DBEdit1x, QStringLiteral("DBEdit1x")},
                                                      {DBEdit12, QStringLiteral("DBEdit12")},
                                                      {DBEdit5, QStringLiteral("DBEdit5")},
                                                      {DBEdit6, QStringLiteral("DBEdit6")}};
    for (const auto &[ownerEdit, marker] : owners) {
        // Only the user's typing drops the list down; values the form itself shows (a pick, a
        // cancelled change, the next new cheque) leave it alone.
        connect(ownerEdit, &QLineEdit::textEdited, this, [this, marker = marker](const QString &text) {
            if (!FOCUS_DURUM)
                return;
            guarded([&] { DBGrid1->ownerTextChanged(marker, text); });
        });
    }

    // The background, the labels and the panels move the window as if its caption bar had
    // been taken; the label of the status shows the mode letter instead.
    WindowDrag::install(this);
    for (QLabel *l : findChildren<QLabel *>())
        if (l != Label9)
            WindowDrag::install(l);
    for (QFrame *panel : {Panel1, Panel2, Panel3})
        WindowDrag::install(panel);

    // Keys reach the form before the focused control.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
}

void CustomerChequeForm::bindControls()
{
    if (!m_ds)
        return;
    FieldBinding::bind(DBCheckBox1, m_ds, QStringLiteral("CEK_CIROLU"));
    FieldBinding::bind(DBEdit1x, m_ds, QStringLiteral("CIRO_EDEN"));
    FieldBinding::bind(DBEdit2, m_ds, QStringLiteral("VADE_TARIHI"));
    FieldBinding::bind(DBEdit3, m_ds, QStringLiteral("CEK_TUTARI"));
    FieldBinding::bind(paramt, m_ds, QStringLiteral("PARATURU"));
    FieldBinding::bind(DBEdit4, m_ds, QStringLiteral("CEK_NUMARASI"));
    FieldBinding::bind(DBEdit9, m_ds, QStringLiteral("CEK_DURUM"));
    FieldBinding::bind(DBEdit12, m_ds, QStringLiteral("KIME_CIRO"));
    FieldBinding::bind(DBEdit10, m_ds, QStringLiteral("TAHSIL_BANKA"));
    FieldBinding::bind(DBEdit11, m_ds, QStringLiteral("TAHSIL_SUBE"));
    FieldBinding::bind(DBEdit5, m_ds, QStringLiteral("HESAPSAHIBI"));
    FieldBinding::bind(DBEdit6, m_ds, QStringLiteral("BANKASI"));
    FieldBinding::bind(DBEdit7, m_ds, QStringLiteral("SUBESI"));
    FieldBinding::bind(DBEdit8, m_ds, QStringLiteral("HESAPNO"));
    FieldBinding::bind(DBEdit13, m_ds, QStringLiteral("KESIDECI"));
    FieldBinding::bind(DBEdit14, m_ds, QStringLiteral("CEK_TAKIP_NO"));
    FieldBinding::bind(DBMemo1, m_ds, QStringLiteral("ACIKLAMA"))->setMaxLength(200);
}

// ---- show --------------------------------------------------------------------------------------

void CustomerChequeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void CustomerChequeForm::FormShow()
{
    m_closing = false;
    bankaotokayit->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                                  .readBool(SettingsSection, OptionKey, false));
    FOCUS_DURUM = true;
    DBEdit2->setFocus(Qt::OtherFocusReason);
    for (Dataset *list : {g_dataModule->endorserLookup, g_dataModule->endorseeLookup,
                          g_dataModule->bankLookup})
        if (!list->isActive())
            list->open();

    applyModeOnShow();

    // The sections follow the stored status; nothing is written here.
    applySections(DBEdit9->text());

    if (DBCheckBox1->isChecked()) {
        DBEdit1x->show();
        Label1->show();
        DBEdit1x->setFocus(Qt::OtherFocusReason);
    } else {
        DBEdit1x->hide();
        Label1->hide();
    }
}

void CustomerChequeForm::applySections(const QString &status)
{
    Panel1->setVisible(status == BANKA_TAHSILDE);
    Panel2->setVisible(status == CIRO_EDILDI);
}

// ---- status ------------------------------------------------------------------------------------

void CustomerChequeForm::DBEdit9Change()
{
    if (!FOCUS_DURUM || isDiscarding())
        return;
    runStatusRule(DBEdit9->text());
}

void CustomerChequeForm::runStatusRule(const QString &s)
{
    const QString collectionBank = QStringLiteral("TAHSIL_BANKA");
    const QString collectionBranch = QStringLiteral("TAHSIL_SUBE");
    const QString endorsee = QStringLiteral("KIME_CIRO");

    QStringList filled;
    if (s.isEmpty() || s == PORTFOYDE || s == TAHSIL_EDILDI || s == IADE_EDILDI
        || s == KARSILIGI_YOK) {
        Panel1->hide();
        Panel2->hide();
        filled = {collectionBank, collectionBranch, endorsee};
    } else if (s == BANKA_TAHSILDE) {
        Panel1->show();
        Panel2->hide();
        filled = {endorsee};
    } else if (s == CIRO_EDILDI) {
        Panel1->hide();
        Panel2->show();
        filled = {collectionBank, collectionBranch};
    } else {
        // A status the user added: the form knows nothing of its sections.
        return;
    }
    if (!m_ds || !m_ds->isActive())
        return;
    if (!m_ds->isEditing())
        m_ds->edit();
    for (const QString &field : std::as_const(filled))
        m_ds->setFieldValue(field, YOK);
}

void CustomerChequeForm::DBEdit9Exit()
{
    if (!FOCUS_DURUM)
        return;
    if (!Panel1->isHidden())
        DBEdit10->setFocus(Qt::OtherFocusReason);
    if (!Panel2->isHidden())
        DBEdit12->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::SpeedButton3Click()
{
    // Writing the status redraws the status edit, whose change runs the status rule.
    if (!pickStatus(DBEdit9, QLatin1Char('M'), QStringLiteral("CEK_DURUM")))
        return;
    if (!Panel2->isHidden())
        DBEdit12->setFocus(Qt::OtherFocusReason);
    else if (!Panel1->isHidden())
        DBEdit10->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::DBCheckBox1Click()
{
    if (!FOCUS_DURUM)
        return;
    if (DBCheckBox1->isChecked()) {
        DBEdit1x->show();
        Label1->show();
        DBEdit1x->setFocus(Qt::OtherFocusReason);
    } else {
        // The endorser keeps its value in the row; only the edit goes out of sight.
        DBEdit1x->hide();
        Label1->hide();
    }
}

// ---- save, cancel, close -----------------------------------------------------------------------

void CustomerChequeForm::SpeedButton1Click()
{
    DBGrid1->hideGrid();
    commitPendingTyping();
    if (bankaotokayit->isChecked())
        ototanittClick();
    saveAndAskNext();
}

void CustomerChequeForm::startNextCheque()
{
    Panel1->hide();
    Panel2->hide();
    DBEdit1x->hide();
    Label1->hide();
    DBCheckBox1->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::RzButton2Click()
{
    DBGrid1->hideGrid();
    cancelChanges();
}

void CustomerChequeForm::SpeedButton2Click()
{
    close();
}

bool CustomerChequeForm::FormClose()
{
    if (m_closing)
        return true;
    DBGrid1->hideGrid();
    if (!keepOrDropChanges())
        return false;

    for (Dataset *list : {g_dataModule->endorserLookup, g_dataModule->endorseeLookup,
                          g_dataModule->bankLookup})
        list->close();
    cancelEntry();
    FOCUS_DURUM = false;
    m_closing = true;
    return true;
}

// ---- bank information --------------------------------------------------------------------------

void CustomerChequeForm::ototanittClick()
{
    // The texts shown in the edits count, whether or not they have reached the row yet.
    const QString holder = DBEdit5->text();
    if (holder.trimmed().isEmpty())
        return;
    Dataset *info = g_dataModule->customers;
    // A holder already registered is left as it is, even with another bank.
    if (info->locate(QStringLiteral("ADI_SOYADI"), holder, true))
        return;
    info->append();
    info->setFieldValue(QStringLiteral("ADI_SOYADI"), holder);
    info->setFieldValue(QStringLiteral("BANKA_ADI"), DBEdit6->text());
    info->setFieldValue(QStringLiteral("SUBESI"), DBEdit7->text());
    info->setFieldValue(QStringLiteral("HESAP_NO"), DBEdit8->text());
    info->post();
}

void CustomerChequeForm::bankaotokayitClick()
{
    bankaotokayit->trigger();
}

void CustomerChequeForm::RzMenuButton1Click()
{
    DBGrid1->hideGrid();
    MNMENU->popup(RzMenuButton1->mapToGlobal(QPoint(0, RzMenuButton1->height())));
}

void CustomerChequeForm::Label9Click()
{
    showModeLetter();
}

// ---- look-up lists -----------------------------------------------------------------------------

void CustomerChequeForm::fullListButton(QLineEdit *owner, const QString &marker)
{
    // Entering an edit that did not hold the focus hides the list; one that did keeps it, and
    // the button then closes it.
    owner->setFocus(Qt::OtherFocusReason);
    DBGrid1->toggleFullList(marker);
}

void CustomerChequeForm::Label1Click() { fullListButton(DBEdit1x, QStringLiteral("DBEdit1x")); }
void CustomerChequeForm::SpeedButton4Click() { fullListButton(DBEdit12, QStringLiteral("DBEdit12")); }
void CustomerChequeForm::Label5Click() { fullListButton(DBEdit5, QStringLiteral("DBEdit5")); }
void CustomerChequeForm::SpeedButton5Click() { fullListButton(DBEdit6, QStringLiteral("DBEdit6")); }

// ---- amount ------------------------------------------------------------------------------------

bool CustomerChequeForm::DBEdit3KeyDown(int key)
{
    return amountKeyDown(key);
}

// ---- keys, focus and mouse ---------------------------------------------------------------------

void CustomerChequeForm::enterAsTab()
{
    focusNextChild();
    DBGrid1->hideGrid();
}

bool CustomerChequeForm::formKeyDown(QWidget *target, QKeyEvent *key)
{
    const int k = key->key();
    if (commandKey(k))
        return true;
    switch (k) {
    case Qt::Key_F7:
        guarded([this] { ototanittClick(); });
        return true;
    case Qt::Key_F1:
        if (target == DBEdit9)
            guarded([this] { SpeedButton3Click(); });
        return true;
    default:
        break;
    }

    // The look-up owners' own keys.
    static const QStringList ownerNames{QStringLiteral("DBEdit1x"), QStringLiteral("DBEdit12"),
                                        QStringLiteral("DBEdit5"), QStringLiteral("DBEdit6")};
    if ((k == Qt::Key_Down || k == Qt::Key_Escape) && ownerNames.contains(target->objectName())
        && target->parentWidget() && isAncestorOf(target)) {
        if (DBGrid1->ownerKeyDown(target->objectName(), k))
            return true;
    }

    if (target->property("tag").toInt() == 1)
        return false;   // the grid handles its own Enter and Esc

    return editingKey(target, key);
}

void CustomerChequeForm::keyPressEvent(QKeyEvent *event)
{
    if (formKeyDown(this, event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CustomerChequeForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        if (formKeyDown(widget, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // Entering any edit, the date or the memo closes the look-up list.
        if (!isWindowFocusChange(event)
            && (qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
            && widget != setf)
            DBGrid1->hideGrid();
        break;
    case QEvent::FocusOut:
        if (widget == DBEdit9 && !isWindowFocusChange(event))
            guarded([this] { DBEdit9Exit(); });
        break;
    case QEvent::MouseButtonPress:
        if (widget == Label9) {
            guarded([this] { Label9Click(); });
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
