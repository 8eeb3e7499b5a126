/*
 * Builds every control of the customer cheque form at fixed pixel positions, then ties them
 * together. buildControls lays out the cheque column, the bank column and the button panel, and
 * only then sets the tab chain, registers the look-up owners and connects the handlers, because
 * those steps use the widget pointers the builders fill in. One LookupGrid serves four edits, each
 * told apart by a marker string. bindControls ties each control to a column of m_entry. The grid
 * takes m_entry as it stands when buildControls runs, so picks write into whatever dataset was set
 * by then.
 */
#include "ui/entry/customer_cheque_form.h"

#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "domain/columns.h"
#include "ui/common/caption_fit.h"
#include "ui/common/field_binding.h"
#include "ui/common/window_drag.h"
#include "ui/entry/lookup_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <iterator>

// The customer entry form's controls: how they are laid out, bound to the cheque's fields,
// served by the look-up grid and connected to the form's handlers.

// ---- construction -------------------------------------------------------------------------------

QLabel *CustomerChequeForm::addLabel(QWidget *parent, const QString &text, int x, int y, int w)
{
    // A null parent places the label directly on the form. Every label is 21 pixels high, and the
    // default width of 105 is the width of the caption column of the cheque side.
    auto *l = new QLabel(text, parent ? parent : this);
    l->setGeometry(x, y, w, 21);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(l, LabelColor);
    return l;
}

// Edits are one pixel taller than the labels beside them, 22 against 21, and are made by the base
// class's createEdit with the given object name.
QLineEdit *CustomerChequeForm::addEdit(QWidget *parent, const QString &name, int x, int y, int w)
{
    return createEdit(parent, name, QRect(x, y, w, 22));
}

QToolButton *CustomerChequeForm::addFlatButton(QWidget *parent, const QString &name,
                                               const QString &text, const QRect &geometry)
{
    // The flat buttons take no focus, so a click on a list button leaves the caret in the edit
    // being typed, and Tab never stops on them.
    auto *b = new QToolButton(parent ? parent : this);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(geometry);
    setTextColor(b, LabelColor);
    return b;
}

