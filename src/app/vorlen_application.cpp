/*
 * Wraps every event dispatch so that an AppError or other std::exception escaping a handler
 * becomes an error box and dispatch goes on.
 */
#include "app/vorlen_application.h"

#include "config/app_error.h"
#include "config/system_error_text.h"
#include "ui/common/message_service.h"

VorlenApplication::VorlenApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VorlenApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        Msg::error(e.message());
    } catch (const std::exception &e) {
        Msg::error(SystemErrorText::translated(QString::fromLocal8Bit(e.what())));
    }
    // After a caught error, the event counts as not handled.
    return false;
}
