#pragma once

#include <QColor>
#include <QString>

class QWidget;

// Every message box and small standard dialog goes through this service, so tests can answer
// them without a real modal dialog. The real service shows Qt dialogs with Turkish buttons.
class MessageService
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };

    virtual ~MessageService() = default;

    // Shows a message box; returns the Button that was pressed (Cancel or No when dismissed,
    // whichever the box offers, Ok for a box with Ok only).
    virtual int message(const QString &caption, const QString &text, Icon icon, int buttons,
                        int defaultButton = 0) = 0;

    // The single-line input dialog: returns true and the edited value on OK.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;

    // The standard colour dialog, starting at `color`; returns true and the choice on OK.
    virtual bool chooseColor(QColor &color) = 0;

    // File dialogs; an empty result means cancelled.
    virtual QString saveFileName(const QString &caption, const QString &fileName,
                                 const QString &filter) = 0;
    virtual QString openFileName(const QString &caption, const QString &dir,
                                 const QString &filter) = 0;

    // The installed service (the real one unless a test installed another).
    static MessageService &instance();
    // Installs a service (not owned); nullptr restores the real one.
    static void install(MessageService *service);
};

// Shorthands used throughout the windows.
namespace Msg {
// A warning with one OK button and the caption of the application title unless given.
void warning(const QString &text, const QString &caption = QString());
void information(const QString &text, const QString &caption = QString());
// The framework's error box: caption "ÇEK PROGRAMI", error icon, OK.
void error(const QString &text);
// Yes/No question; returns true for Yes.
bool question(const QString &text, const QString &caption = QString(),
              MessageService::Button defaultButton = MessageService::Yes);
} // namespace Msg

// The real service, showing Qt dialogs.
class QtMessageService : public MessageService
{
public:
    int message(const QString &caption, const QString &text, Icon icon, int buttons,
                int defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool chooseColor(QColor &color) override;
    QString saveFileName(const QString &caption, const QString &fileName,
                         const QString &filter) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
};
