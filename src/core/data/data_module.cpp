#include "data/data_module.h"

#include "data/schema.h"
#include "data/sqlite_engine.h"

TGlobalDataMod *GlobalDataMod = nullptr;

namespace {

// The table's fields with their default labels, leaving out the named ones and hiding others.
FieldList registerFields(const QString &table, const QStringList &omit, const QStringList &hidden)
{
    FieldList out;
    for (FieldDef f : Schema::tableFields(table)) {
        if (omit.contains(f.name))
            continue;
        if (hidden.contains(f.name))
            f.visible = false;
        out << f;
    }
    return out;
}

} // namespace

TGlobalDataMod::TGlobalDataMod(QObject *parent)
    : QObject(parent), m_engine(std::make_unique<SqliteEngine>())
{
    setObjectName(QStringLiteral("GlobalDataMod"));
    auto query = [this](const char *name) {
        auto *ds = new Dataset(QString::fromLatin1(name), Dataset::Kind::Query, this);
        ds->setEngine(m_engine.get());
        return ds;
    };
    auto table = [this](const char *name, const char *file) {
        auto *ds = new Dataset(QString::fromLatin1(name), Dataset::Kind::Table, this);
        ds->setEngine(m_engine.get());
        ds->setTableName(QString::fromLatin1(file));
        ds->setLive(true);
        ds->setFlushOnWrite(true);
        return ds;
    };
    const QStringList unused = {QStringLiteral("MODUL_ID"), QStringLiteral("DRM")};

    TF_CEK = query("TF_CEK");
    TF_CEK->setSql(QStringList{QStringLiteral("select * from firma_cek"), QStringLiteral("ORDER BY OTO_SN")});
    TF_CEK->setCaseInsensitiveFilter(true);
    TF_CEK->setFieldDefs(registerFields(QStringLiteral("firma_cek"), unused,
                                        {QStringLiteral("OTO_SN"), QStringLiteral("ACIKLAMA")}));

    TM_CEK = query("TM_CEK");
    TM_CEK->setSql(QStringList{QStringLiteral("select * from museri_cek"), QStringLiteral("ORDER BY OTO_SN")});
    TM_CEK->setCaseInsensitiveFilter(true);
    TM_CEK->setFieldDefs(registerFields(QStringLiteral("museri_cek"), unused,
                                        {QStringLiteral("OTO_SN"), QStringLiteral("ACIKLAMA"),
                                         QStringLiteral("CEK_CIROLU")}));

    TF_CEK_ins = query("TF_CEK_ins");
    TF_CEK_ins->setSql(QStringLiteral("select * from firma_cek"));
    TF_CEK_ins->setLive(true);
    TF_CEK_ins->setFieldDefault(QStringLiteral("CEK_DURUMU"), QStringLiteral("ÖDENMEDİ"));

    TM_CEK_ins = query("TM_CEK_ins");
    TM_CEK_ins->setSql(QStringLiteral("select * from museri_cek"));
    TM_CEK_ins->setLive(true);
    TM_CEK_ins->setFieldDefault(QStringLiteral("CEK_DURUM"), QStringLiteral("PORTFÖYDE"));

    TFIRMA_CEKTURLERI = table("TFIRMA_CEKTURLERI", "fct.db");
    TMUSTERI_CEKTURLERI = table("TMUSTERI_CEKTURLERI", "mct.db");
    TFIRMABANKABLG = table("TFIRMABANKABLG", "Firma_Banka_Bilgileri.db");
    TCEKIALAN = table("TCEKIALAN", "firmadan_ceki_alan.db");
    TMUS_BLG = table("TMUS_BLG", "museri_bilgileri.db");
    TMUS_BLG->setCaseInsensitiveFilter(true);

    using T = FieldType;
    FIRMA_SQL = query("FIRMA_SQL");
    FIRMA_SQL->setSql(QStringLiteral("SELECT * FROM firma_cek"));
    FIRMA_SQL->setCaseInsensitiveFilter(true);
    FIRMA_SQL->setFieldDefs({
        fieldDef("VADE_TARIHI", T::Date, 0, QStringLiteral("VADE TARİHİ"), 11),
        fieldDef("CEK_TUTARI", T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef("CEK_DURUMU", T::Text, 15, QStringLiteral("ÇEK DURUMU"), 15),
        fieldDef("CEK_NUMARASI", T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef("CEKI_ALAN", T::Text, 40, QStringLiteral("ÇEKİ ALAN"), 40),
        fieldDef("PARATURU", T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef("BANKA_ADI", T::Text, 40, QStringLiteral("BANKA ADI"), 40),
        fieldDef("HESAP_NUMARASI", T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef("KAYIT_TARIHI", T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 12),
    });

    MUSTERI_SQL = query("MUSTERI_SQL");
    MUSTERI_SQL->setSql(QStringLiteral("SELECT * FROM museri_cek"));
    MUSTERI_SQL->setCaseInsensitiveFilter(true);
    MUSTERI_SQL->setFieldDefs({
        fieldDef("VADE_TARIHI", T::Date, 0, QStringLiteral("VADE TARİHİ"), 10),
        fieldDef("CEK_TUTARI", T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef("CEK_DURUM", T::Text, 20, QStringLiteral("ÇEKİN DURUMU"), 20),
        fieldDef("BANKASI", T::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef("SUBESI", T::Text, 30, QStringLiteral("ŞUBE ADI"), 30),
        fieldDef("CEK_NUMARASI", T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef("HESAPSAHIBI", T::Text, 40, QStringLiteral("HESAP SAHİBİ"), 40),
        fieldDef("TAHSIL_BANKA", T::Text, 30, QStringLiteral("BANKA ADI (TAHSİL)"), 30),
        fieldDef("CIRO_EDEN", T::Text, 40, QStringLiteral("CİRO EDEN"), 40),
        fieldDef("KIME_CIRO", T::Text, 40, QStringLiteral("KİME CİRO EDİLDİ"), 40),
        fieldDef("PARATURU", T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef("KAYIT_TARIHI", T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 10),
        fieldDef("KESIDECI", T::Text, 40, QStringLiteral("KEŞİDECİ"), 40),
        fieldDef("CEK_TAKIP_NO", T::Text, 15, QStringLiteral("ÇEK TAKİP NO"), 15),
        fieldDef("HESAPNO", T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
    });

    VADESI_DOLANLAR_SQL = query("VADESI_DOLANLAR_SQL");
    SQL_GLOBAL = query("SQL_GLOBAL");
    del_rec__frmcek = query("del_rec__frmcek");

    mc_ciroeden = query("mc_ciroeden");
    mc_ciroeden->setSql(QStringLiteral("Select DISTINCT(CIRO_EDEN) AS blg FROM museri_cek"));
    mc_ciroeden->setCaseInsensitiveFilter(true);
    mc_ciroeden->setFieldDefs({fieldDef("blg", T::Text, 40, QStringLiteral("Ciro Eden"), 44)});

    mc_kime_ciro = query("mc_kime_ciro");
    mc_kime_ciro->setSql(QStringLiteral("Select DISTINCT(KIME_CIRO) AS blg FROM museri_cek"));
    mc_kime_ciro->setCaseInsensitiveFilter(true);
    mc_kime_ciro->setFieldDefs({fieldDef("blg", T::Text, 40, QStringLiteral("blg"), 44)});

    mc_bankablg = query("mc_bankablg");
    mc_bankablg->setSql(QStringLiteral("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM museri_bilgileri"));
    mc_bankablg->setCaseInsensitiveFilter(true);
    mc_bankablg->setFieldDefs({
        fieldDef("ADI_SOYADI", T::Text, 40, QStringLiteral("Adı Soyadı"), 30),
        fieldDef("BANKA_ADI", T::Text, 30, QStringLiteral("Banka Adı"), 15),
        fieldDef("SUBESI", T::Text, 30, QStringLiteral("SUBESI"), 30, false),
        fieldDef("HESAP_NO", T::Text, 30, QStringLiteral("HESAP_NO"), 30, false),
    });

    if (!GlobalDataMod)
        GlobalDataMod = this;
}

TGlobalDataMod::~TGlobalDataMod()
{
    for (Dataset *ds : datasets())
        ds->close();
    if (GlobalDataMod == this)
        GlobalDataMod = nullptr;
}

void TGlobalDataMod::setDatabasePaths(const QString &dir)
{
    for (Dataset *ds : datasets())
        ds->close();
    m_engine->open(dir);
}

Engine *TGlobalDataMod::engine() const
{
    return m_engine.get();
}

QList<Dataset *> TGlobalDataMod::datasets() const
{
    return {TF_CEK,          TM_CEK,        TF_CEK_ins,        TM_CEK_ins,  TFIRMA_CEKTURLERI,
            TMUSTERI_CEKTURLERI, TFIRMABANKABLG, TCEKIALAN,     TMUS_BLG,    FIRMA_SQL,
            MUSTERI_SQL,     VADESI_DOLANLAR_SQL, SQL_GLOBAL,  del_rec__frmcek, mc_ciroeden,
            mc_kime_ciro,    mc_bankablg};
}

Dataset *TGlobalDataMod::dataset(const QString &name) const
{
    for (Dataset *ds : datasets()) {
        if (ds->name().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    }
    return nullptr;
}
