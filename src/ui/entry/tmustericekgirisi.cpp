/*
 * Edits one customer cheque in a modal form: the current row of GlobalDataMod->TM_CEK_ins, taken
 * once at construction, through controls bound field by field. Construction builds the controls,
 * registers four look-up owners on one shared LookupGrid, connects every button through guarded
 * and filters every child's events so keys reach formKeyDown before the focused control. Showing
 * runs FormShow, which opens the three look-up lists and picks the caption from
 * Handover::MusteriGirisModu ('Y' new, 'D' update). Save, cancel and close share
 * commitPendingTyping, isChanged, completeForSave and postAndTag. FOCUS_DURUM, set in FormShow and
 * cleared in FormClose, gates the status rule, the endorsement box and the owners' typing.
 */
#include "tmustericekgirisi.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/global_data_mod.h"
#include "ui/common/field_binding.h"
#include "ui/common/handover.h"
#include "ui/common/message_service.h"
#include "ui/common/palette.h"
#include "ui/common/window_drag.h"
#include "ui/entry/lookup_grid.h"
#include "ui/main/tcek_sorusu.h"
#include "ui/main/tcek_tursecimformu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QToolButton>

#include <functional>
#include <iterator>

// The destructor clears this pointer only when it names the instance being destroyed, so a
// destroyed form is not left named here.
Tmustericekgirisi *mustericekgirisi = nullptr;

// The status texts as the status edit holds them. applySections and runStatusRule compare against
// them exactly, so any other spelling falls into the branch for a status the user added.
const QString Tmustericekgirisi::PORTFOYDE = QStringLiteral("PORTFÖYDE");
const QString Tmustericekgirisi::TAHSIL_EDILDI = QStringLiteral("TAHSİL EDİLDİ");
const QString Tmustericekgirisi::IADE_EDILDI = QStringLiteral("İADE EDİLDİ");
const QString Tmustericekgirisi::KARSILIGI_YOK = QStringLiteral("KARŞILIĞI YOK");
const QString Tmustericekgirisi::BANKA_TAHSILDE = QStringLiteral("BANKA TAHSİLDE");
const QString Tmustericekgirisi::CIRO_EDILDI = QStringLiteral("CİRO EDİLDİ");
const QString Tmustericekgirisi::YOK = QStringLiteral("YOK");

