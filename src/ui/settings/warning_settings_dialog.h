#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPoint>
#include <QSpinBox>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// A colour swatch: a small sunken panel that shows one colour and reports a click.
class ColorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_color;
    bool m_pressed = false;
};

// The early-warning day count: 0 to 99. A typed number outside the range is pulled to the
// nearest bound when the box gives up the focus; text that is no number counts as 0.
class DayCountBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit DayCountBox(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;
};

// The general check settings dialog: the due-date warning preferences of section CEK_AYARLARI
// of Ayarlar.ini. The main window fills the controls (LoadCheckSettings) before every showing
// and reloads the file after the dialog closes; the dialog itself writes only on "Ayarları
// Kaydet".
class WarningSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WarningSettingsDialog(QWidget *parent = nullptr);

    // Filled and read by the main window.
    QCheckBox *CheckBox1 = nullptr;   // RENK_DURUMU
    QCheckBox *CheckBox2 = nullptr;   // KASA_GRS_GOSTER
    QCheckBox *CheckBox3 = nullptr;   // ES_ANLI_SORGULA
    QCheckBox *CheckBox4 = nullptr;   // TAHSIL_RENK
    ColorSwatch *Panel1 = nullptr;    // VADEDOL
    ColorSwatch *Panel2 = nullptr;    // SECILEN
    ColorSwatch *Panel3 = nullptr;    // TAHSIL_YAZI
    ColorSwatch *Panel4 = nullptr;    // TAHSIL_ZEMIN
    DayCountBox *SpinEdit1 = nullptr; // GUN
    QToolButton *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // Handlers.
    void PanelClick(ColorSwatch *panel); // any of the four swatches
    void SpeedButton1Click();            // help on the day count
    void Button1Click();                 // save and close
    void Button2Click();                 // close without writing

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

extern WarningSettingsDialog *genelcekayar;
