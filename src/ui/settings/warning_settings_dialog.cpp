/*
 * Lets the user edit a set of warning settings with four check boxes, four colour swatches and a
 * day count, and writes them to Ayarlar.ini. The caller fills the controls with setSettings;
 * settings() reads them back into a CheckSettings. save takes any number still being typed, writes
 * every value under CheckSettingsLoader::Section and accepts the dialog; cancel and F12 reject it
 * without writing. ColorSwatch shows one colour and reports a completed left click, which opens
 * the colour chooser for that swatch. DayCountBox lets any whole number be typed and clamps it to
 * 0..99 when the value is read.
 */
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

// ---- ColorSwatch ----------------------------------------------------------------------------

ColorSwatch::ColorSwatch(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    // Without background filling, the Window colour that setColor puts in the palette would not
    // paint the frame's inside.
    setAutoFillBackground(true);
    setFixedSize(25, 17);
    // A new swatch shows black until setColor is called with the real setting.
    setColor(Qt::black);
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    // The colour is shown through the palette's Window role, so changing it needs a copy of the
    // palette set back on the widget.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    update();
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears the flag, so a left release after a right press is no click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release inside the swatch, so dragging off the swatch
    // before letting go cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // The flag is cleared before the signal, so a second release without a new press never counts.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// ---- DayCountBox ----------------------------------------------------------------------------

DayCountBox::DayCountBox(QWidget *parent)
    : QSpinBox(parent)
{
    // The range that valueFromText clamps to; typed text may lie outside it.
    setRange(0, 99);
}

QValidator::State DayCountBox::validate(QString &text, int &) const
{
    // Any whole number may be typed; the range is applied when the value is taken.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d{0,9}\\s*$"));
    // An optional sign, at most nine digits and surrounding spaces are Acceptable, empty text
    // included; "150" and "-3" pass, "1a" is Invalid and the key is refused. Intermediate is never
    // returned.
    return number.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int DayCountBox::valueFromText(const QString &text) const
{
    bool ok = false;
    // Parsed as 64-bit, so nine digits cannot overflow; empty text or a lone sign fails and gives
    // 0.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    // Clamping: "150" gives 99 and "-3" gives 0.
    return int(qBound(qlonglong(minimum()), v, qlonglong(maximum())));
}

void DayCountBox::fixup(QString &text) const
{
    // Rewrites the text as the clamped number, so " 150 " becomes "99".
    text = QString::number(valueFromText(text));
}

// ---- WarningSettingsDialog ----------------------------------------------------------------------------

namespace {
// Each check box takes a whole row in the left column; y picks the row.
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

// A sunken horizontal rule across almost the whole 374-pixel client width.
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
    // With auto-default off, taking the focus does not make the button the dialog's default.
    b->setAutoDefault(false);
    b->setGeometry(x, y, 140, 25);
    return b;
}
} // namespace

WarningSettingsDialog::WarningSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("warningSettingsDialog"));
    setWindowTitle(QStringLiteral("Genel Çek Ayarları"));
    // The program's window font; the fixed client area is laid out for it.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Every child is placed at fixed coordinates, so the size must not change.
    setFixedSize(374, 238);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The four rows stand 22 pixels apart, from y 8 to y 74.
    m_colourDueCheck = checkBox(this, "colourDueCheck", QStringLiteral("Vadesi dolan çekleri renklendir"), 8);
    m_reportDueAtStartCheck = checkBox(this, "reportDueAtStartCheck",
                         QStringLiteral("Vadesi dolan çekleri Kullanıcı Girişinde Bildir ( > 0 )"), 30);
    m_liveQueryCheck = checkBox(this, "liveQueryCheck",
                         QStringLiteral("Çek kayıt aramalarında eş anlı sorgulama kullan"), 52);
    m_colourSettledCheck = checkBox(this, "colourSettledCheck",
                         QStringLiteral("Tahsil Edimiş / Ödenmiş Çek kayıtlarını renklendir"), 74);
    line(this, 98);

    // Both rows must be built before the tab order and connections below, which use the spin box,
    // the swatches and the help button.
    buildColourRows();
    buildDayCountRow();
    line(this, 190);

    m_saveButton = navyButton(this, "saveButton", QStringLiteral("Ayarları Kaydet"), 40, 203);
    m_cancelButton = navyButton(this, "cancelButton", QStringLiteral("Vazgeç"), 194, 203);

    // Swatches and the help button take no focus, so they are left out of the chain.
    setTabOrder(m_colourDueCheck, m_reportDueAtStartCheck);
    setTabOrder(m_reportDueAtStartCheck, m_liveQueryCheck);
    setTabOrder(m_liveQueryCheck, m_colourSettledCheck);
    setTabOrder(m_colourSettledCheck, m_earlyWarningDaysBox);
    setTabOrder(m_earlyWarningDaysBox, m_saveButton);
    setTabOrder(m_saveButton, m_cancelButton);

    // Each lambda keeps its own swatch pointer, so one pickColour serves all four.
    for (ColorSwatch *swatch : {m_dueTextSwatch, m_dueBackgroundSwatch, m_settledBackgroundSwatch, m_settledTextSwatch})
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { pickColour(swatch); });
    connect(m_helpButton, &QToolButton::clicked, this, &WarningSettingsDialog::showDayCountHelp);
    connect(m_saveButton, &QPushButton::clicked, this, &WarningSettingsDialog::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &WarningSettingsDialog::cancel);

    // The dialog sees every key first (F12); its background and texts drag it.
    installEventFilter(this);
    // findChildren searches at any depth, so the spin box's inner editor is filtered too. Only
    // widgets that exist at this point get the filter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    WindowDrag::install(this);
    for (QLabel *l : findChildren<QLabel *>())
        WindowDrag::install(l);
}

