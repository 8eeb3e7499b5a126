/*
 * Keeps the program folder in one file-level string with forward slashes and a trailing slash, so
 * that file names can simply be appended to it.
 */
#include "config/program_paths.h"

#include <QDir>

namespace {
QString g_programDir;
}

QString programDir()
{
    return g_programDir;
}

void setProgramDir(const QString &dir)
{
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    g_programDir = d;
}

QString programFile(const QString &name)
{
    return g_programDir + name;
}
