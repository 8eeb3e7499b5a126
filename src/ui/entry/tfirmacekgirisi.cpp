/*
 * A fixed-size form for entering one company cheque, built on ChequeEntryDialog, whose controls
 * are bound to fields of the TF_CEK_ins dataset. The constructor builds the controls at fixed
 * positions, binds each to a field and fills the payee combo from TCEKIALAN; this form filters the
 * events of itself and every child. That single filter routes command keys, F1 pick lists, the
 * payee check on leaving its combo and clicks on labels, and each button and filter action runs
 * through guarded. Saving, cancelling, status picking and the key helpers come from the base
 * class; the bank pick runs the bank definitions dialog and copies the chosen bank into the
 * cheque.
 */
#include "tfirmacekgirisi.h"

#include "data/dataset.h"
#include "data/global_data_mod.h"
#include "ui/common/field_binding.h"
#include "ui/common/handover.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/definitions/tfirma_bankatanimlari.h"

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

// The destructor clears this only while it still points at the form being destroyed.
Tfirmacekgirisi *firmacekgirisi = nullptr;

Tfirmacekgirisi::Tfirmacekgirisi(QWidget *parent)
    : ChequeEntryDialog(Handover::FirmaGirisModu, QStringLiteral("FİRMA ÇEK GİRİŞİ [YENİ KAYIT]"),
                        QStringLiteral("FİRMA ÇEK GİRİŞİ [KAYIT GÜNCELLEME]"), parent)
{
    setObjectName(QStringLiteral("firmacekgirisi"));
    // Text that cannot be stored keeps the focus while the close question is asked.
    m_keepFocusOnFailedClose = true;
    // Controls must exist before bindControls binds them and before loadRecipients fills DBEdit7.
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
    // Every binding and every value the picks write goes into this dataset.
    return GlobalDataMod->TF_CEK_ins;
}

