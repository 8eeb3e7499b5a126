#pragma once

#include <QApplication>

// The application object. An error thrown by an event handler and not caught there is shown
// in the error box (caption "ÇEK PROGRAMI", text the error's message), and the program goes on.
class VorlenApplication : public QApplication
{
public:
    VorlenApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