// The two pairs of colour swatches: due cheques, settled cheques.
void WarningSettingsDialog::buildColourRows()
{
    // A swatch's size is fixed at 25 by 17 by its constructor, so x positions 310 and 340 leave a
    // 5-pixel gap.
    auto swatch = [this](const char *name, int x, int y) {
        auto *s = new ColorSwatch(this);
        s->setObjectName(QLatin1String(name));
        s->move(x, y);
        return s;
    };
    label(this, "dueColoursLabel", QStringLiteral("Vadesi Dolan Çeklerin Yazı Rengi / Zemin rengi"), 10, 108, 288);
    label(this, "dueColoursColon", QStringLiteral(":"), 300, 108, 6);
    m_dueTextSwatch = swatch("dueTextSwatch", 310, 108);
    m_dueBackgroundSwatch = swatch("dueBackgroundSwatch", 340, 108);

    label(this, "settledColoursLabel", QStringLiteral("Tahsil Edilmiş / Ödenmiş Çeklerin Yazı / Zemin Rengi"), 10,
          132, 288);
    label(this, "settledColoursColon", QStringLiteral(":"), 300, 132, 6);
    m_settledBackgroundSwatch = swatch("settledBackgroundSwatch", 310, 132);
    m_settledTextSwatch = swatch("settledTextSwatch", 340, 132);
}

// The early-warning day count and its help button.
void WarningSettingsDialog::buildDayCountRow()
{
    label(this, "earlyWarningDaysLabel", QStringLiteral("Erken Uyarı Gün Sayısı"), 10, 160, 170);
    label(this, "earlyWarningDaysColon", QStringLiteral(":"), 182, 160, 6);
    m_earlyWarningDaysBox = new DayCountBox(this);
    m_earlyWarningDaysBox->setObjectName(QStringLiteral("earlyWarningDaysBox"));
    // Raised 3 pixels against its label so the 22-pixel box is centred on the 17-pixel text row.
    m_earlyWarningDaysBox->setGeometry(192, 157, 60, 22);
    {
        QPalette pal = m_earlyWarningDaysBox->palette();
        pal.setColor(QPalette::Base, QColor(234, 231, 213));
        m_earlyWarningDaysBox->setPalette(pal);
    }
    // Takes no focus, so a click on it leaves the day count box focused.
    m_helpButton = new QToolButton(this);
    m_helpButton->setObjectName(QStringLiteral("dayCountHelpButton"));
    m_helpButton->setText(QStringLiteral("?"));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setFocusPolicy(Qt::NoFocus);
    m_helpButton->setToolTip(QStringLiteral("Erken Uyarı Gün Sayısı Yardımı..."));
    {
        QFont f = m_helpButton->font();
        f.setBold(true);
        m_helpButton->setFont(f);
    }
    m_helpButton->setGeometry(256, 157, 22, 22);
}

void WarningSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing stands in the middle of the screen, wherever the main window is; coming
    // back from the task bar is no new showing.
    if (!event->spontaneous())
        centreOnScreen(this);
}

