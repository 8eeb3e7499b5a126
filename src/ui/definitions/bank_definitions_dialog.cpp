/*
 * A fixed-size dialog that lists company bank accounts from the data module's bank account
 * dataset. The user can add, change and delete accounts, or, through pick, choose one. Browsing
 * and editing exclude each other: startEditing disables the browse buttons and shows one of two
 * edit panels that makePanel builds alike, and browse hides both panels and enables the buttons
 * again. Keys go through a KeyPreview that tries the function-key shortcuts in handleKey first,
 * then Enter navigation in moveToNextEdit. Each showing rebinds the grid and resets the result.
 */
#include "ui/definitions/bank_definitions_dialog.h"

#include "ui/definitions/dataset_grid_model.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/key_preview.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/columns.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The three fields every account row holds and every panel edits.
const QString &BankField = Column::BankName;
const QString &BranchField = Column::BankBranch;
const QString &AccountField = Column::BankAccountNumber;

// Object names matter here: the constructor later finds the panel buttons by the names given
// through this helper.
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

std::optional<BankAccount> BankDefinitionsDialog::pick(DataModule &dataModule, QWidget *parent)
{
    // Runs modally in pick mode; the answer comes from the dataset's current record after
    // acceptance.
    BankDefinitionsDialog dialog(dataModule, parent);
    dialog.setMode(Mode::Pick);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Dataset *banks = dataModule.bankAccounts;
    // An acceptance with no record to read gives a warning and no account.
    if (!banks->isActive() || banks->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımlı Firma Banka Tanımı Yok."));
        return std::nullopt;
    }
    return BankAccount{banks->fieldValue(BankField).toString(),
                       banks->fieldValue(BranchField).toString(),
                       banks->fieldValue(AccountField).toString()};
}

