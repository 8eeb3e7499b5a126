/*
 * Fills CheckSettings from an INI file, first resetting the main flags, colours and day count to
 * their defaults. A missing file keeps those defaults and returns no errors. Each key falls back
 * to the same default, and bad colours become messages in the returned list instead of stopping
 * the load.
 */
#include "warnings/check_settings.h"

#include "config/app_error.h"
#include "config/ini_file.h"

namespace CheckSettingsLoader {

namespace {
QColor readColor(const IniFile &ini, const QString &key, const QColor &def, QStringList &errors)
{
    try {
        // An AppError from one colour key is recorded and answered with the default, so the
        // remaining keys are still read.
        return ini.readColor(Section, key, def);
    } catch (const AppError &e) {
        errors << e.message();
        return def;
    }
}
} // namespace

QStringList load(CheckSettings &s, const QString &iniPath)
{
    s.colourDue = true;
    s.reportDueAtStart = true;
    s.dueText = QColor(0, 0, 255);
    s.dueBackground = QColor(255, 255, 0);
    s.earlyWarningDays = 0;
    s.liveQuery = false;

    QStringList errors;
    const IniFile ini(iniPath);
    if (!ini.exists())
        return errors;

    s.colourDue = ini.readBool(Section, QStringLiteral("RENK_DURUMU"), true);
    s.reportDueAtStart = ini.readBool(Section, QStringLiteral("KASA_GRS_GOSTER"), true);
    // Only the low 16 bits are kept, as a signed number.
    const int gun = ini.readInteger(Section, QStringLiteral("GUN"), 0);
    // GUN = 65535 keeps 0xFFFF and becomes -1; GUN = 70000 keeps 70000 & 0xFFFF = 4464.
    s.earlyWarningDays = static_cast<qint16>(static_cast<quint16>(static_cast<unsigned>(gun) & 0xFFFFu));
    s.dueText = readColor(ini, QStringLiteral("VADEDOL"), QColor(0, 0, 255), errors);
    s.dueBackground = readColor(ini, QStringLiteral("SECILEN"), QColor(255, 255, 0), errors);
    s.settledBackground = readColor(ini, QStringLiteral("TAHSIL_YAZI"), QColor(255, 255, 255), errors);
    s.settledText = readColor(ini, QStringLiteral("TAHSIL_ZEMIN"), QColor(128, 128, 128), errors);
    s.colourSettled = ini.readBool(Section, QStringLiteral("TAHSIL_RENK"), false);
    s.liveQuery = ini.readBool(Section, QStringLiteral("ES_ANLI_SORGULA"), false);
    return errors;
}

} // namespace CheckSettingsLoader
