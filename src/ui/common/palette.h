#pragma once

#include <QColor>

// The colours that run through the lists and dialogs.
namespace Palette {
inline const QColor GridBackground{235, 234, 224};
inline const QColor GridAlternateRow{245, 245, 241};
inline const QColor GridTitle{217, 214, 198};
inline const QColor PageBody{206, 202, 181};
inline const QColor NoteCaption{217, 214, 198};
inline const QColor NoteMemo{230, 227, 217};
inline const QColor ToolbarText{58, 110, 165};
inline const QColor StatusGreen{0, 128, 0};
inline const QColor DefinitionEditRest{217, 214, 198};
inline const QColor EntryEditRest{231, 224, 209};
} // namespace Palette