BankDefinitionsDialog::BankDefinitionsDialog(DataModule &dataModule, QWidget *parent)
    : QDialog(parent)
    , m_dataModule(dataModule)
{
    setObjectName(QStringLiteral("bankDefinitionsDialog"));
    setWindowTitle(QStringLiteral("Firma Banka Tanımları"));
    // The size matches the absolute geometries of every child below.
    setFixedSize(578, 309);

    m_browsePanel = new QFrame(this);
    m_browsePanel->setObjectName(QStringLiteral("browsePanel"));
    m_browsePanel->setGeometry(0, 0, 578, 309);

    m_accountGrid = new DefinitionGrid(m_browsePanel);
    m_accountGrid->setObjectName(QStringLiteral("accountGrid"));
    m_accountGrid->setGeometry(8, 8, 562, 250);
    m_accountGrid->setGridModel(new DatasetGridModel(
        {{BankField, QStringLiteral("BANKA ADI"), 41},
         {BranchField, QStringLiteral("ŞUBE ADI"), 35},
         {AccountField, QStringLiteral("HESAP NUMARASI"), 36}},
        false));
    m_accountGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accountGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_accountGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_accountGrid->setFrameShape(QFrame::NoFrame);
    m_accountGrid->setShowGrid(true);
    DefinitionStyle::styleGrid(m_accountGrid, false);

    m_newButton = button(QStringLiteral("newButton"), QStringLiteral("Yeni Tanımlama - F2"), m_browsePanel,
                       QRect(8, 266, 130, 34));
    m_editButton = button(QStringLiteral("editButton"), QStringLiteral("Tanımlama Düzenle - F5"),
                       m_browsePanel, QRect(142, 266, 150, 34));
    m_deleteButton = button(QStringLiteral("deleteButton"), QStringLiteral("Tanımlama Sil - F9"), m_browsePanel,
                       QRect(296, 266, 120, 34));
    m_exitButton = button(QStringLiteral("exitButton"), QStringLiteral("Çıkış [F12]"), m_browsePanel,
                       QRect(470, 266, 100, 34));

    m_pickBar = new QFrame(m_browsePanel);
    m_pickBar->setObjectName(QStringLiteral("pickBar"));
    // The pick bar lies over the exit button's place. prepareShowing makes only one of the two
    // visible.
    m_pickBar->setGeometry(420, 262, 154, 42);
    DefinitionStyle::fillBackground(m_pickBar, DefinitionStyle::EditPanel);
    m_confirmButton = button(QStringLiteral("confirmButton"), QStringLiteral("Tamam [F1]"), m_pickBar,
                       QRect(4, 4, 76, 34));
    m_declineButton = button(QStringLiteral("declineButton"), QStringLiteral("Vazgeç"), m_pickBar,
                       QRect(82, 4, 68, 34));

    // Both panels are built the same way and differ only in the name prefix. Their save and cancel
    // buttons are found below by the prefixed names that makePanel gives them.
    m_newPanel = makePanel(QStringLiteral("newAccountPanel"), QStringLiteral("Firma İçin Yeni Banka Tanımı"),
                           QStringLiteral("new"), m_newEdits);
    m_updatePanel = makePanel(QStringLiteral("updateAccountPanel"),
                              QStringLiteral("Firma İçin Banka Tanımı Bilgi Güncelleme"),
                              QStringLiteral("update"), m_updateEdits);
    m_newSaveButton = m_newPanel->findChild<QPushButton *>(QStringLiteral("newSaveButton"));
    m_newCancelButton = m_newPanel->findChild<QPushButton *>(QStringLiteral("newCancelButton"));
    m_updateSaveButton = m_updatePanel->findChild<QPushButton *>(QStringLiteral("updateSaveButton"));
    m_updateCancelButton =
        m_updatePanel->findChild<QPushButton *>(QStringLiteral("updateCancelButton"));

    connect(m_newButton, &QPushButton::clicked, this, &BankDefinitionsDialog::startNew);
    connect(m_editButton, &QPushButton::clicked, this, &BankDefinitionsDialog::startUpdate);
    connect(m_deleteButton, &QPushButton::clicked, this, &BankDefinitionsDialog::deleteAccount);
    connect(m_exitButton, &QPushButton::clicked, this, &BankDefinitionsDialog::close);
    connect(m_declineButton, &QPushButton::clicked, this, &BankDefinitionsDialog::decline);
    connect(m_confirmButton, &QPushButton::clicked, this, &BankDefinitionsDialog::confirm);
    connect(m_newSaveButton, &QPushButton::clicked, this, &BankDefinitionsDialog::saveNew);
    connect(m_newCancelButton, &QPushButton::clicked, this, &BankDefinitionsDialog::cancelEditing);
    connect(m_updateSaveButton, &QPushButton::clicked, this, &BankDefinitionsDialog::saveUpdate);
    connect(m_updateCancelButton, &QPushButton::clicked, this, &BankDefinitionsDialog::cancelEditing);
    connect(m_accountGrid, &QAbstractItemView::doubleClicked, this,
            &BankDefinitionsDialog::openOrConfirm);

    // The browse panel, the pick bar and both edit panels each drag the dialog.
    for (QWidget *handle : {static_cast<QWidget *>(m_browsePanel), static_cast<QWidget *>(m_pickBar),
                            static_cast<QWidget *>(m_newPanel), static_cast<QWidget *>(m_updatePanel)})
        WindowDrag::install(handle);

    // Because of the short-circuit, moveToNextEdit runs only when handleKey did not take the key.
    new KeyPreview(this, [this](QKeyEvent *e, QWidget *target) {
        return handleKey(e) || moveToNextEdit(e, target);
    });
    // Starts in the browse state, with both panels hidden.
    browse();
}

