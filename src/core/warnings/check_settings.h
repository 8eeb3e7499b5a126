#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The due-date warning preferences (section CEK_AYARLARI of Ayarlar.ini), held as one value by
// the main window; the settings dialog edits a copy. Each field names the key it is stored under.
struct CheckSettings
{
    bool colourDue = true;                 // RENK_DURUMU: colour cheques that fall due
    bool reportDueAtStart = true;          // KASA_GRS_GOSTER: only shown and saved by the settings dialog
    qint16 earlyWarningDays = 0;           // GUN: days before the due date a cheque counts as due
    bool liveQuery = false;                // ES_ANLI_SORGULA: run the register query on every keystroke
    bool colourSettled = false;            // TAHSIL_RENK: colour settled cheques
    QColor dueText{0, 0, 255};             // VADEDOL: text of due cheques
    QColor dueBackground{255, 255, 0};     // SECILEN: background of due cheques
    // The settled pair is stored the other way round from what its key names say.
    QColor settledBackground{0, 0, 0};     // TAHSIL_YAZI
    QColor settledText{0, 0, 0};           // TAHSIL_ZEMIN

    bool operator==(const CheckSettings &) const = default;
};

namespace CheckSettingsLoader {
inline const QString Section = QStringLiteral("CEK_AYARLARI");

// Resets the values that have a fixed starting point, then, when the file exists, reads the
// nine keys in their fixed order, a missing key taking its default. The settled colours and
// colourSettled keep their previous values when the file is missing.
//
// A colour text that is neither a colour name nor an integer does not stop the load: that key
// takes its default (so the settings dialog can still open and its next save writes a readable
// value) and the conversion message is returned for the caller to show.
QStringList load(CheckSettings &settings, const QString &iniPath);
} // namespace CheckSettingsLoader
