#pragma once

#include <QString>

// The folder of the executable, with a trailing separator; the base of every file the program
// uses. Set once at start-up; tests point it at a temporary folder.
QString ProgramDir();
void setProgramDir(const QString &dir);

// Convenience: ProgramDir() + name.
QString programFile(const QString &name);