void CustomerChequeForm::buildControls()
{
    // The three builders must run first: the tab chain, the look-up owners and the connections
    // below all read the pointers they fill in.
    buildChequeColumn();
    buildBankColumn();
    buildButtonPanel();

    // Made after the columns, so it is a later child of the form; dropDown still calls raise() so
    // that it shows above the panels.
    m_lookupGrid = new LookupGrid(this);
    m_lookupGrid->setEntryDataset(m_entry);

    // The tab chain holds 17 widgets. The loop stops at i + 1 < 17 and makes 16 calls, linking
    // each widget to the next, for example endorserEdit to dueDateEdit. Widgets that are hidden,
    // such as the endorser edit or the edits of a hidden section, are skipped by Qt's focus chain
    // and take part again once they are shown.
    QWidget *order[] = {m_endorserEdit,       m_dueDateEdit,       m_amountEdit,
                        m_currencyBox,        m_chequeNumberEdit,  m_statusEdit,
                        m_endorseeEdit,       m_collectionBankEdit, m_collectionBranchEdit,
                        m_holderEdit,         m_bankNameEdit,      m_branchEdit,
                        m_accountNumberEdit,  m_drawerEdit,        m_trackingNumberEdit,
                        m_memoEdit,           m_bankMenuButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    addLookupOwners();
    connectHandlers();

    // The background, the labels and the panels move the window as if its caption bar had
    // been taken; the label of the status shows the mode letter instead.
    WindowDrag::install(this);
    // findChildren searches recursively, so the labels inside the collection panel get the drag
    // too. The status label is left out.
    for (QLabel *l : findChildren<QLabel *>())
        if (l != m_statusLabel)
            WindowDrag::install(l);
    for (QFrame *panel : {m_collectionPanel, m_endorseePanel, m_buttonPanel})
        WindowDrag::install(panel);

    // Keys reach the form before the focused control.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Because each widget carries the form as its filter, eventFilter sees a key press before the
    // focused control does.
    for (QWidget *w : children)
        w->installEventFilter(this);
}

// Endorsement, due date, amount, cheque number, status and the two sections.
void CustomerChequeForm::buildChequeColumn()
{
    // The & makes Alt+C toggle the box.
    m_endorsedCheck = new QCheckBox(QStringLiteral("ÇEK &CİROLU >>"), this);
    m_endorsedCheck->setObjectName(QStringLiteral("endorsedCheck"));
    m_endorsedCheck->setGeometry(8, 8, 120, 21);
    // ClickFocus keeps the check box out of Tab travel; it is also absent from the tab chain
    // above.
    m_endorsedCheck->setFocusPolicy(Qt::ClickFocus);
    setTextColor(m_endorsedCheck, LabelColor);

    m_endorserListButton = addFlatButton(nullptr, QStringLiteral("endorserListButton"),
                                         QStringLiteral("> CİRO EDEN >"), QRect(8, 33, 105, 22));
    m_endorserEdit = addEdit(nullptr, QStringLiteral("endorserEdit"), 117, 33, 190);
    // Both controls start hidden; showEndorser brings them into sight for an endorsed cheque.
    m_endorserListButton->hide();
    m_endorserEdit->hide();

    QLabel *dueDateLabel = addLabel(nullptr, QStringLiteral("VADE TARİHİ"), 8, 60);
    m_dueDateEdit = new DateEdit(this);
    m_dueDateEdit->setObjectName(QStringLiteral("dueDateEdit"));
    m_dueDateEdit->setGeometry(117, 60, 110, 22);
    installFocusColors(m_dueDateEdit, RestColor);

    QLabel *amountLabel = addLabel(nullptr, QStringLiteral("ÇEK TUTARI"), 8, 87);
    m_amountEdit = addEdit(nullptr, QStringLiteral("amountEdit"), 117, 87, 120);
    m_amountEdit->setAlignment(Qt::AlignRight);
    setAmountEdit(m_amountEdit);
    m_currencyBox = createCurrencyBox(QRect(241, 87, 66, 22));

    QLabel *chequeNumberLabel = addLabel(nullptr, QStringLiteral("ÇEK NUMARASI"), 8, 114);
    m_chequeNumberEdit = addEdit(nullptr, QStringLiteral("chequeNumberEdit"), 117, 114, 190);

    m_statusLabel = addLabel(nullptr, QStringLiteral("ÇEK &DURUMU"), 8, 141);
    // addLabel sets no object name, so the status label is named here. It is the one label that
    // gets no window drag.
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusEdit = addEdit(nullptr, QStringLiteral("statusEdit"), 117, 141, 163);
    // Being read-only, the edit never changes by typing. Its value comes from the binding or from
    // a pick, and each change fires textChanged, which runs statusChanged.
    m_statusEdit->setReadOnly(true);
    m_statusEdit->setToolTip(QStringLiteral("F1: Liste"));
    // With the buddy set, the &D of the caption sends Alt+D to the status edit.
    m_statusLabel->setBuddy(m_statusEdit);
    m_statusPickButton = addFlatButton(nullptr, QStringLiteral("statusPickButton"),
                                       QStringLiteral("..."), QRect(283, 141, 24, 22));

    // Endorsee section: its edit ends at y 195, so the grid drops down at 196 right below it.
    m_endorseePanel = new QFrame(this);
    m_endorseePanel->setObjectName(QStringLiteral("endorseePanel"));
    // The panel starts at x 8 and its edit sits 109 pixels in, so the edit's left edge is 117 on
    // the form. This is the x that the endorsee placement uses for the grid.
    m_endorseePanel->setGeometry(8, 172, 300, 24);
    m_endorseeListButton = addFlatButton(m_endorseePanel, QStringLiteral("endorseeListButton"),
                              QStringLiteral("KİME CİRO EDİLDİ"), QRect(0, 1, 105, 22));
    m_endorseeEdit = addEdit(m_endorseePanel, QStringLiteral("endorseeEdit"), 109, 1, 190);
    m_endorseePanel->hide();

    // Collection section.
    m_collectionPanel = new QFrame(this);
    m_collectionPanel->setObjectName(QStringLiteral("collectionPanel"));
    // The height of 52 holds two rows of 22-pixel edits, at y 2 and y 27 inside the panel. The
    // panel itself ends at y 252.
    m_collectionPanel->setGeometry(8, 200, 300, 52);
    QLabel *collectionBankLabel = addLabel(m_collectionPanel, QStringLiteral("BANKA ADI"), 0, 2);
    m_collectionBankEdit = addEdit(m_collectionPanel, QStringLiteral("collectionBankEdit"), 109, 2, 190);
    m_collectionBankEdit->setToolTip(QStringLiteral("F1: Liste"));
    QLabel *collectionBranchLabel = addLabel(m_collectionPanel, QStringLiteral("ŞUBE ADI"), 0, 27);
    m_collectionBranchEdit = addEdit(m_collectionPanel, QStringLiteral("collectionBranchEdit"), 109, 27, 190);
    m_collectionPanel->hide();

    CaptionFit::widenColumn({m_endorsedCheck}, {});
    CaptionFit::widenColumn({m_endorserListButton, dueDateLabel, amountLabel, chequeNumberLabel, m_statusLabel,
                             m_endorseeListButton, collectionBankLabel, collectionBranchLabel},
                            {m_endorserEdit, m_dueDateEdit, m_amountEdit, m_chequeNumberEdit, m_statusEdit,
                             m_endorseeEdit, m_collectionBankEdit, m_collectionBranchEdit});
}

// The drawer's bank information, the memo and the bank menu.
void CustomerChequeForm::buildBankColumn()
{
    // The heading spans 318 to 625, the same span as the bank column's edits (420 + 205 = 625),
    // and the memo below shares it.
    auto *heading = addLabel(nullptr, QStringLiteral(" BANKA BİLGİLERİ "), 318, 22, 307);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    m_holderListButton = addFlatButton(nullptr, QStringLiteral("holderListButton"),
                                       QStringLiteral("HESAP SAHİBİ"), QRect(318, 48, 100, 22));
    m_holderEdit = addEdit(nullptr, QStringLiteral("holderEdit"), 420, 48, 205);
    m_bankListButton = addFlatButton(nullptr, QStringLiteral("bankListButton"),
                                     QStringLiteral("BANKA ADI"), QRect(318, 73, 100, 22));
    m_bankNameEdit = addEdit(nullptr, QStringLiteral("bankNameEdit"), 420, 73, 205);
    QLabel *branchLabel = addLabel(nullptr, QStringLiteral("ŞUBE ADI"), 318, 98, 100);
    m_branchEdit = addEdit(nullptr, QStringLiteral("branchEdit"), 420, 98, 205);
    QLabel *accountNumberLabel = addLabel(nullptr, QStringLiteral("HESAP NUMARASI"), 318, 123, 100);
    m_accountNumberEdit = addEdit(nullptr, QStringLiteral("accountNumberEdit"), 420, 123, 205);
    auto *drawerLabel = addLabel(nullptr, QStringLiteral("ÇEKİ VEREN"), 318, 148, 100);
    drawerLabel->setToolTip(QStringLiteral("KEŞİDECİ"));
    m_drawerEdit = addEdit(nullptr, QStringLiteral("drawerEdit"), 420, 148, 205);
    m_drawerEdit->setToolTip(QStringLiteral("F1: Liste"));
    QLabel *trackingNumberLabel = addLabel(nullptr, QStringLiteral("ÇEK TAKİP NO"), 318, 173, 100);
    m_trackingNumberEdit = addEdit(nullptr, QStringLiteral("trackingNumberEdit"), 420, 173, 205);

    CaptionFit::widenColumn({m_holderListButton, m_bankListButton, branchLabel, accountNumberLabel, drawerLabel,
                             trackingNumberLabel},
                            {m_holderEdit, m_bankNameEdit, m_branchEdit, m_accountNumberEdit, m_drawerEdit,
                             m_trackingNumberEdit});

    m_memoEdit = createMemo(QRect(318, 200, 307, 56));

    m_bankMenuButton = new QPushButton(QStringLiteral("Banka Bilgi Seçimi"), this);
    m_bankMenuButton->setObjectName(QStringLiteral("bankMenuButton"));
    m_bankMenuButton->setGeometry(318, 262, 150, 24);
    // With autoDefault off, this button does not become the dialog's default button when it gets
    // focus, so Enter is left to the form.
    m_bankMenuButton->setAutoDefault(false);
    m_bankMenu = new QMenu(this);
    m_bankMenu->setObjectName(QStringLiteral("bankMenu"));
    // The F7 key is the form's own (it works with the menu closed); the menu only names it.
    m_registerBankAction = m_bankMenu->addAction(QStringLiteral("Aktif Banka Bilgilerini Otomatik Tanıt\tF7"));
    m_registerBankAction->setObjectName(QStringLiteral("registerBankAction"));
    m_autoRegisterBankAction = m_bankMenu->addAction(QStringLiteral("Çek kayıt sonrası banka tanımını otomatik yap"));
    m_autoRegisterBankAction->setObjectName(QStringLiteral("autoRegisterBankAction"));
    // The check state is written to Ayarlar.ini each time the item is triggered (see
    // connectHandlers).
    m_autoRegisterBankAction->setCheckable(true);
}

void CustomerChequeForm::buildButtonPanel()
{
    m_focusSink = createFocusSink();

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    m_buttonPanel->setFrameShape(QFrame::StyledPanel);
    // The panel starts at y 292, below the bank menu button, which ends at 262 + 24 = 286. It
    // spans the form's full width of 634.
    m_buttonPanel->setGeometry(0, 292, 634, 40);
    // Each button is a child of the panel, so x counts from the panel's left edge. NoFocus keeps a
    // click from taking the focus away from the control that has it.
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
}

// The edits the look-up grid serves: what each lists, where the grid drops down and what a
// pick copies into the cheque.
void CustomerChequeForm::addLookupOwners()
{
    // Each column is a field, a title and a width in average character widths. dropDown multiplies
    // the width by fontMetrics().averageCharWidth() and adds 6, so with an average width of 7
    // pixels a width of 44 gives 314 pixels.
    const QList<LookupColumn> endorserColumns{{QStringLiteral("blg"), QStringLiteral("Ciro Eden"), 44}};
    const QList<LookupColumn> endorseeColumns{{QStringLiteral("blg"), QStringLiteral("blg"), 44}};
    const QList<LookupColumn> bankInfoColumns{
        {Column::CustomerName, QStringLiteral("Adı Soyadı"), 30},
        {Column::CustomerInfoBank, QStringLiteral("Banka Adı"), 15}};
    // Each pair is an entry column (first) and a list column (second). pick reads the second from
    // the list's current row and writes it into the first, so one customer row fills the holder,
    // bank, branch and account number.
    const QList<QPair<QString, QString>> bankCopies{
        {Column::CustomerAccountHolder, Column::CustomerName},
        {Column::CustomerBank, Column::CustomerInfoBank},
        {Column::CustomerBranch, Column::CustomerInfoBranch},
        {Column::CustomerAccountNumber, Column::CustomerInfoAccountNumber}};

    LookupOwner endorser;
    endorser.marker = QStringLiteral("endorserEdit");
    endorser.edit = m_endorserEdit;
    endorser.dataset = dataModule().endorserLookup;
    // The typed text is appended after this prefix by LookupGrid::filterExpression.
    endorser.filterPrefix = QStringLiteral("BLG = ");
    endorser.columns = endorserColumns;
    // byButton is true when the list button opened the grid and false when typing did. The grid
    // then sits 1 or 2 pixels below the edit's bottom left, mapped into form coordinates; with the
    // edit at y 33 and 22 pixels high, that is y 56 or 57.
    endorser.placement = [this](bool byButton) {
        const QPoint bottomLeft = m_endorserEdit->mapTo(this, QPoint(0, m_endorserEdit->height()));
        return QRect(bottomLeft.x(), bottomLeft.y() + (byButton ? 1 : 2), 290,
                     LookupGrid::GridHeight);
    };
    endorser.copies = {{Column::CustomerEndorser, QStringLiteral("blg")}};
    m_lookupGrid->addOwner(endorser);

    LookupOwner endorsee;
    endorsee.marker = QStringLiteral("endorseeEdit");
    endorsee.edit = m_endorseeEdit;
    endorsee.dataset = dataModule().endorseeLookup;
    endorsee.filterPrefix = QStringLiteral("BLG = ");
    endorsee.columns = endorseeColumns;
    endorsee.placement = [](bool) { return QRect(117, 196, 290, LookupGrid::GridHeight); };
    // dropDown opens the endorsee list first when it is closed.
    endorsee.reopenOnDrop = true;
    endorsee.copies = {{Column::CustomerEndorsedTo, QStringLiteral("blg")}};
    m_lookupGrid->addOwner(endorsee);

    LookupOwner holder;
    holder.marker = QStringLiteral("holderEdit");
    holder.edit = m_holderEdit;
    holder.dataset = dataModule().bankLookup;
    holder.filterPrefix = QStringLiteral("ADI_SOYADI = ");
    holder.columns = bankInfoColumns;
    // Fixed at x 318, which is the left edge of the holder's list button; the grid is 302 pixels
    // wide.
    holder.placement = [](bool) { return QRect(318, 72, 302, LookupGrid::GridHeight); };
    holder.copies = bankCopies;
    m_lookupGrid->addOwner(holder);

    // The bank owner copies the holder's dataset, columns and copies. Only the marker, the edit,
    // the filter column and the position differ, so a pick from either owner fills all four bank
    // fields.
    LookupOwner bank = holder;
    bank.marker = QStringLiteral("bankNameEdit");
    bank.edit = m_bankNameEdit;
    bank.filterPrefix = QStringLiteral("BANKA_ADI = ");
    bank.placement = [](bool) { return QRect(318, 97, 302, LookupGrid::GridHeight); };
    m_lookupGrid->addOwner(bank);
}

// Every handler runs inside guarded(), including the one that writes the ini file.
void CustomerChequeForm::connectHandlers()
{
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
        // The ini file is opened and written anew on each trigger, at the path that programFile
        // gives for Ayarlar.ini.
        guarded([&] { IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                          .writeBool(SettingsSection, AutoRegisterBankKey, checked); });
    });

    // Status rule, endorsement box and the typing of the look-up owners.
    connect(m_statusEdit, &QLineEdit::textChanged, this, [this] { guarded([this] { statusChanged(); }); });
    // textChanged and toggled also fire when the binding or a pick sets the value, so the status
    // and endorsement rules run for loaded values too, not only for the user's own edits.
    connect(m_endorsedCheck, &QCheckBox::toggled, this, [this] { guarded([this] { endorsedToggled(); }); });
    const std::pair<QLineEdit *, QString> owners[] = {{m_endorserEdit, QStringLiteral("endorserEdit")},
                                                      {m_endorseeEdit, QStringLiteral("endorseeEdit")},
                                                      {m_holderEdit, QStringLiteral("holderEdit")},
                                                      {m_bankNameEdit, QStringLiteral("bankNameEdit")}};
    // These markers must match the ones registered in addLookupOwners; an unknown marker makes
    // ownerTextChanged return without doing anything.
    for (const auto &[ownerEdit, marker] : owners) {
        // Only the user's typing drops the list down; values the form itself shows (a pick, a
        // cancelled change, the next new cheque) leave it alone.
        connect(ownerEdit, &QLineEdit::textEdited, this, [this, marker = marker](const QString &text) {
            // The init-capture copies the marker, because the loop variable does not outlive the
            // loop. Typing before the form is shown or after it is closed is ignored.
            if (!m_entryActive)
                return;
            guarded([&] { m_lookupGrid->ownerTextChanged(marker, text); });
        });
    }
}

