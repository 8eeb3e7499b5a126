#pragma once

#include "domain/cheque_register.h"

#include <QString>

class QMenu;
class MainWindow;

// The record commands of the register pages: new, edit and delete, and the quick status menu
// of the grids. `window` (may be null) gets its counters refreshed after a change.
namespace RecordCommands {
void newCheque(MainWindow *window, Register reg);
void editCheque(MainWindow *window, Register reg);
void deleteCheque(MainWindow *window, Register reg);
// Fills the grid's pop-up menu with its status items and its "Kasaya Kaydet" check item
// (objectName AHSLEDLDSonrasKasayaKaydet1 or DENDSonrasKasayaKaydet1, its key in Ayarlar.ini).
void populateStatusMenu(MainWindow *window, QMenu *menu, Register reg);
} // namespace RecordCommands
