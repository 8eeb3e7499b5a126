#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key press aimed at it or at any of its controls before the control
// does (the grids' in-place editors included). The handler gets the key and the widget it was
// sent to and returns true when it consumed the key.
//
// The handler may be asked again for the same press when a control ignores it and the press
// travels up to its parent; handlers therefore return true whenever they acted.
class KeyPreview : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent *event, QWidget *target)>;

    KeyPreview(QWidget *window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_handler;
};
