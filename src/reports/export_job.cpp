/*
 * Runs one export. It first checks that fields and rows were chosen, then sends a clipboard export
 * straight to the clipboard. Any other format is written under a temporary name in the target
 * folder and renamed, with its sidecar files, over the target. Each failure throws ExportError
 * with a message for the user. openFile opens a written file through a replaceable opener and
 * falls back to the desktop service when none is set.
 */
#include "export_job.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QUrl>

#include <filesystem>

namespace Export {

namespace {
// Empty until setFileOpener stores one.
FileOpener g_opener;

QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

// Replaces `to` by `from` in one step where the system allows it.
bool replaceFile(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    // The error-code overload is used, so a failure is reported by the return value instead of an
    // exception.
    return !ec;
}

QString withoutSuffix(const QString &path)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix();
    // "/a/b.dbf" gives "/a/b" and "/a/b.tar.gz" gives "/a/b.tar"; a path without a suffix comes
    // back whole.
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}
} // namespace

void setFileOpener(FileOpener opener)
{
    g_opener = std::move(opener);
}

bool openFile(const QString &path)
{
    if (g_opener)
        return g_opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Result run(const TableSource &source, const ExportOptions &options, const ProgressFn &progress)
{
    // An empty field list keeps every column of the source.
    const SelectedColumns table(source, options.fields);
    if (table.columns().isEmpty())
        throw ExportError(QStringLiteral("Aktarılacak alan seçilmedi.\r\nLütfen en az bir alan işaretleyiniz."));
    const int rows = table.rowCount();
    if (rows == 0)
        throw ExportError(QStringLiteral("Aktarılacak kayıt yok."));

    if (options.format == Format::Clipboard) {
        const QString text = ClipboardWriter::text(table, options, progress);
        QGuiApplication::clipboard()->setText(text);
        return Result{rows, QString()};
    }

    const QString target = options.fileName.trimmed();
    if (target.isEmpty())
        throw ExportError(QStringLiteral("Dosya adı boş olamaz."));
    // A relative name resolves against the current directory, and . and .. parts are removed
    // before the checks below.
    const QFileInfo fi(QDir::cleanPath(QFileInfo(target).absoluteFilePath()));
    const QString finalPath = fi.absoluteFilePath();
    if (!fi.absoluteDir().exists())
        throw ExportError(QStringLiteral("Klasör bulunamadı:\r\n%1").arg(native(fi.absolutePath())));
    if (fi.isDir())
        throw ExportError(QStringLiteral("Bu ad bir klasöre ait, dosya yazılamaz:\r\n%1").arg(native(finalPath)));
    if (fi.exists() && !fi.isWritable())
        throw ExportError(QStringLiteral("Dosya yazılamadı; dosya salt okunur ya da başka bir program "
                                         "tarafından kullanılıyor:\r\n%1").arg(native(finalPath)));

    const std::unique_ptr<Writer> writer = createWriter(options.format);
    const QString ext = formatInfo(options.format).extension;
    // The temporary file is made in the target folder, so the final rename stays within one file
    // system. Its name begins with a dot and ends with the format's extension.
    QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.%1.XXXXXX%2").arg(fi.completeBaseName(), ext));
    if (!tmp.open())
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1\r\n%2").arg(native(finalPath), tmp.errorString()));
    const QString tmpPath = tmp.fileName();
    // Closed so that the writer can create the file by name itself; the object still deletes that
    // name when it goes out of scope.
    tmp.close();
    // The temporary file removes itself when it goes out of scope unless renamed; sidecar files
    // are cleaned up here.
    const QStringList sidecars = writer->sidecarExtensions(options);
    // Sidecars sit beside the temporary table under its base name.
    const auto removeSidecars = [&] {
        for (const QString &s : sidecars)
            QFile::remove(withoutSuffix(tmpPath) + QLatin1Char('.') + s);
    };
    try {
        writer->write(table, options, tmpPath, progress);
    } catch (...) {
        removeSidecars();
        throw;
    }
    // A file the user will open elsewhere: the usual permissions, not the private ones of a
    // temporary file.
    QFile::setPermissions(tmpPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // When the rename fails, the temporary table is removed at scope end and its sidecars are
    // removed here, before the error.
    if (!replaceFile(tmpPath, finalPath)) {
        removeSidecars();
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1").arg(native(finalPath)));
    }
    // The table now lives under the target name, so the old name must no longer be deleted.
    tmp.setAutoRemove(false);
    // Sidecar renames are not checked, so they cannot fail an export whose table is already in
    // place.
    for (const QString &s : sidecars)
        replaceFile(withoutSuffix(tmpPath) + QLatin1Char('.') + s, withoutSuffix(finalPath) + QLatin1Char('.') + s);
    return Result{rows, finalPath};
}

} // namespace Export