void Tfirmacekgirisi::buildControls()
{
    // No layout: each label is placed at absolute coordinates with height 20 and a default width
    // of 110.
    const auto label = [this](const QString &text, int x, int y, int w = 110) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 20);
        setTextColor(l, LabelColor);
        return l;
    };
    // The colon sits at x 122, right where a 110-wide label starting at x 12 ends.
    const auto colon = [&](int y) { label(QStringLiteral(":"), 122, y, 8); };
    const auto edit = [this](const QString &name, int x, int y, int w) {
        return createEdit(nullptr, name, QRect(x, y, w, 22));
    };

    label(QStringLiteral("VADE TARİHİ"), 12, 12);
    colon(12);
    DBEdit1 = new DateEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(132, 10, 110, 22);
    installFocusColors(DBEdit1, RestColor);

    label(QStringLiteral("ÇEK TUTARI"), 12, 40);
    colon(40);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), 132, 38, 110);
    DBEdit2->setAlignment(Qt::AlignRight);
    setAmountEdit(DBEdit2);

    label(QStringLiteral("Tutar Türü"), 260, 20, 70);
    label(QStringLiteral(":"), 330, 20, 8);
    paramt = createCurrencyBox(QRect(260, 38, 70, 22));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RzGroupBox1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("QFrame#RzGroupBox1 { border: 1px solid #8c8c8c; border-radius: 8px; }"));
    frame->setGeometry(6, 68, 480, 112);
    // Lowered to the bottom of the stacking order so the frame never covers the controls inside
    // its rectangle.
    frame->lower();
    auto *title = label(QStringLiteral("FİRMA BANKA BİLGİLERİ"), 16, 70, 200);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The ampersand gives an Alt mnemonic that focuses the buddy DBEdit3; a mouse click on the
    // label opens the bank list through the event filter.
    BankLabel = label(QStringLiteral("&BANKA ADI [F1]"), 12, 92);
    BankLabel->setObjectName(QStringLiteral("BankLabel"));
    BankLabel->setCursor(Qt::PointingHandCursor);
    colon(92);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 132, 90, 300);
    BankLabel->setBuddy(DBEdit3);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Bankalar [F1]"));
    SpeedButton1->setAutoRaise(true);
    // The tool buttons take no focus, so Tab moves only between edits; F1 in the matching edit is
    // the keyboard route.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(436, 90, 24, 22);

    label(QStringLiteral("BANKA ŞUBESİ"), 12, 120);
    colon(120);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), 132, 118, 300);
    label(QStringLiteral("HESAP NUMARASI"), 12, 148);
    colon(148);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 132, 146, 220);

    label(QStringLiteral("ÇEK NUMARASI"), 12, 190);
    colon(190);
    DBEdit6 = edit(QStringLiteral("DBEdit6"), 132, 188, 220);

    label(QStringLiteral("ÇEKİ ALAN"), 12, 218);
    colon(218);
    DBEdit7 = new QComboBox(this);
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    DBEdit7->setEditable(true);
    // Names typed but not listed are not added to the combo; DBEdit7Exit offers to store them in
    // TCEKIALAN instead.
    DBEdit7->setInsertPolicy(QComboBox::NoInsert);
    DBEdit7->setGeometry(132, 216, 300, 22);
    // Popup, case-insensitive, prefix matching: typing "ak" offers every name that starts with
    // "Ak".
    DBEdit7->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DBEdit7->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    DBEdit7->completer()->setFilterMode(Qt::MatchStartsWith);
    installFocusColors(DBEdit7, RestColor);

    Label8 = label(QStringLiteral("ÇEK &DURUMU"), 12, 246);
    Label8->setObjectName(QStringLiteral("Label8"));
    colon(246);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), 132, 244, 200);
    // Read-only, so the status changes only through the status picker (F1 or SpeedButton3).
    DBEdit8->setReadOnly(true);
    DBEdit8->setToolTip(QStringLiteral("F1: Liste"));
    Label8->setBuddy(DBEdit8);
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
    // Bottom buttons take no focus and are not auto-default, so Enter in an edit never clicks one
    // of them.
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

    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, paramt);
    setTabOrder(paramt, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, DBEdit8);
    setTabOrder(DBEdit8, DBMemo1);

    // Each handler runs inside guarded, as do the actions the event filter starts.
    connect(RzButton1, &QPushButton::clicked, this, [this] { guarded([this] { RzButton1Click(); }); });
    connect(RzButton2, &QPushButton::clicked, this, [this] { guarded([this] { RzButton2Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });

    // Keys reach the form before the focused control; labels and panels drag the window.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Only children that exist now get the filter, so this must stay after every control is
    // created.
    for (QWidget *w : children)
        w->installEventFilter(this);
    installEventFilter(this);
}

void Tfirmacekgirisi::bindControls()
{
    // Field names are the entry dataset's columns; the memo's binding caps ACIKLAMA at 200
    // characters.
    Dataset *d = entryDataset();
    FieldBinding::bind(DBEdit1, d, QStringLiteral("VADE_TARIHI"));
    FieldBinding::bind(DBEdit2, d, QStringLiteral("CEK_TUTARI"));
    FieldBinding::bind(paramt, d, QStringLiteral("PARATURU"));
    FieldBinding::bind(DBEdit3, d, QStringLiteral("BANKA_ADI"));
    FieldBinding::bind(DBEdit4, d, QStringLiteral("BANKA_SUBESI"));
    FieldBinding::bind(DBEdit5, d, QStringLiteral("HESAP_NUMARASI"));
    FieldBinding::bind(DBEdit6, d, QStringLiteral("CEK_NUMARASI"));
    FieldBinding::bind(DBEdit7, d, QStringLiteral("CEKI_ALAN"));
    FieldBinding::bind(DBEdit8, d, QStringLiteral("CEK_DURUMU"));
    FieldBinding::bind(DBMemo1, d, QStringLiteral("ACIKLAMA"))->setMaxLength(200);
}

void Tfirmacekgirisi::loadRecipients()
{
    // When the table is closed or lacks CEKI_ALAN_KISI the combo keeps its old items.
    Dataset *list = GlobalDataMod->TCEKIALAN;
    if (!list->isActive())
        return;
    QStringList names;
    const int field = list->fieldIndex(QStringLiteral("CEKI_ALAN_KISI"));
    if (field < 0)
        return;
    // Reads each record by row index, without moving the table's current record.
    for (int row = 0; row < list->recordCount(); ++row)
        names << list->value(row, field).toString();
    // Case-insensitive sort, so "ak" and "Ak" sit together.
    names.sort(Qt::CaseInsensitive);
    // The typed text is saved before the list is replaced and put back after, and the blocker
    // keeps the clear and refill from emitting signals to anything connected to the combo.
    const QString text = DBEdit7->currentText();
    const QSignalBlocker block(DBEdit7);
    DBEdit7->clear();
    DBEdit7->addItems(names);
    DBEdit7->setEditText(text);
}

// ---- show --------------------------------------------------------------------------------------

void Tfirmacekgirisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore by the window system, neither recentres the form nor
    // runs FormShow, so the entry in progress is left as it is.
    if (event->spontaneous())
        return;
    // Centred on the screen, not on the main window.
    centreOnScreen(this);
    FormShow();
}

