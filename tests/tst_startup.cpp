#include "app/startup.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "full_disk.h"
#include "scripted_message_service.h"
#include "ui/main/main_window.h"
#include "ui/settings/warning_settings_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int execSql(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

QString firstValue(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Leaves in `crashed` what a program killed in the middle of a large save leaves: the database
// file with part of the save already written into it, and the journal that undoes it. One
// cheque was stored before that save.
void leaveSaveCutOffByCrash(const QString &crashed)
{
    QTemporaryDir live;
    QCOMPARE(Startup::prepare(live.path()), QString());
    const QString file = live.filePath("cekler.sqlite");
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    QCOMPARE(execSql(db, "INSERT INTO firma_cek (CEK_TUTARI, CEK_NUMARASI) VALUES (10.5, 'ONCE')"), SQLITE_OK);
    // A small page cache makes SQLite write the unfinished save into the file before its end.
    QCOMPARE(execSql(db, "PRAGMA cache_size = 10"), SQLITE_OK);
    QCOMPARE(execSql(db, "BEGIN"), SQLITE_OK);
    QCOMPARE(execSql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                         "INSERT INTO firma_cek (CEK_TUTARI, ACIKLAMA) SELECT i, hex(randomblob(500)) FROM n"),
             SQLITE_OK);
    QVERIFY(QFile::exists(file + "-journal"));
    for (const char *name : {"cekler.sqlite", "cekler.sqlite-journal", "Ayarlar.ini"})
        QVERIFY(QFile::copy(live.filePath(name), QDir(crashed).filePath(name)));
    execSql(db, "ROLLBACK");
    sqlite3_close(db);
}