void WarningSettingsDialog::pickColour(ColorSwatch *swatch)
{
    // The chooser starts from the current colour; the swatch changes only when chooseColor returns
    // true with a valid colour.
    QColor color = swatch->color();
    if (MessageService::instance().chooseColor(color) && color.isValid())
        swatch->setColor(color);
}

void WarningSettingsDialog::showDayCountHelp()
{
    Msg::information(QStringLiteral(
        "Eren Uyarı Gün Sayısı hakkında:\r\nBu alanın 0 (Sıfır) olması halinde  Aktif tarihte "
        "vadesi dolan çekleri \r\ngösterir.\r\n1 olması aktif tarihten bir gün sonraki vadesi "
        "dolacak çekleri gösterir.\r\n\r\nGün sayısının ayarı kullanıcıya aittir. istenildiği "
        "gibi ayarlanabilir.\r\n\r\nErken uyarı Gün Sayısı Alanını durumunuza göre doldurarak "
        "vadesinin \r\ndolmasına x gün kalan çeklerin takibini kolaylaştırır."));
}

// QSpinBox::setValue clamps a stored day count outside 0..99 to that range.
void WarningSettingsDialog::setSettings(const CheckSettings &s)
{
    m_liveQueryCheck->setChecked(s.liveQuery);
    m_colourDueCheck->setChecked(s.colourDue);
    m_reportDueAtStartCheck->setChecked(s.reportDueAtStart);
    m_colourSettledCheck->setChecked(s.colourSettled);
    m_dueTextSwatch->setColor(s.dueText);
    m_dueBackgroundSwatch->setColor(s.dueBackground);
    m_settledBackgroundSwatch->setColor(s.settledBackground);
    m_settledTextSwatch->setColor(s.settledText);
    m_earlyWarningDaysBox->setValue(s.earlyWarningDays);
}

CheckSettings WarningSettingsDialog::settings() const
{
    CheckSettings s;
    s.colourDue = m_colourDueCheck->isChecked();
    s.reportDueAtStart = m_reportDueAtStartCheck->isChecked();
    // The box value lies in 0..99, so it fits in qint16.
    s.earlyWarningDays = qint16(m_earlyWarningDaysBox->value());
    s.liveQuery = m_liveQueryCheck->isChecked();
    s.colourSettled = m_colourSettledCheck->isChecked();
    s.dueText = m_dueTextSwatch->color();
    s.dueBackground = m_dueBackgroundSwatch->color();
    s.settledBackground = m_settledBackgroundSwatch->color();
    s.settledText = m_settledTextSwatch->color();
    return s;
}

void WarningSettingsDialog::save()
{
    // A number still being typed counts as it will read once the box gives up the focus.
    m_earlyWarningDaysBox->interpretText();
    // settings() runs after interpretText, so it reads the committed day count.
    const CheckSettings s = settings();
    IniFile ini(programFile(QStringLiteral("Ayarlar.ini")));
    const QString section = CheckSettingsLoader::Section;
    // One key at a time: a refused write stops here with its error and the dialog stays open.
    ini.writeBool(section, QStringLiteral("RENK_DURUMU"), s.colourDue);
    ini.writeInteger(section, QStringLiteral("GUN"), s.earlyWarningDays);
    ini.writeBool(section, QStringLiteral("KASA_GRS_GOSTER"), s.reportDueAtStart);
    ini.writeBool(section, QStringLiteral("ES_ANLI_SORGULA"), s.liveQuery);
    ini.writeBool(section, QStringLiteral("TAHSIL_RENK"), s.colourSettled);
    ini.writeColor(section, QStringLiteral("VADEDOL"), s.dueText);
    ini.writeColor(section, QStringLiteral("SECILEN"), s.dueBackground);
    ini.writeColor(section, QStringLiteral("TAHSIL_YAZI"), s.settledBackground);
    ini.writeColor(section, QStringLiteral("TAHSIL_ZEMIN"), s.settledText);
    // Accepted only after the last key is written.
    accept();
}

void WarningSettingsDialog::cancel()
{
    // Nothing is written, and the controls keep their edits for the next showing.
    reject();
}

bool WarningSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override makes F12 reach the filter as a key press instead of being taken
        // as a shortcut.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12)
            event->accept();
        break;
    case QEvent::KeyPress:
        // Returning true keeps the focused widget from handling F12 too.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
            cancel();
            return true;
        }
        break;
    default:
        break;
    }
    // All other events, and keys other than F12, go on to QDialog's normal filtering.
    return QDialog::eventFilter(watched, event);
}
