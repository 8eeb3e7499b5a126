#pragma once

#include "ui/common/message_service.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// A message service for tests: records every message and answers from a script.
// Install it for the lifetime of a test (the constructor installs, the destructor restores).
class ScriptedMessageService : public MessageService
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
        int buttons;
        int defaultButton;
    };

    ScriptedMessageService();
    ~ScriptedMessageService() override;

    // Answers for the next message boxes, in order; when the queue is empty a box answers
    // its default button, or Ok / Yes / the first offered button.
    QList<int> answers;
    // Answers for inputQuery: each entry is the text typed; a null QString means Cancel.
    QStringList inputs;
    // Colours for chooseColor; an invalid QColor means Cancel.
    QList<QColor> colors;
    // File names for the file dialogs; an empty string means Cancel.
    QStringList fileNames;

    QList<Shown> shown;            // every message box, in order
    QStringList prompts;           // every inputQuery prompt

    // The texts of the message boxes shown so far.
    QStringList texts() const;
    void clear();

    int message(const QString &caption, const QString &text, Icon icon, int buttons,
                int defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool chooseColor(QColor &color) override;
    QString saveFileName(const QString &caption, const QString &fileName,
                         const QString &filter) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
};
