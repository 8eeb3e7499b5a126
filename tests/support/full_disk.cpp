/*
 * Implements the full-disk helpers. FileSizeLimit lowers this process's soft RLIMIT_FSIZE with
 * SIGXFSZ ignored, and puts both back on destruction. SmallTmpfs mounts a size-capped tmpfs on its
 * own temporary folder and can fill it or remount it read-only. FullDisk picks one of these per
 * Kind: prepare() first, then makeFull(), and optionally release().
 */
#include "full_disk.h"

#include <QtTest>

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // The signal is ignored before the limit drops, so an oversized write returns EFBIG instead of
    // ending the process.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    // Copying the previous limit keeps its hard maximum; only the soft limit changes.
    struct rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // Undoes the constructor in reverse order: the limit goes back before the old handler returns.
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

SmallTmpfs::SmallTmpfs(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // For example, 256 kilobytes gives "size=256k".
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_error = QStringLiteral("mount refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallTmpfs::~SmallTmpfs()
{
    // MNT_DETACH unmounts even while files are still open; a failed mount skips this.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallTmpfs::fill()
{
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("dolgu"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // The last page may be partly free: take the rest byte by byte.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

bool SmallTmpfs::makeReadOnly()
{
    // Returns false without calling mount when the tmpfs never mounted.
    return m_mounted
           && ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

FullDisk::FullDisk(Kind kind) : m_kind(kind) {}

FullDisk::~FullDisk() = default;

bool FullDisk::prepare(QString *whyNot)
{
    if (m_kind == Kind::FileSizeLimit) {
        m_dir = std::make_unique<QTemporaryDir>();
        return m_dir->isValid();
    }
    m_tmpfs = std::make_unique<SmallTmpfs>();
    if (!m_tmpfs->isMounted()) {
        if (whyNot)
            *whyNot = m_tmpfs->whyNot();
        return false;
    }
    return true;
}

QString FullDisk::path() const
{
    // Only meaningful after prepare() has succeeded, which creates one of the two.
    return m_dir ? m_dir->path() : m_tmpfs->path();
}

QString FullDisk::filePath(const QString &name) const
{
    return path() + QLatin1Char('/') + name;
}

void FullDisk::makeFull()
{
    // A limit of 0 makes any write that grows a file fail, while existing bytes stay.
    if (m_kind == Kind::FileSizeLimit)
        m_limit = std::make_unique<FileSizeLimit>(0);
    else
        m_tmpfs->fill();
}

void FullDisk::release()
{
    // Does nothing for the tmpfs kind, which stays full.
    m_limit.reset();
}

QString FullDisk::expectedCause() const
{
    return m_kind == Kind::FileSizeLimit ? QStringLiteral("Dosya boyutu sınırı aşıldı.")
                                         : QStringLiteral("Diskte yeterli boş yer yok.");
}

void addFullDiskKindRows()
{
    QTest::addColumn<int>("kind");
    // The Kind is stored as an int, so the test casts it back.
    QTest::newRow("file size limit") << int(FullDisk::Kind::FileSizeLimit);
    QTest::newRow("full tmpfs") << int(FullDisk::Kind::FullTmpfs);
}
