#include "ui/entry/company_cheque_form.h"

#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/field_binding.h"
#include "ui/common/handover.h"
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

Tfirmacekgirisi *firmacekgirisi = nullptr;

Tfirmacekgirisi::Tfirmacekgirisi(QWidget *parent)
    : ChequeEntryDialog(Handover::FirmaGirisModu, QStringLiteral("FİRMA ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("FİRMA ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
{
    setObjectName(QStringLiteral("firmacekgirisi"));
    // Text that cannot be stored keeps the focus while the close question is asked.
    m_keepFocusOnFailedClose = true;
    setFixedSize(492, 369);
    buildControls();
    bindControls();
    loadRecipients();
}

Tfirmacekgirisi::~Tfirmacekgirisi()
{
    if (firmacekgirisi == this)
        firmacekgirisi = nullptr;
}

Dataset *Tfirmacekgirisi::entryDataset() const
{
    return g_dataModule->companyChequeEntry;
}

void Tfirmacekgirisi::buildControls()
{
    const auto label = [this](const QString &text, int x, int y, int w = 110) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 20);
        setTextColor(l, LabelColor);
        return l;
    };
    const auto colon = [&](int y) { label(QStringLiteral(":"), 122, y, 8); };
    const auto edit = [this](const QString &name, int x, int y, int w) {
        return createEdit(nullptr, name, QRect(x, y, w, 22));
    };

    label(QStringLiteral("VADE TARİHİ"), 12, 12);
    colon(12);
    m_dueDateEdit = new DateEdit(this);
    m_dueDateEdit->setObjectName(QStringLiteral("DBEdit1"));
    m_dueDateEdit->setGeometry(132, 10, 110, 22);
    installFocusColors(m_dueDateEdit, RestColor);

    label(QStringLiteral("ÇEK TUTARI"), 12, 40);
    colon(40);
    m_amountEdit = edit(QStringLiteral("DBEdit2"), 132, 38, 110);
    m_amountEdit->setAlignment(Qt::AlignRight);
    setAmountEdit(m_amountEdit);

    label(QStringLiteral("Tutar Türü"), 260, 20, 70);
    label(QStringLiteral(":"), 330, 20, 8);
    paramt = createCurrencyBox(QRect(260, 38, 70, 22));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RzGroupBox1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("QFrame#RzGroupBox1 { border: 1px solid #8c8c8c; border-radius: 8px; }"));
    frame->setGeometry(6, 68, 480, 112);
    frame->lower();
    auto *title = label(QStringLiteral("FİRMA BANKA BİLGİLERİ"), 16, 70, 200);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    BankLabel = label(QStringLiteral("&BANKA ADI [F1]"), 12, 92);
    BankLabel->setObjectName(QStringLiteral("BankLabel"));
    BankLabel->setCursor(Qt::PointingHandCursor);
    colon(92);
    m_bankNameEdit = edit(QStringLiteral("DBEdit3"), 132, 90, 300);
    BankLabel->setBuddy(m_bankNameEdit);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Bankalar [F1]"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(436, 90, 24, 22);

    label(QStringLiteral("BANKA ŞUBESİ"), 12, 120);
    colon(120);
    m_branchEdit = edit(QStringLiteral("DBEdit4"), 132, 118, 300);
    label(QStringLiteral("HESAP NUMARASI"), 12, 148);
    colon(148);
    m_accountNumberEdit = edit(QStringLiteral("DBEdit5"), 132, 146, 220);

    label(QStringLiteral("ÇEK NUMARASI"), 12, 190);
    colon(190);
    m_chequeNumberEdit = edit(QStringLiteral("DBEdit6"), 132, 188, 220);

    label(QStringLiteral("ÇEKİ ALAN"), 12, 218);
    colon(218);
    m_recipientCombo = new QComboBox(this);
    m_recipientCombo->setObjectName(QStringLiteral("DBEdit7"));
    m_recipientCombo->setEditable(true);
    m_recipientCombo->setInsertPolicy(QComboBox::NoInsert);
    m_recipientCombo->setGeometry(132, 216, 300, 22);
    m_recipientCombo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_recipientCombo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_recipientCombo->completer()->setFilterMode(Qt::MatchStartsWith);
    installFocusColors(m_recipientCombo, RestColor);

    Label8 = label(QStringLiteral("ÇEK &DURUMU"), 12, 246);
    Label8->setObjectName(QStringLiteral("Label8"));
    colon(246);
    m_statusEdit = edit(QStringLiteral("DBEdit8"), 132, 244, 200);
    m_statusEdit->setReadOnly(true);
    m_statusEdit->setToolTip(QStringLiteral("F1: Liste"));
    Label8->setBuddy(m_statusEdit);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("..."));
    SpeedButton3->setToolTip(QStringLiteral("Çek durumları... [F1]"));
    SpeedButton3->setAutoRaise(true);
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    SpeedButton3->setGeometry(336, 244, 24, 22);

    label(QStringLiteral("AÇIKLAMA"), 12, 274);
    colon(274);
    DBMemo1 = createMemo(QRect(132, 272, 350, 46));
    setf = createFocusSink();

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 325, 492, 44);
    const auto button = [panel](const QString &name, const QString &text, int x) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setGeometry(x, 8, 150, 28);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };
    RzButton1 = button(QStringLiteral("RzButton1"), QStringLiteral("KAYDET - F5"), 14);
    RzButton2 = button(QStringLiteral("RzButton2"), QStringLiteral("İPTAL - F9"), 171);
    SpeedButton2 = button(QStringLiteral("SpeedButton2"), QStringLiteral("ÇIKIŞ - F12"), 328);
    SpeedButton2->setFlat(true);

    setTabOrder(m_dueDateEdit, m_amountEdit);
    setTabOrder(m_amountEdit, paramt);
    setTabOrder(paramt, m_bankNameEdit);
    setTabOrder(m_bankNameEdit, m_branchEdit);
    setTabOrder(m_branchEdit, m_accountNumberEdit);
    setTabOrder(m_accountNumberEdit, m_chequeNumberEdit);
    setTabOrder(m_chequeNumberEdit, m_recipientCombo);
    setTabOrder(m_recipientCombo, m_statusEdit);
    setTabOrder(m_statusEdit, DBMemo1);

    connect(RzButton1, &QPushButton::clicked, this, [this] { guarded([this] { RzButton1Click(); }); });
    connect(RzButton2, &QPushButton::clicked, this, [this] { guarded([this] { RzButton2Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });

    // Keys reach the form before the focused control; labels and panels drag the window.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
    installEventFilter(this);
}

void Tfirmacekgirisi::bindControls()
{
    Dataset *d = entryDataset();
    FieldBinding::bind(m_dueDateEdit, d, QStringLiteral("VADE_TARIHI"));
    FieldBinding::bind(m_amountEdit, d, QStringLiteral("CEK_TUTARI"));
    FieldBinding::bind(paramt, d, QStringLiteral("PARATURU"));
    FieldBinding::bind(m_bankNameEdit, d, QStringLiteral("BANKA_ADI"));
    FieldBinding::bind(m_branchEdit, d, QStringLiteral("BANKA_SUBESI"));
    FieldBinding::bind(m_accountNumberEdit, d, QStringLiteral("HESAP_NUMARASI"));
    FieldBinding::bind(m_chequeNumberEdit, d, QStringLiteral("CEK_NUMARASI"));
    FieldBinding::bind(m_recipientCombo, d, QStringLiteral("CEKI_ALAN"));
    FieldBinding::bind(m_statusEdit, d, QStringLiteral("CEK_DURUMU"));
    FieldBinding::bind(DBMemo1, d, QStringLiteral("ACIKLAMA"))->setMaxLength(200);
}

void Tfirmacekgirisi::loadRecipients()
{
    Dataset *list = g_dataModule->recipients;
    if (!list->isActive())
        return;
    QStringList names;
    const int field = list->fieldIndex(QStringLiteral("CEKI_ALAN_KISI"));
    if (field < 0)
        return;
    for (int row = 0; row < list->recordCount(); ++row)
        names << list->value(row, field).toString();
    names.sort(Qt::CaseInsensitive);
    const QString text = m_recipientCombo->currentText();
    const QSignalBlocker block(m_recipientCombo);
    m_recipientCombo->clear();
    m_recipientCombo->addItems(names);
    m_recipientCombo->setEditText(text);
}

// ---- show --------------------------------------------------------------------------------------

void Tfirmacekgirisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred on the screen, not on the main window.
    centreOnScreen(this);
    FormShow();
}

