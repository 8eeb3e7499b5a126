#pragma once

#include <QString>
#include <QStringList>

// The folder of the executable, with a trailing separator; the base of every file the program
// uses. Set once at start-up; tests point it at a temporary folder.
QString programDir();
void setProgramDir(const QString &dir);

// Convenience: programDir() + name.
QString programFile(const QString &name);

// The names of the program's own files in programDir.
namespace ProgramFileName {
inline const QString Database = QStringLiteral("cekler.sqlite");
inline const QString Settings = QStringLiteral("Ayarlar.ini");
inline const QString GridLayouts = QStringLiteral("GridAyarlari.ini");
inline const QString Mail = QStringLiteral("Mail.ini");
inline const QString MailProgram = QStringLiteral("postrel.exe");
} // namespace ProgramFileName

// The three settings files: Ayarlar.ini, GridAyarlari.ini, Mail.ini.
inline QStringList settingsFileNames()
{
    return {ProgramFileName::Settings, ProgramFileName::GridLayouts, ProgramFileName::Mail};
}
