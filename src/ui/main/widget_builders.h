#pragma once

#include <QFrame>
#include <QString>

class QColor;
class QToolButton;
class QWidget;

// Small builders the main window and its register pages share.
namespace WidgetBuilders {
// A flat, text-only tool button.
QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint = QString());
// A panel frame of fixed height.
QFrame *panel(QWidget *parent, const QString &name, int height, QFrame::Shadow shadow);
// Fills the widget's background with `color`.
void setBackground(QWidget *widget, const QColor &color);
} // namespace WidgetBuilders
