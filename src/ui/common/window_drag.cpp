/*
 * Lets the user drag a top-level window by holding a mouse button on a handle widget, using an
 * event filter on that handle. A press records the cursor's offset from the window's frame corner,
 * each move with a button held places the window at the cursor minus that offset, and a release
 * ends the drag.
 */
#include "ui/common/window_drag.h"

#include <QMouseEvent>
#include <QWidget>

WindowDrag::WindowDrag(QWidget *handle)
    : QObject(handle), m_handle(handle)
{
}

WindowDrag *WindowDrag::install(QWidget *handle)
{
    auto *drag = new WindowDrag(handle);
    handle->installEventFilter(drag);
    return drag;
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_handle || !m_handle)
        return QObject::eventFilter(watched, event);
    QWidget *window = m_handle->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // For example, a press at global (500,300) with the frame corner at (400,250) gives an
        // offset of (100,50). A move to (520,310) then places the window at (420,260).
        m_offset = me->globalPosition().toPoint() - window->frameGeometry().topLeft();
        m_dragging = true;
        break;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (m_dragging && me->buttons() != Qt::NoButton)
            window->move(me->globalPosition().toPoint() - m_offset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    // The handle still sees the event (a label's double-click, a button's own press).
    return QObject::eventFilter(watched, event);
}
