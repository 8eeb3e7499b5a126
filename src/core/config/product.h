#pragma once

#include <QString>

namespace Product {
// Task-bar text and caption of the framework's error boxes.
inline const QString ApplicationTitle = QStringLiteral("ÇEK PROGRAMI");
inline const QString Name = QStringLiteral("Vorlen");
inline const QString Version = QStringLiteral("2.2");
// The publisher's web address: shown in the main window caption, on its web button and in the
// third line of the default settings file.
inline const QString WebAddress = QStringLiteral("www.vorlen.example.org");
inline const QString DateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace Product
