#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QWidget>

// The controls of `form` named in `names` whose base colour is not the one they should show:
// white for the control that holds the focus, `rest` for every other. Each wrong one is given
// as "name #rrggbb"; an empty list means every colour is right.
inline QStringList wrongFocusColours(const QWidget *form, const QStringList &names, const QColor &rest)
{
    QStringList wrong;
    const QWidget *focused = QApplication::focusWidget();
    for (const QString &name : names) {
        const auto *control = form->findChild<QWidget *>(name);
        if (!control) {
            wrong << name + QStringLiteral(" missing");
            continue;
        }
        const bool holdsFocus = focused && (focused == control || control->isAncestorOf(focused));
        const QColor seen = control->palette().color(QPalette::Base);
        if (seen != (holdsFocus ? QColor(Qt::white) : rest))
            wrong << name + QLatin1Char(' ') + seen.name();
    }
    return wrong;
}
