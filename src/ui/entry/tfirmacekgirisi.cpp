#include "tfirmacekgirisi.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/product.h"
#include "data/dataset.h"
#include "data/global_data_mod.h"
#include "ui/common/field_binding.h"
#include "ui/common/handover.h"
#include "ui/common/message_service.h"
#include "ui/definitions/tfirma_bankatanimlari.h"
#include "ui/main/tcek_sorusu.h"
#include "ui/main/tcek_tursecimformu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

Tfirmacekgirisi *firmacekgirisi = nullptr;

namespace {

const QColor RestColor(231, 224, 209);
const QColor LabelColor(0, 64, 128);

const QString CaptionNew = QStringLiteral("FİRMA ÇEK GİRİŞİ [YENİ KAYIT]");
const QString CaptionUpdate = QStringLiteral("FİRMA ÇEK GİRİŞİ [KAYIT GÜNCELLEME]");

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

} // namespace

Tfirmacekgirisi::Tfirmacekgirisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("firmacekgirisi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(492, 369);
    setWindowTitle(CaptionNew);
    buildControls();
    bindControls();
    loadRecipients();
}

Tfirmacekgirisi::~Tfirmacekgirisi()
{
    if (firmacekgirisi == this)
        firmacekgirisi = nullptr;
}

Dataset *Tfirmacekgirisi::ds() const
{
    return GlobalDataMod->TF_CEK_ins;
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
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 22);
        installFocusColors(e, RestColor);
        return e;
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

    label(QStringLiteral("Tutar Türü"), 260, 20, 70);
    label(QStringLiteral(":"), 330, 20, 8);
    paramt = new QComboBox(this);
    paramt->setObjectName(QStringLiteral("paramt"));
    paramt->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
    paramt->setToolTip(QStringLiteral("Para Türü"));
    paramt->setGeometry(260, 38, 70, 22);
    {
        QPalette p = paramt->palette();
        p.setColor(QPalette::Base, RestColor);
        p.setColor(QPalette::Button, RestColor);
        paramt->setPalette(p);
    }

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
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 132, 90, 300);
    BankLabel->setBuddy(DBEdit3);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Bankalar [F1]"));
    SpeedButton1->setAutoRaise(true);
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
    DBEdit7->setInsertPolicy(QComboBox::NoInsert);
    DBEdit7->setGeometry(132, 216, 300, 22);
    DBEdit7->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DBEdit7->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    DBEdit7->completer()->setFilterMode(Qt::MatchStartsWith);
    installFocusColors(DBEdit7, RestColor);

    Label8 = label(QStringLiteral("ÇEK &DURUMU"), 12, 246);
    Label8->setObjectName(QStringLiteral("Label8"));
    colon(246);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), 132, 244, 200);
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
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(132, 272, 350, 46);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setToolTip(QStringLiteral("Yeni bir satır için Ctrl + Enter"));
    DBMemo1->setTabChangesFocus(true);
    installFocusColors(DBMemo1, RestColor);

    // Placed outside the visible area: taking the focus here makes the bound controls write
    // their typing without moving the user's place in the form.
    setf = new QLineEdit(this);
    setf->setObjectName(QStringLiteral("setf"));
    setf->setReadOnly(true);
    setf->setFocusPolicy(Qt::ClickFocus);
    setf->setGeometry(-200, -200, 20, 20);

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

    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, paramt);
    setTabOrder(paramt, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, DBEdit8);
    setTabOrder(DBEdit8, DBMemo1);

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
    Dataset *d = ds();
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
    Dataset *list = GlobalDataMod->TCEKIALAN;
    if (!list->isActive())
        return;
    QStringList names;
    const int field = list->fieldIndex(QStringLiteral("CEKI_ALAN_KISI"));
    if (field < 0)
        return;
    for (int row = 0; row < list->recordCount(); ++row)
        names << list->value(row, field).toString();
    names.sort(Qt::CaseInsensitive);
    const QString text = DBEdit7->currentText();
    const QSignalBlocker block(DBEdit7);
    DBEdit7->clear();
    DBEdit7->addItems(names);
    DBEdit7->setEditText(text);
}

void Tfirmacekgirisi::setCaptionForMode()
{
    setWindowTitle(Handover::FirmaGirisModu == QLatin1Char('D') ? CaptionUpdate : CaptionNew);
}

void Tfirmacekgirisi::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AppError &e) {
        Msg::error(e.message());
    }
}

// ---- show --------------------------------------------------------------------------------------

void Tfirmacekgirisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred on the screen, not on the main window.
    if (QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void Tfirmacekgirisi::FormShow()
{
    m_closing = false;
    loadRecipients();
    DBEdit1->setFocus(Qt::OtherFocusReason);
    if (Handover::FirmaGirisModu == QLatin1Char('Y')) {
        setWindowTitle(CaptionNew);
        // Only what the list shows: the currency reaches the row when it is saved.
        const QSignalBlocker block(paramt);
        paramt->setCurrentIndex(paramt->findText(QStringLiteral("TL")));
    } else if (Handover::FirmaGirisModu == QLatin1Char('D')) {
        setWindowTitle(CaptionUpdate);
    }
}

// ---- save, cancel, close -----------------------------------------------------------------------

void Tfirmacekgirisi::commitPendingTyping()
{
    // Text that cannot be stored stops here with its message, before anything is posted.
    FieldBinding::commitPending(ds());
    QWidget *focused = QApplication::focusWidget();
    setf->setFocus(Qt::OtherFocusReason);
    if (focused && focused != setf && isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

void Tfirmacekgirisi::completeRow()
{
    Dataset *d = ds();
    // With no item selected (a stored currency the list does not offer) the stored value stays:
    // the list cannot show it, which is no reason to erase it.
    if (paramt->currentIndex() >= 0) {
        const QString currency = paramt->currentText();
        if (currency != d->fieldValue(QStringLiteral("PARATURU")).toString())
            d->setFieldValue(QStringLiteral("PARATURU"), currency);
    }
    if (d->fieldValue(QStringLiteral("KAYIT_TARIHI")).isNull()
        || !d->fieldValue(QStringLiteral("KAYIT_TARIHI")).toDate().isValid())
        d->setFieldValue(QStringLiteral("KAYIT_TARIHI"), Clock::today());
}

void Tfirmacekgirisi::postRow()
{
    Dataset *d = ds();
    d->post();
    d->setTag(d->fieldValue(QStringLiteral("OTO_SN")).toLongLong());
}

void Tfirmacekgirisi::RzButton1Click()
{
    commitPendingTyping();
    Dataset *d = ds();
    d->edit();
    completeRow();
    postRow();

    Handover::FirmaGirisModu = QLatin1Char('D');
    setWindowTitle(CaptionUpdate);

    if (!cek_sorusu)
        cek_sorusu = new Tcek_sorusu();
    cek_sorusu->exec();

    if (Handover::KayitSonrasiSecim == QLatin1Char('1')) {
        Handover::FirmaGirisModu = QLatin1Char('Y');
        d->append();
        DBEdit1->setFocus(Qt::OtherFocusReason);
        setWindowTitle(CaptionNew);
    } else if (Handover::KayitSonrasiSecim == QLatin1Char('3')) {
        close();
    }
}

void Tfirmacekgirisi::RzButton2Click()
{
    Dataset *d = ds();
    bool changed = false;
    try {
        commitPendingTyping();
        changed = d->isModified();
    } catch (const AppError &) {
        // Typing that cannot be stored is a change like any other: cancelling drops it.
        changed = true;
    }

    if (Handover::FirmaGirisModu == QLatin1Char('Y')) {
        if (!changed) {
            close();
            return;
        }
        if (Msg::question(QStringLiteral("\r\nKayıt Üzerinde Değişiklik Olmuş.\r\n\r\n"
                                         "İptal Edilip Ana Forma Dönülecek."))) {
            d->cancel();
            close();
        }
        return;
    }
    if (changed) {
        d->cancel();
        // A failed commit may have left typing that the cancel did not see.
        const QList<FieldBinding *> bindings = findChildren<FieldBinding *>();
        for (FieldBinding *b : bindings)
            b->refresh();
    }
}

void Tfirmacekgirisi::SpeedButton2Click()
{
    close();
}

void Tfirmacekgirisi::reject()
{
    // Every way out runs the close question.
    close();
}

void Tfirmacekgirisi::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool closing = true;
    guarded([&] {
        Dataset *d = ds();
        bool changed = false;
        try {
            FieldBinding::commitPending(d);
            setf->setFocus(Qt::OtherFocusReason);
            changed = d->isEditing() && d->isModified();
        } catch (const AppError &) {
            changed = true;
        }
        if (changed) {
            const int answer = MessageService::instance().message(
                QStringLiteral("Dikkat"),
                QStringLiteral("\r\nAktif Çek Kaydı üzerinde değişiklikler olmuş.\r\n\r\n"
                               "Kayıt yapılsın mı?"),
                MessageService::Icon::Information,
                MessageService::Yes | MessageService::No | MessageService::Cancel,
                MessageService::Yes);
            if (answer == MessageService::Cancel) {
                closing = false;
                return;
            }
            if (answer == MessageService::Yes) {
                // A cheque kept through this question is saved as completely as through the
                // save button: with its currency and record date.
                closing = false;
                completeRow();
                postRow();
                closing = true;
            } else {
                d->cancel();
            }
        }
        if (d->isEditing())
            d->cancel();
    });
    if (!closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    done(QDialog::Rejected);
}

// ---- picks and checks --------------------------------------------------------------------------

void Tfirmacekgirisi::SpeedButton1Click()
{
    // Created on first use and kept until the program ends.
    Tfirma_bankatanimlari *dialog = Tfirma_bankatanimlari::instance();
    Handover::BankaTanimModu = QLatin1Char('S');
    dialog->exec();
    DBEdit3->setFocus(Qt::OtherFocusReason);
    if (!Handover::BankaSecildi)
        return;
    Dataset *banks = GlobalDataMod->TFIRMABANKABLG;
    if (!banks->isActive() || banks->isEmpty()) {
        Msg::warning(QStringLiteral("\r\nTanımlı Firma Banka Tanımı Yok."));
        return;
    }
    Dataset *d = ds();
    d->edit();
    d->setFieldValue(QStringLiteral("BANKA_ADI"), banks->fieldValue(QStringLiteral("BANKA_ADI")));
    d->setFieldValue(QStringLiteral("BANKA_SUBESI"), banks->fieldValue(QStringLiteral("SUBE_ADI")));
    d->setFieldValue(QStringLiteral("HESAP_NUMARASI"),
                     banks->fieldValue(QStringLiteral("HESAP_NUMARASI")));
    DBEdit6->setFocus(Qt::OtherFocusReason);
}

void Tfirmacekgirisi::SpeedButton3Click()
{
    DBEdit8->setFocus(Qt::OtherFocusReason);
    const auto status = Tcek_tursecimformu::chooseStatus(QLatin1Char('F'), DBEdit8->text());
    if (!status)
        return;
    Dataset *d = ds();
    d->edit();
    d->setFieldValue(QStringLiteral("CEK_DURUMU"), *status);
    if (Handover::FirmaGirisModu == QLatin1Char('D'))
        d->post();
}

void Tfirmacekgirisi::DBEdit7Exit()
{
    const QString value = DBEdit7->currentText();
    if (value.trimmed().isEmpty())
        return;
    Dataset *list = GlobalDataMod->TCEKIALAN;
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
    // A plain message: the application title over the letter, no icon, one OK button.
    MessageService::instance().message(Product::ApplicationTitle, QString(Handover::FirmaGirisModu),
                                       MessageService::Icon::None, MessageService::Ok);
}

bool Tfirmacekgirisi::DBEdit2KeyDown(int key)
{
    if (key != Qt::Key_Space)
        return false;
    Dataset *d = ds();
    if (!d->isEditing())
        return true;
    const QString text = DBEdit2->text();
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
    d->setFieldValue(QStringLiteral("CEK_TUTARI"), double(number) * 1000.0);
    DBEdit2->setCursorPosition(DBEdit2->text().size());
    return true;
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool Tfirmacekgirisi::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_F5:
            guarded([this] { RzButton1Click(); });
            return true;
        case Qt::Key_F9:
            guarded([this] { RzButton2Click(); });
            return true;
        case Qt::Key_F12:
            guarded([this] { SpeedButton2Click(); });
            return true;
        case Qt::Key_F1:
            if (widget == DBEdit3)
                guarded([this] { SpeedButton1Click(); });
            else if (widget == DBEdit8)
                guarded([this] { SpeedButton3Click(); });
            return true;
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ControlModifier) {
                if (widget == DBMemo1)
                    DBMemo1->textCursor().insertText(QStringLiteral("\n"));
                return true;
            }
            // Enter moves on like Tab, in the memo too.
            focusNextChild();
            return true;
        case Qt::Key_Space:
            if (widget == DBEdit2) {
                bool used = false;
                guarded([&] { used = DBEdit2KeyDown(key->key()); });
                return used;
            }
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut && widget == DBEdit7) {
        // Leaving the payee means moving to another control of this form: neither its own list
        // nor a dialog opened over the form (which would ask the same question twice).
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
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
    startDrag();
    event->accept();
}

void Tfirmacekgirisi::startDrag()
{
    // Moves the window as if its caption bar had been taken.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}