void CustomerChequeForm::bindControls()
{
    // Without an entry dataset no control is bound, and the controls show nothing from a record.
    if (!m_entry)
        return;
    FieldBinding::bind(m_endorsedCheck, m_entry, Column::CustomerEndorsed);
    FieldBinding::bind(m_endorserEdit, m_entry, Column::CustomerEndorser);
    FieldBinding::bind(m_dueDateEdit, m_entry, Column::DueDate);
    FieldBinding::bind(m_amountEdit, m_entry, Column::Amount);
    FieldBinding::bind(m_currencyBox, m_entry, Column::Currency);
    FieldBinding::bind(m_chequeNumberEdit, m_entry, Column::ChequeNumber);
    FieldBinding::bind(m_statusEdit, m_entry, Column::CustomerStatus);
    FieldBinding::bind(m_endorseeEdit, m_entry, Column::CustomerEndorsedTo);
    FieldBinding::bind(m_collectionBankEdit, m_entry, Column::CustomerCollectionBank);
    FieldBinding::bind(m_collectionBranchEdit, m_entry, Column::CustomerCollectionBranch);
    FieldBinding::bind(m_holderEdit, m_entry, Column::CustomerAccountHolder);
    FieldBinding::bind(m_bankNameEdit, m_entry, Column::CustomerBank);
    FieldBinding::bind(m_branchEdit, m_entry, Column::CustomerBranch);
    FieldBinding::bind(m_accountNumberEdit, m_entry, Column::CustomerAccountNumber);
    FieldBinding::bind(m_drawerEdit, m_entry, Column::CustomerDrawer);
    FieldBinding::bind(m_trackingNumberEdit, m_entry, Column::CustomerTrackingNumber);
    // The memo keeps the description to at most 200 characters.
    FieldBinding::bind(m_memoEdit, m_entry, Column::Description)->setMaxLength(200);
}

