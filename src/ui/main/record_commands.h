#pragma once

#include <QString>

class QMenu;
class MainWindow;

// The record commands of the register pages: new, edit and delete, and the quick status menu
// of the grids. `cekTuru` is "FIRMA" or "MUSTERI".
namespace RecordCommands {
void newCheque(MainWindow *window, const QString &cekTuru);
void editCheque(MainWindow *window, const QString &cekTuru);
void deleteCheque(MainWindow *window, const QString &cekTuru);
// Fills the grid's pop-up menu (mnfirma_cek_durumu / mnmusteri_cek_durumu) with its status
// items and its "Kasaya Kaydet" check item (objectName AHSLEDLDSonrasKasayaKaydet1 or
// DENDSonrasKasayaKaydet1).
void populateStatusMenu(MainWindow *window, QMenu *menu, const QString &cekTuru);
} // namespace RecordCommands