namespace {

// The colour of an edit without focus, given to installFocusColors for each edit, the date and the
// memo, and set directly as the currency list's base and button colour.
const QColor RestColor = Palette::EntryEditRest;
const QColor LabelColor(0, 64, 128);

// In setCaptionForMode, 'D' gives the update caption and any other letter the new-record one.
// FormShow and the save path set these captions directly.
const QString CaptionNew = QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [YENİ KAYIT]");
const QString CaptionUpdate = QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [KAYIT GÜNCELLEME]");

// The Ayarlar.ini entry that keeps the menu's automatic-bank check. FormShow reads it with false
// as the default, and the menu item's triggered handler writes it.
const QString SettingsSection = QStringLiteral("AYARLAR");
const QString OptionKey = QStringLiteral("bankaotokayit");

// Sets both WindowText and ButtonText, so one call colours a label, a tool button or a check box
// alike.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

// Runs a handler reached from a button, key or menu: an error goes to the error box and the
// program goes on, with the form as the handler left it.
void guarded(const std::function<void()> &handler)
{
    // Only AppError is caught here. Any other exception goes on to the caller of the handler.
    try {
        handler();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
}

// Focus that comes and goes with another window (a modal dialog, a pop-up) is no entering
// or leaving of a control.
bool isWindowFocusChange(QEvent *event)
{
    // The cast assumes a FocusIn or FocusOut event. For example, the status pick dialog takes the
    // focus from DBEdit9 with ActiveWindowFocusReason, so eventFilter does not run DBEdit9Exit for
    // it.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

Tmustericekgirisi::Tmustericekgirisi(QWidget *parent)
    : QDialog(parent)
    , m_ds(GlobalDataMod ? GlobalDataMod->TM_CEK_ins : nullptr)
{
    setObjectName(QStringLiteral("mustericekgirisi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The fixed 634 by 332 size matches the layout: the bottom panel Panel3 spans y 292 to 332
    // across the full width.
    setFixedSize(634, 332);
    move(457, 200);
    setWindowTitle(CaptionNew);
    buildControls();
    bindControls();
}

Tmustericekgirisi::~Tmustericekgirisi()
{
    if (mustericekgirisi == this)
        mustericekgirisi = nullptr;
}

// ---- construction -------------------------------------------------------------------------------

void Tmustericekgirisi::buildControls()
{
    // A null parent places the control directly on the form. Labels are 21 high with a default
    // width of 105, which fits the left column where edits start at x 117.
    const auto label = [this](QWidget *parent, const QString &text, int x, int y, int w = 105) {
        auto *l = new QLabel(text, parent ? parent : this);
        l->setGeometry(x, y, w, 21);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColor(l, LabelColor);
        return l;
    };
    const auto edit = [this](QWidget *parent, const QString &name, int x, int y, int w) {
        auto *e = new QLineEdit(parent ? parent : this);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 22);
        installFocusColors(e, RestColor);
        return e;
    };
    // These flat tool buttons take no focus, so a click leaves the focus in the edit that had it.
    // Several of them act as labels that open a look-up list.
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
    // With ClickFocus the box stays out of the Tab chain, and it is missing from the tab order
    // below too, so Enter as Tab moves past it.
    DBCheckBox1->setFocusPolicy(Qt::ClickFocus);
    setTextColor(DBCheckBox1, LabelColor);

    Label1 = flatButton(nullptr, QStringLiteral("Label1"), QStringLiteral("> CİRO EDEN >"),
                        QRect(8, 33, 105, 22));
    DBEdit1x = edit(nullptr, QStringLiteral("DBEdit1x"), 117, 33, 190);
    // The endorser label and edit start hidden. FormShow and DBCheckBox1Click show them only while
    // the endorsement box is checked.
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
    paramt = new QComboBox(this);
    paramt->setObjectName(QStringLiteral("paramt"));
    // The empty first item is still a selection with index 0, so completeForSave writes an empty
    // currency when it is chosen.
    paramt->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
    paramt->setToolTip(QStringLiteral("Para Türü"));
    paramt->setGeometry(241, 87, 66, 22);
    {
        QPalette p = paramt->palette();
        p.setColor(QPalette::Base, RestColor);
        p.setColor(QPalette::Button, RestColor);
        paramt->setPalette(p);
    }

    label(nullptr, QStringLiteral("ÇEK NUMARASI"), 8, 114);
    DBEdit4 = edit(nullptr, QStringLiteral("DBEdit4"), 117, 114, 190);

    // Label9 is kept out of window dragging. eventFilter catches a press on it and shows the mode
    // letter instead.
    Label9 = label(nullptr, QStringLiteral("ÇEK &DURUMU"), 8, 141);
    Label9->setObjectName(QStringLiteral("Label9"));
    DBEdit9 = edit(nullptr, QStringLiteral("DBEdit9"), 117, 141, 163);
    // Read-only, so the status changes only through the pick dialog (F1 or the "..." button). Each
    // change of its text runs the status rule.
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
    // Hidden until the status is CIRO_EDILDI, in applySections or runStatusRule.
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
    // Hidden until the status is BANKA_TAHSILDE. The section sits inside Panel1, which starts at y
    // 200, right under the endorsee section.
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

    // Tab leaves the memo, and formKeyDown makes Enter move on too. Ctrl+Enter is the only way to
    // insert a line break.
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(318, 200, 307, 56);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setToolTip(QStringLiteral("Yeni bir satır için Ctrl + Enter"));
    DBMemo1->setTabChangesFocus(true);
    installFocusColors(DBMemo1, RestColor);

    RzMenuButton1 = new QPushButton(QStringLiteral("Banka Bilgi Seçimi"), this);
    RzMenuButton1->setObjectName(QStringLiteral("RzMenuButton1"));
    RzMenuButton1->setGeometry(318, 262, 150, 24);
    RzMenuButton1->setAutoDefault(false);
    MNMENU = new QMenu(this);
    MNMENU->setObjectName(QStringLiteral("MNMENU"));
    // The F7 key is the form's own (it works with the menu closed); the menu only names it.
    ototanitt = MNMENU->addAction(QStringLiteral("Aktif Banka Bilgilerini Otomatik Tanıt\tF7"));
    ototanitt->setObjectName(QStringLiteral("ototanitt"));
    // Checked from the ini on each show. SpeedButton1Click reads it to register the bank
    // information before it posts the cheque.
    bankaotokayit = MNMENU->addAction(QStringLiteral("Çek kayıt sonrası banka tanımını otomatik yap"));
    bankaotokayit->setObjectName(QStringLiteral("bankaotokayit"));
    bankaotokayit->setCheckable(true);

    // Placed outside the visible area: taking the focus here makes the bound controls write
    // their typing without moving the user's place in the form.
    setf = new QLineEdit(this);
    setf->setObjectName(QStringLiteral("setf"));
    setf->setReadOnly(true);
    // ClickFocus only keeps this edit out of the Tab chain. commitPendingTyping and FormClose
    // still give it the focus from code.
    setf->setFocusPolicy(Qt::ClickFocus);
    setf->setGeometry(-200, -200, 20, 20);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setGeometry(0, 292, 634, 40);
    const auto bottomButton = [this](const QString &name, const QString &text, int x) {
        auto *b = new QToolButton(Panel3);
        b->setObjectName(name);
        b->setText(text);
        b->setGeometry(x, 6, 150, 28);
        // The bottom buttons take no focus, so the edit being typed in keeps it until
        // commitPendingTyping moves it away.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton1 = bottomButton(QStringLiteral("SpeedButton1"), QStringLiteral("KAYDET - F5"), 14);
    RzButton2 = bottomButton(QStringLiteral("RzButton2"), QStringLiteral("İPTAL - F9"), 171);
    SpeedButton2 = bottomButton(QStringLiteral("SpeedButton2"), QStringLiteral("ÇIKIŞ - F12"), 470);
    SpeedButton2->setAutoRaise(true);

    // One grid serves all four look-up owners. Each owner below names its list, its filter field,
    // where the grid drops down and which row fields a pick fills.
    DBGrid1 = new LookupGrid(this);
    DBGrid1->setEntryDataset(m_ds);

    QWidget *order[] = {DBEdit1x, DBEdit2, DBEdit3, paramt, DBEdit4, DBEdit9, DBEdit12, DBEdit10,
                        DBEdit11, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit13, DBEdit14, DBMemo1,
                        RzMenuButton1};
    // Pairs each control with the next one: the 17 entries give 16 setTabOrder calls.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Look-up owners.
    if (GlobalDataMod) {
        const QList<LookupColumn> blgCiro{{QStringLiteral("blg"), QStringLiteral("Ciro Eden"), 44}};
        const QList<LookupColumn> blgKime{{QStringLiteral("blg"), QStringLiteral("blg"), 44}};
        const QList<LookupColumn> bankInfo{
            {QStringLiteral("ADI_SOYADI"), QStringLiteral("Adı Soyadı"), 30},
            {QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), 15}};
        // Each pair names a field of the cheque row (left), bound to an edit here, and a field of
        // the bank list (right). Picking one entry therefore fills holder, bank, branch and
        // account number of the row at once.
        const QList<QPair<QString, QString>> bankCopies{
            {QStringLiteral("HESAPSAHIBI"), QStringLiteral("ADI_SOYADI")},
            {QStringLiteral("BANKASI"), QStringLiteral("BANKA_ADI")},
            {QStringLiteral("SUBESI"), QStringLiteral("SUBESI")},
            {QStringLiteral("HESAPNO"), QStringLiteral("HESAP_NO")}};

        LookupOwner ciro;
        ciro.marker = QStringLiteral("DBEdit1x");
        ciro.edit = DBEdit1x;
        ciro.dataset = GlobalDataMod->mc_ciroeden;
        ciro.filterPrefix = QStringLiteral("BLG = ");
        ciro.columns = blgCiro;
        // A button-opened list sits 1 pixel below the edit, a typed one 2. For example, DBEdit1x
        // at (117,33) with height 22 has its bottom-left corner at (117,55), so the grid's top is
        // 56 by button and 57 by typing.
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
        kime.dataset = GlobalDataMod->mc_kime_ciro;
        kime.filterPrefix = QStringLiteral("BLG = ");
        kime.columns = blgKime;
        // Fixed form coordinates, because DBEdit12 lies inside Panel2: its bottom is at 172+1+22 =
        // 195, so the grid starts at 196.
        kime.placement = [](bool) { return QRect(117, 196, 290, LookupGrid::GridHeight); };
        kime.reopenOnDrop = true;
        kime.copies = {{QStringLiteral("KIME_CIRO"), QStringLiteral("blg")}};
        DBGrid1->addOwner(kime);

        LookupOwner holder;
        holder.marker = QStringLiteral("DBEdit5");
        holder.edit = DBEdit5;
        holder.dataset = GlobalDataMod->mc_bankablg;
        holder.filterPrefix = QStringLiteral("ADI_SOYADI = ");
        holder.columns = bankInfo;
        holder.placement = [](bool) { return QRect(318, 72, 302, LookupGrid::GridHeight); };
        holder.copies = bankCopies;
        DBGrid1->addOwner(holder);

        // A copy of the holder owner: same list, columns and copies, with its own marker, edit,
        // filter and place. Picking from either edit fills all four bank fields. The y of 97 is
        // one pixel under DBEdit6's bottom (73+22).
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
            // FOCUS_DURUM is false before FormShow and after FormClose, so typing outside that
            // span never drops the list down.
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

void Tmustericekgirisi::bindControls()
{
    // Without a dataset the controls stay unbound and show no row.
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
    // The description is limited to 200 characters.
    FieldBinding::bind(DBMemo1, m_ds, QStringLiteral("ACIKLAMA"))->setMaxLength(200);
}

void Tmustericekgirisi::setCaptionForMode()
{
    // Any letter other than 'D', including an unset one, gives the new-record caption.
    setWindowTitle(Handover::MusteriGirisModu == QLatin1Char('D') ? CaptionUpdate : CaptionNew);
}

// ---- show --------------------------------------------------------------------------------------

void Tmustericekgirisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when the form is restored from
    // minimized. FormShow runs only when the program itself shows the form.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void Tmustericekgirisi::FormShow()
{
    // Cleared so that a form shown again after FormClose asks its close question again.
    m_closing = false;
    bankaotokayit->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                                  .readBool(SettingsSection, OptionKey, false));
    // Set before the focus moves and the lists open. From here on, the status rule, the
    // endorsement box and the owners' typing act.
    FOCUS_DURUM = true;
    DBEdit2->setFocus(Qt::OtherFocusReason);
    for (Dataset *list : {GlobalDataMod->mc_ciroeden, GlobalDataMod->mc_kime_ciro,
                          GlobalDataMod->mc_bankablg})
        if (!list->isActive())
            list->open();

    // Any mode letter other than 'Y' or 'D' keeps whatever caption the form already has.
    if (Handover::MusteriGirisModu == QLatin1Char('Y')) {
        setWindowTitle(CaptionNew);
        // Only what the list shows: the currency reaches the row when it is saved.
        const QSignalBlocker block(paramt);
        paramt->setCurrentIndex(paramt->findText(QStringLiteral("TL")));
    } else if (Handover::MusteriGirisModu == QLatin1Char('D')) {
        setWindowTitle(CaptionUpdate);
    }

    // The sections follow the stored status; nothing is written here.
    applySections(DBEdit9->text());

    // The box shows the stored CEK_CIROLU. When it is checked, the focus goes to the endorser edit
    // instead of the due date.
    if (DBCheckBox1->isChecked()) {
        DBEdit1x->show();
        Label1->show();
        DBEdit1x->setFocus(Qt::OtherFocusReason);
    } else {
        DBEdit1x->hide();
        Label1->hide();
    }
}

void Tmustericekgirisi::applySections(const QString &status)
{
    // For example, "PORTFÖYDE" hides both sections, and "BANKA TAHSİLDE" shows only the collection
    // one.
    Panel1->setVisible(status == BANKA_TAHSILDE);
    Panel2->setVisible(status == CIRO_EDILDI);
}

// ---- status ------------------------------------------------------------------------------------

void Tmustericekgirisi::DBEdit9Change()
{
    // m_discarding is set by cancelEntry while a row is thrown away, so the status of the row
    // shown next is not rewritten.
    if (!FOCUS_DURUM || m_discarding)
        return;
    runStatusRule(DBEdit9->text());
}

// Shows the section the status uses and writes YOK into the fields of the sections it does not
// use, so the row keeps no stale bank or endorsee. For example, CIRO_EDILDI shows Panel2 and
// writes YOK into TAHSIL_BANKA and TAHSIL_SUBE, leaving KIME_CIRO as typed. An empty status counts
// like PORTFOYDE.
void Tmustericekgirisi::runStatusRule(const QString &s)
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
    // The panels change even without an active dataset; only the writes need one. Putting the row
    // into edit mode means a status pick marks it changed.
    if (!m_ds || !m_ds->isActive())
        return;
    if (!m_ds->isEditing())
        m_ds->edit();
    for (const QString &field : std::as_const(filled))
        m_ds->setFieldValue(field, YOK);
}

void Tmustericekgirisi::DBEdit9Exit()
{
    if (!FOCUS_DURUM)
        return;
    // Panel2 is checked last, so it would win if both were shown. runStatusRule never shows both
    // at once.
    if (!Panel1->isHidden())
        DBEdit10->setFocus(Qt::OtherFocusReason);
    if (!Panel2->isHidden())
        DBEdit12->setFocus(Qt::OtherFocusReason);
}

void Tmustericekgirisi::SpeedButton3Click()
{
    // The focus goes to the status edit first, so the pick dialog returns to it.
    DBEdit9->setFocus(Qt::OtherFocusReason);
    const auto status = Tcek_tursecimformu::chooseStatus(QLatin1Char('M'), DBEdit9->text());
    // An empty result means the pick was cancelled, and the row stays untouched.
    if (!status)
        return;
    if (!m_ds->isEditing())
        m_ds->edit();
    // Writing the status redraws the status edit, whose change runs the status rule.
    m_ds->setFieldValue(QStringLiteral("CEK_DURUM"), *status);
    // In update mode the new status is stored at once. A new cheque keeps it until it is saved.
    if (Handover::MusteriGirisModu == QLatin1Char('D'))
        m_ds->post();
    // The reverse order of DBEdit9Exit: here the endorsee section is checked first.
    if (!Panel2->isHidden())
        DBEdit12->setFocus(Qt::OtherFocusReason);
    else if (!Panel1->isHidden())
        DBEdit10->setFocus(Qt::OtherFocusReason);
}

void Tmustericekgirisi::DBCheckBox1Click()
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

void Tmustericekgirisi::commitPendingTyping()
{
    // Text that cannot be stored stops here with its message, before anything is examined.
    if (m_ds)
        FieldBinding::commitPending(m_ds);
    // Focus is restored only to a control inside this form other than setf. If the focus was
    // elsewhere or nowhere, it stays on setf.
    QWidget *focused = QApplication::focusWidget();
    setf->setFocus(Qt::OtherFocusReason);
    if (focused && focused != setf && isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

bool Tmustericekgirisi::isChanged() const
{
    // A row not in edit mode never counts as changed, whatever the controls show.
    return m_ds && m_ds->isActive() && m_ds->isEditing() && m_ds->isModified();
}

// Callers put the row in edit mode first. The currency is written only when it differs, so an
// unchanged list adds no modification of its own. A stored valid KAYIT_TARIHI is kept, and only a
// null or invalid one becomes today.
void Tmustericekgirisi::completeForSave()
{
    // With no item selected (a stored currency the list does not offer) the stored value stays:
    // the list cannot show it, which is no reason to erase it.
    if (paramt->currentIndex() >= 0) {
        const QString currency = paramt->currentText();
        if (currency != m_ds->fieldValue(QStringLiteral("PARATURU")).toString())
            m_ds->setFieldValue(QStringLiteral("PARATURU"), currency);
    }
    const QVariant recorded = m_ds->fieldValue(QStringLiteral("KAYIT_TARIHI"));
    if (recorded.isNull() || !recorded.toDate().isValid())
        m_ds->setFieldValue(QStringLiteral("KAYIT_TARIHI"), Clock::today());
}

void Tmustericekgirisi::postAndTag()
{
    m_ds->post();
    // The serial is read after the post, so it is the row's value as posted. A caller of the form
    // finds it in the dataset's tag.
    m_ds->setTag(m_ds->fieldValue(QStringLiteral("OTO_SN")).toLongLong());
}

void Tmustericekgirisi::SpeedButton1Click()
{
    // The order matters. If committing the typing throws, guarded stops the save before anything
    // is posted. Bank registration reads the edits before the row is completed and posted.
    DBGrid1->hideGrid();
    commitPendingTyping();
    if (bankaotokayit->isChecked())
        ototanittClick();

    if (!m_ds->isEditing())
        m_ds->edit();
    completeForSave();
    postAndTag();

    // The cheque is now stored, so the form goes on in update mode until the after-save question
    // chooses otherwise.
    Handover::MusteriGirisModu = QLatin1Char('D');
    setWindowTitle(CaptionUpdate);

    // The question form is created once and kept for later saves.
    if (!cek_sorusu)
        cek_sorusu = new Tcek_sorusu();
    cek_sorusu->exec();

    // '1' starts a fresh cheque on an appended row with both sections and the endorser hidden. '3'
    // closes the form. Any other answer stays on the saved cheque in update mode.
    if (Handover::KayitSonrasiSecim == QLatin1Char('1')) {
        Handover::MusteriGirisModu = QLatin1Char('Y');
        m_ds->append();
        Panel1->hide();
        Panel2->hide();
        DBEdit1x->hide();
        Label1->hide();
        DBCheckBox1->setFocus(Qt::OtherFocusReason);
        setWindowTitle(CaptionNew);
    } else if (Handover::KayitSonrasiSecim == QLatin1Char('3')) {
        // The row was just posted, so the close question in FormClose normally finds nothing to
        // ask about.
        close();
    }
}

void Tmustericekgirisi::cancelEntry()
{
    // The rollback restores m_discarding when the scope ends, also when cancel throws.
    if (!m_ds || !m_ds->isActive())
        return;
    // Throwing the row away shows another cheque (or none) in the status edit: the status rule
    // must not write into that one.
    const QScopedValueRollback<bool> guard(m_discarding, true);
    if (m_ds->isEditing())
        m_ds->cancel();
    // Typing that could not be stored never reached the row: drop it from the controls too.
    const QList<FieldBinding *> bindings = findChildren<FieldBinding *>();
    for (FieldBinding *b : bindings)
        if (b->isPending())
            b->refresh();
}

void Tmustericekgirisi::RzButton2Click()
{
    DBGrid1->hideGrid();
    bool changed = false;
    // A commit that throws is counted as a change, so the question or the discard below still
    // follows.
    try {
        commitPendingTyping();
        changed = isChanged();
    } catch (const AppError &) {
        // Typing that cannot be stored is a change like any other: cancelling drops it.
        changed = true;
    }

    // For a new cheque: unchanged closes at once, and changed asks before discarding and closing;
    // a No keeps the form. For a stored cheque, changes are dropped and the form stays open on the
    // stored values.
    if (Handover::MusteriGirisModu == QLatin1Char('Y')) {
        if (!changed) {
            close();
            return;
        }
        if (Msg::question(QStringLiteral("\r\nKayıt Üzerinde Değişiklik Olmuş.\r\n\r\n"
                                         "İptal Edilip Ana Forma Dönülecek."))) {
            cancelEntry();
            close();
        }
        return;
    }
    if (changed)
        cancelEntry();
}

void Tmustericekgirisi::SpeedButton2Click()
{
    close();
}

void Tmustericekgirisi::reject()
{
    // Every way out runs the close question.
    close();
}

void Tmustericekgirisi::closeEvent(QCloseEvent *event)
{
    // After FormClose has agreed, every further close event passes straight through without asking
    // again.
    if (m_closing) {
        event->accept();
        return;
    }
    bool closing = false;
    guarded([&] { closing = FormClose(); });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the dialog's event loop with Rejected, whichever way the close came.
    done(QDialog::Rejected);
}

// Returns false only for Cancel, which keeps the form open. Yes stores the row and No discards it.
// Then the lists FormShow opened are closed, the form's gates are cleared and m_closing is set.
bool Tmustericekgirisi::FormClose()
{
    if (m_closing)
        return true;
    DBGrid1->hideGrid();
    bool changed = false;
    try {
        if (m_ds)
            FieldBinding::commitPending(m_ds);
        changed = isChanged();
    } catch (const AppError &) {
        changed = true;
    }
    // The focus moves to setf before the question, so no edit keeps its focus colour or its list
    // behind the message box.
    setf->setFocus(Qt::OtherFocusReason);

    if (changed) {
        const int answer = MessageService::instance().message(
            QStringLiteral("Dikkat"),
            QStringLiteral("\r\nAktif Çek Kaydı üzerinde değişiklikler olmuş.\r\n\r\n"
                           "Kayıt yapılsın mı?"),
            MessageService::Icon::Information,
            MessageService::Yes | MessageService::No | MessageService::Cancel, MessageService::Yes);
        if (answer == MessageService::Cancel)
            return false;
        if (answer == MessageService::Yes) {
            // A cheque kept through this question is stored as completely as through the save
            // button: with the currency the list shows and its record date.
            completeForSave();
            // Unlike the save button, this path neither registers the bank information nor asks
            // the after-save question.
            postAndTag();
        } else {
            cancelEntry();
        }
    }

    for (Dataset *list : {GlobalDataMod->mc_ciroeden, GlobalDataMod->mc_kime_ciro,
                          GlobalDataMod->mc_bankablg})
        list->close();
    // After a post this finds no edit to cancel and only refreshes controls still holding unstored
    // text.
    cancelEntry();
    FOCUS_DURUM = false;
    m_closing = true;
    return true;
}

// ---- bank information --------------------------------------------------------------------------

void Tmustericekgirisi::ototanittClick()
{
    // The texts shown in the edits count, whether or not they have reached the row yet.
    const QString holder = DBEdit5->text();
    if (holder.trimmed().isEmpty())
        return;
    Dataset *info = GlobalDataMod->TMUS_BLG;
    // A holder already registered is left as it is, even with another bank.
    if (info->locate(QStringLiteral("ADI_SOYADI"), holder, true))
        return;
    // A new entry in TMUS_BLG takes the holder, bank, branch and account number from the edits and
    // is posted at once.
    info->append();
    info->setFieldValue(QStringLiteral("ADI_SOYADI"), holder);
    info->setFieldValue(QStringLiteral("BANKA_ADI"), DBEdit6->text());
    info->setFieldValue(QStringLiteral("SUBESI"), DBEdit7->text());
    info->setFieldValue(QStringLiteral("HESAP_NO"), DBEdit8->text());
    info->post();
}

void Tmustericekgirisi::bankaotokayitClick()
{
    // trigger flips the check mark and emits triggered, so the ini write connected in
    // buildControls runs as well.
    bankaotokayit->trigger();
}

void Tmustericekgirisi::RzMenuButton1Click()
{
    // The grid is hidden first so it cannot cover the menu, which drops down under the button's
    // bottom-left corner.
    DBGrid1->hideGrid();
    MNMENU->popup(RzMenuButton1->mapToGlobal(QPoint(0, RzMenuButton1->height())));
}

void Tmustericekgirisi::Label9Click()
{
    // A plain message: the application title over the letter, no icon, one OK button.
    MessageService::instance().message(Product::ApplicationTitle, QString(Handover::MusteriGirisModu),
                                       MessageService::Icon::None, MessageService::Ok);
}

// ---- look-up lists -----------------------------------------------------------------------------

void Tmustericekgirisi::fullListButton(QLineEdit *owner, const QString &marker)
{
    // Entering an edit that did not hold the focus hides the list; one that did keeps it, and
    // the button then closes it.
    owner->setFocus(Qt::OtherFocusReason);
    // The marker tells the shared grid which owner's list to open or close.
    DBGrid1->toggleFullList(marker);
}

void Tmustericekgirisi::Label1Click() { fullListButton(DBEdit1x, QStringLiteral("DBEdit1x")); }
void Tmustericekgirisi::SpeedButton4Click() { fullListButton(DBEdit12, QStringLiteral("DBEdit12")); }
void Tmustericekgirisi::Label5Click() { fullListButton(DBEdit5, QStringLiteral("DBEdit5")); }
void Tmustericekgirisi::SpeedButton5Click() { fullListButton(DBEdit6, QStringLiteral("DBEdit6")); }

// ---- amount ------------------------------------------------------------------------------------

bool Tmustericekgirisi::DBEdit3KeyDown(int key)
{
    // Space multiplies a plain whole amount by 1000; for example "25" becomes 25000. Empty text
    // writes 0. A number too large for qint64 fails toLongLong and keeps its value. Every Space is
    // reported as used, so it is never typed.
    if (key != Qt::Key_Space)
        return false;
    // The Space itself never enters the amount.
    if (!m_ds || !m_ds->isEditing())
        return true;
    const QString text = DBEdit3->text();
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    qint64 number = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        number = text.toLongLong(&ok);
        // Only a plain whole number is multiplied. Anything else (the amount already shown with
        // its decimals after a first Space, for one) keeps its value instead of turning to 0.
        if (!whole.match(text).hasMatch() || !ok)
            return true;
    }
    m_ds->setFieldValue(QStringLiteral("CEK_TUTARI"), double(number) * 1000.0);
    // The edit now shows the amount as stored, and the cursor goes to its end so typing continues
    // after it.
    DBEdit3->setCursorPosition(int(DBEdit3->text().size()));
    return true;
}

// ---- keys, focus and mouse ---------------------------------------------------------------------

void Tmustericekgirisi::enterAsTab()
{
    // The grid is hidden after the move, even when the next control is the menu button and no
    // edit's focus event hides it.
    focusNextChild();
    DBGrid1->hideGrid();
}

bool Tmustericekgirisi::formKeyDown(QWidget *target, QKeyEvent *key)
{
    const int k = key->key();
    // The function keys act from every control of the form. F1 opens the status pick only from the
    // status edit, but it is swallowed everywhere.
    switch (k) {
    case Qt::Key_F5:
        guarded([this] { SpeedButton1Click(); });
        return true;
    case Qt::Key_F9:
        guarded([this] { RzButton2Click(); });
        return true;
    case Qt::Key_F12:
        guarded([this] { SpeedButton2Click(); });
        return true;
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
    // Down and Esc in a look-up edit go to the grid first. When the grid does not take them, Esc
    // falls through to the rules below. parentWidget and isAncestorOf make sure the named widget
    // belongs to this form.
    if ((k == Qt::Key_Down || k == Qt::Key_Escape) && ownerNames.contains(target->objectName())
        && target->parentWidget() && isAncestorOf(target)) {
        if (DBGrid1->ownerKeyDown(target->objectName(), k))
            return true;
    }

    // A widget without a tag property reads 0 and takes part in the rules below.
    if (target->property("tag").toInt() == 1)
        return false;   // the grid handles its own Enter and Esc

    switch (k) {
    case Qt::Key_Escape:
        return true;   // Esc never leaves the form: closing goes through its question
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is swallowed in every control and inserts a line break only in the memo.
        if (key->modifiers() & Qt::ControlModifier) {
            if (target == DBMemo1)
                DBMemo1->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
        // Enter moves on like Tab, in the memo too.
        enterAsTab();
        return true;
    case Qt::Key_Space:
        if (target == DBEdit3) {
            bool used = false;
            // If the amount shortcut throws, used stays false and the Space goes on to the edit.
            guarded([&] { used = DBEdit3KeyDown(k); });
            return used;
        }
        return false;
    default:
        return false;
    }
}

void Tmustericekgirisi::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the form itself go through the same table, with the form as the target.
    if (formKeyDown(this, event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Tmustericekgirisi::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of widgets in another window, such as the popup menu, pass through untouched.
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
        // Only leaving the status edit within the form runs its exit step. A dialog taking the
        // focus does not.
        if (widget == DBEdit9 && !isWindowFocusChange(event))
            guarded([this] { DBEdit9Exit(); });
        break;
    case QEvent::MouseButtonPress:
        if (widget == Label9) {
            guarded([this] { Label9Click(); });
            // The press is consumed, so Label9 shows the mode letter and does not start anything
            // else.
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
