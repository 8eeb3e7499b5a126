#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class DataModule;
class MainWindow;

// Start-up of the program: settings file, program folder, the long-lived windows, event loop.
namespace Startup {

// The built-in default content of Ayarlar.ini, byte for byte (Windows-1254, CR LF between
// lines, no line end after the last line).
QByteArray defaultSettingsContent();

// Copies the built-in data resource `resourceName` to `path`. With `overwrite` false an
// existing file (even an empty or damaged one) is left as it is. The file is created complete
// or not at all; throws AppError naming the file and the cause when it cannot be written.
void extractDefaultSettings(const QString &path, const QString &resourceName, bool overwrite);

// Removes the temporary files that an interrupted write of a settings file in programDir
// (Ayarlar.ini, GridAyarlari.ini, Mail.ini) left behind.
void removeInterruptedWrites();

// Reads the start-up keys of Ayarlar.ini. Of them [AYARLAR] SAYI_BICIMI chooses the number
// format of amounts (NumberFormat), and [dbs] tmpdir, when it is missing, empty or ".", has
// programDir + "tmp" created if it does not exist (failure ignored).
void readStartupSettings();

// The start-up steps for the program folder `folder`: date format, programDir, default settings
// file, start-up settings, and the cheque database (created with its tables when missing; a
// cheque database missing some tables gets them, and a warning names them). Returns an empty
// string on success, otherwise the message to show before stopping.
QString prepare(const QString &folder);

// What lives for the whole run. The window goes before the data module it uses.
struct LongLivedObjects
{
    LongLivedObjects();
    LongLivedObjects(LongLivedObjects &&) noexcept;
    ~LongLivedObjects();
    std::unique_ptr<DataModule> dataModule;
    std::unique_ptr<MainWindow> mainWindow;
};

// Creates the data module, the main window and the dialogs that live for the whole run, in
// their order.
LongLivedObjects createLongLivedObjects();

// Loads Qt's own Turkish texts (qtbase_tr.qm from `folder`, by default Qt's translations
// folder), so that the colour, file, print, page set-up and calendar dialogs speak Turkish
// whatever the desktop's language. Returns false, with a note in the log, when they cannot be
// loaded; the program runs on with Qt's English texts then.
bool installQtTranslations(const QString &folder = QString());

int run(int argc, char *argv[]);

} // namespace Startup
