#pragma once

#include <QString>

#include <functional>

// The rules of handing a previewed report over to a mail program: which PDF path the mail
// command may delete and rewrite, and what the user is told when the hand-off fails.
namespace MailHandoff {

// The path the mail command writes its PDF to: `requested` when it may be deleted and
// rewritten (a .pdf name that is none of the program's own files), otherwise a substitute
// under tmp/, and the user is told so. Empty when no path may be used.
QString mailPdfPath(const QString &requested);

// What xdg-email's exit code (or its crash) says went wrong, in Turkish.
QString desktopMailFailure(int exitCode, bool crashed);

// Tells the user the desktop hand-off failed and where the PDF lies, and when the message is
// closed opens the PDF's folder so that it can be attached by hand.
void warnDesktopMailFailed(const QString &cause, const QString &pdf);

// Opens a folder in the desktop's file manager; returns whether that could be started. Tests
// replace it, so that none opens a window; nullptr restores the desktop's.
using FolderOpener = std::function<bool(const QString &folder)>;
void setFolderOpener(FolderOpener opener);

} // namespace MailHandoff
