/*
 * Stands in for the program's message service in tests by recording each message box and input
 * prompt and answering each call from the front of a public queue. The constructor installs the
 * object and the destructor installs null, so a test scripts its replies in the order the code
 * under test will ask.
 */
#include "scripted_message_service.h"

ScriptedMessageService::ScriptedMessageService()
{
    MessageService::install(this);
}

ScriptedMessageService::~ScriptedMessageService()
{
    MessageService::install(nullptr);
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

void ScriptedMessageService::clear()
{
    shown.clear();
    prompts.clear();
}

// A scripted answer wins over everything else, then the caller's default button, then the first of
// Ok, Yes, No, Cancel that is offered. For example, Yes|No with no default and an empty queue
// answers Yes.
int ScriptedMessageService::message(const QString &caption, const QString &text, Icon icon,
                                    int buttons, int defaultButton)
{
    shown.append({caption, text, icon, buttons, defaultButton});
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (defaultButton)
        return defaultButton;
    for (int b : {Ok, Yes, No, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

// A null entry means Cancel, but an empty non-null string is accepted and written to value.
bool ScriptedMessageService::inputQuery(const QString &, const QString &prompt, QString &value)
{
    prompts << prompt;
    if (inputs.isEmpty())
        return false;
    const QString answer = inputs.takeFirst();
    if (answer.isNull())
        return false;
    value = answer;
    return true;
}

bool ScriptedMessageService::chooseColor(QColor &color)
{
    if (colors.isEmpty())
        return false;
    const QColor c = colors.takeFirst();
    // An invalid colour in the queue means Cancel and leaves color unchanged.
    if (!c.isValid())
        return false;
    color = c;
    return true;
}

QString ScriptedMessageService::saveFileName(const QString &, const QString &, const QString &)
{
    // Both file dialogs draw from the one fileNames queue; when it is empty they return a null
    // string, which reads as Cancel.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedMessageService::openFileName(const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
