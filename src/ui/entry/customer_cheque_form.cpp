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

const QString CustomerChequeForm::InPortfolio = QStringLiteral("PORTFÖYDE");
const QString CustomerChequeForm::Collected = QStringLiteral("TAHSİL EDİLDİ");
const QString CustomerChequeForm::Returned = QStringLiteral("İADE EDİLDİ");
const QString CustomerChequeForm::Bounced = QStringLiteral("KARŞILIĞI YOK");
const QString CustomerChequeForm::AtBankForCollection = QStringLiteral("BANKA TAHSİLDE");
const QString CustomerChequeForm::Endorsed = QStringLiteral("CİRO EDİLDİ");
const QString CustomerChequeForm::NotApplicable = QStringLiteral("YOK");

namespace {

const QString SettingsSection = QStringLiteral("AYARLAR");
const QString OptionKey = QStringLiteral("bankaotokayit");

} // namespace

CustomerChequeForm::CustomerChequeForm(QWidget *parent)
    : ChequeEntryDialog(Handover::MusteriGirisModu,
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
    , m_entry(g_dataModule ? g_dataModule->customerChequeEntry : nullptr)
{
    setObjectName(QStringLiteral("customerChequeForm"));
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
    m_endorsedCheck = new QCheckBox(QStringLiteral("ÇEK &CİROLU >>"), this);
    m_endorsedCheck->setObjectName(QStringLiteral("endorsedCheck"));
    m_endorsedCheck->setGeometry(8, 8, 120, 21);
    m_endorsedCheck->setFocusPolicy(Qt::ClickFocus);
    setTextColor(m_endorsedCheck, LabelColor);

    m_endorserListButton = flatButton(nullptr, QStringLiteral("endorserListButton"), QStringLiteral("> CİRO EDEN >"),
                        QRect(8, 33, 105, 22));
    m_endorserEdit = edit(nullptr, QStringLiteral("endorserEdit"), 117, 33, 190);
    m_endorserListButton->hide();
    m_endorserEdit->hide();

    label(nullptr, QStringLiteral("VADE TARİHİ"), 8, 60);
    m_dueDateEdit = new DateEdit(this);
    m_dueDateEdit->setObjectName(QStringLiteral("dueDateEdit"));
    m_dueDateEdit->setGeometry(117, 60, 110, 22);
    installFocusColors(m_dueDateEdit, RestColor);

    label(nullptr, QStringLiteral("ÇEK TUTARI"), 8, 87);
    m_amountEdit = edit(nullptr, QStringLiteral("amountEdit"), 117, 87, 120);
    m_amountEdit->setAlignment(Qt::AlignRight);
    setAmountEdit(m_amountEdit);
    m_currencyBox = createCurrencyBox(QRect(241, 87, 66, 22));

    label(nullptr, QStringLiteral("ÇEK NUMARASI"), 8, 114);
    m_chequeNumberEdit = edit(nullptr, QStringLiteral("chequeNumberEdit"), 117, 114, 190);

    m_statusLabel = label(nullptr, QStringLiteral("ÇEK &DURUMU"), 8, 141);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusEdit = edit(nullptr, QStringLiteral("statusEdit"), 117, 141, 163);
    m_statusEdit->setReadOnly(true);
    m_statusEdit->setToolTip(QStringLiteral("F1: Liste"));
    m_statusLabel->setBuddy(m_statusEdit);
    m_statusPickButton = flatButton(nullptr, QStringLiteral("statusPickButton"), QStringLiteral("..."),
                              QRect(283, 141, 24, 22));

    // Endorsee section: its edit ends at y 195, so the grid drops down at 196 right below it.
    m_endorseePanel = new QFrame(this);
    m_endorseePanel->setObjectName(QStringLiteral("endorseePanel"));
    m_endorseePanel->setGeometry(8, 172, 300, 24);
    m_endorseeListButton = flatButton(m_endorseePanel, QStringLiteral("endorseeListButton"),
                              QStringLiteral("KİME CİRO EDİLDİ"), QRect(0, 1, 105, 22));
    m_endorseeEdit = edit(m_endorseePanel, QStringLiteral("endorseeEdit"), 109, 1, 190);
    m_endorseePanel->hide();

    // Collection section.
    m_collectionPanel = new QFrame(this);
    m_collectionPanel->setObjectName(QStringLiteral("collectionPanel"));
    m_collectionPanel->setGeometry(8, 200, 300, 52);
    label(m_collectionPanel, QStringLiteral("BANKA ADI"), 0, 2);
    m_collectionBankEdit = edit(m_collectionPanel, QStringLiteral("collectionBankEdit"), 109, 2, 190);
    m_collectionBankEdit->setToolTip(QStringLiteral("F1: Liste"));
    label(m_collectionPanel, QStringLiteral("ŞUBE ADI"), 0, 27);
    m_collectionBranchEdit = edit(m_collectionPanel, QStringLiteral("collectionBranchEdit"), 109, 27, 190);
    m_collectionPanel->hide();

    // Right column: the drawer's bank information.
    auto *heading = label(nullptr, QStringLiteral(" BANKA BİLGİLERİ "), 318, 22, 307);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    m_holderListButton = flatButton(nullptr, QStringLiteral("holderListButton"), QStringLiteral("HESAP SAHİBİ"),
                        QRect(318, 48, 100, 22));
    m_holderEdit = edit(nullptr, QStringLiteral("holderEdit"), 420, 48, 205);
    m_bankListButton = flatButton(nullptr, QStringLiteral("bankListButton"), QStringLiteral("BANKA ADI"),
                              QRect(318, 73, 100, 22));
    m_bankNameEdit = edit(nullptr, QStringLiteral("bankNameEdit"), 420, 73, 205);
    label(nullptr, QStringLiteral("ŞUBE ADI"), 318, 98, 100);
    m_branchEdit = edit(nullptr, QStringLiteral("branchEdit"), 420, 98, 205);
    label(nullptr, QStringLiteral("HESAP NUMARASI"), 318, 123, 100);
    m_accountNumberEdit = edit(nullptr, QStringLiteral("accountNumberEdit"), 420, 123, 205);
    auto *drawerLabel = label(nullptr, QStringLiteral("ÇEKİ VEREN"), 318, 148, 100);
    drawerLabel->setToolTip(QStringLiteral("KEŞİDECİ"));
    m_drawerEdit = edit(nullptr, QStringLiteral("drawerEdit"), 420, 148, 205);
    m_drawerEdit->setToolTip(QStringLiteral("F1: Liste"));
    label(nullptr, QStringLiteral("ÇEK TAKİP NO"), 318, 173, 100);
    m_trackingNumberEdit = edit(nullptr, QStringLiteral("trackingNumberEdit"), 420, 173, 205);

    m_memoEdit = createMemo(QRect(318, 200, 307, 56));

    m_bankMenuButton = new QPushButton(QStringLiteral("Banka Bilgi Seçimi"), this);
    m_bankMenuButton->setObjectName(QStringLiteral("bankMenuButton"));
    m_bankMenuButton->setGeometry(318, 262, 150, 24);
    m_bankMenuButton->setAutoDefault(false);
    m_bankMenu = new QMenu(this);
    m_bankMenu->setObjectName(QStringLiteral("bankMenu"));
    // The F7 key is the form's own (it works with the menu closed); the menu only names it.
    m_registerBankAction = m_bankMenu->addAction(QStringLiteral("Aktif Banka Bilgilerini Otomatik Tanıt\tF7"));
    m_registerBankAction->setObjectName(QStringLiteral("registerBankAction"));
    m_autoRegisterBankAction = m_bankMenu->addAction(QStringLiteral("Çek kayıt sonrası banka tanımını otomatik yap"));
    m_autoRegisterBankAction->setObjectName(QStringLiteral("autoRegisterBankAction"));
    m_autoRegisterBankAction->setCheckable(true);

    m_focusSink = createFocusSink();

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    m_buttonPanel->setFrameShape(QFrame::StyledPanel);
    m_buttonPanel->setGeometry(0, 292, 634, 40);
    const auto bottomButton = [this](const QString &name, const QString &text, int x) {
        auto *b = new QToolButton(m_buttonPanel);
        b->setObjectName(name);
        b->setText(text);
        b->setGeometry(x, 6, 150, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_saveButton = bottomButton(QStringLiteral("saveButton"), QStringLiteral("KAYDET - F5"), 14);
    m_cancelButton = bottomButton(QStringLiteral("cancelButton"), QStringLiteral("İPTAL - F9"), 171);
    m_closeButton = bottomButton(QStringLiteral("closeButton"), QStringLiteral("ÇIKIŞ - F12"), 470);
    m_closeButton->setAutoRaise(true);

    m_lookupGrid = new LookupGrid(this);
    m_lookupGrid->setEntryDataset(m_entry);

    QWidget *order[] = {m_endorserEdit, m_dueDateEdit, m_amountEdit, m_currencyBox, m_chequeNumberEdit, m_statusEdit, m_endorseeEdit, m_collectionBankEdit,
                        m_collectionBranchEdit, m_holderEdit, m_bankNameEdit, m_branchEdit, m_accountNumberEdit, m_drawerEdit, m_trackingNumberEdit, m_memoEdit,
                        m_bankMenuButton};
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
        ciro.marker = QStringLiteral("endorserEdit");
        ciro.edit = m_endorserEdit;
        ciro.dataset = g_dataModule->endorserLookup;
        ciro.filterPrefix = QStringLiteral("BLG = ");
        ciro.columns = blgCiro;
        ciro.placement = [this](bool byButton) {
            const QPoint bottomLeft = m_endorserEdit->mapTo(this, QPoint(0, m_endorserEdit->height()));
            return QRect(bottomLeft.x(), bottomLeft.y() + (byButton ? 1 : 2), 290,
                         LookupGrid::GridHeight);
        };
        ciro.copies = {{QStringLiteral("CIRO_EDEN"), QStringLiteral("blg")}};
        m_lookupGrid->addOwner(ciro);

        LookupOwner kime;
        kime.marker = QStringLiteral("endorseeEdit");
        kime.edit = m_endorseeEdit;
        kime.dataset = g_dataModule->endorseeLookup;
        kime.filterPrefix = QStringLiteral("BLG = ");
        kime.columns = blgKime;
        kime.placement = [](bool) { return QRect(117, 196, 290, LookupGrid::GridHeight); };
        kime.reopenOnDrop = true;
        kime.copies = {{QStringLiteral("KIME_CIRO"), QStringLiteral("blg")}};
        m_lookupGrid->addOwner(kime);

        LookupOwner holder;
        holder.marker = QStringLiteral("holderEdit");
        holder.edit = m_holderEdit;
        holder.dataset = g_dataModule->bankLookup;
        holder.filterPrefix = QStringLiteral("ADI_SOYADI = ");
        holder.columns = bankInfo;
        holder.placement = [](bool) { return QRect(318, 72, 302, LookupGrid::GridHeight); };
        holder.copies = bankCopies;
        m_lookupGrid->addOwner(holder);

        LookupOwner bank = holder;
        bank.marker = QStringLiteral("bankNameEdit");
        bank.edit = m_bankNameEdit;
        bank.filterPrefix = QStringLiteral("BANKA_ADI = ");
        bank.placement = [](bool) { return QRect(318, 97, 302, LookupGrid::GridHeight); };
        m_lookupGrid->addOwner(bank);
    }

    // Buttons and menu.
    connect(m_saveButton, &QToolButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_cancelButton, &QToolButton::clicked, this, [this] { guarded([this] { cancel(); }); });
    connect(m_closeButton, &QToolButton::clicked, this, [this] { guarded([this] { closeForm(); }); });
    connect(m_statusPickButton, &QToolButton::clicked, this, [this] { guarded([this] { pickStatus(); }); });
    connect(m_endorserListButton, &QToolButton::clicked, this, [this] { guarded([this] { toggleEndorserList(); }); });
    connect(m_endorseeListButton, &QToolButton::clicked, this, [this] { guarded([this] { toggleEndorseeList(); }); });
    connect(m_holderListButton, &QToolButton::clicked, this, [this] { guarded([this] { toggleHolderList(); }); });
    connect(m_bankListButton, &QToolButton::clicked, this, [this] { guarded([this] { toggleBankList(); }); });
    connect(m_bankMenuButton, &QPushButton::clicked, this, [this] { guarded([this] { showBankMenu(); }); });
    connect(m_registerBankAction, &QAction::triggered, this, [this] { guarded([this] { registerBankInformation(); }); });
    // The item's check mark has already flipped when `triggered` arrives: store the new state.
    connect(m_autoRegisterBankAction, &QAction::triggered, this, [this](bool checked) {
        guarded([&] { IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                          .writeBool(SettingsSection, OptionKey, checked); });
    });

    // Status rule, endorsement box and the typing of the look-up owners.
    connect(m_statusEdit, &QLineEdit::textChanged, this, [this] { guarded([this] { statusChanged(); }); });
    connect(m_endorsedCheck, &QCheckBox::toggled, this, [this] { guarded([this] { endorsedToggled(); }); });
    const std::pair<QLineEdit *, QString> owners[] = {{m_endorserEdit, QStringLiteral("endorserEdit")},
                                                      {m_endorseeEdit, QStringLiteral("endorseeEdit")},
                                                      {m_holderEdit, QStringLiteral("holderEdit")},
                                                      {m_bankNameEdit, QStringLiteral("bankNameEdit")}};
    for (const auto &[ownerEdit, marker] : owners) {
        // Only the user's typing drops the list down; values the form itself shows (a pick, a
        // cancelled change, the next new cheque) leave it alone.
        connect(ownerEdit, &QLineEdit::textEdited, this, [this, marker = marker](const QString &text) {
            if (!m_entryActive)
                return;
            guarded([&] { m_lookupGrid->ownerTextChanged(marker, text); });
        });
    }

    // The background, the labels and the panels move the window as if its caption bar had
    // been taken; the label of the status shows the mode letter instead.
    WindowDrag::install(this);
    for (QLabel *l : findChildren<QLabel *>())
        if (l != m_statusLabel)
            WindowDrag::install(l);
    for (QFrame *panel : {m_collectionPanel, m_endorseePanel, m_buttonPanel})
        WindowDrag::install(panel);

    // Keys reach the form before the focused control.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
}

void CustomerChequeForm::bindControls()
{
    if (!m_entry)
        return;
    FieldBinding::bind(m_endorsedCheck, m_entry, QStringLiteral("CEK_CIROLU"));
    FieldBinding::bind(m_endorserEdit, m_entry, QStringLiteral("CIRO_EDEN"));
    FieldBinding::bind(m_dueDateEdit, m_entry, QStringLiteral("VADE_TARIHI"));
    FieldBinding::bind(m_amountEdit, m_entry, QStringLiteral("CEK_TUTARI"));
    FieldBinding::bind(m_currencyBox, m_entry, QStringLiteral("PARATURU"));
    FieldBinding::bind(m_chequeNumberEdit, m_entry, QStringLiteral("CEK_NUMARASI"));
    FieldBinding::bind(m_statusEdit, m_entry, QStringLiteral("CEK_DURUM"));
    FieldBinding::bind(m_endorseeEdit, m_entry, QStringLiteral("KIME_CIRO"));
    FieldBinding::bind(m_collectionBankEdit, m_entry, QStringLiteral("TAHSIL_BANKA"));
    FieldBinding::bind(m_collectionBranchEdit, m_entry, QStringLiteral("TAHSIL_SUBE"));
    FieldBinding::bind(m_holderEdit, m_entry, QStringLiteral("HESAPSAHIBI"));
    FieldBinding::bind(m_bankNameEdit, m_entry, QStringLiteral("BANKASI"));
    FieldBinding::bind(m_branchEdit, m_entry, QStringLiteral("SUBESI"));
    FieldBinding::bind(m_accountNumberEdit, m_entry, QStringLiteral("HESAPNO"));
    FieldBinding::bind(m_drawerEdit, m_entry, QStringLiteral("KESIDECI"));
    FieldBinding::bind(m_trackingNumberEdit, m_entry, QStringLiteral("CEK_TAKIP_NO"));
    FieldBinding::bind(m_memoEdit, m_entry, QStringLiteral("ACIKLAMA"))->setMaxLength(200);
}

// ---- show --------------------------------------------------------------------------------------

void CustomerChequeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { prepareOnShow(); });
}

