/*
 * Asks, after a cheque is saved, whether to start a new cheque, stay on it, or close the entry
 * form. ask() builds the dialog, preselects the option kept from the last call, runs it modally,
 * then stores the radio state and returns the answer. The answer is reset to Stay on each show,
 * and only confirm() sets it to the checked option. Cancel, Esc and the close box all go through
 * reject(), which leaves it Stay. An event filter on the dialog and its children turns F1, F2, F3
 * and F5 into a pick and confirm. A double click on an option does the same.
 */
#include "ui/entry/after_save_dialog.h"

#include "config/product.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

AfterSave AfterSaveDialog::ask(QWidget *parent)
{
    // The buttons keep the last choice for the next question, as long as the program runs.
    static AfterSave lastChecked = AfterSave::NewCheque;
    AfterSaveDialog dialog(parent);
    dialog.checkOption(lastChecked);
    dialog.exec();
    // The radio state is stored even after a dismissal. For example, checking the close option and
    // pressing Vazgeç answers Stay, yet the close option is preselected next time.
    lastChecked = dialog.checkedOption();
    return dialog.answer();
}

AfterSaveDialog::AfterSaveDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("afterSaveDialog"));
    setWindowTitle(Product::Name);
    // Every child is placed with absolute geometry inside this fixed 300 by 178 area.
    setFixedSize(300, 178);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("iconLabel"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    picture->setGeometry(10, 10, 32, 32);

    auto *text = new QLabel(QStringLiteral("Çek Kayıt İşlemi Tamamlandı.\r\n\r\nNe Yapmak İstersiniz ?"), this);
    text->setObjectName(QStringLiteral("questionLabel"));
    text->setGeometry(52, 8, 240, 48);

    // Options sit at x 52, 200 wide and 20 high. The y values 62, 84 and 106 space them 22 pixels
    // apart.
    auto radio = [this](const char *name, const QString &caption, const QString &hint, int y) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(hint);
        r->setGeometry(52, y, 200, 20);
        return r;
    };
    m_newChequeOption = radio("newChequeOption", QStringLiteral("Yeni Çek Girişi"), QStringLiteral("Kısayol : F1"), 62);
    m_stayOption = radio("stayOption", QStringLiteral("Aktif Çekte Dur"), QStringLiteral("Kısayol : F2"), 84);
    m_closeFormOption = radio("closeFormOption", QStringLiteral("Giriş Formu "), QStringLiteral("Kısayol : F3/F5"), 106);
    // This is only the constructor's default; ask() overrides it with the kept choice.
    m_newChequeOption->setChecked(true);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(6, 132, 288, 3);

    m_okButton = new QPushButton(QStringLiteral("Tamam"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, Tamam confirms on Enter.
    m_okButton->setDefault(true);
    m_okButton->setGeometry(68, 142, 80, 26);
    m_cancelButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(156, 142, 80, 26);

    connect(m_okButton, &QPushButton::clicked, this, &AfterSaveDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &AfterSaveDialog::decline);

    // The dialog sees every key first; the background, picture and text drag it.
    installEventFilter(this);
    // Only children that already exist at this point get the filter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);
    WindowDrag::install(picture);
    WindowDrag::install(text);
}

AfterSave AfterSaveDialog::checkedOption() const
{
    if (m_newChequeOption->isChecked())
        return AfterSave::NewCheque;
    if (m_closeFormOption->isChecked())
        return AfterSave::CloseForm;
    // Stay is also the result when no option is checked.
    return AfterSave::Stay;
}

void AfterSaveDialog::checkOption(AfterSave option)
{
    switch (option) {
    case AfterSave::NewCheque: m_newChequeOption->setChecked(true); break;
    case AfterSave::Stay: m_stayOption->setChecked(true); break;
    case AfterSave::CloseForm: m_closeFormOption->setChecked(true); break;
    }
}

void AfterSaveDialog::prepareOnShow()
{
    // The buttons keep last time's choice; only the answer starts afresh.
    m_answer = AfterSave::Stay;
}

void AfterSaveDialog::showEvent(QShowEvent *event)
{
    // The answer is reset before the base show runs, so every showing starts from Stay.
    prepareOnShow();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

void AfterSaveDialog::confirm()
{
    m_answer = checkedOption();
    accept();
}

void AfterSaveDialog::decline()
{
    reject();
}

void AfterSaveDialog::reject()
{
    // Decline and every dismissal meet here, so the answer is always Stay when the dialog is not
    // confirmed.
    m_answer = AfterSave::Stay;
    QDialog::reject();
}

bool AfterSaveDialog::handleKey(int key)
{
    QRadioButton *choice = nullptr;
    switch (key) {
    case Qt::Key_F1: choice = m_newChequeOption; break;
    case Qt::Key_F2: choice = m_stayOption; break;
    case Qt::Key_F3:
    case Qt::Key_F5: choice = m_closeFormOption; break;
    default: return false;
    }
    // Checking the option before confirm() means the key's pick is also kept for the next
    // question.
    choice->setChecked(true);
    confirm();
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
        // A used key returns true, so the focused radio or button does not also react to it.
        if (handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
        break;
    case QEvent::MouseButtonDblClick:
        // Only the three options confirm on a double click; any other widget's double click passes
        // on.
        if (watched == m_newChequeOption || watched == m_stayOption || watched == m_closeFormOption) {
            qobject_cast<QRadioButton *>(watched)->setChecked(true);
            confirm();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
