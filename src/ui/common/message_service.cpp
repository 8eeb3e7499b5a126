/*
 * Sends message boxes and the small standard dialogs through a replaceable service. instance
 * returns the service a test installed, or otherwise the built-in QtMessageService.
 * QtMessageService builds Qt dialogs parented to the active modal widget or the active window,
 * with Turkish button texts and with carriage returns turned into line breaks. The Msg shorthands
 * fill in the application title as caption and choose the icon and the buttons.
 */
#include "ui/common/message_service.h"

#include "config/product.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The real service is a static object that lives for the whole program; the installed pointer is
// not owned, and install(nullptr) falls back to this object.
QtMessageService g_real;
MessageService *g_installed = nullptr;

// Texts are written with "\r\n" or a carriage return alone between their lines; both are
// line breaks on screen.
QString shownText(QString text)
{
    // "\r\n" is replaced first; replacing a lone '\r' first would turn "a\r\nb" into "a\n\nb", an
    // extra blank line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QWidget *dialogParent()
{
    // A box opened while a modal dialog is up is parented to that dialog so it stays in front;
    // with neither a modal widget nor an active window the parent is null.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}
} // namespace

MessageService &MessageService::instance()
{
    return g_installed ? *g_installed : static_cast<MessageService &>(g_real);
}

void MessageService::install(MessageService *service)
{
    g_installed = service;
}

int QtMessageService::message(const QString &caption, const QString &text, Icon icon, int buttons,
                              int defaultButton)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(caption);
    box.setText(shownText(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    // Only the bits set in `buttons` get a button; the one whose bit equals defaultButton becomes
    // the default, and 0 selects none.
    struct Spec { Button b; QMessageBox::ButtonRole role; const char *text; };
    const Spec specs[] = {
        {Yes, QMessageBox::YesRole, "Evet"},
        {No, QMessageBox::NoRole, "Hayır"},
        {Ok, QMessageBox::AcceptRole, "Tamam"},
        {Cancel, QMessageBox::RejectRole, "İptal"},
    };
    // Maps each added push button back to its Button bit, so the click can be returned as a Button
    // value.
    QHash<QAbstractButton *, int> map;
    for (const Spec &s : specs) {
        if (!(buttons & s.b))
            continue;
        QPushButton *pb = box.addButton(QString::fromUtf8(s.text), s.role);
        map.insert(pb, s.b);
        if (defaultButton == s.b)
            box.setDefaultButton(pb);
    }
    box.exec();
    if (QAbstractButton *clicked = box.clickedButton(); clicked && map.contains(clicked))
        return map.value(clicked);
    // Reached when the box was closed without a mapped click: a Yes|No box closed this way returns
    // No, and an Ok-only box returns Ok.
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    return Ok;
}

bool QtMessageService::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dlg(dialogParent());
    dlg.setWindowTitle(caption);
    dlg.setLabelText(shownText(prompt));
    dlg.setTextValue(value);
    dlg.setOkButtonText(QStringLiteral("Tamam"));
    dlg.setCancelButtonText(QStringLiteral("İptal"));
    // On cancel `value` keeps what the caller passed in.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

bool QtMessageService::chooseColor(QColor &color)
{
    const QColor c = QColorDialog::getColor(color, dialogParent());
    // QColorDialog::getColor returns an invalid colour on cancel, so `color` is left unchanged.
    if (!c.isValid())
        return false;
    color = c;
    return true;
}

QString QtMessageService::saveFileName(const QString &caption, const QString &fileName,
                                       const QString &filter)
{
    // Returns an empty string when the dialog is cancelled.
    return QFileDialog::getSaveFileName(dialogParent(), caption, fileName, filter);
}

QString QtMessageService::openFileName(const QString &caption, const QString &dir,
                                       const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, dir, filter);
}

namespace Msg {
void warning(const QString &text, const QString &caption)
{
    // Only a null caption is replaced by the application title; an empty but non-null caption
    // gives a box with an empty title.
    MessageService::instance().message(caption.isNull() ? Product::ApplicationTitle : caption, text,
                                       MessageService::Icon::Warning, MessageService::Ok);
}

void information(const QString &text, const QString &caption)
{
    MessageService::instance().message(caption.isNull() ? Product::ApplicationTitle : caption, text,
                                       MessageService::Icon::Information, MessageService::Ok);
}

void error(const QString &text)
{
    MessageService::instance().message(Product::ApplicationTitle, text, MessageService::Icon::Error,
                                       MessageService::Ok);
}

bool question(const QString &text, const QString &caption, MessageService::Button defaultButton)
{
    // True only for Yes; a dismissed box comes back as No, so it counts as a refusal.
    return MessageService::instance().message(
               caption.isNull() ? Product::ApplicationTitle : caption, text,
               MessageService::Icon::Question, MessageService::Yes | MessageService::No,
               defaultButton) == MessageService::Yes;
}
} // namespace Msg
