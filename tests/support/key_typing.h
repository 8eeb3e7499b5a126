#pragma once

#include <QString>
#include <QWidget>
#include <QtTest/qtestkeyboard.h>

// Types text key by key into a widget. QTest::keyClicks only knows ASCII; Turkish letters
// (İ, Ş, Ğ, Ö, Ü, Ç and their small forms) travel as key events carrying their text.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}
