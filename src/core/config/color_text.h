#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colour texts of the settings file: the colour names ("clBlue", …), the system colour names
// ("clBtnFace", "clWindow", …: read only, stand for the current palette colour) and integers
// in decimal or "$" hexadecimal with the byte layout $00BBGGRR.
namespace ColorText {
// Parses a colour text; std::nullopt when it is neither a name nor an integer.
std::optional<QColor> parse(const QString &text);
// A colour name when the colour equals one exactly, otherwise "$" + eight hexadecimal digits.
QString format(const QColor &color);
} // namespace ColorText
