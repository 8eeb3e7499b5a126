#pragma once

#include "config/app_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

// A file that could not be written. message() is the text for the user: "Dosya yazılamadı:",
// the file, and the cause in Turkish; callers with a wording of their own use path() and cause().
class FileWriteError : public AppError
{
public:
    // `errorNumber` is the system's errno, 0 when the system gave none; `detail` (a library's own
    // words, put in Turkish where they name a known cause) is the cause only then.
    FileWriteError(const QString &path, int errorNumber, const QString &detail = QString());

    const QString &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }
    const QString &cause() const { return m_cause; }

private:
    QString m_path;
    int m_errorNumber;
    QString m_cause;
};

// A file written completely and durably, or not at all. The data goes to a temporary file beside
// the target; commit() checks that every write, the flush and the sync succeeded, renames the
// temporary file over the target and syncs the folder. On any failure the temporary file is
// removed and the target keeps its old content. Creating one also removes what an interrupted
// earlier write of the same target left behind.
//
// Writers that write through Qt use device(); libraries that open files by name use tempPath()
// and report their own errors by throwing FileWriteError.
class AtomicFile
{
public:
    // Throws FileWriteError when the temporary file cannot be created or the target may not be
    // replaced. The temporary file's name ends in "." + `tempSuffix` (default: the target's own
    // suffix), for libraries that go by it.
    explicit AtomicFile(const QString &targetPath, const QString &tempSuffix = QString());
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // The path as given, for messages.
    const QString &targetPath() const;
    const QString &tempPath() const;

    // A write-only, unbuffered device over the temporary file that remembers the first write
    // the system refused; later writes are refused too.
    QIODevice *device();
    bool hasFailed() const;
    FileWriteError failure() const;   // meaningful when hasFailed()

    // A file that a library wrote beside the temporary one under the same name with another
    // suffix (a dBase table's .cpg): it is synced and renamed together with the main file.
    void addCompanion(const QString &suffix);

    // Throws FileWriteError naming the target; the target is then untouched.
    void commit();
    // Removes the temporary file (and companions); the target is untouched. Also done by the
    // destructor when commit() was not reached.
    void discard();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// `data` into `path` through an AtomicFile. Throws FileWriteError.
void writeFileAtomically(const QString &path, const QByteArray &data);

// Forces a file's data, or a folder's entries, to the disk. Throw FileWriteError naming `path`.
void syncFile(const QString &path);
void syncFolder(const QString &path);

// Removes, beside `targetPath`, the temporary files of AtomicFile writes of it that never
// finished (a crash, a power cut). A temporary file still being written is left alone.
void removeStaleTemporaries(const QString &targetPath);

// Removes the temporary files that Qt's QSaveFile / QTemporaryFile left in `folder`: named
// `prefix` + six random letters + one of `suffixes` (an empty suffix for none).
void removeStaleQtTemporaries(const QString &folder, const QString &prefix, const QStringList &suffixes);
