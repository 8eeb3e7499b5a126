/*
 * Handles the customer cheque form: a status picked from the register's list decides whether the
 * collection bank panel or the endorsee panel shows. It also writes NotApplicable into the columns
 * of the sections that do not apply. The form holds a pointer to the data module's
 * customerChequeEntry and edits its current row through ChequeEntryDialog's shared steps. A check
 * box shows the endorser, and a look-up grid serves four edits through Down, Esc and list buttons.
 * When the auto-register action is checked, each save also registers the holder's bank details as
 * a new customer; that action's state is read from the settings file on each show. Closing keeps
 * or drops the changes, closes the three look-up datasets and throws the entry row away.
 */
#include "ui/entry/customer_cheque_form.h"

#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/cheque_register.h"
#include "domain/columns.h"
#include "ui/common/field_binding.h"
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

// The first two statuses come from the register's information; the others are fixed texts,
// compared exactly with the status edit's text.
const QString CustomerChequeForm::InPortfolio = Registers::info(Register::Customer).dueStatus;
const QString CustomerChequeForm::Collected = Registers::info(Register::Customer).settledStatus;
const QString CustomerChequeForm::Returned = QStringLiteral("İADE EDİLDİ");
const QString CustomerChequeForm::Bounced = QStringLiteral("KARŞILIĞI YOK");
const QString CustomerChequeForm::AtBankForCollection = QStringLiteral("BANKA TAHSİLDE");
const QString CustomerChequeForm::Endorsed = QStringLiteral("CİRO EDİLDİ");
const QString CustomerChequeForm::NotApplicable = QStringLiteral("YOK");

// The settings file section and key that hold the auto-register action's starting state.
const QString CustomerChequeForm::SettingsSection = QStringLiteral("AYARLAR");
const QString CustomerChequeForm::AutoRegisterBankKey = QStringLiteral("bankaotokayit");

CustomerChequeForm::CustomerChequeForm(DataModule &data, EntryMode mode, QWidget *parent)
    : ChequeEntryDialog(data, Register::Customer, mode,
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
    , m_entry(data.customerChequeEntry)
{
    setObjectName(QStringLiteral("customerChequeForm"));
    setFixedSize(634, 332);
    // The form opens at a fixed position rather than centred.
    move(457, 200);
    buildControls();
    bindControls();
}

CustomerChequeForm::~CustomerChequeForm() = default;

// ---- show --------------------------------------------------------------------------------------

void CustomerChequeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Unlike the company form, the preparation runs through guarded, so a failure to open a
    // look-up dataset shows the error box instead of leaving showEvent.
    if (!event->spontaneous())
        guarded([this] { prepareOnShow(); });
}

void CustomerChequeForm::prepareOnShow()
{
    m_closing = false;
    m_autoRegisterBankAction->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                                  .readBool(SettingsSection, AutoRegisterBankKey, false));
    // Set before the focus and the sections, so the status and check box handlers, which do
    // nothing while it is false, act from here on.
    m_entryActive = true;
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
    // Only the look-up datasets not yet open are opened; runCloseSteps closes all three.
    for (Dataset *list : {dataModule().endorserLookup, dataModule().endorseeLookup,
                          dataModule().bankLookup})
        if (!list->isActive())
            list->open();

    applyModeOnShow();

    // The sections follow the stored status; nothing is written here.
    applySections(m_statusEdit->text());

    // For a stored endorsed cheque this moves the focus from the due date to the endorser edit.
    showEndorser(m_endorsedCheck->isChecked());
}

// Only the visibility follows the status here. For example AtBankForCollection shows just the
// collection panel, and any status other than the two with a section hides both.
void CustomerChequeForm::applySections(const QString &status)
{
    m_collectionPanel->setVisible(status == AtBankForCollection);
    m_endorseePanel->setVisible(status == Endorsed);
}

// ---- status ------------------------------------------------------------------------------------

void CustomerChequeForm::statusChanged()
{
    // Ignored before the show and while the row is being discarded, so resetting the status does
    // not write NotApplicable into a row that is being thrown away.
    if (!m_entryActive || isDiscarding())
        return;
    runStatusRule(m_statusEdit->text());
}

// Each known status sets the panels and lists the columns of the sections it rules out. For
// example Endorsed shows the endorsee panel and fills the collection bank and branch with
// NotApplicable; an empty status fills all three columns.
void CustomerChequeForm::runStatusRule(const QString &s)
{
    const QString &collectionBank = Column::CustomerCollectionBank;
    const QString &collectionBranch = Column::CustomerCollectionBranch;
    const QString &endorsee = Column::CustomerEndorsedTo;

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
    // Without an open entry dataset the panels still change but nothing is written.
    if (!m_entry || !m_entry->isActive())
        return;
    // edit() is called only when the row is not already in edit.
    if (!m_entry->isEditing())
        m_entry->edit();
    for (const QString &field : std::as_const(filled))
        m_entry->setFieldValue(field, NotApplicable);
}

