#pragma once

#include "domain/cheque_register.h"

#include <QString>

class DataModule;
class MainWindow;
class QMenu;

// The record commands of the register pages: new, edit and delete, and the quick status menu
// of the grids, on the registers of `data`. Each brings the rows it changed up to date in the
// open register (keeping its filter, sort and current cheque) instead of reading it again.
// `window` (may be null) gets its counters refreshed after a change.
namespace RecordCommands {
void newCheque(DataModule &data, MainWindow *window, Register reg);
void editCheque(DataModule &data, MainWindow *window, Register reg);
void deleteCheque(DataModule &data, MainWindow *window, Register reg);
// Fills the grid's pop-up menu with its status items and its "Kasaya Kaydet" check item.
void populateStatusMenu(DataModule &data, QMenu *menu, Register reg, MainWindow *window = nullptr);

// The status menu's check item "… Sonrası Kasaya Kaydet": its objectName, and the [AYARLAR] key
// of Ayarlar.ini that keeps its state.
QString cashBookActionName(Register reg);
QString cashBookSettingKey(Register reg);
} // namespace RecordCommands
