/*
 * Readies a program folder and then runs the program on it. prepare points programDir at the
 * folder first, so every later programFile call resolves there. It then clears temporaries left by
 * interrupted settings writes, writes the default Ayarlar.ini when none exists, applies the
 * start-up settings and readies the cheque database. Any failure comes back as a message instead
 * of an exception. run calls prepare before createLongLivedObjects, so the data module and window
 * are built on a prepared folder and number format, and it destroys both before the application
 * object.
 */
#include "app/startup.h"

#include "app/vorlen_application.h"
#include "config/app_error.h"
#include "config/atomic_file.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/number_format.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/common/message_service.h"
#include "ui/main/main_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringEncoder>
#include <QTranslator>

namespace Startup {

QByteArray defaultSettingsContent()
{
    const QStringList lines = {
        QStringLiteral("; Bo dosya üzerine el ile kesinlikle müdahale etmeyiniz. "),
        QStringLiteral("; Denemek isterseniz enazından dosyanın yedeğini bir yere alınız."),
        QStringLiteral("; ") + Product::WebAddress,
        QString(),
        QString(),
        QStringLiteral("[BOYUTLAR]"),
        QStringLiteral("BOYUT_TURU=3F0$01"),
        QStringLiteral("DURUM=F$10$1"),
        QString(),
        QStringLiteral("[AYARLAR]"),
        QStringLiteral("DURUM=5.0"),
        QStringLiteral("BIRIMLER=0"),
        QStringLiteral("ILETI=20"),
        QStringLiteral("OTOYEDEK=1"),
        QString(),
        QStringLiteral("[CEK_AYARLARI]"),
        QStringLiteral("GUN=1"),
        QStringLiteral("RENK_DURUMU=0"),
        QStringLiteral("VADEDOL=clBlue"),
        QStringLiteral("SECILEN=clYellow"),
    };
    QStringEncoder encoder("windows-1254");
    // join puts CR LF only between lines, so the two empty strings after the web address line give
    // blank lines and the last line has no line end.
    return encoder.encode(lines.join(QStringLiteral("\r\n")));
}

void extractDefaultSettings(const QString &path, const QString &resourceName, bool overwrite)
{
    // An existing file returns before the resource name is checked, so an unknown name throws only
    // when a file would actually be written.
    if (!overwrite && QFileInfo::exists(path))
        return;
    // Resource_1 is the only known resource; its bytes are defaultSettingsContent().
    if (resourceName != QLatin1String("Resource_1"))
        throw AppError(QStringLiteral("Kaynak bulunamadı: %1").arg(resourceName));
    // Never an empty or partial file: one that exists is never rewritten, so it would stay so.
    try {
        writeFileAtomically(path, defaultSettingsContent());
    } catch (const FileWriteError &e) {
        // The FileWriteError is rethrown as a plain AppError, which prepare turns into its
        // returned message.
        throw AppError(QStringLiteral("\"%1\" dosyası oluşturulamadı: %2").arg(QDir::toNativeSeparators(path), e.cause()));
    }
}

void removeInterruptedWrites()
{
    for (const QString &name : settingsFileNames()) {
        removeStaleTemporaries(programFile(name));
        // The list holds one empty suffix, so only names of exactly the settings name, a dot and
        // six letters match, for example Ayarlar.ini.aBcDeF; a word-like tail such as "backup" is
        // kept.
        removeStaleQtTemporaries(programDir(), name + QLatin1Char('.'), {QString()});
    }
}

void readStartupSettings()
{
    const IniFile ini(programFile(QStringLiteral("Ayarlar.ini")));
    // These are read as the program always has; they change nothing while it runs.
    ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("alplablend_"), false);
    ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("srmKontrol"), false);
    ini.readInteger(QStringLiteral("AYARLAR"), QStringLiteral("alplablendvalue_"), 255);
    ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("KasaOtoYedek"), false);
    ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("KasaDefaultBackup"), QString());
    ini.readString(QStringLiteral("dbs"), QStringLiteral("dbpath"), QStringLiteral("."));
    ini.readString(QStringLiteral("dbs"), QStringLiteral("netFileDir"), QStringLiteral("."));
    ini.readString(QStringLiteral("dbs"), QStringLiteral("privateDir"), QStringLiteral("."));

    // This applies the number format for the whole process before createLongLivedObjects builds
    // any window that shows amounts.
    NumberFormat::apply(NumberFormat::read(ini));

    const QString tmpdir = ini.readString(QStringLiteral("dbs"), QStringLiteral("tmpdir"), QStringLiteral("."));
    // A tmpdir naming any other folder is read, but nothing is created for it here.
    if (tmpdir.isEmpty() || tmpdir == QLatin1String("."))
        QDir().mkpath(programFile(QStringLiteral("tmp")));
}

