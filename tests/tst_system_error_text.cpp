/*
 * Checks how error texts are put into Turkish. SystemErrorText::translated turns known English
 * system, library and SQLite messages into fixed Turkish sentences, fromErrorNumber picks a
 * sentence from an errno value, and folderWriteProblem says why a folder cannot be written.
 * SqliteErrorText::clearMessage is checked for engine errors that carry only a system text. The
 * data rows pin the matching rules: letter case and a final dot are ignored, a leading part ending
 * in a colon is kept, and any other surrounding text makes the whole message pass through
 * unchanged. One test ties translated to fromErrorNumber through the platform's own strerror
 * wording.
 */
#include "config/system_error_text.h"
#include "data/sqlite_error_text.h"
#include "full_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

class TestSystemErrorText : public QObject
{
    Q_OBJECT
private slots:
    void translated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Several English texts map to the same sentence, for example both "Permission denied" and
        // "Operation not permitted" give denied, and the prefixed rows below build their
        // expectations from these locals.
        const QString missing = QStringLiteral("Klasör ya da dosya bulunamadı.");
        const QString denied = QStringLiteral("Erişim izni yok.");
        const QString full = QStringLiteral("Diskte yeterli boş yer yok.");
        const QString readOnly = QStringLiteral("Disk salt okunur.");
        const QString busy = QStringLiteral("Dosya başka bir program tarafından kullanılıyor.");