// Runs when the focus leaves the status edit. At most one panel is visible, since every status
// shows one or none, and the focus goes to that panel's first edit.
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
    if (!pickStatusFor(m_statusEdit))
        return;
    // The endorsee is tested first; with one panel visible at a time, the order only settles which
    // edit wins if both were shown.
    if (!m_endorseePanel->isHidden())
        m_endorseeEdit->setFocus(Qt::OtherFocusReason);
    else if (!m_collectionPanel->isHidden())
        m_collectionBankEdit->setFocus(Qt::OtherFocusReason);
}

// Toggles before the show are ignored; showEndorser itself runs at the show from the check box's
// state.
void CustomerChequeForm::endorsedToggled()
{
    if (!m_entryActive)
        return;
    showEndorser(m_endorsedCheck->isChecked());
}

void CustomerChequeForm::showEndorser(bool endorsed)
{
    // The endorser keeps its value in the row; only the edit goes out of sight.
    m_endorserEdit->setVisible(endorsed);
    m_endorserListButton->setVisible(endorsed);
    if (endorsed)
        m_endorserEdit->setFocus(Qt::OtherFocusReason);
}

// ---- save, cancel, close -----------------------------------------------------------------------

void CustomerChequeForm::save()
{
    // The look-up grid is hidden first so it does not stay open over the question that follows the
    // save.
    m_lookupGrid->hideGrid();
    flushPendingTyping(FocusAfterFlush::InPlace);
    // Runs after the flush and before the save; if registering throws, saveAndAskNext is not
    // reached and the cheque is not stored.
    if (m_autoRegisterBankAction->isChecked())
        registerBankInformation();
    saveAndAskNext();
}

// Resets the visible sections for the new row and starts it on the endorsed check box.
void CustomerChequeForm::startNextCheque()
{
    m_collectionPanel->hide();
    m_endorseePanel->hide();
    showEndorser(false);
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
    // A close that already completed returns true at once, so a second close does not ask again.
    if (m_closing)
        return true;
    m_lookupGrid->hideGrid();
    // When the user chooses to stay, the look-up datasets stay open and the row is kept.
    if (!keepOrDropChanges())
        return false;

    for (Dataset *list : {dataModule().endorserLookup, dataModule().endorseeLookup,
                          dataModule().bankLookup})
        list->close();
    // The entry row is thrown away last, after the look-ups are closed; the flags then mark the
    // form as inactive and closed.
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
    Dataset *info = dataModule().customers;
    // A holder already registered is left as it is, even with another bank.
    if (info->locate(Column::CustomerName, holder, true))
        return;
    info->append();
    info->setFieldValue(Column::CustomerName, holder);
    info->setFieldValue(Column::CustomerInfoBank, m_bankNameEdit->text());
    info->setFieldValue(Column::CustomerInfoBranch, m_branchEdit->text());
    info->setFieldValue(Column::CustomerInfoAccountNumber, m_accountNumberEdit->text());
    info->post();
}

void CustomerChequeForm::toggleAutoRegisterBank()
{
    // trigger() acts as a click on the menu entry would, so its connected handlers run as well.
    m_autoRegisterBankAction->trigger();
}

void CustomerChequeForm::showBankMenu()
{
    m_lookupGrid->hideGrid();
    // The menu opens at the button's bottom-left corner: the point (0, height) mapped to screen
    // coordinates.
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

// Each marker is the object name of its owner edit, the same names handleFormKey passes to the
// grid.
void CustomerChequeForm::toggleEndorserList() { fullListButton(m_endorserEdit, QStringLiteral("endorserEdit")); }
void CustomerChequeForm::toggleEndorseeList() { fullListButton(m_endorseeEdit, QStringLiteral("endorseeEdit")); }
void CustomerChequeForm::toggleHolderList() { fullListButton(m_holderEdit, QStringLiteral("holderEdit")); }
void CustomerChequeForm::toggleBankList() { fullListButton(m_bankNameEdit, QStringLiteral("bankNameEdit")); }

// ---- keys, focus and mouse ---------------------------------------------------------------------

void CustomerChequeForm::enterAsTab()
{
    // Hiding after the move also covers targets that are not edits, such as the check box, whose
    // focus does not hide the grid.
    focusNextChild();
    m_lookupGrid->hideGrid();
}

// The order matters: command keys, then F7 and F1 (used up in any control), then Down and Esc for
// the look-up owners. A widget tagged 1 is left alone, and only then come Enter, Esc and Space
// through editingKey.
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
    // Only the four owner edits of this form send Down and Esc to the grid; when the grid does not
    // use the key it falls through, so Esc can still reach the close.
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
    // Keys that reach the dialog itself are handled with the form as target.
    if (handleFormKey(this, event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CustomerChequeForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of widgets in other windows are passed on untouched.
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
        // Only a move to another control of this form runs leaveStatus; a pop-up or dialog over
        // the form does not.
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