QString prepare(const QString &folder)
{
    // Dates are always written dd.mm.yyyy (Product::DateFormat); nothing else of the user's
    // regional settings is touched.
    setProgramDir(folder);
    // This must come after setProgramDir, because the temporaries are looked for through
    // programFile and programDir.
    removeInterruptedWrites();
    try {
        extractDefaultSettings(programFile(QStringLiteral("Ayarlar.ini")), QStringLiteral("Resource_1"), false);
        readStartupSettings();
    } catch (const AppError &e) {
        // A settings failure returns before the database is touched.
        return e.message();
    }
    const QString database = programFile(QStringLiteral("cekler.sqlite"));
    try {
        const Schema::DatabaseSetup setup = Schema::prepareDatabase(programDir());
        // The registers open complete instead of closed; the user learns the file was changed.
        if (!setup.addedTables.isEmpty())
            Msg::warning(Schema::addedTablesMessage(database, setup.addedTables));
    } catch (const AppError &e) {
        // Name the file, so the user knows what to move away or restore.
        if (e.message().contains(QStringLiteral("cekler.sqlite")))
            return e.message();
        // A message that does not name the file gets the path in front, for example
        // "\"<folder>/cekler.sqlite\": <engine message>".
        return QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(database), e.message());
    }
    // An empty string means the caller may go on.
    return QString();
}

// These are defaulted here rather than in the header, which only forward-declares DataModule and
// MainWindow; unique_ptr needs the complete types to destroy them.
LongLivedObjects::LongLivedObjects() = default;
LongLivedObjects::LongLivedObjects(LongLivedObjects &&) noexcept = default;
LongLivedObjects::~LongLivedObjects() = default;

LongLivedObjects createLongLivedObjects()
{
    LongLivedObjects objects;
    objects.dataModule = std::make_unique<DataModule>();
    // The window takes the module by reference, so the module is created first; dataModule is
    // declared first, so mainWindow is destroyed before it.
    objects.mainWindow = std::make_unique<MainWindow>(*objects.dataModule);
    return objects;
}

bool installQtTranslations(const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application, which keeps using it until it ends.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Whether loading or installing fails, the translator is deleted at once and false is
    // returned.
    if (!translator->load(QStringLiteral("qtbase_tr"), from) || !QCoreApplication::installTranslator(translator)) {
        qWarning("Qt'nin Türkçe metinleri yüklenemedi (%s): pencerelerde Qt'nin İngilizce metinleri görünecek.",
                 qUtf8Printable(QDir::toNativeSeparators(QDir(from).filePath(QStringLiteral("qtbase_tr.qm")))));
        delete translator;
        return false;
    }
    return true;
}

int run(int argc, char *argv[])
{
    VorlenApplication app(argc, argv);
    QApplication::setApplicationName(Product::ApplicationTitle);
    installQtTranslations();

    // Here the program folder is the executable's own folder.
    const QString problem = prepare(QCoreApplication::applicationDirPath());
    if (!problem.isEmpty()) {
        Msg::error(problem);
        return 1;
    }
    int result = 0;
    {
        // The inner scope destroys the window and module before app, which must outlive every
        // widget.
        const LongLivedObjects objects = createLongLivedObjects();
        objects.mainWindow->show();
        result = app.exec();
    }
    return result;
}

} // namespace Startup
