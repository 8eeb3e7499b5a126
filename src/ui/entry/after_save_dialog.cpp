#include "ui/entry/after_save_dialog.h"

#include "config/product.h"
#include "ui/common/handover.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

AfterSaveDialog *cek_sorusu = nullptr;

AfterSaveDialog::AfterSaveDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cek_sorusu"));
    setWindowTitle(Product::Name);
    setFixedSize(300, 178);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    picture->setGeometry(10, 10, 32, 32);

    auto *text = new QLabel(QStringLiteral("Çek Kayıt İşlemi Tamamlandı.\r\n\r\nNe Yapmak İstersiniz ?"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setGeometry(52, 8, 240, 48);

    auto radio = [this](const char *name, const QString &caption, const QString &hint, int y) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(hint);
        r->setGeometry(52, y, 200, 20);
        r->installEventFilter(this);
        return r;
    };
    S1 = radio("S1", QStringLiteral("Yeni Çek Girişi"), QStringLiteral("Kısayol : F1"), 62);
    S2 = radio("S2", QStringLiteral("Aktif Çekte Dur"), QStringLiteral("Kısayol : F2"), 84);
    S3 = radio("S3", QStringLiteral("Giriş Formu "), QStringLiteral("Kısayol : F3/F5"), 106);
    S1->setChecked(true);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(6, 132, 288, 3);

    OKX = new QPushButton(QStringLiteral("Tamam"), this);
    OKX->setObjectName(QStringLiteral("OKX"));
    OKX->setDefault(true);
    OKX->setGeometry(68, 142, 80, 26);
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(156, 142, 80, 26);

    connect(OKX, &QPushButton::clicked, this, &AfterSaveDialog::OKXClick);
    connect(Button2, &QPushButton::clicked, this, &AfterSaveDialog::Button2Click);

    // The dialog sees every key first; the background, picture and text drag it.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);
    WindowDrag::install(picture);
    WindowDrag::install(text);
}

void AfterSaveDialog::FormShow()
{
    // The buttons keep last time's choice; only the answer starts afresh.
    Handover::KayitSonrasiSecim = QLatin1Char('2');
}

void AfterSaveDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

void AfterSaveDialog::OKXClick()
{
    if (S1->isChecked())
        Handover::KayitSonrasiSecim = QLatin1Char('1');
    else if (S2->isChecked())
        Handover::KayitSonrasiSecim = QLatin1Char('2');
    else if (S3->isChecked())
        Handover::KayitSonrasiSecim = QLatin1Char('3');
    accept();
}

void AfterSaveDialog::Button2Click()
{
    reject();
}

void AfterSaveDialog::reject()
{
    Handover::KayitSonrasiSecim = QLatin1Char('2');
    QDialog::reject();
}

bool AfterSaveDialog::FormKeyDown(int key)
{
    QRadioButton *choice = nullptr;
    switch (key) {
    case Qt::Key_F1: choice = S1; break;
    case Qt::Key_F2: choice = S2; break;
    case Qt::Key_F3:
    case Qt::Key_F5: choice = S3; break;
    default: return false;
    }
    choice->setChecked(true);
    OKXClick();
    return true;
}

bool AfterSaveDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Our keys reach this dialog even where a shortcut elsewhere uses them.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F5)
            event->accept();
        break;
    }
    case QEvent::KeyPress:
        if (FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
            return true;
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == S1 || watched == S2 || watched == S3) {
            qobject_cast<QRadioButton *>(watched)->setChecked(true);
            OKXClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