// The default settings file, written out byte by byte in Windows-1254.
const QByteArray kDefaultFile =
    "; Bo dosya \xFCzerine el ile kesinlikle m\xFC""dahale etmeyiniz. \r\n"
    "; Denemek isterseniz enaz\xFDndan dosyan\xFDn yede\xF0ini bir yere al\xFDn\xFDz.\r\n"
    "; www.vorlen.example.org\r\n"
    "\r\n"
    "\r\n"
    "[BOYUTLAR]\r\n"
    "BOYUT_TURU=3F0$01\r\n"
    "DURUM=F$10$1\r\n"
    "\r\n"
    "[AYARLAR]\r\n"
    "DURUM=5.0\r\n"
    "BIRIMLER=0\r\n"
    "ILETI=20\r\n"
    "OTOYEDEK=1\r\n"
    "\r\n"
    "[CEK_AYARLARI]\r\n"
    "GUN=1\r\n"
    "RENK_DURUMU=0\r\n"
    "VADEDOL=clBlue\r\n"
    "SECILEN=clYellow";

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void freshFolderGetsByteExactDefaultFile()
    {
        QTemporaryDir dir;
        QCOMPARE(Startup::prepare(dir.path()), QString());
        QCOMPARE(programDir(), dir.path() + QLatin1Char('/'));
        QCOMPARE(readBytes(dir.filePath("Ayarlar.ini")), kDefaultFile);
        QVERIFY(QFile::exists(dir.filePath("cekler.sqlite")));

        // A second start leaves the file exactly as it is.
        QCOMPARE(Startup::prepare(dir.path()), QString());
        QCOMPARE(readBytes(dir.filePath("Ayarlar.ini")), kDefaultFile);
    }

    void defaultFileReadsAsTheFreshSettings()
    {
        QTemporaryDir dir;
        QCOMPARE(Startup::prepare(dir.path()), QString());
        IniFile ini(programFile("Ayarlar.ini"));
        QCOMPARE(ini.readInteger("CEK_AYARLARI", "GUN", 0), 1);
        QCOMPARE(ini.readBool("CEK_AYARLARI", "RENK_DURUMU", true), false);
        QCOMPARE(ini.readBool("CEK_AYARLARI", "KASA_GRS_GOSTER", true), true);
        QCOMPARE(ini.readColor("CEK_AYARLARI", "SECILEN", Qt::black), QColor(255, 255, 0));
    }

    void existingFileIsNeverTouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("keys removed") << QByteArray("[CEK_AYARLARI]\r\nGUN=4");
        QTest::newRow("damaged") << QByteArray("\x01\x02\xFF[[[=\n\n\n");
    }
    void existingFileIsNeverTouched()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeBytes(dir.filePath("Ayarlar.ini"), content);
        QCOMPARE(Startup::prepare(dir.path()), QString());
        QCOMPARE(readBytes(dir.filePath("Ayarlar.ini")), content);
    }

    void tmpdirRule_data()
    {
        QTest::addColumn<QByteArray>("dbsSection");
        QTest::addColumn<bool>("tmpCreated");
        QTest::newRow("missing") << QByteArray("[AYARLAR]\r\nX=1\r\n") << true;
        QTest::newRow("empty") << QByteArray("[dbs]\r\ntmpdir=\r\n") << true;
        QTest::newRow("dot") << QByteArray("[DBS]\r\nTMPDIR = .\r\n") << true;
        QTest::newRow("other path") << QByteArray("[dbs]\r\ntmpdir=baska\r\n") << false;
    }
    void tmpdirRule()
    {
        QFETCH(QByteArray, dbsSection);
        QFETCH(bool, tmpCreated);
        QTemporaryDir dir;
        writeBytes(dir.filePath("Ayarlar.ini"), dbsSection);
        QCOMPARE(Startup::prepare(dir.path()), QString());
        QCOMPARE(QDir(dir.filePath("tmp")).exists(), tmpCreated);
        QVERIFY(!QDir(dir.filePath("baska")).exists());
    }

    void unwritableFolderStopsWithMessageNamingTheFile()
    {
        QTemporaryDir dir;
        // A "folder" that is a plain file cannot hold anything, even for root.
        writeBytes(dir.filePath("dosya"), "x");
        const QString problem = Startup::prepare(dir.filePath("dosya"));
        QVERIFY2(problem.contains(QStringLiteral("Ayarlar.ini")), qPrintable(problem));
    }

    // No settings file on a full disk: none is created (an empty one would stay empty for
    // ever, as an existing file is never rewritten), and start-up stops with the reason.
    void fullDiskCreatesNoSettingsFile_data()
    {
        addFullDiskKindRows();
    }
    void fullDiskCreatesNoSettingsFile()
    {
        QFETCH(int, kind);
        FullDisk disk{FullDisk::Kind(kind)};
        QString whyNot;
        if (!disk.prepare(&whyNot))
            QSKIP(qPrintable(whyNot));
        disk.makeFull();
        const QString problem = Startup::prepare(disk.path());
        disk.release();
        const QString settings = disk.filePath(QStringLiteral("Ayarlar.ini"));
        QCOMPARE(problem, QStringLiteral("\"%1\" dosyası oluşturulamadı: %2")
                              .arg(QDir::toNativeSeparators(settings), disk.expectedCause()));
        QVERIFY(!QFileInfo::exists(settings));
        QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("dolgu"));
        QCOMPARE(files, QStringList());

        // With room again the next start writes the whole default file.
        if (kind == int(FullDisk::Kind::FileSizeLimit)) {
            QCOMPARE(Startup::prepare(disk.path()), QString());
            QCOMPARE(readBytes(settings), kDefaultFile);
        }
    }

    // Temporary files that an interrupted save of a settings file left in the program folder
    // go at the next start; files a person named alike stay.
    void startRemovesInterruptedSaves()
    {
        QTemporaryDir dir;
        const QStringList leftovers = {
            QStringLiteral("Ayarlar.ini.ZqRTbw"), QStringLiteral("GridAyarlari.ini.kXmQzR"),
            QStringLiteral("Mail.ini.aBcDeF"), QStringLiteral(".Ayarlar.vorlen-tmp-Ab12Cd.ini"),
            QStringLiteral(".GridAyarlari.vorlen-tmp-9aB3xZ.ini"), QStringLiteral(".Mail.vorlen-tmp-Q1w2E3.ini"),
        };
        const QStringList kept = {
            QStringLiteral("Ayarlar.ini"), QStringLiteral("Ayarlar.ini.backup"), QStringLiteral("Ayarlar.ini.Yedek1"),
            QStringLiteral("GridAyarlari.ini.BackUp"), QStringLiteral("Mail.ini.ESKIAY"),
            QStringLiteral("Rapor.PDF.ZqRTbw"), QStringLiteral(".Ayarlar.ini.swp"),
        };
        for (const QString &name : leftovers + kept)
            writeBytes(dir.filePath(name), "[AYARLAR]\r\nX=1\r\n");
        QCOMPARE(Startup::prepare(dir.path()), QString());
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("cekler.sqlite"));
        QStringList expected = kept;
        files.sort();
        expected.sort();
        QCOMPARE(files, expected);
    }

    // A program folder on a read-only disk, with its settings file but no database yet: the
    // stop message names the database and says why in Turkish, not in the engine's English.
    void readOnlyFolderWithoutDatabaseNamesTheCause()
    {
        SmallTmpfs disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        writeBytes(disk.filePath(QStringLiteral("Ayarlar.ini")), kDefaultFile);
        QVERIFY(disk.makeReadOnly());
        const QString problem = Startup::prepare(disk.path());
        QVERIFY2(problem.contains(QStringLiteral("cekler.sqlite")), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral("Disk salt okunur.")), qPrintable(problem));
        QVERIFY2(!problem.contains(QStringLiteral("unable to open")), qPrintable(problem));
        QVERIFY(!QFileInfo::exists(disk.filePath(QStringLiteral("cekler.sqlite"))));
    }

    void notADatabaseIsReportedAndLeftUntouched()
    {
        QTemporaryDir dir;
        const QByteArray junk("bu bir veritabani degil, sadece metin.");
        writeBytes(dir.filePath("cekler.sqlite"), junk);
        const QString problem = Startup::prepare(dir.path());
        QVERIFY2(!problem.isEmpty(), "a damaged database must stop start-up");
        QVERIFY2(problem.contains(QStringLiteral("cekler.sqlite")), qPrintable(problem));
        QCOMPARE(readBytes(dir.filePath("cekler.sqlite")), junk);
    }

    void saveCutOffByCrashIsRolledBackAtStart()
    {
        // The file is sound, the unfinished save is undone, and the cheque stored before is kept:
        // start-up must not call it an unusable database.
        QTemporaryDir dir;
        leaveSaveCutOffByCrash(dir.path());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Startup::prepare(dir.path()), QString());
        const QString file = dir.filePath("cekler.sqlite");
        QCOMPARE(firstValue(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(firstValue(file, "SELECT count(*) FROM firma_cek"), QStringLiteral("1"));
        QCOMPARE(firstValue(file, "SELECT CEK_NUMARASI FROM firma_cek"), QStringLiteral("ONCE"));
        QVERIFY(!QFile::exists(file + "-journal"));
    }

    // Start-up owns the data module and the main window; the window works on that module, owns
    // its settings dialog, and goes before the module when the run ends.
    void longLivedObjectsOwnedByStartup()
    {
        QTemporaryDir dir;
        QCOMPARE(Startup::prepare(dir.path()), QString());
        ScriptedMessageService messages;
        QPointer<DataModule> module;
        {
            const Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
            QVERIFY(objects.dataModule);
            QVERIFY(objects.mainWindow);
            module = objects.dataModule.get();
            QCOMPARE(&objects.mainWindow->dataModule(), objects.dataModule.get());
            QCOMPARE(objects.mainWindow->warningSettingsDialog()->parent(), objects.mainWindow.get());
            objects.mainWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(objects.mainWindow.get()));
            QVERIFY(objects.mainWindow->registersActive());
            QVERIFY(objects.dataModule->companyCheques->isActive());
        }
        QVERIFY(module.isNull());
        QVERIFY(messages.shown.isEmpty());
    }

    // Without Qt's Turkish texts the program starts all the same, with a note in the log.
    // (Before the test that installs them: a translator cannot be taken back.)
    void missingQtTranslationsLeaveEnglish()
    {
        QTemporaryDir empty;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("qtbase_tr\\.qm")));
        QVERIFY(!Startup::installQtTranslations(empty.path()));
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("Cancel"));
    }

    // Qt's own dialogs speak Turkish whatever the desktop's language (the tests run under C.UTF-8).
    void qtDialogsSpeakTurkish()
    {
        QCOMPARE(QLocale::system().language(), QLocale::C);
        QVERIFY(Startup::installQtTranslations());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));

        QColorDialog colours;
        QStringList labels;
        for (const QLabel *label : colours.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(!labels.contains(QStringLiteral("&Red:")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("&Kırmızı:")), qPrintable(labels.join(u'|')));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
