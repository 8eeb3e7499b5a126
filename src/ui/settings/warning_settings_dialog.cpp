#include "ui/settings/warning_settings_dialog.h"

#include "config/ini_file.h"
#include "config/program_paths.h"
#include "ui/common/message_service.h"
#include "ui/common/screen_centre.h"
#include "ui/common/window_drag.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

WarningSettingsDialog *genelcekayar = nullptr;

// ---- ColorSwatch ----------------------------------------------------------------------------

ColorSwatch::ColorSwatch(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFixedSize(25, 17);
    setColor(Qt::black);
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    update();
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// ---- DayCountBox ----------------------------------------------------------------------------

DayCountBox::DayCountBox(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(0, 99);
}

QValidator::State DayCountBox::validate(QString &text, int &) const
{
    // Any whole number may be typed; the range is applied when the value is taken.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d{0,9}\\s*$"));
    return number.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int DayCountBox::valueFromText(const QString &text) const
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    return int(qBound(qlonglong(minimum()), v, qlonglong(maximum())));
}

void DayCountBox::fixup(QString &text) const
{
    text = QString::number(valueFromText(text));
}

// ---- WarningSettingsDialog ----------------------------------------------------------------------------

namespace {
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, int y)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 64, 128));
    box->setPalette(pal);
    box->setGeometry(10, y, 356, 19);
    return box;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, 17);
    return l;
}

QFrame *line(QWidget *parent, int y)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(6, y, 362, 3);
    return f;
}

QPushButton *navyButton(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(pal);
    b->setAutoDefault(false);
    b->setGeometry(x, y, 140, 25);
    return b;
}
} // namespace

WarningSettingsDialog::WarningSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("genelcekayar"));
    setWindowTitle(QStringLiteral("Genel Çek Ayarları"));
    // The program's window font; the fixed client area is laid out for it.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(374, 238);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CheckBox1 = checkBox(this, "CheckBox1", QStringLiteral("Vadesi dolan çekleri renklendir"), 8);
    CheckBox2 = checkBox(this, "CheckBox2",
                         QStringLiteral("Vadesi dolan çekleri Kullanıcı Girişinde Bildir ( > 0 )"), 30);
    CheckBox3 = checkBox(this, "CheckBox3",
                         QStringLiteral("Çek kayıt aramalarında eş anlı sorgulama kullan"), 52);
    CheckBox4 = checkBox(this, "CheckBox4",
                         QStringLiteral("Tahsil Edimiş / Ödenmiş Çek kayıtlarını renklendir"), 74);
    line(this, 98);

    label(this, "Label2", QStringLiteral("Vadesi Dolan Çeklerin Yazı Rengi / Zemin rengi"), 10, 108, 288);
    label(this, "Label2Colon", QStringLiteral(":"), 300, 108, 6);
    Panel1 = new ColorSwatch(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->move(310, 108);
    Panel2 = new ColorSwatch(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->move(340, 108);

    label(this, "Label3", QStringLiteral("Tahsil Edilmiş / Ödenmiş Çeklerin Yazı / Zemin Rengi"), 10, 132, 288);
    label(this, "Label3Colon", QStringLiteral(":"), 300, 132, 6);
    Panel3 = new ColorSwatch(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->move(310, 132);
    Panel4 = new ColorSwatch(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->move(340, 132);

    label(this, "Label1", QStringLiteral("Erken Uyarı Gün Sayısı"), 10, 160, 170);
    label(this, "Label1Colon", QStringLiteral(":"), 182, 160, 6);
    SpinEdit1 = new DayCountBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(192, 157, 60, 22);
    {
        QPalette pal = SpinEdit1->palette();
        pal.setColor(QPalette::Base, QColor(234, 231, 213));
        SpinEdit1->setPalette(pal);
    }
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setToolTip(QStringLiteral("Erken Uyarı Gün Sayısı Yardımı..."));
    {
        QFont f = SpeedButton1->font();
        f.setBold(true);
        SpeedButton1->setFont(f);
    }
    SpeedButton1->setGeometry(256, 157, 22, 22);
    line(this, 190);

    Button1 = navyButton(this, "Button1", QStringLiteral("Ayarları Kaydet"), 40, 203);
    Button2 = navyButton(this, "Button2", QStringLiteral("Vazgeç"), 194, 203);

    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    setTabOrder(CheckBox4, SpinEdit1);
    setTabOrder(SpinEdit1, Button1);
    setTabOrder(Button1, Button2);

    for (ColorSwatch *swatch : {Panel1, Panel2, Panel3, Panel4})
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { PanelClick(swatch); });
    connect(SpeedButton1, &QToolButton::clicked, this, &WarningSettingsDialog::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &WarningSettingsDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &WarningSettingsDialog::Button2Click);

    // The dialog sees every key first (F12); its background and texts drag it.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);
    for (QLabel *l : findChildren<QLabel *>())
        WindowDrag::install(l);
}

void WarningSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing stands in the middle of the screen, wherever the main window is; coming
    // back from the task bar is no new showing.
    if (!event->spontaneous())
        centreOnScreen(this);
}

void WarningSettingsDialog::PanelClick(ColorSwatch *panel)
{
    QColor color = panel->color();
    if (MessageService::instance().chooseColor(color) && color.isValid())
        panel->setColor(color);
}

void WarningSettingsDialog::SpeedButton1Click()
{
    Msg::information(QStringLiteral(
        "Eren Uyarı Gün Sayısı hakkında:\r\nBu alanın 0 (Sıfır) olması halinde  Aktif tarihte "
        "vadesi dolan çekleri \r\ngösterir.\r\n1 olması aktif tarihten bir gün sonraki vadesi "
        "dolacak çekleri gösterir.\r\n\r\nGün sayısının ayarı kullanıcıya aittir. istenildiği "
        "gibi ayarlanabilir.\r\n\r\nErken uyarı Gün Sayısı Alanını durumunuza göre doldurarak "
        "vadesinin \r\ndolmasına x gün kalan çeklerin takibini kolaylaştırır."));
}

void WarningSettingsDialog::Button1Click()
{
    // A number still being typed counts as it will read once the box gives up the focus.
    SpinEdit1->interpretText();
    IniFile ini(programFile(QStringLiteral("Ayarlar.ini")));
    const QString section = QStringLiteral("CEK_AYARLARI");
    // One key at a time: a refused write stops here with its error and the dialog stays open.
    ini.writeBool(section, QStringLiteral("RENK_DURUMU"), CheckBox1->isChecked());
    ini.writeInteger(section, QStringLiteral("GUN"), SpinEdit1->value());
    ini.writeBool(section, QStringLiteral("KASA_GRS_GOSTER"), CheckBox2->isChecked());
    ini.writeBool(section, QStringLiteral("ES_ANLI_SORGULA"), CheckBox3->isChecked());
    ini.writeBool(section, QStringLiteral("TAHSIL_RENK"), CheckBox4->isChecked());
    ini.writeColor(section, QStringLiteral("VADEDOL"), Panel1->color());
    ini.writeColor(section, QStringLiteral("SECILEN"), Panel2->color());
    ini.writeColor(section, QStringLiteral("TAHSIL_YAZI"), Panel3->color());
    ini.writeColor(section, QStringLiteral("TAHSIL_ZEMIN"), Panel4->color());
    accept();
}

void WarningSettingsDialog::Button2Click()
{
    reject();
}

bool WarningSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12)
            event->accept();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
            Button2Click();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
