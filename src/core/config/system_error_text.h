#pragma once

#include <QString>

// What the system, Qt or a library says went wrong with a file, in Turkish, so that a Turkish
// message never carries "Permission denied" or "No such file or directory". The common causes
// (missing, no permission, disk full, read-only disk, busy or locked) and a few others are put
// into words; anything else is kept in the system's own words, which are better than none.
namespace SystemErrorText {

// The cause a system error number (errno) names.
QString fromErrorNumber(int errorNumber);

// A system's or library's error text (strerror, QIODevice::errorString(), QSqlError::text(),
// SQLite's messages) in Turkish where it names a known cause: the text alone, "what: cause" (the
// "what: " is kept before the Turkish cause) and Qt SQL's "cause driver-text" forms are
// recognised. Other texts are returned as they are.
QString translated(const QString &text);

// Why no new file can be made in `folder`, as the system answers when asked before writing;
// empty when one can.
QString folderWriteProblem(const QString &folder);

} // namespace SystemErrorText
