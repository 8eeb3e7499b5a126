#pragma once

#include <QLocale>
#include <QString>

#include <optional>

class IniFile;

// How numbers and amounts are written on screen and read from the keyboard. The program is
// Turkish: "1.234,50", with a decimal comma, whatever the desktop's locale, unless the settings
// file asks for the desktop's own format. Files with separators of their own (exports) do not
// go through this.
namespace NumberFormat {

enum class Kind {
    Turkish, // "1.234,50"
    Desktop, // the desktop's own separators (QLocale())
};

// The key in Ayarlar.ini, section [AYARLAR]; the value that chooses the desktop's format.
// A missing key, or any other value, keeps the Turkish format.
inline const QString SettingsSection = QStringLiteral("AYARLAR");
inline const QString SettingsKey = QStringLiteral("SAYI_BICIMI");
inline const QString DesktopValue = QStringLiteral("SISTEM");

Kind read(const IniFile &settings);
// Chosen once at start; Turkish until then.
void apply(Kind kind);
Kind current();
// The locale whose decimal point, group separator and minus sign are in force now.
QLocale locale();

// A number as typed, taken apart: its sign, whole digits and decimal digits (ASCII digits only,
// no separators). `decimalPoint` and `groupSeparator` are the format's; a "." or "," that is
// neither is taken as a decimal point where it stands alone. A group separator that cannot be
// one (groups not of three digits, a first group with a leading zero) is a decimal point when
// it is a "." or "," standing alone: "1.234" is 1234 and "1.5" is 1,5 in the Turkish format.
struct Parts
{
    bool negative = false;
    QString whole;
    QString fraction;
};
enum class SplitError {
    None,
    Empty,             // nothing but blanks, or a sign alone
    ForeignCharacters, // a letter or another sign
    Malformed,         // separators where no number has them
};
SplitError split(const QString &text, const QLocale &locale, Parts &parts);

// The number a text gives in the format in force (or `locale`): any size, any decimals.
std::optional<double> toDouble(const QString &text, const QLocale &locale = NumberFormat::locale());

} // namespace NumberFormat
