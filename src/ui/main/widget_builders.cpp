/*
 * Builds the small widgets that the main window's pages share: a flat, text-only tool button, a
 * panel frame of fixed height, and a background fill. Each builder gives the new widget to the
 * given parent and sets its object name.
 */
#include "ui/main/widget_builders.h"

#include <QColor>
#include <QPalette>
#include <QToolButton>

namespace WidgetBuilders {

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QFrame *panel(QWidget *parent, const QString &name, int height, QFrame::Shadow shadow)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(shadow);
    f->setFixedHeight(height);
    return f;
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    // A child widget paints its Window palette colour only when auto-fill is on.
    widget->setAutoFillBackground(true);
}

} // namespace WidgetBuilders
