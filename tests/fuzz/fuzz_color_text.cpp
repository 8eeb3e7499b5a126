// Fuzz target: the colour texts of the settings file (ColorText).
//
// The input is a colour text (UTF-8); its first bytes also give a colour. Invariants:
// - any colour written as text reads back as the same colour, and the text is a colour name
//   exactly when the colour has one, otherwise "$00BBGGRR";
// - a text that reads as a colour reads as the same colour after being written and read again
//   (system colour names stand for the current palette and are never written);
// - an integer text reads as its $00BBGGRR bytes.

#include "fuzz_support.h"

#include "config/color_text.h"

#include <QColor>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

void checkRoundTrip(const QColor &colour, const QString &origin)
{
    const QString text = ColorText::format(colour);
    const auto back = ColorText::parse(text);
    Fuzz::check(back.has_value(), "a written colour reads back", origin + u' ' + text);
    Fuzz::check(back->rgb() == colour.rgb(), "a written colour reads back the same",
                origin + QStringLiteral(" written %1 read %2").arg(text, back->name()));
    static const QRegularExpression hex(QStringLiteral("^\\$00[0-9A-F]{6}$"));
    static const QRegularExpression name(QStringLiteral("^cl[A-Za-z]+$"));
    Fuzz::check(hex.match(text).hasMatch() || name.match(text).hasMatch(), "a written colour's form", text);
    if (hex.match(text).hasMatch()) {
        // "$00BBGGRR" with the low byte red.
        const uint bits = text.mid(1).toUInt(nullptr, 16);
        Fuzz::check(int(bits & 0xFF) == colour.red() && int((bits >> 8) & 0xFF) == colour.green()
                        && int((bits >> 16) & 0xFF) == colour.blue(),
                    "the written bytes are blue, green, red", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= 3)
        checkRoundTrip(QColor(data[0], data[1], data[2]), QStringLiteral("bytes"));

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto colour = ColorText::parse(text);
    if (!colour)
        return 0;
    Fuzz::check(colour->isValid(), "a colour read is valid", Fuzz::visible(text));
    checkRoundTrip(*colour, Fuzz::visible(text));

    // A plain integer is the $00BBGGRR layout of its low three bytes.
    static const QRegularExpression decimal(QStringLiteral("^\\s*([0-9]{1,9})\\s*$"));
    if (const auto m = decimal.match(text); m.hasMatch()) {
        const uint bits = m.captured(1).toUInt();
        Fuzz::check(colour->red() == int(bits & 0xFF) && colour->green() == int((bits >> 8) & 0xFF)
                        && colour->blue() == int((bits >> 16) & 0xFF),
                    "a decimal colour is $00BBGGRR", Fuzz::visible(text));
    }
    return 0;
}