void Tfirmacekgirisi::FormShow()
{
    m_closing = false;
    loadRecipients();
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
    applyModeOnShow();
}

// ---- save, cancel, close -----------------------------------------------------------------------

void Tfirmacekgirisi::RzButton1Click()
{
    commitPendingTyping();
    saveAndAskNext();
}

void Tfirmacekgirisi::startNextCheque()
{
    m_dueDateEdit->setFocus(Qt::OtherFocusReason);
}

void Tfirmacekgirisi::RzButton2Click()
{
    cancelChanges();
}

void Tfirmacekgirisi::SpeedButton2Click()
{
    close();
}

// ---- picks and checks --------------------------------------------------------------------------

void Tfirmacekgirisi::SpeedButton1Click()
{
    const std::optional<BankAccount> account = BankDefinitionsDialog::pick(*g_dataModule, this);
    m_bankNameEdit->setFocus(Qt::OtherFocusReason);
    if (!account)
        return;
    Dataset *d = entryDataset();
    d->edit();
    d->setFieldValue(QStringLiteral("BANKA_ADI"), account->bank);
    d->setFieldValue(QStringLiteral("BANKA_SUBESI"), account->branch);
    d->setFieldValue(QStringLiteral("HESAP_NUMARASI"), account->accountNumber);
    m_chequeNumberEdit->setFocus(Qt::OtherFocusReason);
}

