/*
 * Filters the whole application's events and passes on each key press whose target widget belongs
 * to the watched window.
 */
#include "ui/definitions/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    // qApp may already be gone when the filter is destroyed at shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Presses meant for other windows are left alone.
    if (target->window() != m_window)
        return false;
    return m_handler(static_cast<QKeyEvent *>(event), target);
}
