#include "config/system_error_text.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

struct Cause
{
    int errorNumber;
    const char *english;   // glibc's text, which the C and English locales give
    const char *turkish;
};

// One cause may have several numbers; the first row of a number is its wording.
const Cause kCauses[] = {
    {ENOENT, "No such file or directory", "Klasör ya da dosya bulunamadı."},
    {EACCES, "Permission denied", "Erişim izni yok."},
    {EPERM, "Operation not permitted", "Erişim izni yok."},
    {ENOSPC, "No space left on device", "Diskte yeterli boş yer yok."},
    {EDQUOT, "Disk quota exceeded", "Disk kotanız doldu."},
    {EROFS, "Read-only file system", "Disk salt okunur."},
    {EBUSY, "Device or resource busy", "Dosya başka bir program tarafından kullanılıyor."},
    {ETXTBSY, "Text file busy", "Dosya başka bir program tarafından kullanılıyor."},
    // EAGAIN says only that something was not ready at the moment, not that a file is in use.
    {EAGAIN, "Resource temporarily unavailable", "Kaynak şu anda kullanılamıyor; biraz sonra yeniden deneyin."},
    {EFBIG, "File too large", "Dosya boyutu sınırı aşıldı."},
    {EIO, "Input/output error", "Disk okuma/yazma hatası."},
    {ENOTDIR, "Not a directory", "Yoldaki bir ad klasör değil."},
    {EISDIR, "Is a directory", "Bu ad bir klasöre ait."},
    {ENAMETOOLONG, "File name too long", "Dosya adı çok uzun."},
    {EMFILE, "Too many open files", "Aynı anda açık dosya sayısı sınırına ulaşıldı."},
    {ENFILE, "Too many open files in system", "Aynı anda açık dosya sayısı sınırına ulaşıldı."},
    {ENOMEM, "Cannot allocate memory", "Bellek yetersiz."},
};

// Texts with no error number: Qt's fallback and SQLite's words for the same causes (which Qt SQL
// may follow with its own).
const Cause kOtherTexts[] = {
    {0, "Unknown error", "Bilinmeyen bir hata oluştu."},
    {0, "database or disk is full", "Diskte yeterli boş yer yok."},
    {0, "attempt to write a readonly database", "Dosya salt okunur."},
    {0, "database is locked", "Dosya başka bir program tarafından kullanılıyor."},
    {0, "database table is locked", "Dosya başka bir program tarafından kullanılıyor."},
    {0, "disk I/O error", "Disk okuma/yazma hatası."},
};

QString systemText(int errorNumber)
{
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
}

// Where `known` starts in `text`: 0 when `text` is `known`, after ": " when it ends in
// ": known"; with `driverWordsAfter` also 0 when it starts with "known " (Qt SQL puts its
// driver's words after the engine's). -1 when `text` does not name it.
qsizetype causeAt(QStringView text, QStringView known, bool driverWordsAfter = false)
{
    if (known.isEmpty() || text.size() < known.size())
        return -1;
    if (text.compare(known, Qt::CaseInsensitive) == 0)
        return 0;
    const qsizetype tail = text.size() - known.size();
    if (tail >= 2 && text.sliced(tail).compare(known, Qt::CaseInsensitive) == 0
        && text.sliced(tail - 2, 2) == QLatin1String(": "))
        return tail;
    if (driverWordsAfter && text.at(known.size()) == QLatin1Char(' ')
        && text.first(known.size()).compare(known, Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

QStringView withoutFinalDot(QStringView text)
{
    text = text.trimmed();
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

} // namespace

QString SystemErrorText::fromErrorNumber(int errorNumber)
{
    if (errorNumber == 0)
        return QStringLiteral("Bilinmeyen bir hata oluştu.");
    for (const Cause &c : kCauses)
        if (c.errorNumber == errorNumber)
            return QString::fromUtf8(c.turkish);
    return systemText(errorNumber);
}

QString SystemErrorText::translated(const QString &text)
{
    const QStringView plain = withoutFinalDot(text);
    // The step the text names before the cause ("Write error: ") stays in front of it.
    const auto inTurkish = [&](qsizetype at, const char *turkish) {
        return plain.first(at).toString() + QString::fromUtf8(turkish);
    };
    for (const Cause &c : kCauses) {
        // The desktop's own language may word it otherwise than glibc's English.
        const QString local = systemText(c.errorNumber);
        qsizetype at = causeAt(plain, QString::fromLatin1(c.english));
        if (at < 0)
            at = causeAt(plain, withoutFinalDot(local));
        if (at >= 0)
            return inTurkish(at, c.turkish);
    }
    for (const Cause &c : kOtherTexts)
        if (const qsizetype at = causeAt(plain, QString::fromLatin1(c.english), true); at >= 0)
            return inTurkish(at, c.turkish);
    return text;
}

QString SystemErrorText::folderWriteProblem(const QString &folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return QString();
    return fromErrorNumber(errno);
}
