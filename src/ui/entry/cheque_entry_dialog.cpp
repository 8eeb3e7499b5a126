#include "ui/entry/cheque_entry_dialog.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/number_format.h"
#include "config/product.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "domain/columns.h"
#include "domain/money.h"
#include "ui/common/field_binding.h"
#include "ui/common/message_service.h"
#include "ui/common/palette.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/status_picker_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextCursor>

const QColor ChequeEntryDialog::LabelColor(0, 64, 128);
const QColor ChequeEntryDialog::RestColor = Palette::EntryEditRest;

ChequeEntryDialog::ChequeEntryDialog(DataModule &data, Register reg, EntryMode mode,
                                     const QString &captionNew, const QString &captionUpdate,
                                     QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_register(reg)
    , m_mode(mode)
    , m_captionNew(captionNew)
    , m_captionUpdate(captionUpdate)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(m_captionNew);
}

void ChequeEntryDialog::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
}

bool ChequeEntryDialog::isWindowFocusChange(QEvent *event)
{
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void ChequeEntryDialog::setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

// ---- shared controls ---------------------------------------------------------------------------

QLineEdit *ChequeEntryDialog::createEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent ? parent : this);
    e->setObjectName(name);
    e->setGeometry(geometry);
    installFocusColors(e, RestColor);
    return e;
}

QComboBox *ChequeEntryDialog::createCurrencyBox(const QRect &geometry)
{
    m_currencyBox = new QComboBox(this);
    m_currencyBox->setObjectName(QStringLiteral("currencyBox"));
    m_currencyBox->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
    m_currencyBox->setToolTip(QStringLiteral("Para Türü"));
    m_currencyBox->setGeometry(geometry);
    QPalette p = m_currencyBox->palette();
    p.setColor(QPalette::Base, RestColor);
    p.setColor(QPalette::Button, RestColor);
    m_currencyBox->setPalette(p);
    return m_currencyBox;
}

QPlainTextEdit *ChequeEntryDialog::createMemo(const QRect &geometry)
{
    m_memoEdit = new QPlainTextEdit(this);
    m_memoEdit->setObjectName(QStringLiteral("memoEdit"));
    m_memoEdit->setGeometry(geometry);
    m_memoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoEdit->setToolTip(QStringLiteral("Yeni bir satır için Ctrl + Enter"));
    m_memoEdit->setTabChangesFocus(true);
    installFocusColors(m_memoEdit, RestColor);
    return m_memoEdit;
}

QLineEdit *ChequeEntryDialog::createFocusSink()
{
    m_focusSink = new QLineEdit(this);
    m_focusSink->setObjectName(QStringLiteral("focusSink"));
    m_focusSink->setReadOnly(true);
    m_focusSink->setFocusPolicy(Qt::ClickFocus);
    m_focusSink->setGeometry(-200, -200, 20, 20);
    return m_focusSink;
}

// ---- caption and mode --------------------------------------------------------------------------

void ChequeEntryDialog::showNewCaption()
{
    setWindowTitle(m_captionNew);
}

void ChequeEntryDialog::showUpdateCaption()
{
    setWindowTitle(m_captionUpdate);
}

void ChequeEntryDialog::applyModeOnShow()
{
    if (m_mode == EntryMode::New) {
        showNewCaption();
        // Only what the list shows: the currency reaches the row when it is saved.
        const QSignalBlocker block(m_currencyBox);
        m_currencyBox->setCurrentIndex(m_currencyBox->findText(QStringLiteral("TL")));
    } else {
        showUpdateCaption();
    }
}

void ChequeEntryDialog::showModeLetter()
{
    // A plain message: the application title over the letter ('Y' new, 'D' stored cheque), no
    // icon, one OK button.
    const QString letter = m_mode == EntryMode::New ? QStringLiteral("Y") : QStringLiteral("D");
    MessageService::instance().message(Product::ApplicationTitle, letter,
                                       MessageService::Icon::None, MessageService::Ok);
}

// ---- save --------------------------------------------------------------------------------------

