/*
 * Runs an export from start to finish. It first checks that columns and rows were chosen, then
 * either copies the text to the clipboard or checks the target path. In the file case the format's
 * writer writes through an AtomicFile, which is committed only after the writer returns. File
 * errors from the writer or from the commit become one ExportError naming the file and the cause,
 * while a cancellation passes through unchanged. A process-wide opener, replaceable through
 * setFileOpener, decides how a written file is opened.
 */
#include "export/export_job.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace Export {

namespace {
// Empty until set; while it is empty, openFile uses the desktop's default.
FileOpener g_opener;

QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

// Earlier versions wrote through QTemporaryFile as ".<name>.XXXXXX<format extension>" (a dBase
// table's code page beside it): what an interrupted export of this name left is removed.
void removeEarlierTemporaries(const QFileInfo &target)
{
    // For a target cek.xlsx the prefix is ".cek." followed by any listed extension; the
    // clipboard's empty extension is skipped.
    QStringList suffixes{QStringLiteral(".cpg")};
    for (const FormatInfo &f : formats())
        if (!f.extension.isEmpty())
            suffixes << f.extension;
    removeStaleQtTemporaries(target.absolutePath(), QLatin1Char('.') + target.completeBaseName() + QLatin1Char('.'),
                             suffixes);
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
    const SelectedColumns table(source, options.fields);
    if (table.columns().isEmpty())
        throw ExportError(QStringLiteral("Aktarılacak alan seçilmedi.\r\nLütfen en az bir alan işaretleyiniz."));
    const int rows = table.rowCount();
    if (rows == 0)
        throw ExportError(QStringLiteral("Aktarılacak kayıt yok."));

    // The clipboard needs no file, so no path checks run and the result carries an empty path.
    if (options.format == Format::Clipboard) {
        const QString text = ClipboardWriter::text(table, options, progress);
        QGuiApplication::clipboard()->setText(text);
        return Result{rows, QString()};
    }

    const QString target = options.fileName.trimmed();
    if (target.isEmpty())
        throw ExportError(QStringLiteral("Dosya adı boş olamaz."));
    // Relative names are resolved against the working directory and cleaned, so the checks below
    // and the final rename use one absolute path.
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
    removeEarlierTemporaries(fi);
    try {
        // The extension is passed without its dot: ".xlsx" gives "xlsx".
        AtomicFile file(finalPath, formatInfo(options.format).extension.mid(1));
        for (const QString &s : writer->sidecarExtensions(options))
            file.addCompanion(s);
        try {
            writer->write(table, options, file, progress);
        } catch (const ExportCancelled &) {
            // Rethrown unchanged, so a stop is never reported as a write error.
            throw;
        } catch (const ExportError &) {
            // A writer that stopped at a refused write: the system's reason is the one to tell.
            if (file.hasFailed())
                throw file.failure();
            throw;
        }
        // The file takes the chosen name only here, after the writer has finished.
        file.commit();
    } catch (const FileWriteError &e) {
        throw ExportError(QStringLiteral("Dosya yazılamadı:\r\n%1\r\n%2").arg(native(finalPath), e.cause()));
    }
    return Result{rows, finalPath};
}

} // namespace Export
