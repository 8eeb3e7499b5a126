#pragma once

#include <QString>

class QSqlError;

namespace SqliteErrorText {
// The engine's own text, put into words the user can act on where the cause lies outside the
// program (another program holding the file, a read-only file, a full or failing disk, a damaged
// file); the engine's text follows in brackets. Other errors keep the engine's text alone.
QString clearMessage(int code, const QString &text);
// The same for an error Qt SQL reports (its native code is SQLite's).
QString fromSqlError(const QSqlError &error);
} // namespace SqliteErrorText
