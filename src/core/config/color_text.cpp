/*
 * Converts colours to and from the settings file's colour texts. parse tries the fixed colour
 * names first, then the system colour names, which are looked up in the application palette at the
 * moment of the call, and last an integer. format only produces a fixed name or a "$" hexadecimal
 * text, so a system colour that is read and written back is stored as its palette value at that
 * time.
 */
#include "config/color_text.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct Named
{
    const char *name;
    int r, g, b;
};

// Fixed colours with their red, green and blue parts. parse matches a name regardless of case, so
// "CLRED" reads as red. format returns the first entry whose parts equal the colour's.
constexpr std::array<Named, 20> kNames{{
    {"clBlack", 0, 0, 0},       {"clMaroon", 128, 0, 0},     {"clGreen", 0, 128, 0},
    {"clOlive", 128, 128, 0},   {"clNavy", 0, 0, 128},       {"clPurple", 128, 0, 128},
    {"clTeal", 0, 128, 128},    {"clGray", 128, 128, 128},   {"clSilver", 192, 192, 192},
    {"clRed", 255, 0, 0},       {"clLime", 0, 255, 0},       {"clYellow", 255, 255, 0},
    {"clBlue", 0, 0, 255},      {"clFuchsia", 255, 0, 255},  {"clAqua", 0, 255, 255},
    {"clWhite", 255, 255, 255}, {"clMoneyGreen", 192, 220, 192}, {"clSkyBlue", 166, 202, 240},
    {"clCream", 255, 251, 240}, {"clMedGray", 160, 160, 164},
}};

// A palette colour chosen by group and role, looked up again each time parse meets the name.
struct SystemNamed
{
    const char *name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Display-element colours stand for the user's current palette.
constexpr std::array<SystemNamed, 30> kSystemNames{{
    {"clScrollBar", QPalette::Active, QPalette::Button},
    {"clBackground", QPalette::Active, QPalette::Window},
    {"clActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenu", QPalette::Active, QPalette::Window},
    {"clWindow", QPalette::Active, QPalette::Base},
    {"clWindowFrame", QPalette::Active, QPalette::Shadow},
    {"clMenuText", QPalette::Active, QPalette::WindowText},
    {"clWindowText", QPalette::Active, QPalette::Text},
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", QPalette::Active, QPalette::Window},
    {"clInactiveBorder", QPalette::Inactive, QPalette::Window},
    {"clAppWorkSpace", QPalette::Active, QPalette::Dark},
    {"clHighlight", QPalette::Active, QPalette::Highlight},
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", QPalette::Active, QPalette::Button},
    {"clBtnShadow", QPalette::Active, QPalette::Dark},
    {"clGrayText", QPalette::Disabled, QPalette::Text},
    {"clBtnText", QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText},
    {"clBtnHighlight", QPalette::Active, QPalette::Light},
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase},
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
    {"cl3DLight", QPalette::Active, QPalette::Midlight},
    {"clInfoText", QPalette::Active, QPalette::ToolTipText},
    {"clHotLight", QPalette::Active, QPalette::Link},
    {"clGradientActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clGradientInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenuHighlight", QPalette::Active, QPalette::Highlight},
    {"clMenuBar", QPalette::Active, QPalette::Window},
}};

// Reads an optional "-", then "$" or "0x" (any case) for hexadecimal, then the digits. The result
// is nullopt when the unsigned value does not fit in 32 bits, or when a sign or prefix has no
// digits after it. The text is taken by value so the prefixes can be cut off in place.
std::optional<qint64> parseColorInteger(QString s)
{
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 v = s.toULongLong(&ok, base);
    if (!ok || v > 0xFFFFFFFFULL)
        return std::nullopt;
    // The sign is applied after the range check, so "-1" gives -1, whose 32-bit pattern parse then
    // reads as 0xFFFFFFFF.
    return negative ? -qint64(v) : qint64(v);
}

} // namespace

std::optional<QColor> ColorText::parse(const QString &text)
{
    // Leading and trailing blanks are ignored, and every name is matched without regard to case.
    const QString t = text.trimmed();
    for (const Named &n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QColor(n.r, n.g, n.b);
    for (const SystemNamed &n : kSystemNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QGuiApplication::palette().color(n.group, n.role);
    const auto v = parseColorInteger(t);
    if (!v)
        return std::nullopt;
    // The cast keeps a negative number's two's-complement pattern: "-1" becomes 0xFFFFFFFF and so
    // white. "$00563412" gives red 0x12, green 0x34 and blue 0x56.
    const quint32 bits = quint32(*v);
    // $00BBGGRR: the low byte is red. A high byte other than zero names a system colour in
    // the old format; keep the low three bytes as the colour.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

// Only red, green and blue are compared and written, and alpha is dropped. For example, red 0x12,
// green 0x34 and blue 0x56 match no name, so bits is 0x563412, padded to eight upper-case digits:
// "$00563412".
QString ColorText::format(const QColor &color)
{
    for (const Named &n : kNames)
        if (color.red() == n.r && color.green() == n.g && color.blue() == n.b)
            return QLatin1String(n.name);
    const quint32 bits = quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
    return QLatin1Char('$') + QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
}
