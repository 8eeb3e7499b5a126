#pragma once

#include <QString>

class IniFile;
class QTableView;

// Column layouts of the register grids in GridAyarlari.ini: one section per grid, one key per
// visible column in display order ("Column0", "Column1", …), each value
// "<field>;;<width in pixels>;;<title>".
namespace GridLayout {
inline const QString Separator = QStringLiteral(";;");

// Writes the layout of a grid whose model is a RegisterGridModel, replacing its section.
void save(const QTableView *view, IniFile &ini, const QString &section);

// Restores order, width and title of the listed columns; columns not listed are hidden.
// Entries naming an unknown field or carrying an unreadable width are skipped; a section with
// no usable entry leaves the grid as it was. Returns whether a layout was applied.
bool load(QTableView *view, const IniFile &ini, const QString &section);
} // namespace GridLayout