        QTest::newRow("missing") << "No such file or directory" << missing;
        QTest::newRow("no permission") << "Permission denied" << denied;
        QTest::newRow("not permitted") << "Operation not permitted" << denied;
        QTest::newRow("disk full") << "No space left on device" << full;
        QTest::newRow("quota") << "Disk quota exceeded" << "Disk kotanız doldu.";
        QTest::newRow("read-only") << "Read-only file system" << readOnly;
        QTest::newRow("busy device") << "Device or resource busy" << busy;
        QTest::newRow("busy program") << "Text file busy" << busy;
        // Not ready at the moment: no file needs to be in use for that (a socket, a thread).
        QTest::newRow("temporarily unavailable") << "Resource temporarily unavailable"
                                                 << "Kaynak şu anda kullanılamıyor; biraz sonra yeniden deneyin.";
        // These rows expect the bare sentence, because letter case, a final dot and the whitespace
        // around the text are ignored when matching and none of them is kept.
        QTest::newRow("any case, final dot") << "permission DENIED." << denied;
        QTest::newRow("spaces around") << "  No such file or directory\n" << missing;
        // A library that names the step before the system's words: the step stays.
        QTest::newRow("after a colon") << "Can't open file: Permission denied" << "Can't open file: " + denied;
        // The prefix is copied exactly, colon and space included, so "Write error: " stays in
        // front of the disk-full sentence; a final dot after a path is still dropped.
        QTest::newRow("libzip, disk full") << "Write error: No space left on device" << "Write error: " + full;
        QTest::newRow("a path, final dot") << "/a/b.csv: Read-only file system." << "/a/b.csv: " + readOnly;
        QTest::newRow("step before SQLite's words") << "Cannot write: database or disk is full" << "Cannot write: " + full;
        // Qt SQL puts its own words after the engine's.
        QTest::newRow("SQLite locked") << "database is locked Unable to fetch row" << busy;
        QTest::newRow("SQLite full") << "database or disk is full" << full;
        // A read-only database gets a different sentence from the one for "Read-only file system".
        QTest::newRow("SQLite read-only") << "attempt to write a readonly database" << "Dosya salt okunur.";
        QTest::newRow("Qt fallback") << "Unknown error" << "Bilinmeyen bir hata oluştu.";
        // Unknown texts, and texts that only contain a known one, pass through.
        QTest::newRow("unknown") << "Invalid cross-device link" << "Invalid cross-device link";
        QTest::newRow("Turkish already") << missing << missing;
        QTest::newRow("inside a sentence") << "No such file or directory here" << "No such file or directory here";
        // A known text is recognised after a prefix only when a colon comes before it.
        QTest::newRow("no colon before") << "XPermission denied" << "XPermission denied";
        QTest::newRow("empty") << "" << "";
    }
    void translated()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SystemErrorText::translated(text), expected);
    }

    // What the system itself says for each common cause, in whatever language it speaks here.
    void systemWordsTranslated_data()
    {
        QTest::addColumn<int>("errorNumber");
        // Each of these errno values has its own sentence; strerrorname_np, a glibc call, names
        // each row after its symbol, such as "ENOENT".
        for (int e : {ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EROFS, EBUSY, ETXTBSY, EAGAIN})
            QTest::newRow(strerrorname_np(e)) << e;
    }
    void systemWordsTranslated()
    {
        QFETCH(int, errorNumber);
        // strerror answers in the current locale's language and encoding, so decoding with
        // fromLocal8Bit lets the comparison hold whether or not the system speaks English.
        const QString system = QString::fromLocal8Bit(std::strerror(errorNumber));
        QCOMPARE(SystemErrorText::translated(system), SystemErrorText::fromErrorNumber(errorNumber));
        // Without this check, both calls falling back to the untranslated system text would still
        // pass the comparison above.
        QVERIFY(SystemErrorText::translated(system) != system);
    }

    void fromErrorNumber_data()
    {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("cause");
        // Zero carries no cause and gives the same sentence that "Unknown error" gets in the
        // translated rows.
        QTest::newRow("none") << 0 << "Bilinmeyen bir hata oluştu.";
        QTest::newRow("EBUSY") << EBUSY << "Dosya başka bir program tarafından kullanılıyor.";
        QTest::newRow("EAGAIN") << EAGAIN << "Kaynak şu anda kullanılamıyor; biraz sonra yeniden deneyin.";
        QTest::newRow("ENOTDIR") << ENOTDIR << "Yoldaki bir ad klasör değil.";
        // An errno without its own sentence falls back to strerror's text, so the expected value
        // is computed the same way on the machine that runs the test.
        QTest::newRow("EXDEV, the system's words") << EXDEV << QString::fromLocal8Bit(std::strerror(EXDEV));
    }
    void fromErrorNumber()
    {
        QFETCH(int, errorNumber);
        QFETCH(QString, cause);
        QCOMPARE(SystemErrorText::fromErrorNumber(errorNumber), cause);
    }

    void folderWriteProblem()
    {
        QTemporaryDir dir;
        // An empty string means the folder can be written.
        QCOMPARE(SystemErrorText::folderWriteProblem(dir.path()), QString());
        // A name that does not exist inside the fresh temporary folder gives the missing-file
        // sentence.
        QCOMPARE(SystemErrorText::folderWriteProblem(dir.filePath(QStringLiteral("yok"))),
                 QStringLiteral("Klasör ya da dosya bulunamadı."));
        SmallTmpfs disk;
        // Mounting a small tmpfs may not be possible here, and the test then skips with the reason
        // instead of failing.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        // The read-only sentence is expected only after the mounted disk has been made read-only.
        QVERIFY(disk.makeReadOnly());
        QCOMPARE(SystemErrorText::folderWriteProblem(disk.path()), QStringLiteral("Disk salt okunur."));
    }

    // An engine error without words of its own keeps its text, put in Turkish where it can be.
    void sqliteTextWithoutWordsOfItsOwn()
    {
        QCOMPARE(SqliteErrorText::clearMessage(SQLITE_CANTOPEN, QStringLiteral("Permission denied")),
                 QStringLiteral("Erişim izni yok."));
        // An engine text that holds no known system message is returned unchanged.
        QCOMPARE(SqliteErrorText::clearMessage(SQLITE_ERROR, QStringLiteral("no such table: fct")),
                 QStringLiteral("no such table: fct"));
    }
};

QTEST_MAIN(TestSystemErrorText)
#include "tst_system_error_text.moc"