void CustomerChequeForm::prepareOnShow()
{
    m_closing = false;
    m_autoRegisterBankAction->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                                  .readBool(SettingsSection, OptionKey, false));
    m_entryActive = true;
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
    for (Dataset *list : {g_dataModule->endorserLookup, g_dataModule->endorseeLookup,
                          g_dataModule->bankLookup})
        if (!list->isActive())
            list->open();

    applyModeOnShow();

    // The sections follow the stored status; nothing is written here.
    applySections(m_statusEdit->text());

    if (m_endorsedCheck->isChecked()) {
        m_endorserEdit->show();
        m_endorserListButton->show();
        m_endorserEdit->setFocus(Qt::OtherFocusReason);
    } else {
        m_endorserEdit->hide();
        m_endorserListButton->hide();
    }
}

void CustomerChequeForm::applySections(const QString &status)
{
    m_collectionPanel->setVisible(status == AtBankForCollection);
    m_endorseePanel->setVisible(status == Endorsed);
}

// ---- status ------------------------------------------------------------------------------------

void CustomerChequeForm::statusChanged()
{
    if (!m_entryActive || isDiscarding())
        return;
    runStatusRule(m_statusEdit->text());
}

void CustomerChequeForm::runStatusRule(const QString &s)
{
    const QString collectionBank = QStringLiteral("TAHSIL_BANKA");
    const QString collectionBranch = QStringLiteral("TAHSIL_SUBE");
    const QString endorsee = QStringLiteral("KIME_CIRO");

    QStringList filled;
    if (s.isEmpty() || s == InPortfolio || s == Collected || s == Returned
        || s == Bounced) {
        m_collectionPanel->hide();
        m_endorseePanel->hide();
        filled = {collectionBank, collectionBranch, endorsee};
    } else if (s == AtBankForCollection) {
        m_collectionPanel->show();
        m_endorseePanel->hide();
        filled = {endorsee};
    } else if (s == Endorsed) {
        m_collectionPanel->hide();
        m_endorseePanel->show();
        filled = {collectionBank, collectionBranch};
    } else {
        // A status the user added: the form knows nothing of its sections.
        return;
    }
    if (!m_entry || !m_entry->isActive())
        return;
    if (!m_entry->isEditing())
        m_entry->edit();
    for (const QString &field : std::as_const(filled))
        m_entry->setFieldValue(field, NotApplicable);
}

