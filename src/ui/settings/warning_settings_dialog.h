#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPoint>
#include <QSpinBox>

#include "warnings/check_settings.h"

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
// of Ayarlar.ini. Its owner hands it the current settings (setSettings) before every showing and
// reloads the file after it closes; the dialog itself writes only on "Ayarları Kaydet".
class WarningSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WarningSettingsDialog(QWidget *parent = nullptr);

    // Shows `settings` in the controls.
    void setSettings(const CheckSettings &settings);
    // The settings the controls hold now.
    CheckSettings settings() const;

    QCheckBox *m_colourDueCheck = nullptr;
    QCheckBox *m_reportDueAtStartCheck = nullptr;
    QCheckBox *m_liveQueryCheck = nullptr;
    QCheckBox *m_colourSettledCheck = nullptr;
    ColorSwatch *m_dueTextSwatch = nullptr;
    ColorSwatch *m_dueBackgroundSwatch = nullptr;
    ColorSwatch *m_settledBackgroundSwatch = nullptr;
    ColorSwatch *m_settledTextSwatch = nullptr;
    DayCountBox *m_earlyWarningDaysBox = nullptr;
    QToolButton *m_helpButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    // Handlers.
    void pickColour(ColorSwatch *swatch);
    void showDayCountHelp();
    // Writes the nine keys and closes; a refused write keeps the dialog open.
    void save();
    // Closes without writing.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildColourRows();
    void buildDayCountRow();
};