void ChequeEntryDialog::flushPendingTyping(FocusAfterFlush focus)
{
    QWidget *focused = QApplication::focusWidget();
    // Text that cannot be stored stops here with its message, before anything is examined.
    try {
        if (Dataset *d = entryDataset())
            FieldBinding::commitPending(d);
    } catch (const AppError &) {
        // Leaving the control would show its warning on top of the error.
        if (focus == FocusAfterFlush::OnSink && !m_keepFocusOnFailedClose)
            m_focusSink->setFocus(Qt::OtherFocusReason);
        throw;
    }
    // Passing the sink runs the leaving steps of the control the user was in.
    m_focusSink->setFocus(Qt::OtherFocusReason);
    if (focus == FocusAfterFlush::InPlace && focused && focused != m_focusSink
        && isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

bool ChequeEntryDialog::isChanged() const
{
    const Dataset *d = entryDataset();
    return d && d->isActive() && d->isEditing() && d->isModified();
}

void ChequeEntryDialog::completeForSave()
{
    Dataset *d = entryDataset();
    // With no item selected (a stored currency the list does not offer) the stored value stays:
    // the list cannot show it, which is no reason to erase it.
    if (m_currencyBox->currentIndex() >= 0) {
        const QString currency = m_currencyBox->currentText();
        if (currency != d->fieldValue(Column::Currency).toString())
            d->setFieldValue(Column::Currency, currency);
    }
    const QVariant recorded = d->fieldValue(Column::EntryDate);
    if (recorded.isNull() || !recorded.toDate().isValid())
        d->setFieldValue(Column::EntryDate, Clock::today());
}

void ChequeEntryDialog::postAndTag()
{
    Dataset *d = entryDataset();
    d->post();
    d->setTag(d->fieldValue(Column::Serial).toLongLong());
}

void ChequeEntryDialog::saveAndAskNext()
{
    Dataset *d = entryDataset();
    if (!d->isEditing())
        d->edit();
    completeForSave();
    postAndTag();

    m_mode = EntryMode::Edit;
    showUpdateCaption();

    switch (AfterSaveDialog::ask(this)) {
    case AfterSave::NewCheque:
        m_mode = EntryMode::New;
        d->append();
        startNextCheque();
        showNewCaption();
        break;
    case AfterSave::CloseForm:
        close();
        break;
    case AfterSave::Stay:
        break;
    }
}

// ---- cancel and close --------------------------------------------------------------------------

void ChequeEntryDialog::cancelEntry()
{
    Dataset *d = entryDataset();
    if (!d || !d->isActive())
        return;
    // Throwing the row away may show another cheque (or none): the form's own reactions to a
    // changing field must not write into that one.
    const QScopedValueRollback<bool> guard(m_discarding, true);
    if (d->isEditing())
        d->cancel();
    // Typing that could not be stored never reached the row: drop it from the controls too.
    const QList<FieldBinding *> bindings = findChildren<FieldBinding *>();
    for (FieldBinding *b : bindings)
        if (b->isPending())
            b->refresh();
}

void ChequeEntryDialog::cancelChanges()
{
    bool changed = false;
    try {
        flushPendingTyping(FocusAfterFlush::InPlace);
        changed = isChanged();
    } catch (const AppError &) {
        // Typing that cannot be stored is a change like any other: cancelling drops it.
        changed = true;
    }

    if (m_mode == EntryMode::New) {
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

void ChequeEntryDialog::reject()
{
    // Every way out runs the close question.
    close();
}

void ChequeEntryDialog::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool closing = false;
    guarded([&] { closing = runCloseSteps(); });
    if (!closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    done(QDialog::Rejected);
}

bool ChequeEntryDialog::runCloseSteps()
{
    if (!keepOrDropChanges())
        return false;
    cancelEntry();
    return true;
}

bool ChequeEntryDialog::keepOrDropChanges()
{
    bool changed = false;
    try {
        flushPendingTyping(FocusAfterFlush::OnSink);
        changed = isChanged();
    } catch (const AppError &) {
        changed = true;
    }

    if (!changed)
        return true;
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
        postAndTag();
    } else {
        cancelEntry();
    }
    return true;
}

// ---- amount and status -------------------------------------------------------------------------

bool ChequeEntryDialog::amountKeyDown(int key)
{
    if (key != Qt::Key_Space)
        return false;
    // The Space itself never enters the amount.
    Dataset *d = entryDataset();
    if (!d || !d->isEditing())
        return true;
    const QString text = m_thousandsKeyEdit->text();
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
    if (number > Money::LargestEntryCents / 100'000) {
        Msg::warning(MoneyText::tooLarge().arg(NumberFormat::locale().toString(double(number) * 1000.0, 'f', 0)));
        return true;
    }
    d->setFieldValue(Column::Amount, double(number) * 1000.0);
    m_thousandsKeyEdit->setCursorPosition(int(m_thousandsKeyEdit->text().size()));
    return true;
}

bool ChequeEntryDialog::pickStatusFor(QLineEdit *statusEdit)
{
    statusEdit->setFocus(Qt::OtherFocusReason);
    const auto status = StatusPickerDialog::pick(m_register, statusEdit->text(), m_data, this);
    if (!status)
        return false;
    Dataset *d = entryDataset();
    if (!d->isEditing())
        d->edit();
    d->setFieldValue(Registers::statusColumn(m_register), *status);
    if (m_mode == EntryMode::Edit)
        d->post();
    return true;
}

// ---- keys --------------------------------------------------------------------------------------

void ChequeEntryDialog::enterAsTab()
{
    focusNextChild();
}

bool ChequeEntryDialog::commandKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        guarded([this] { save(); });
        return true;
    case Qt::Key_F9:
        guarded([this] { cancel(); });
        return true;
    case Qt::Key_F12:
        guarded([this] { close(); });
        return true;
    default:
        return false;
    }
}

bool ChequeEntryDialog::editingKey(QWidget *target, QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Escape:
        return true;   // Esc never leaves the form: closing goes through its question
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ControlModifier) {
            if (target == m_memoEdit)
                m_memoEdit->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
        // Enter moves on like Tab, in the memo too.
        enterAsTab();
        return true;
    case Qt::Key_Space:
        if (target == m_thousandsKeyEdit) {
            bool used = false;
            guarded([&] { used = amountKeyDown(key->key()); });
            return used;
        }
        return false;
    default:
        return false;
    }
}
