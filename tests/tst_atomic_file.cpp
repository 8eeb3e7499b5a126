// The facility every written file goes through: complete and synced before it replaces the old
// file, or not written at all, with the cause in Turkish; and the clean-up of temporary files
// that an interrupted write left behind.
#include "config/atomic_file.h"
#include "config/system_error_text.h"
#include "full_disk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing target fails any comparison
// against kOld rather than aborting the test.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns from this helper only, but the failure is still
// recorded against the calling test, which keeps running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every file in a folder, hidden ones too, leaving out the full-disk filler.
QStringList filesIn(const QString &folder)
{
    // Hidden is needed because temporary names begin with a dot. Sorting lets callers compare
    // against a sorted list without depending on directory order.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.removeAll(QStringLiteral("dolgu"));
    files.sort();
    return files;
}

// Keeps only the permission and special bits (07777) and drops the file type. A failed stat yields
// 0, so a missing file shows up as mode 0. stat follows links.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The content that must survive any refused or abandoned write byte for byte, CRLF line ends
// included.
const QByteArray kOld = "[AYARLAR]\r\nDURUM=5.0\r\n\r\n[GRID]\r\nGenislik=120\r\n";

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    // EACCES and EPERM map to one text. Any number not listed falls back to the system's own
    // strerror wording, decoded from the local 8-bit encoding.
    void causesInTurkish_data()
    {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("cause");
        QTest::newRow("ENOSPC") << ENOSPC << "Diskte yeterli boş yer yok.";
        QTest::newRow("EDQUOT") << EDQUOT << "Disk kotanız doldu.";
        QTest::newRow("EFBIG") << EFBIG << "Dosya boyutu sınırı aşıldı.";
        QTest::newRow("EACCES") << EACCES << "Erişim izni yok.";
        QTest::newRow("EPERM") << EPERM << "Erişim izni yok.";
        QTest::newRow("EROFS") << EROFS << "Disk salt okunur.";
        QTest::newRow("EIO") << EIO << "Disk okuma/yazma hatası.";
        QTest::newRow("ENOENT") << ENOENT << "Klasör ya da dosya bulunamadı.";
        // Anything else in the system's own words.
        QTest::newRow("EXDEV") << EXDEV << QString::fromLocal8Bit(strerror(EXDEV));
    }
    // Passes a nonzero error number together with library text: the cause must still be the system
    // text, so the library's words are used only when the number is 0. The message is a fixed
    // heading, CRLF, the path, CRLF, then the cause.
    void causesInTurkish()
    {
        QFETCH(int, errorNumber);
        QFETCH(QString, cause);
        QCOMPARE(SystemErrorText::fromErrorNumber(errorNumber), cause);
        const FileWriteError e(QStringLiteral("/a/b.csv"), errorNumber, QStringLiteral("kütüphanenin sözü"));
        QCOMPARE(e.cause(), cause);
        QCOMPARE(e.message(), QStringLiteral("Dosya yazılamadı:\r\n/a/b.csv\r\n") + cause);
    }

    // With no error number the library text becomes the cause. With neither a number nor library
    // text, a fixed generic text is used.
    void libraryWordsWhenTheSystemGaveNone()
    {
        const FileWriteError e(QStringLiteral("/a/b.xlsx"), 0, QStringLiteral("Error in zip file operation"));
        QCOMPARE(e.cause(), QStringLiteral("Error in zip file operation"));
        QCOMPARE(FileWriteError(QStringLiteral("/a/b"), 0).cause(), QStringLiteral("Bilinmeyen bir hata oluştu."));
    }

    // An existing file keeps its 0640 mode across the replacement, and no temporary is left in the
    // folder.
    void writesAndKeepsTheMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ayarlar.ini"));
        writeBytes(path, kOld);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        writeFileAtomically(path, "yeni");
        QCOMPARE(readBytes(path), QByteArray("yeni"));
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Ayarlar.ini")});

        // A new file gets what the system gives any new file.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        // umask is set and immediately restored only to read it. A new file must get 0666 minus
        // that mask, e.g. 0644 under a mask of 022.
        writeFileAtomically(dir.filePath(QStringLiteral("yeni.ini")), "x");
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("yeni.ini"))), mode_t(0666 & ~mask));
    }

    // QFile::link makes Ayarlar.ini a link to gercek.ini. After the write the link must still be a
    // link, and the new bytes must land in the file it points to.
    void writingThroughALinkReplacesTheLinkedFile()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("gercek.ini"));
        const QString link = dir.filePath(QStringLiteral("Ayarlar.ini"));
        writeBytes(real, kOld);
        QVERIFY(QFile::link(real, link));
        writeFileAtomically(link, "yeni");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(real), QByteArray("yeni"));
    }

    // A full disk: the old file stays byte for byte, nothing is left beside it, and the error
    // names the file and says why.
    void fullDiskKeepsTheOldFile_data()
    {
        addFullDiskKindRows();
    }
    // Skips with the helper's reason when the full-disk setup cannot be made.
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, kind);
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        const QString path = disk.filePath(QStringLiteral("Ayarlar.ini"));
        writeBytes(path, kOld);
        disk.makeFull();
        int errorNumber = 0;
        QString reportedPath, cause;
        // If nothing is thrown, errorNumber stays 0 and reportedPath stays empty, so the
        // comparisons below catch a write that wrongly succeeded.
        try {
            writeFileAtomically(path, QByteArray(5000, 'y'));
        } catch (const FileWriteError &e) {
            errorNumber = e.errorNumber();
            reportedPath = e.path();
            cause = e.cause();
        }
        // Released before any check, because a failing QCOMPARE returns at once.
        disk.release();
        QCOMPARE(readBytes(path), kOld);
        // The file-size-limit kind must report EFBIG; every other kind must report ENOSPC.
        QCOMPARE(errorNumber, kind == int(FullDisk::Kind::FileSizeLimit) ? EFBIG : ENOSPC);
        QCOMPARE(reportedPath, path);
        QCOMPARE(cause, disk.expectedCause());
        QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("Ayarlar.ini")});
    }

    // A writer that goes on after a refused write (QPdfWriter does) cannot get its file in place.
    void refusedWriteStopsTheCommit_data()
    {
        // Reuses the full-disk rows by calling the other data function.
        fullDiskKeepsTheOldFile_data();
    }
    // Models a writer that keeps writing after a refusal.
    void refusedWriteStopsTheCommit()
    {
        QFETCH(int, kind);
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        const QString path = disk.filePath(QStringLiteral("rapor.pdf"));
        writeBytes(path, kOld);
        {
            AtomicFile file(path);
            disk.makeFull();
            QCOMPARE(file.device()->write(QByteArray(5000, 'p')), qint64(-1));
            disk.release();
            QCOMPARE(file.device()->write("son"), qint64(-1));
            QVERIFY(file.hasFailed());
            QCOMPARE(file.failure().cause(), disk.expectedCause());
            QVERIFY_THROWS_EXCEPTION(FileWriteError, file.commit());
        }
        QCOMPARE(readBytes(path), kOld);
        QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("rapor.pdf")});
    }

    void temporaryFileBesideTheTarget()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rapor.txt"));
        // The temporary must sit in the target's own folder. Its name is a dot, the target's base
        // name, ".vorlen-tmp-", six letters or digits, and the given suffix. It exists from
        // construction on, while the target is created only by commit.
        AtomicFile file(path, QStringLiteral("dbf"));
        QCOMPARE(file.targetPath(), path);
        const QFileInfo temp(file.tempPath());
        QCOMPARE(temp.absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^\\.rapor\\.vorlen-tmp-[A-Za-z0-9]{6}\\.dbf$"))
                     .match(temp.fileName()).hasMatch(), qPrintable(temp.fileName()));
        QVERIFY(temp.exists());
        QVERIFY(!QFileInfo::exists(path));
    }

    void commitPutsLibraryFilesInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tablo.dbf"));
        writeBytes(path, "eski");
        AtomicFile file(path);
        // chopped(3) assumes the temporary name ends in a three-letter extension. The companion is
        // the temporary's name with that extension replaced by "cpg", written directly by path as
        // a library would, not through device().
        file.addCompanion(QStringLiteral("cpg"));
        writeBytes(file.tempPath(), "yeni tablo");
        writeBytes(file.tempPath().chopped(3) + QStringLiteral("cpg"), "UTF-8");
        // commit must move both the main file and its companion into place under the target's base
        // name.
        file.commit();
        QCOMPARE(readBytes(path), QByteArray("yeni tablo"));
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("tablo.cpg"))), QByteArray("UTF-8"));
        QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral("tablo.cpg"), QStringLiteral("tablo.dbf")}));
    }

    // Destroying an AtomicFile without a commit removes both the temporary and the companion, and
    // leaves the old content as it was.
    void uncommittedLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rapor.csv"));
        writeBytes(path, "eski");
        {
            AtomicFile file(path);
            file.addCompanion(QStringLiteral("cpg"));
            file.device()->write("yarım");
            writeBytes(file.tempPath().chopped(3) + QStringLiteral("cpg"), "UTF-8");
        }
        QCOMPARE(readBytes(path), QByteArray("eski"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("rapor.csv")});
    }

    // Missing folder gives ENOENT, a folder as target gives EISDIR, and a regular file used as a
    // folder gives ENOTDIR.
    void refusedTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("missing folder") << "yok/Ayarlar.ini" << ENOENT;
        QTest::newRow("a folder") << "klasor" << EISDIR;
        QTest::newRow("path through a file") << "dosya/Ayarlar.ini" << ENOTDIR;
    }
    void refusedTargets()
    {
        QFETCH(QString, name);
        QFETCH(int, errorNumber);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("klasor")));
        writeBytes(dir.filePath(QStringLiteral("dosya")), "x");
        try {
            writeFileAtomically(dir.filePath(name), "x");
            QFAIL("no error");
        } catch (const FileWriteError &e) {
            QCOMPARE(e.errorNumber(), errorNumber);
            QCOMPARE(e.path(), dir.filePath(name));
        }
        // filesIn lists only files, so the "klasor" folder is absent. Only "dosya" remaining shows
        // that no temporary was left behind.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("dosya")});
    }

    void readOnlyFileIsNotReplaced()
    {
        // Root is not stopped by file permissions, so this case cannot be produced as root.
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ayarlar.ini"));
        writeBytes(path, kOld);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        // The folder is still writable, yet the replacement of a 0444 file must throw and leave
        // the content untouched.
        QVERIFY_THROWS_EXCEPTION(FileWriteError, writeFileAtomically(path, "yeni"));
        QCOMPARE(readBytes(path), kOld);
    }

    void readOnlyDiskIsTold()
    {
        SmallTmpfs disk;
        // Skips with the helper's reason when the small filesystem cannot be mounted.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = disk.filePath(QStringLiteral("Ayarlar.ini"));
        writeBytes(path, kOld);
        QVERIFY(disk.makeReadOnly());
        try {
            writeFileAtomically(path, "yeni");
            QFAIL("no error");
        } catch (const FileWriteError &e) {
            // The read-only mount must give the same text that EROFS maps to in causesInTurkish.
            QCOMPARE(e.cause(), QStringLiteral("Disk salt okunur."));
        }
        QCOMPARE(readBytes(path), kOld);
    }

    // What an interrupted write of the same target left is removed by the next write; a live
    // write's file and everything a person may have named alike stay.
    void nextWriteRemovesLeftovers()
    {
        QTemporaryDir dir;
        // All leftovers are hidden, share the base name "rapor", and have exactly six letters or
        // digits after the marker. Any tail after that counts, including companions, a further
        // random suffix, or a journal extension.
        const QStringList leftovers = {
            QStringLiteral(".rapor.vorlen-tmp-Ab12Cd.csv"),
            QStringLiteral(".rapor.vorlen-tmp-Zz99zz.dbf"),
            QStringLiteral(".rapor.vorlen-tmp-Zz99zz.cpg"),
            QStringLiteral(".rapor.vorlen-tmp-Qw3rTy.ods.kL9mN2"),        // libzip's own beside ours
            QStringLiteral(".rapor.vorlen-tmp-Sq1Lt3.sqlite-journal"),
        };
        // Kept names differ in one respect each: five or seven characters, another base name, or
        // no leading dot.
        const QStringList kept = {
            QStringLiteral("rapor.csv"),
            QStringLiteral("rapor.csv.backup"),
            QStringLiteral(".rapor.csv.backup"),
            QStringLiteral(".rapor.vorlen-tmp-notes.csv"),                // five characters
            QStringLiteral(".rapor.vorlen-tmp-Ab12Cdx.csv"),              // seven
            QStringLiteral(".baska.vorlen-tmp-Ab12Cd.csv"),               // another file's
            QStringLiteral("rapor.vorlen-tmp-Ab12Cd.csv"),                // not hidden
        };
        for (const QString &name : leftovers + kept)
            writeBytes(dir.filePath(name), "x");
        const QString path = dir.filePath(QStringLiteral("rapor.csv"));
        // This temporary for the same target is still in use while the next write runs and cleans
        // up, so it must survive. It is added to the expected list.
        AtomicFile live(dir.filePath(QStringLiteral("rapor.csv")));
        const QString liveTemp = QFileInfo(live.tempPath()).fileName();

        writeFileAtomically(path, "yeni");
        QCOMPARE(readBytes(path), QByteArray("yeni"));
        QStringList expected = kept;
        expected << liveTemp;
        expected.sort();
        QCOMPARE(filesIn(dir.path()), expected);
    }

    // Only exact six-letter tails after "Ayarlar.ini." may go. The rows show that six letters
    // alone are not enough: "eskiAy", "Backup" and "BackUp" are kept. Digits, non-ASCII letters,
    // five or seven letters, and another file's prefix are kept too.
    void qtLeftoversJudgedByTheirShape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("Qt's random letters") << "Ayarlar.ini.ZqRTbw" << true;
        QTest::newRow("Qt's, lower first") << "Ayarlar.ini.aBcDeF" << true;
        QTest::newRow("Qt's, two capitals") << "Ayarlar.ini.kRTzwq" << true;
        QTest::newRow("backup") << "Ayarlar.ini.backup" << false;
        QTest::newRow("BACKUP") << "Ayarlar.ini.BACKUP" << false;
        QTest::newRow("Backup") << "Ayarlar.ini.Backup" << false;
        QTest::newRow("BackUp") << "Ayarlar.ini.BackUp" << false;
        QTest::newRow("eskiAy") << "Ayarlar.ini.eskiAy" << false;
        QTest::newRow("digit") << "Ayarlar.ini.yedek1" << false;
        QTest::newRow("Turkish letter") << "Ayarlar.ini.şQxWvT" << false;
        QTest::newRow("seven") << "Ayarlar.ini.ZqRTbwA" << false;
        QTest::newRow("five") << "Ayarlar.ini.ZqRTb" << false;
        QTest::newRow("other file") << "Mail.ini.ZqRTbw" << false;
    }
    void qtLeftoversJudgedByTheirShape()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        writeBytes(dir.filePath(name), "x");
        // Each row puts a single file in a fresh folder, so only that name's fate is observed.
        removeStaleQtTemporaries(dir.path(), QStringLiteral("Ayarlar.ini."), {QString()});
        QCOMPARE(QFileInfo::exists(dir.filePath(name)), !removed);
    }
};

// Supplies main, which builds the application object and runs the private slots in order.
QTEST_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
