#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Lets the user move a window by pressing a mouse button on one of its panels or labels, as if
// the title bar were taken. Install it on each handle widget:
//     WindowDrag::install(panel);
class WindowDrag : public QObject
{
    Q_OBJECT
public:
    // Makes `handle` drag its top-level window. The filter is owned by the handle.
    static WindowDrag *install(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDrag(QWidget *handle);
    QPointer<QWidget> m_handle;
    QPoint m_offset;      // cursor position relative to the window's top-left corner
    bool m_dragging = false;
};
