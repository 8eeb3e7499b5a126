#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The due-date warning preferences the main window keeps in memory (section CEK_AYARLARI of
// Ayarlar.ini). Only the main window loads them; everything else asks the main window.
struct CheckSettings
{
    bool RENK_DURUMU = true;       // colour cheques that fall due
    bool KASA_GRS_GOSTER = true;   // only shown and saved by the settings dialog
    qint16 GUN = 0;                // early-warning day count
    bool ES_ANLI_SORGULA = false;  // run the register query on every keystroke
    bool TAHSIL_RENK = false;      // colour settled cheques
    QColor VADEDOL{0, 0, 255};     // text of due cheques
    QColor SECILEN{255, 255, 0};   // background of due cheques
    QColor TAHSIL_YAZI{0, 0, 0};   // background of settled cheques
    QColor TAHSIL_ZEMIN{0, 0, 0};  // text of settled cheques
};

namespace CheckSettingsLoader {
inline const QString Section = QStringLiteral("CEK_AYARLARI");

// Resets the values that have a fixed starting point, then, when the file exists, reads the
// nine keys in their fixed order, a missing key taking its default. TAHSIL_YAZI, TAHSIL_ZEMIN
// and TAHSIL_RENK keep their previous values when the file is missing.
//
// A colour text that is neither a colour name nor an integer does not stop the load: that key
// takes its default (so the settings dialog can still open and its next save writes a readable
// value) and the conversion message is returned for the caller to show.
QStringList load(CheckSettings &settings, const QString &iniPath);
} // namespace CheckSettingsLoader