void CustomerChequeForm::leaveStatus()
{
    if (!m_entryActive)
        return;
    if (!m_collectionPanel->isHidden())
        m_collectionBankEdit->setFocus(Qt::OtherFocusReason);
    if (!m_endorseePanel->isHidden())
        m_endorseeEdit->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::pickStatus()
{
    // Writing the status redraws the status edit, whose change runs the status rule.
    if (!pickStatusFor(m_statusEdit, QLatin1Char('M'), QStringLiteral("CEK_DURUM")))
        return;
    if (!m_endorseePanel->isHidden())
        m_endorseeEdit->setFocus(Qt::OtherFocusReason);
    else if (!m_collectionPanel->isHidden())
        m_collectionBankEdit->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::endorsedToggled()
{
    if (!m_entryActive)
        return;
    if (m_endorsedCheck->isChecked()) {
        m_endorserEdit->show();
        m_endorserListButton->show();
        m_endorserEdit->setFocus(Qt::OtherFocusReason);
    } else {
        // The endorser keeps its value in the row; only the edit goes out of sight.
        m_endorserEdit->hide();
        m_endorserListButton->hide();
    }
}

// ---- save, cancel, close -----------------------------------------------------------------------

void CustomerChequeForm::save()
{
    m_lookupGrid->hideGrid();
    commitPendingTyping();
    if (m_autoRegisterBankAction->isChecked())
        registerBankInformation();
    saveAndAskNext();
}

void CustomerChequeForm::startNextCheque()
{
    m_collectionPanel->hide();
    m_endorseePanel->hide();
    m_endorserEdit->hide();
    m_endorserListButton->hide();
    m_endorsedCheck->setFocus(Qt::OtherFocusReason);
}

void CustomerChequeForm::cancel()
{
    m_lookupGrid->hideGrid();
    cancelChanges();
}

void CustomerChequeForm::closeForm()
{
    close();
}

bool CustomerChequeForm::runCloseSteps()
{
    if (m_closing)
        return true;
    m_lookupGrid->hideGrid();
    if (!keepOrDropChanges())
        return false;

    for (Dataset *list : {g_dataModule->endorserLookup, g_dataModule->endorseeLookup,
                          g_dataModule->bankLookup})
        list->close();
    cancelEntry();
    m_entryActive = false;
    m_closing = true;
    return true;
}

// ---- bank information --------------------------------------------------------------------------

void CustomerChequeForm::registerBankInformation()
{
    // The texts shown in the edits count, whether or not they have reached the row yet.
    const QString holder = m_holderEdit->text();
    if (holder.trimmed().isEmpty())
        return;
    Dataset *info = g_dataModule->customers;
    // A holder already registered is left as it is, even with another bank.
    if (info->locate(QStringLiteral("ADI_SOYADI"), holder, true))
        return;
    info->append();
    info->setFieldValue(QStringLiteral("ADI_SOYADI"), holder);
    info->setFieldValue(QStringLiteral("BANKA_ADI"), m_bankNameEdit->text());
    info->setFieldValue(QStringLiteral("SUBESI"), m_branchEdit->text());
    info->setFieldValue(QStringLiteral("HESAP_NO"), m_accountNumberEdit->text());
    info->post();
}

void CustomerChequeForm::toggleAutoRegisterBank()
{
    m_autoRegisterBankAction->trigger();
}

void CustomerChequeForm::showBankMenu()
{
    m_lookupGrid->hideGrid();
    m_bankMenu->popup(m_bankMenuButton->mapToGlobal(QPoint(0, m_bankMenuButton->height())));
}

// ---- look-up lists -----------------------------------------------------------------------------

void CustomerChequeForm::fullListButton(QLineEdit *owner, const QString &marker)
{
    // Entering an edit that did not hold the focus hides the list; one that did keeps it, and
    // the button then closes it.
    owner->setFocus(Qt::OtherFocusReason);
    m_lookupGrid->toggleFullList(marker);
}

void CustomerChequeForm::toggleEndorserList() { fullListButton(m_endorserEdit, QStringLiteral("endorserEdit")); }
void CustomerChequeForm::toggleEndorseeList() { fullListButton(m_endorseeEdit, QStringLiteral("endorseeEdit")); }
void CustomerChequeForm::toggleHolderList() { fullListButton(m_holderEdit, QStringLiteral("holderEdit")); }
void CustomerChequeForm::toggleBankList() { fullListButton(m_bankNameEdit, QStringLiteral("bankNameEdit")); }

// ---- amount ------------------------------------------------------------------------------------

bool CustomerChequeForm::amountSpaceKey(int key)
{
    return amountKeyDown(key);
}

// ---- keys, focus and mouse ---------------------------------------------------------------------

void CustomerChequeForm::enterAsTab()
{
    focusNextChild();
    m_lookupGrid->hideGrid();
}

bool CustomerChequeForm::handleFormKey(QWidget *target, QKeyEvent *key)
{
    const int k = key->key();
    if (commandKey(k))
        return true;
    switch (k) {
    case Qt::Key_F7:
        guarded([this] { registerBankInformation(); });
        return true;
    case Qt::Key_F1:
        if (target == m_statusEdit)
            guarded([this] { pickStatus(); });
        return true;
    default:
        break;
    }

    // The look-up owners' own keys.
    static const QStringList ownerNames{QStringLiteral("endorserEdit"), QStringLiteral("endorseeEdit"),
                                        QStringLiteral("holderEdit"), QStringLiteral("bankNameEdit")};
    if ((k == Qt::Key_Down || k == Qt::Key_Escape) && ownerNames.contains(target->objectName())
        && target->parentWidget() && isAncestorOf(target)) {
        if (m_lookupGrid->ownerKeyDown(target->objectName(), k))
            return true;
    }

    if (target->property("tag").toInt() == 1)
        return false;   // the grid handles its own Enter and Esc

    return editingKey(target, key);
}

void CustomerChequeForm::keyPressEvent(QKeyEvent *event)
{
    if (handleFormKey(this, event)) {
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
        if (handleFormKey(widget, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // Entering any edit, the date or the memo closes the look-up list.
        if (!isWindowFocusChange(event)
            && (qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
            && widget != m_focusSink)
            m_lookupGrid->hideGrid();
        break;
    case QEvent::FocusOut:
        if (widget == m_statusEdit && !isWindowFocusChange(event))
            guarded([this] { leaveStatus(); });
        break;
    case QEvent::MouseButtonPress:
        if (widget == m_statusLabel) {
            guarded([this] { showModeLetter(); });
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