// The panel covers the grid's right part, from x 283 to 570. Rows are 50 px apart: labels at y 40,
// 90 and 140, edits 18 px below each. The edits are named with the prefix, such as "newBankEdit".
QFrame *BankDefinitionsDialog::makePanel(const QString &name, const QString &title,
                                         const QString &prefix, AccountEdits &edits)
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
    const QString editNames[3] = {QStringLiteral("BankEdit"), QStringLiteral("BranchEdit"),
                                  QStringLiteral("AccountEdit")};
    // Each created edit is written back into the caller's struct through these pointers.
    QLineEdit **targets[3] = {&edits.bank, &edits.branch, &edits.account};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions[i], panel);
        label->setGeometry(12, 40 + i * 50, 260, 18);
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(prefix + editNames[i]);
        edit->setGeometry(12, 58 + i * 50, 263, 24);
        label->setBuddy(edit);
        DefinitionStyle::watchFocusColour(edit);
        *targets[i] = edit;
    }
    // The save and cancel buttons are not stored here. The constructor finds them as
    // prefix+"SaveButton" and prefix+"CancelButton", so these names and those lookups must change
    // together.
    button(prefix + QStringLiteral("SaveButton"), QStringLiteral("Kaydet [F2]"), panel,
           QRect(12, 208, 128, 32));
    button(prefix + QStringLiteral("CancelButton"), QStringLiteral("Vazgeç [F9]"), panel,
           QRect(147, 208, 128, 32));
    // Hidden until startEditing shows it.
    panel->hide();
    return panel;
}

void BankDefinitionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a showing the program asks for is centred. A window-system re-show keeps the position.
    if (!event->spontaneous())
        centreOnScreen(this);
    prepareShowing();
}

bool BankDefinitionsDialog::pickMode() const
{
    return m_mode == Mode::Pick;
}

Dataset *BankDefinitionsDialog::table() const
{
    return m_dataModule.bankAccounts;
}

bool BankDefinitionsDialog::editing() const
{
    return !m_newPanel->isHidden() || !m_updatePanel->isHidden();
}

void BankDefinitionsDialog::prepareShowing()
{
    // A showing starts unanswered.
    setResult(QDialog::Rejected);
    // Rebinding on every showing picks up whatever dataset the data module holds at that moment.
    m_accountGrid->bind(table());
    browse();
    // Pick mode shows the confirm and decline bar in place of the exit button.
    m_pickBar->setVisible(pickMode());
    m_exitButton->setVisible(!pickMode());
    m_accountGrid->setFocus();
}

void BankDefinitionsDialog::browse()
{
    m_newPanel->hide();
    m_updatePanel->hide();
    m_browsePanel->setEnabled(true);
    // All six buttons are enabled, including the pick bar's, whether or not they are visible.
    for (QPushButton *b : {m_newButton, m_editButton, m_deleteButton, m_exitButton, m_declineButton, m_confirmButton})
        b->setEnabled(true);
}

void BankDefinitionsDialog::startEditing(QFrame *panel)
{
    // Disabling the browse panel keeps the grid, and so the current record, fixed while a panel is
    // open.
    m_browsePanel->setEnabled(false);
    for (QPushButton *b : {m_newButton, m_editButton, m_deleteButton, m_exitButton, m_declineButton, m_confirmButton})
        b->setEnabled(false);
    panel->show();
    // Raised so the panel paints over the grid it overlaps.
    panel->raise();
}

void BankDefinitionsDialog::startNew()
{
    startEditing(m_newPanel);
    for (QLineEdit *e : {m_newEdits.bank, m_newEdits.branch, m_newEdits.account})
        e->clear();
    m_newEdits.bank->setFocus();
}

void BankDefinitionsDialog::startUpdate()
{
    Dataset *t = table();
    // With no record there is nothing to load into the panel.
    if (!t || t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nHiç bir kayıt Tanımlanmamış."));
        return;
    }
    startEditing(m_updatePanel);
    // The panel is filled from the dataset's current record, the one save() edits later.
    m_updateEdits.bank->setText(t->fieldValue(BankField).toString());
    m_updateEdits.branch->setText(t->fieldValue(BranchField).toString());
    m_updateEdits.account->setText(t->fieldValue(AccountField).toString());
    m_updateEdits.bank->setFocus();
}

void BankDefinitionsDialog::deleteAccount()
{
    Dataset *t = table();
    if (!t || t->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nHiç bir kayıt Tanımlanmamış."));
        return;
    }
    // No is the default answer, so a stray Enter does not delete.
    const int answer = MessageService::instance().message(
        QStringLiteral("UYARI"), QStringLiteral("Aktif Firma banka Tanımı Silinecek\r\rDevam edilsin Mİ?"),
        MessageService::Icon::Warning, MessageService::Yes | MessageService::No, MessageService::No);
    if (answer == MessageService::Yes)
        t->deleteRecord();
}

