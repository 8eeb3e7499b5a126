#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

// Two ways to make writes fail as on a full disk.
//
// FileSizeLimit: while it lives, this process may not make any file larger than `bytes`
// (RLIMIT_FSIZE; SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of
// killing the test). Files that exist keep their content; the limit and the signal are restored
// on destruction.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_previous;
    void (*m_previousHandler)(int);
};

// A small tmpfs mounted on a temporary folder (needs the right to mount: root). fill() takes
// every free byte, after which creating a file works but writing into it fails with ENOSPC.
// Unmounted on destruction.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(int kilobytes = 256);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_error; }   // when not mounted
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a filler file until the file system is full.
    void fill();
    // Mounts it read-only from now on.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

// The way a test makes the disk full, for table-driven tests: "file size limit" or "full tmpfs".
// begin() returns false (with the reason) when the way cannot be used here; the test skips then.
class FullDisk
{
public:
    enum class Kind { FileSizeLimit, FullTmpfs };
    explicit FullDisk(Kind kind);
    ~FullDisk();

    // A folder on the disk to be filled; with the file size limit an ordinary temporary folder.
    bool prepare(QString *whyNot);
    QString path() const;
    QString filePath(const QString &name) const;
    // From here on writes fail.
    void makeFull();
    // Writes work again (the limit lifted; the tmpfs stays full until destruction).
    void release();
    // The Turkish cause a failed write reports for this kind.
    QString expectedCause() const;

private:
    Kind m_kind;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SmallTmpfs> m_tmpfs;
    std::unique_ptr<FileSizeLimit> m_limit;
};

// The column "kind" and one row for each way to fill the disk, for a test's _data() function.
void addFullDiskKindRows();
