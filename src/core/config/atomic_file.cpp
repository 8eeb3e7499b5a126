#include "config/atomic_file.h"

#include "config/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Our temporary files are hidden and carry this mark after the target's base name, so that
// removing leftovers can never take a file of the user's.
const QString kTempMark = QStringLiteral(".vorlen-tmp-");
constexpr int kTokenLength = 6;

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

QString errorMessage(const QString &path, const QString &cause)
{
    return QStringLiteral("Dosya yazılamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), cause);
}

QString causeOf(int errorNumber, const QString &detail)
{
    if (errorNumber == 0 && !detail.isEmpty())
        return SystemErrorText::translated(detail);
    return SystemErrorText::fromErrorNumber(errorNumber);
}

QString randomToken()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString token;
    for (int i = 0; i < kTokenLength; ++i)
        token += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return token;
}

bool isToken(QStringView s)
{
    if (s.size() != kTokenLength)
        return false;
    for (QChar c : s)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

// Qt fills the six places with random ASCII letters; a name that reads as words (backup, BACKUP,
// Backup, BackUp, yedekSon) is a person's, so only a mix of cases no word has is taken as Qt's.
bool looksLikeQtRandomName(QStringView s)
{
    static const QRegularExpression words(QStringLiteral("^(?:[A-Z]+|[A-Z]?[a-z]+(?:[A-Z][a-z]+)*)$"));
    if (s.size() != kTokenLength)
        return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return !words.match(s.toString()).hasMatch();
}

bool isRegularFile(const QString &path)
{
    struct stat st;
    return ::lstat(nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A temporary file whose writer is still at work holds a lock on it.
bool isInUse(const QString &path)
{
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

QStringList plainFilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
}

// Writes straight to the temporary file's descriptor, so that every refused write is seen with
// its errno (QFile keeps neither a buffered write's failure nor the errno).
class TempFileDevice : public QIODevice
{
public:
    explicit TempFileDevice(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    int errorNumber() const { return m_errorNumber; }

    bool seek(qint64 pos) override
    {
        if (::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
            return false;
        return QIODevice::seek(pos);
    }
    qint64 size() const override
    {
        struct stat st;
        return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_errorNumber)
            return -1;
        qint64 done = 0;
        while (done < len) {
            const ssize_t n = ::write(m_fd, data + done, size_t(std::min<qint64>(len - done, 1 << 30)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_errorNumber = n < 0 ? errno : EIO;
                setErrorString(SystemErrorText::fromErrorNumber(m_errorNumber));
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd;
    int m_errorNumber = 0;
};

// Opens a written file once more to set its mode and force its data to the disk.
void settle(const QString &path, mode_t mode, const QString &reportedPath)
{
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw FileWriteError(reportedPath, errno);
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        throw FileWriteError(reportedPath, e);
    }
    ::close(fd);
}

} // namespace

FileWriteError::FileWriteError(const QString &path, int errorNumber, const QString &detail)
    : AppError(errorMessage(path, causeOf(errorNumber, detail)))
    , m_path(path)
    , m_errorNumber(errorNumber)
    , m_cause(causeOf(errorNumber, detail))
{
}

struct AtomicFile::Private
{
    QString display;       // the target as the caller named it
    QString target;        // the file that is replaced (a link's destination)
    QString folder;
    QString tempBase;      // the temporary name without suffix
    QString temp;
    QStringList companions;
    int fd = -1;
    mode_t mode = 0644;
    std::unique_ptr<TempFileDevice> device;
    bool finished = false;

    QString companionTemp(const QString &suffix) const { return tempBase + QLatin1Char('.') + suffix; }
    QString companionTarget(const QString &suffix) const
    {
        return folder + QLatin1Char('/') + QFileInfo(target).completeBaseName() + QLatin1Char('.') + suffix;
    }
};

AtomicFile::AtomicFile(const QString &targetPath, const QString &tempSuffix)
    : d(std::make_unique<Private>())
{
    d->display = targetPath;
    QFileInfo fi(targetPath);
    // Writing through a link replaces the file it points to, not the link.
    for (int depth = 0; fi.isSymLink() && depth < 40; ++depth)
        fi = QFileInfo(fi.symLinkTarget());
    d->target = fi.absoluteFilePath();
    d->folder = fi.absolutePath();

    struct stat st;
    const bool exists = ::stat(nativeName(d->target).constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        throw FileWriteError(targetPath, EISDIR);
    // A file the user may not change is not replaced behind his back.
    if (exists && ::access(nativeName(d->target).constData(), W_OK) != 0)
        throw FileWriteError(targetPath, errno);

    removeStaleTemporaries(d->target);

    const QString suffix = tempSuffix.isEmpty() ? fi.suffix() : tempSuffix;
    for (int attempt = 0;; ++attempt) {
        d->tempBase = d->folder + QStringLiteral("/.") + fi.completeBaseName() + kTempMark + randomToken();
        d->temp = suffix.isEmpty() ? d->tempBase : d->tempBase + QLatin1Char('.') + suffix;
        d->fd = ::open(nativeName(d->temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (d->fd >= 0)
            break;
        if (errno != EEXIST || attempt >= 100)
            throw FileWriteError(targetPath, errno);
    }
    // Held until the end, so that a clean-up by another process leaves this file alone.
    ::flock(d->fd, LOCK_EX | LOCK_NB);

    // A replaced file keeps its mode; a new one gets what the system gives a new file.
    struct stat own;
    if (exists)
        d->mode = st.st_mode & 07777;
    else if (::fstat(d->fd, &own) == 0)
        d->mode = own.st_mode & 07777;
    if (exists)
        ::fchmod(d->fd, d->mode);
}

AtomicFile::~AtomicFile()
{
    discard();
}

const QString &AtomicFile::targetPath() const
{
    return d->display;
}

const QString &AtomicFile::tempPath() const
{
    return d->temp;
}

QIODevice *AtomicFile::device()
{
    if (!d->device)
        d->device = std::make_unique<TempFileDevice>(d->fd);
    return d->device.get();
}

bool AtomicFile::hasFailed() const
{
    return d->device && d->device->errorNumber() != 0;
}

FileWriteError AtomicFile::failure() const
{
    return FileWriteError(d->display, d->device ? d->device->errorNumber() : 0);
}

void AtomicFile::addCompanion(const QString &suffix)
{
    d->companions << suffix;
}

void AtomicFile::commit()
{
    if (d->finished)
        return;
    try {
        if (hasFailed())
            throw failure();
        settle(d->temp, d->mode, d->display);
        for (const QString &s : std::as_const(d->companions))
            if (QFileInfo::exists(d->companionTemp(s)))
                settle(d->companionTemp(s), d->mode, d->companionTarget(s));
        if (::rename(nativeName(d->temp).constData(), nativeName(d->target).constData()) != 0)
            throw FileWriteError(d->display, errno);
        d->temp.clear();
        for (const QString &s : std::as_const(d->companions)) {
            const QString from = d->companionTemp(s);
            if (QFileInfo::exists(from)
                && ::rename(nativeName(from).constData(), nativeName(d->companionTarget(s)).constData()) != 0)
                throw FileWriteError(d->companionTarget(s), errno);
        }
        syncFolder(d->folder);
    } catch (const FileWriteError &e) {
        discard();
        // A failure while syncing the folder is reported for the target, not for the folder.
        if (e.path() == d->folder)
            throw FileWriteError(d->display, e.errorNumber());
        throw;
    }
    discard();
}

void AtomicFile::discard()
{
    if (d->finished)
        return;
    d->finished = true;
    d->device.reset();
    if (!d->temp.isEmpty())
        ::unlink(nativeName(d->temp).constData());
    for (const QString &s : std::as_const(d->companions))
        ::unlink(nativeName(d->companionTemp(s)).constData());
    // The lock goes last, once the files it guards are gone.
    if (d->fd >= 0)
        ::close(d->fd);
    d->fd = -1;
}

void writeFileAtomically(const QString &path, const QByteArray &data)
{
    AtomicFile file(path);
    if (file.device()->write(data) != data.size())
        throw file.failure();
    file.commit();
}

void syncFile(const QString &path)
{
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileWriteError(path, errno);
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        throw FileWriteError(path, e);
    }
    ::close(fd);
}

void syncFolder(const QString &path)
{
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw FileWriteError(path, errno);
    // Some file systems cannot sync a folder (EINVAL); their renames are as safe as they get.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int e = errno;
        ::close(fd);
        throw FileWriteError(path, e);
    }
    ::close(fd);
}

void removeStaleTemporaries(const QString &targetPath)
{
    const QFileInfo fi(targetPath);
    const QString folder = fi.absolutePath();
    const QString prefix = QLatin1Char('.') + fi.completeBaseName() + kTempMark;
    // One write's files share the random token: the main file, its companions, and what a
    // library put beside it (libzip's own temporary file, SQLite's journal).
    QMap<QString, QStringList> byToken;
    for (const QString &name : plainFilesIn(folder)) {
        if (!name.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(name).mid(prefix.size());
        if (!isToken(rest.left(kTokenLength)) || (rest.size() > kTokenLength && rest.at(kTokenLength) != QLatin1Char('.')))
            continue;
        byToken[rest.left(kTokenLength).toString()] << folder + QLatin1Char('/') + name;
    }
    for (const QStringList &files : std::as_const(byToken)) {
        if (std::any_of(files.begin(), files.end(), isInUse))
            continue;
        for (const QString &f : files)
            if (isRegularFile(f))
                ::unlink(nativeName(f).constData());
    }
}

void removeStaleQtTemporaries(const QString &folder, const QString &prefix, const QStringList &suffixes)
{
    for (const QString &name : plainFilesIn(folder)) {
        if (!name.startsWith(prefix))
            continue;
        for (const QString &suffix : suffixes) {
            if (name.size() != prefix.size() + kTokenLength + suffix.size() || !name.endsWith(suffix))
                continue;
            const QString path = folder + QLatin1Char('/') + name;
            if (looksLikeQtRandomName(QStringView(name).mid(prefix.size(), kTokenLength)) && isRegularFile(path)
                && !isInUse(path))
                ::unlink(nativeName(path).constData());
            break;
        }
    }
}