void BankDefinitionsDialog::decline()
{
    reject();
}

void BankDefinitionsDialog::confirm()
{
    accept();
}

void BankDefinitionsDialog::save(const AccountEdits &edits, bool append)
{
    QLineEdit *bank = edits.bank;
    QLineEdit *branch = edits.branch;
    QLineEdit *account = edits.account;
    // Trimmed text is written back, so the user sees exactly what will be saved.
    for (QLineEdit *e : {bank, branch, account})
        e->setText(e->text().trimmed());
    // Only the bank name is required; the branch and account may stay empty.
    if (bank->text().isEmpty()) {
        Msg::warning(QStringLiteral("En Azından Banka Adını Giriniz."));
        bank->setFocus();
        return;
    }
    Dataset *t = table();
    if (!t)
        return;
    DatasetGridModel::settle(t);
    // An update on an empty dataset appends instead, since there is no record to edit.
    if (append || t->isEmpty())
        t->append();
    else
        t->edit();
    t->setFieldValue(BankField, bank->text());
    t->setFieldValue(BranchField, branch->text());
    t->setFieldValue(AccountField, account->text());
    // After posting, the dialog returns to browsing and the grid shows the dataset's row.
    t->post();
    browse();
    m_accountGrid->showDatasetRow();
    m_accountGrid->setFocus();
}

void BankDefinitionsDialog::saveNew()
{
    save(m_newEdits, true);
}

void BankDefinitionsDialog::saveUpdate()
{
    save(m_updateEdits, false);
}

void BankDefinitionsDialog::cancelEditing()
{
    browse();
    m_accountGrid->setFocus();
}

void BankDefinitionsDialog::openOrConfirm()
{
    // A double-click picks in pick mode and opens the update panel otherwise.
    if (pickMode())
        confirm();
    else
        startUpdate();
}

bool BankDefinitionsDialog::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    // Enter confirms in pick mode before moveToNextEdit sees it, so there Enter never moves
    // between edit boxes.
    if (isEnter(key) && pickMode()) {
        confirm();
        return true;
    }
    // F1 works only while the pick bar is shown, that is, in pick mode.
    if (key == Qt::Key_F1 && !m_pickBar->isHidden()) {
        confirm();
        return true;
    }
    // F12 closes the dialog in any state, even while a panel is open.
    if (key == Qt::Key_F12) {
        close();
        return true;
    }
    // The edit button is disabled while a panel is open, so F5 works only while browsing.
    if (key == Qt::Key_F5 && m_editButton->isEnabled()) {
        startUpdate();
        return true;
    }
    // F2 saves whichever panel is open, or otherwise opens a new one. The key is consumed even
    // when nothing happens.
    if (key == Qt::Key_F2) {
        if (!m_newPanel->isHidden())
            saveNew();
        else if (!m_updatePanel->isHidden())
            saveUpdate();
        else if (m_newButton->isEnabled())
            startNew();
        return true;
    }
    // F9 cancels an open panel, or otherwise offers deletion; like F2, it is always consumed.
    if (key == Qt::Key_F9) {
        if (!m_newPanel->isHidden() || !m_updatePanel->isHidden())
            cancelEditing();
        else if (m_deleteButton->isEnabled())
            deleteAccount();
        return true;
    }
    return false;
}

// Enter in an edit box moves on to the next box of the same panel, from the third to the first.
bool BankDefinitionsDialog::moveToNextEdit(QKeyEvent *event, QWidget *target)
{
    // Only Enter is handled here. Any other key returns false and goes on to its target.
    if (!isEnter(event->key()))
        return false;
    for (const AccountEdits *edits : {&m_newEdits, &m_updateEdits}) {
        QLineEdit *const order[3] = {edits->bank, edits->branch, edits->account};
        for (int i = 0; i < 3; ++i) {
            // Only the edits of the two panels match. Enter on any other widget returns false.
            if (order[i] == target) {
                order[(i + 1) % 3]->setFocus();
                return true;
            }
        }
    }
    return false;
}
