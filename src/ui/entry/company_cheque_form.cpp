/*
 * Lays out the company cheque form at fixed pixel positions, binds each control to a column of the
 * data module's companyChequeEntry row and leaves saving, cancelling and the close question to
 * ChequeEntryDialog. Every child widget and the dialog itself pass their events through
 * eventFilter. There the function keys, the F1 picks, the payee check on leaving the payee combo
 * and the window drag by labels and frames are routed, each through guarded so an error does not
 * escape the event loop. A non-spontaneous show resets the closing flag, reloads the payee list,
 * focuses the due date and applies the mode's caption. The bank pick writes its three columns
 * straight into the row, which the bound edits then show.
 */
#include "ui/entry/company_cheque_form.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/columns.h"
#include "ui/common/field_binding.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/definitions/bank_definitions_dialog.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

CompanyChequeForm::CompanyChequeForm(DataModule &data, EntryMode mode, QWidget *parent)
    : ChequeEntryDialog(data, Register::Company, mode,
                        QStringLiteral("FİRMA ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("FİRMA ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
{
    setObjectName(QStringLiteral("companyChequeForm"));
    // Text that cannot be stored keeps the focus while the close question is asked.
    m_keepFocusOnFailedClose = true;
    // The size follows the layout: the button panel starts at y 325 and is 44 high, so it ends at
    // 369; it is 492 wide, as the panel is.
    setFixedSize(492, 369);
    // Binding must come after building, since bindControls hands the created control pointers to
    // FieldBinding.
    buildControls();
    bindControls();
}

CompanyChequeForm::~CompanyChequeForm() = default;

Dataset *CompanyChequeForm::entryDataset() const
{
    return dataModule().companyChequeEntry;
}

// Every caption is 20 high and, by the header's default, 110 wide; the colour is set through the
// shared helper so both forms look alike.
QLabel *CompanyChequeForm::addLabel(const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(x, y, w, 20);
    setTextColor(l, LabelColor);
    return l;
}

// The colon sits at x 122, right after a default label (12 + 110). It is 8 wide and so ends at
// 130, just before the edits at 132.
void CompanyChequeForm::addColon(int y)
{
    addLabel(QStringLiteral(":"), 122, y, 8);
}

// Edits are 22 high, two more than labels, which is why each edit's y is two less than its
// label's.
QLineEdit *CompanyChequeForm::addEdit(const QString &name, int x, int y, int w)
{
    return createEdit(nullptr, name, QRect(x, y, w, 22));
}

// The tab order is set only once all four build steps have created their controls. Buttons and
// pick buttons take no focus, so they stay out of the Tab chain.
void CompanyChequeForm::buildControls()
{
    buildAmountRow();
    buildBankFrame();
    buildChequeDetails();
    buildButtonPanel();

    setTabOrder(m_dueDateEdit, m_amountEdit);
    setTabOrder(m_amountEdit, m_currencyBox);
    setTabOrder(m_currencyBox, m_bankNameEdit);
    setTabOrder(m_bankNameEdit, m_branchEdit);
    setTabOrder(m_branchEdit, m_accountNumberEdit);
    setTabOrder(m_accountNumberEdit, m_chequeNumberEdit);
    setTabOrder(m_chequeNumberEdit, m_recipientCombo);
    setTabOrder(m_recipientCombo, m_statusEdit);
    setTabOrder(m_statusEdit, m_memoEdit);

    // Each click runs through guarded, so a failing save or pick shows the error box instead of
    // leaving the slot with an exception.
    connect(m_saveButton, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { guarded([this] { cancel(); }); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { guarded([this] { closeForm(); }); });
    connect(m_bankPickButton, &QToolButton::clicked, this, [this] { guarded([this] { pickBank(); }); });
    connect(m_statusPickButton, &QToolButton::clicked, this, [this] { guarded([this] { pickStatus(); }); });

    // Keys reach the form before the focused control; labels and panels drag the window.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Only widgets that exist at this point get the filter; a control created after buildControls
    // would miss the form's keys and the drag.
    for (QWidget *w : children)
        w->installEventFilter(this);
    installEventFilter(this);
}

// Due date, amount and currency.
void CompanyChequeForm::buildAmountRow()
{
    addLabel(QStringLiteral("VADE TARİHİ"), 12, 12);
    addColon(12);
    // The due date is not made by createEdit, so it gets the focus colours here on its own.
    m_dueDateEdit = new DateEdit(this);
    m_dueDateEdit->setObjectName(QStringLiteral("dueDateEdit"));
    m_dueDateEdit->setGeometry(132, 10, 110, 22);
    installFocusColors(m_dueDateEdit, RestColor);

    addLabel(QStringLiteral("ÇEK TUTARI"), 12, 40);
    addColon(40);
    m_amountEdit = addEdit(QStringLiteral("amountEdit"), 132, 38, 110);
    m_amountEdit->setAlignment(Qt::AlignRight);
    // Registers this edit with the base class, whose Space key multiplies a whole number in it by
    // a thousand.
    setAmountEdit(m_amountEdit);

    addLabel(QStringLiteral("Tutar Türü"), 260, 20, 70);
    addLabel(QStringLiteral(":"), 330, 20, 8);
    // The form keeps its own pointer to the shared currency box for the tab order and the binding.
    m_currencyBox = createCurrencyBox(QRect(260, 38, 70, 22));
}

// The company's bank account the cheque is drawn on.
void CompanyChequeForm::buildBankFrame()
{
    // The frame spans y 68 to 180 around the three bank rows (labels at 92, 120 and 148, plus the
    // title at 70).
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("bankFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("QFrame#bankFrame { border: 1px solid #8c8c8c; border-radius: 8px; }"));
    frame->setGeometry(6, 68, 480, 112);
    // Lowering puts the frame beneath all its siblings, so the labels and edits inside its area
    // stay visible and take their clicks.
    frame->lower();
    auto *title = addLabel(QStringLiteral("FİRMA BANKA BİLGİLERİ"), 16, 70, 200);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The & gives the label a mnemonic; with the buddy set below, Alt plus that letter focuses the
    // bank edit. A click on this label runs the bank pick in eventFilter.
    m_bankNameLabel = addLabel(QStringLiteral("&BANKA ADI [F1]"), 12, 92);
    m_bankNameLabel->setObjectName(QStringLiteral("bankNameLabel"));
    m_bankNameLabel->setCursor(Qt::PointingHandCursor);
    addColon(92);
    m_bankNameEdit = addEdit(QStringLiteral("bankNameEdit"), 132, 90, 300);
    m_bankNameLabel->setBuddy(m_bankNameEdit);
    m_bankPickButton = new QToolButton(this);
    m_bankPickButton->setObjectName(QStringLiteral("bankPickButton"));
    m_bankPickButton->setText(QStringLiteral("..."));
    m_bankPickButton->setToolTip(QStringLiteral("Bankalar [F1]"));
    m_bankPickButton->setAutoRaise(true);
    // No focus keeps the pick button out of the Tab chain; the mouse and F1 in the bank edit reach
    // the pick instead.
    m_bankPickButton->setFocusPolicy(Qt::NoFocus);
    m_bankPickButton->setGeometry(436, 90, 24, 22);

    addLabel(QStringLiteral("BANKA ŞUBESİ"), 12, 120);
    addColon(120);
    m_branchEdit = addEdit(QStringLiteral("branchEdit"), 132, 118, 300);
    addLabel(QStringLiteral("HESAP NUMARASI"), 12, 148);
    addColon(148);
    m_accountNumberEdit = addEdit(QStringLiteral("accountNumberEdit"), 132, 146, 220);
}

// Cheque number, recipient, status and memo.
void CompanyChequeForm::buildChequeDetails()
{
    addLabel(QStringLiteral("ÇEK NUMARASI"), 12, 190);
    addColon(190);
    m_chequeNumberEdit = addEdit(QStringLiteral("chequeNumberEdit"), 132, 188, 220);

    addLabel(QStringLiteral("ÇEKİ ALAN"), 12, 218);
    addColon(218);
    // Editable with NoInsert: a typed name is not added to the list by the combo. Only
    // checkRecipient may register it in the recipients dataset.
    m_recipientCombo = new QComboBox(this);
    m_recipientCombo->setObjectName(QStringLiteral("recipientCombo"));
    m_recipientCombo->setEditable(true);
    m_recipientCombo->setInsertPolicy(QComboBox::NoInsert);
    m_recipientCombo->setGeometry(132, 216, 300, 22);
    // The completer pops up the names that start with the typed text, ignoring case.
    m_recipientCombo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_recipientCombo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_recipientCombo->completer()->setFilterMode(Qt::MatchStartsWith);
    installFocusColors(m_recipientCombo, RestColor);

    m_statusLabel = addLabel(QStringLiteral("ÇEK &DURUMU"), 12, 246);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    addColon(246);
    m_statusEdit = addEdit(QStringLiteral("statusEdit"), 132, 244, 200);
    // Read-only: the status changes only through the list pick (F1 or the pick button).
    m_statusEdit->setReadOnly(true);
    m_statusEdit->setToolTip(QStringLiteral("F1: Liste"));
    m_statusLabel->setBuddy(m_statusEdit);
    m_statusPickButton = new QToolButton(this);
    m_statusPickButton->setObjectName(QStringLiteral("statusPickButton"));
    m_statusPickButton->setText(QStringLiteral("..."));
    m_statusPickButton->setToolTip(QStringLiteral("Çek durumları... [F1]"));
    m_statusPickButton->setAutoRaise(true);
    m_statusPickButton->setFocusPolicy(Qt::NoFocus);
    m_statusPickButton->setGeometry(336, 244, 24, 22);

    addLabel(QStringLiteral("AÇIKLAMA"), 12, 274);
    addColon(274);
    m_memoEdit = createMemo(QRect(132, 272, 350, 46));
    // The return value is not needed here; createFocusSink keeps the sink for the base class's
    // flush steps.
    createFocusSink();
}

void CompanyChequeForm::buildButtonPanel()
{
    // The panel runs the full width along the bottom. The buttons sit at x 14, 171 and 328, each
    // 150 wide with 7 pixels between them.
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 325, 492, 44);
    const auto button = [panel](const QString &name, const QString &text, int x) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setGeometry(x, 8, 150, 28);
        // No focus and no auto-default: Enter is never taken by a button and stays with
        // editingKey, which moves on like Tab.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };
    m_saveButton = button(QStringLiteral("saveButton"), QStringLiteral("KAYDET - F5"), 14);
    m_cancelButton = button(QStringLiteral("cancelButton"), QStringLiteral("İPTAL - F9"), 171);
    m_closeButton = button(QStringLiteral("closeButton"), QStringLiteral("ÇIKIŞ - F12"), 328);
    m_closeButton->setFlat(true);
}

// Each control writes to and shows one column of the row the form edits; the memo is also capped
// at 200 characters.
void CompanyChequeForm::bindControls()
{
    Dataset *d = entryDataset();
    FieldBinding::bind(m_dueDateEdit, d, Column::DueDate);
    FieldBinding::bind(m_amountEdit, d, Column::Amount);
    FieldBinding::bind(m_currencyBox, d, Column::Currency);
    FieldBinding::bind(m_bankNameEdit, d, Column::CompanyBank);
    FieldBinding::bind(m_branchEdit, d, Column::CompanyBranch);
    FieldBinding::bind(m_accountNumberEdit, d, Column::CompanyAccountNumber);
    FieldBinding::bind(m_chequeNumberEdit, d, Column::ChequeNumber);
    FieldBinding::bind(m_recipientCombo, d, Column::CompanyRecipient);
    FieldBinding::bind(m_statusEdit, d, Column::CompanyStatus);
    FieldBinding::bind(m_memoEdit, d, Column::Description)->setMaxLength(200);
}

// Rebuilds the payee combo from the recipients dataset, sorted without regard to case. It leaves
// the combo as it is when the dataset is closed or has no name column.
void CompanyChequeForm::loadRecipients()
{
    Dataset *list = dataModule().recipients;
    if (!list->isActive())
        return;
    QStringList names;
    const int field = list->fieldIndex(Column::RecipientName);
    if (field < 0)
        return;
    for (int row = 0; row < list->recordCount(); ++row)
        names << list->value(row, field).toString();
    names.sort(Qt::CaseInsensitive);
    // The typed text is saved and put back, so refilling the list does not wipe a name being
    // entered.
    const QString text = m_recipientCombo->currentText();
    // Blocking the combo's signals keeps the clear and refill from being seen as changes to the
    // text.
    const QSignalBlocker block(m_recipientCombo);
    m_recipientCombo->clear();
    m_recipientCombo->addItems(names);
    m_recipientCombo->setEditText(text);
}

// ---- show --------------------------------------------------------------------------------------

void CompanyChequeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring a minimised window, skip the
    // preparation; only a show by the program repositions and resets the form.
    if (event->spontaneous())
        return;
    // Centred on the screen, not on the main window.
    centreOnScreen(this);
    prepareOnShow();
}

void CompanyChequeForm::prepareOnShow()
{
    // Cleared on each show, so a form shown again runs the close steps again instead of treating
    // them as done.
    m_closing = false;
    // Reloaded on each show, so payees registered since the last show are offered.
    loadRecipients();
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
    applyModeOnShow();
}

// ---- save, cancel, close -----------------------------------------------------------------------

void CompanyChequeForm::save()
{
    // The pending typing is written into the row first, so saveAndAskNext posts what is on screen;
    // a failing flush throws and nothing is saved.
    flushPendingTyping(FocusAfterFlush::InPlace);
    saveAndAskNext();
}

void CompanyChequeForm::startNextCheque()
{
    // The due date is the first control of the Tab chain, so the next cheque starts where the
    // first one did.
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
}

void CompanyChequeForm::cancel()
{
    cancelChanges();
}

void CompanyChequeForm::closeForm()
{
    // close() goes through closeEvent, so F12 and the button get the same close question as Esc.
    close();
}

// ---- picks and checks --------------------------------------------------------------------------

void CompanyChequeForm::pickBank()
{
    // The focus returns to the bank edit before the result is checked, so a cancelled pick leaves
    // the user where they were.
    const std::optional<BankAccount> account = BankDefinitionsDialog::pick(dataModule(), this);
    m_bankNameEdit->setFocus(Qt::OtherFocusReason);
    if (!account)
        return;
    Dataset *d = entryDataset();
    // The three columns are written straight into the row after edit(), and the bound edits show
    // them. The focus then skips the filled branch and account and goes on to the cheque number.
    d->edit();
    d->setFieldValue(Column::CompanyBank, account->bank);
    d->setFieldValue(Column::CompanyBranch, account->branch);
    d->setFieldValue(Column::CompanyAccountNumber, account->accountNumber);
    m_chequeNumberEdit->setFocus(Qt::OtherFocusReason);
}

void CompanyChequeForm::pickStatus()
{
    pickStatusFor(m_statusEdit);
}

// Runs when the focus leaves the payee combo. A blank text is ignored, and a name the recipients
// dataset can locate is accepted as it is.
void CompanyChequeForm::checkRecipient()
{
    const QString value = m_recipientCombo->currentText();
    if (value.trimmed().isEmpty())
        return;
    Dataset *list = dataModule().recipients;
    if (list->locate(Column::RecipientName, value, true))
        return;
    if (!Msg::question(QStringLiteral("\r\nÇEKİ ALAN KİŞİ / FİRMA TANIMSIZ\r\n\r\n"
                                      "OTOMATİK TANIMLAMAK İSERMİSİNİZ.")))
        return;
    // On yes the name is appended and posted to the recipients dataset at once, apart from the
    // cheque row. The list is then reloaded, keeping the typed text.
    list->append();
    list->setFieldValue(Column::RecipientName, value);
    list->post();
    loadRecipients();
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool CompanyChequeForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of widgets in other windows, such as the completer's pop-up, are passed on untouched.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Command keys are checked first, so F5, F9 and F12 work from any control, the read-only
        // status included.
        if (commandKey(key->key()))
            return true;
        if (key->key() == Qt::Key_F1) {
            if (widget == m_bankNameEdit)
                guarded([this] { pickBank(); });
            else if (widget == m_statusEdit)
                guarded([this] { pickStatus(); });
            // F1 is used up in every control; only the bank edit and the status edit act on it.
            return true;
        }
        if (editingKey(widget, key))
            return true;
    } else if (event->type() == QEvent::FocusOut && widget == m_recipientCombo) {
        // Leaving the payee means moving to another control of this form: neither its own list
        // nor a dialog opened over the form (which would ask the same question twice).
        if (!isWindowFocusChange(event))
            guarded([this] { checkRecipient(); });
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click on the status label shows the mode letter and a click on the bank label picks a
        // bank; neither click moves the window.
        if (widget == m_statusLabel) {
            guarded([this] { showModeLetter(); });
            return true;
        }
        if (widget == m_bankNameLabel) {
            guarded([this] { pickBank(); });
            return true;
        }
        // Labels, the frame and the bottom panel move the window; edit boxes keep their clicks.
        if (qobject_cast<QLabel *>(widget)
            || (qobject_cast<QFrame *>(widget) && !qobject_cast<QAbstractScrollArea *>(widget))) {
            startDrag();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompanyChequeForm::mousePressEvent(QMouseEvent *event)
{
    // A press on the dialog's bare background also moves the window.
    startDrag();
    event->accept();
}

void CompanyChequeForm::startDrag()
{
    // Moves the window as if its caption bar had been taken.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}
