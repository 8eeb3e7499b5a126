#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

// Places a window in the middle of its screen's free area. Dialogs with an owner window are
// otherwise centred on that owner, which need not stand in the middle of the screen.
inline void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
