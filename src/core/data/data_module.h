#pragma once

#include "data/dataset.h"

#include <QObject>
#include <memory>

class Engine;

// The data module: owns every dataset of the cheque database for the whole run, under the
// names the windows use. Created once at start-up (instance `GlobalDataMod`).
class TGlobalDataMod : public QObject
{
    Q_OBJECT
public:
    explicit TGlobalDataMod(QObject *parent = nullptr);
    ~TGlobalDataMod() override;

    // Points every dataset at the database in `dir` (cekler.sqlite). Throws DatabaseError when
    // the file is not a usable database.
    void setDatabasePaths(const QString &dir);
    Engine *engine() const;

    // Registers (read-only queries, case-insensitive filter, kept open).
    Dataset *TF_CEK;
    Dataset *TM_CEK;
    // Entry queries (live; text set before each use; field defaults for the status).
    Dataset *TF_CEK_ins;
    Dataset *TM_CEK_ins;
    // Tables (live, flushed after every post and delete).
    Dataset *TFIRMA_CEKTURLERI;     // fct
    Dataset *TMUSTERI_CEKTURLERI;   // mct
    Dataset *TFIRMABANKABLG;        // Firma_Banka_Bilgileri
    Dataset *TCEKIALAN;             // firmadan_ceki_alan
    Dataset *TMUS_BLG;              // museri_bilgileri (case-insensitive filter)
    // Report queries with fixed field lists.
    Dataset *FIRMA_SQL;
    Dataset *MUSTERI_SQL;
    // Statement and count queries.
    Dataset *VADESI_DOLANLAR_SQL;
    Dataset *SQL_GLOBAL;
    Dataset *del_rec__frmcek;
    // Look-up queries of the customer entry form.
    Dataset *mc_ciroeden;
    Dataset *mc_kime_ciro;
    Dataset *mc_bankablg;

    // All seventeen, in the order above.
    QList<Dataset *> datasets() const;
    Dataset *dataset(const QString &name) const;

private:
    std::unique_ptr<Engine> m_engine;
};

// The one instance, created at start-up.
extern TGlobalDataMod *GlobalDataMod;