void Tfirmacekgirisi::SpeedButton3Click()
{
    pickStatus(m_statusEdit, QLatin1Char('F'), QStringLiteral("CEK_DURUMU"));
}

void Tfirmacekgirisi::checkRecipient()
{
    const QString value = m_recipientCombo->currentText();
    if (value.trimmed().isEmpty())
        return;
    Dataset *list = g_dataModule->recipients;
    if (list->locate(QStringLiteral("CEKI_ALAN_KISI"), value, true))
        return;
    if (!Msg::question(QStringLiteral("\r\nÇEKİ ALAN KİŞİ / FİRMA TANIMSIZ\r\n\r\n"
                                      "OTOMATİK TANIMLAMAK İSERMİSİNİZ.")))
        return;
    list->append();
    list->setFieldValue(QStringLiteral("CEKI_ALAN_KISI"), value);
    list->post();
    loadRecipients();
}

void Tfirmacekgirisi::Label8Click()
{
    showModeLetter();
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool Tfirmacekgirisi::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (commandKey(key->key()))
            return true;
        if (key->key() == Qt::Key_F1) {
            if (widget == m_bankNameEdit)
                guarded([this] { SpeedButton1Click(); });
            else if (widget == m_statusEdit)
                guarded([this] { SpeedButton3Click(); });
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
        if (widget == Label8) {
            guarded([this] { Label8Click(); });
            return true;
        }
        if (widget == BankLabel) {
            guarded([this] { SpeedButton1Click(); });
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

void Tfirmacekgirisi::mousePressEvent(QMouseEvent *event)
{
    startDrag();
    event->accept();
}

void Tfirmacekgirisi::startDrag()
{
    // Moves the window as if its caption bar had been taken.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}
