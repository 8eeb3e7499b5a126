#pragma once

#include <QColor>

class QAbstractButton;
class QLineEdit;
class QTableView;
class QWidget;

// Colours and small widget set-ups shared by the definition dialogs.
namespace DefinitionStyle {
inline const QColor GridBackground{235, 234, 224};
inline const QColor GridAlternate{245, 245, 241};
inline const QColor TitleBackground{217, 214, 198};
inline const QColor RecipientFixedCells{218, 206, 186};
inline const QColor EditPanel{210, 196, 170};
inline const QColor EditIdle{217, 214, 198};

// Grid colours: background, optional alternate rows, column-title background.
void styleGrid(QTableView *grid, bool alternateRows, const QColor &titleBackground = TitleBackground);
// A panel filled with one colour.
void fillBackground(QWidget *widget, const QColor &color);
// Edit boxes rest in the muted colour and turn white while they hold the focus.
void watchFocusColour(QLineEdit *edit);
// Buttons never act as the dialog's default button: Enter belongs to the dialogs' own key rules.
void plainButton(QAbstractButton *button);
// Width in pixels of `chars` average characters of the widget's font.
int charsWidth(const QWidget *widget, int chars);
} // namespace DefinitionStyle
