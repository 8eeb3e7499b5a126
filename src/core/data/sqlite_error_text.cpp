#include "data/sqlite_error_text.h"

#include "config/system_error_text.h"

#include <QSqlError>

#include <sqlite3.h>

// The engine's own text, put into words the user can act on where the cause lies outside the
// program (another program holding the file, a read-only file, a full or failing disk, a damaged
// file); the engine's text follows in brackets. Other errors keep the engine's text alone.
QString SqliteErrorText::clearMessage(int code, const QString &text)
{
    QString words;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        words = QStringLiteral("Veritabanı şu anda başka bir program tarafından kullanılıyor (kilitli). "
                               "İşlem yapılamadı; biraz sonra yeniden deneyin.");
        break;
    case SQLITE_READONLY:
        words = QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur). "
                               "Dosyanın ve klasörünün yazma izinlerini denetleyin.");
        break;
    case SQLITE_FULL:
        words = QStringLiteral("Disk dolu: veritabanına yazılamadı. Diskte yer açıp yeniden deneyin.");
        break;
    case SQLITE_IOERR:
        words = QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken bir disk hatası oldu.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        words = QStringLiteral("Veritabanı dosyası bozuk.");
        break;
    default:
        return SystemErrorText::translated(text);
    }
    return text.isEmpty() ? words : words + QStringLiteral("\r\n(") + text + u')';
}

QString SqliteErrorText::fromSqlError(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? SqliteErrorText::clearMessage(code, text) : text;
}