void Tfirmacekgirisi::FormShow()
{
    m_closing = false;
    // Reloaded on each showing so payees added since the last showing appear.
    loadRecipients();
    DBEdit1->setFocus(Qt::OtherFocusReason);
    applyModeOnShow();
}

// ---- save, cancel, close -----------------------------------------------------------------------

void Tfirmacekgirisi::RzButton1Click()
{
    // Text still being typed is committed first so it reaches the dataset before the save.
    commitPendingTyping();
    saveAndAskNext();
}

void Tfirmacekgirisi::startNextCheque()
{
    // Focus returns to the first field for the next cheque.
    DBEdit1->setFocus(Qt::OtherFocusReason);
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
    // Created on first use and kept until the program ends.
    Tfirma_bankatanimlari *dialog = Tfirma_bankatanimlari::instance();
    // The handover flags are set before exec and BankaSecildi is read after it to learn whether a
    // bank was chosen.
    Handover::BankaTanimModu = QLatin1Char('S');
    dialog->exec();
    // Focus returns to the bank edit whether or not a bank was chosen.
    DBEdit3->setFocus(Qt::OtherFocusReason);
    if (!Handover::BankaSecildi)
        return;
    Dataset *banks = GlobalDataMod->TFIRMABANKABLG;
    if (!banks->isActive() || banks->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımlı Firma Banka Tanımı Yok."));
        return;
    }
    Dataset *d = entryDataset();
    // The entry record is put in edit state before the three fields are copied from the bank
    // list's current record; its SUBE_ADI goes into BANKA_SUBESI.
    d->edit();
    d->setFieldValue(QStringLiteral("BANKA_ADI"), banks->fieldValue(QStringLiteral("BANKA_ADI")));
    d->setFieldValue(QStringLiteral("BANKA_SUBESI"), banks->fieldValue(QStringLiteral("SUBE_ADI")));
    d->setFieldValue(QStringLiteral("HESAP_NUMARASI"),
                     banks->fieldValue(QStringLiteral("HESAP_NUMARASI")));
    // Focus skips branch and account, which the pick has just filled, and lands on the cheque
    // number.
    DBEdit6->setFocus(Qt::OtherFocusReason);
}

void Tfirmacekgirisi::SpeedButton3Click()
{
    pickStatus(DBEdit8, QLatin1Char('F'), QStringLiteral("CEK_DURUMU"));
}

void Tfirmacekgirisi::DBEdit7Exit()
{
    const QString value = DBEdit7->currentText();
    // A blank payee needs no check.
    if (value.trimmed().isEmpty())
        return;
    Dataset *list = GlobalDataMod->TCEKIALAN;
    // A payee already in the list ends the check.
    if (list->locate(QStringLiteral("CEKI_ALAN_KISI"), value, true))
        return;
    if (!Msg::question(QStringLiteral("\r\nÇEKİ ALAN KİŞİ / FİRMA TANIMSIZ\r\n\r\n"
                                      "OTOMATİK TANIMLAMAK İSERMİSİNİZ.")))
        return;
    // The new name is appended and posted to TCEKIALAN, then loadRecipients puts it into the
    // combo.
    list->append();
    list->setFieldValue(QStringLiteral("CEKI_ALAN_KISI"), value);
    list->post();
    loadRecipients();
}

void Tfirmacekgirisi::Label8Click()
{
    showModeLetter();
}

bool Tfirmacekgirisi::DBEdit2KeyDown(int key)
{
    return amountKeyDown(key);
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool Tfirmacekgirisi::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of widgets in other windows, such as the completer's popup, go straight to the base
    // filter.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Command keys are tried first so they work from any control.
        if (commandKey(key->key()))
            return true;
        // F1 is always swallowed; it opens a list only from the bank edit or the status edit.
        if (key->key() == Qt::Key_F1) {
            if (widget == DBEdit3)
                guarded([this] { SpeedButton1Click(); });
            else if (widget == DBEdit8)
                guarded([this] { SpeedButton3Click(); });
            return true;
        }
        if (editingKey(widget, key))
            return true;
    } else if (event->type() == QEvent::FocusOut && widget == DBEdit7) {
        // Leaving the payee means moving to another control of this form: neither its own list
        // nor a dialog opened over the form (which would ask the same question twice).
        if (!isWindowFocusChange(event))
            guarded([this] { DBEdit7Exit(); });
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
    // Clicks on the form's own background drag the window too.
    startDrag();
    event->accept();
}

void Tfirmacekgirisi::startDrag()
{
    // Moves the window as if its caption bar had been taken.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}
