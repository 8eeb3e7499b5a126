#pragma once

#include <QString>

class QMenu;
class Tcekformu;

// The record commands of the register pages: new, edit and delete, and the quick status menu
// of the grids. `cekTuru` is "FIRMA" or "MUSTERI".
namespace RecordCommands {
void newCheque(Tcekformu *window, const QString &cekTuru);
void editCheque(Tcekformu *window, const QString &cekTuru);
void deleteCheque(Tcekformu *window, const QString &cekTuru);
// Fills the grid's pop-up menu (mnfirma_cek_durumu / mnmusteri_cek_durumu) with its status
// items and its "Kasaya Kaydet" check item (objectName AHSLEDLDSonrasKasayaKaydet1 or
// DENDSonrasKasayaKaydet1).
void populateStatusMenu(Tcekformu *window, QMenu *menu, const QString &cekTuru);
} // namespace RecordCommands
