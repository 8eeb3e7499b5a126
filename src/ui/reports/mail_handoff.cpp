#include "ui/reports/mail_handoff.h"

#include "config/program_paths.h"
#include "ui/common/message_service.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace MailHandoff {

namespace {

FolderOpener &folderOpener()
{
    static FolderOpener opener;
    return opener;
}

// The path a name finally stands for: links followed (also a link to a file that does not
// exist yet) and folders resolved, so that two names of one file compare equal.
QString resolvedPath(const QString &path)
{
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (info.exists())
            return info.canonicalFilePath();
        if (!info.isSymLink())
            break;
        current = info.symLinkTarget();
    }
    const QFileInfo info(current);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

// The name of the program's own file that `path` stands for, or an empty text. The mail
// command deletes and rewrites its PDF path, and a preset naming the database or a settings
// file must not cost them.
QString ownFileAt(const QString &path)
{
    QStringList names;
    for (const char *suffix : {"", "-journal", "-wal", "-shm", ".new"})
        names << ProgramFileName::Database + QLatin1String(suffix);
    names << settingsFileNames() << ProgramFileName::MailProgram;
    QStringList paths;
    for (const QString &name : names)
        paths << programFile(name);
    if (QCoreApplication::instance()) {
        paths << QCoreApplication::applicationFilePath();
        names << QFileInfo(paths.last()).fileName();
    }
    const QString target = resolvedPath(path);
    for (int i = 0; i < paths.size(); ++i)
        if (resolvedPath(paths[i]) == target)
            return names[i];
    return QString();
}

bool isPdfName(const QString &path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Why the mail command may not delete and rewrite `path`; an empty text when it may.
QString mailPdfRefusal(const QString &path)
{
    if (!isPdfName(path))
        return QStringLiteral("Yalnızca adı .pdf ile biten bir dosya silinip yeniden yazılabilir.");
    const QString own = ownFileAt(path);
    if (!own.isEmpty())
        return QStringLiteral("Bu yol programın kendi dosyasını (%1) gösteriyor; o dosya silinemez ve "
                              "üzerine yazılamaz.")
            .arg(own);
    return QString();
}

// Where the PDF goes instead of a refused path: the program's temporary folder, under the
// refused file's name made a PDF name ("Rapor.PDF" when it has none).
QString substitutePdfPath(const QString &refused)
{
    QString name = QFileInfo(refused).fileName();
    if (!isPdfName(name)) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            name.truncate(dot);
        if (!name.isEmpty())
            name += QStringLiteral(".pdf");
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("Rapor.PDF");
    return programFile(QStringLiteral("tmp/")) + name;
}

} // namespace

// The path the mail command writes its PDF to: `requested` when it may be deleted and
// rewritten, otherwise a substitute under tmp/, and the user is told so. Empty when no path
// may be used.
QString mailPdfPath(const QString &requested)
{
    const QString refusal = mailPdfRefusal(requested);
    if (refusal.isEmpty())
        return requested;
    QString pdf = substitutePdfPath(requested);
    if (!mailPdfRefusal(pdf).isEmpty())
        pdf = substitutePdfPath(QString());
    const QString refused = QStringLiteral("\r\nE-posta için verilen dosya kullanılmadı: ") + requested
                            + QStringLiteral("\r\n") + refusal;
    if (const QString again = mailPdfRefusal(pdf); !again.isEmpty()) {
        Msg::warning(refused + QStringLiteral("\r\nYerine yazılacak dosya da kullanılamıyor: ") + pdf
                     + QStringLiteral("\r\n") + again);
        return QString();
    }
    Msg::warning(refused + QStringLiteral("\r\nRapor bunun yerine şu dosyaya yazılıyor: ") + pdf);
    // A folder that cannot be made shows as the PDF write failing.
    QDir().mkpath(QFileInfo(pdf).path());
    return pdf;
}

// What xdg-email's exit code says went wrong.
QString desktopMailFailure(int exitCode, bool crashed)
{
    if (crashed)
        return QStringLiteral("xdg-email beklenmedik biçimde sonlandı");
    switch (exitCode) {
    case 1:
        return QStringLiteral("xdg-email verilen bilgileri kabul etmedi (hata kodu 1)");
    case 2:
        return QStringLiteral("xdg-email ek dosyayı bulamadı (hata kodu 2)");
    case 3:
        return QStringLiteral("xdg-email için gereken bir program bulunamadı (hata kodu 3)");
    case 4:
        return QStringLiteral("xdg-email e-posta programını açamadı (hata kodu 4)");
    case 5:
        return QStringLiteral("xdg-email ek dosyayı okuyamadı (hata kodu 5)");
    default:
        return QStringLiteral("xdg-email %1 hata koduyla sonlandı").arg(exitCode);
    }
}

void setFolderOpener(FolderOpener opener)
{
    folderOpener() = std::move(opener);
}

void warnDesktopMailFailed(const QString &cause, const QString &pdf)
{
    // The folder opens only once the message is closed: a file manager opened before it could
    // cover the box that says where the file is.
    const QString folder = QFileInfo(pdf).absolutePath();
    Msg::warning(QStringLiteral("\r\nRapor masaüstünün e-posta programına verilemedi: %1.\r\n"
                                "Rapor PDF olarak yazıldı, e-postaya kendiniz ekleyebilirsiniz: %2"
                                "\r\nBu ileti kapanınca dosyanın bulunduğu klasör açılacak.")
                     .arg(cause, pdf));
    const bool opened = folderOpener() ? folderOpener()(folder)
                                       : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        Msg::warning(QStringLiteral("Dosyanın bulunduğu klasör açılamadı: %1").arg(folder));
}

} // namespace MailHandoff
