#include "data/schema.h"

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "data/sql_syntax.h"
#include "data/sqlite_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

FieldList firmaCek()
{
    using T = FieldType;
    return {
        fieldDef("OTO_SN", T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef("VADE_TARIHI", T::Date, 0, QStringLiteral("VADE TARİHİ"), 11),
        fieldDef("CEK_TUTARI", T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef("BANKA_ADI", T::Text, 40, QStringLiteral("BANKA ADI"), 40),
        fieldDef("BANKA_SUBESI", T::Text, 40, QStringLiteral("BANKA ŞUBESİ"), 40),
        fieldDef("HESAP_NUMARASI", T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef("CEK_NUMARASI", T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef("CEKI_ALAN", T::Text, 40, QStringLiteral("ÇEKİ ALAN"), 40),
        fieldDef("CEK_DURUMU", T::Text, 15, QStringLiteral("ÇEK DURUMU"), 15),
        fieldDef("ACIKLAMA", T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef("PARATURU", T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef("KAYIT_TARIHI", T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 12),
        fieldDef("MODUL_ID", T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef("DRM", T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

FieldList museriCek()
{
    using T = FieldType;
    return {
        fieldDef("OTO_SN", T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef("CEK_CIROLU", T::Boolean, 0, QStringLiteral("ÇEK CİROLU"), 5),
        fieldDef("CIRO_EDEN", T::Text, 40, QStringLiteral("CİRO EDEN"), 40),
        fieldDef("VADE_TARIHI", T::Date, 0, QStringLiteral("VADE TARİHİ"), 10),
        fieldDef("CEK_TUTARI", T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef("CEK_NUMARASI", T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef("HESAPSAHIBI", T::Text, 40, QStringLiteral("HESAP SAHİBİ"), 40),
        fieldDef("BANKASI", T::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef("SUBESI", T::Text, 30, QStringLiteral("ŞUBE ADI"), 30),
        fieldDef("HESAPNO", T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef("CEK_DURUM", T::Text, 20, QStringLiteral("ÇEKİN DURUMU"), 20),
        fieldDef("TAHSIL_BANKA", T::Text, 30, QStringLiteral("BANKA ADI (TAHSİL)"), 30),
        fieldDef("TAHSIL_SUBE", T::Text, 30, QStringLiteral("ŞUBE ADI (TAHSİL)"), 30),
        fieldDef("KIME_CIRO", T::Text, 40, QStringLiteral("KİME CİRO EDİLDİ"), 40),
        fieldDef("ACIKLAMA", T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef("PARATURU", T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef("KAYIT_TARIHI", T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 10),
        fieldDef("KESIDECI", T::Text, 40, QStringLiteral("KEŞİDECİ"), 40),
        fieldDef("CEK_TAKIP_NO", T::Text, 15, QStringLiteral("ÇEK TAKİP NO"), 15),
        fieldDef("MODUL_ID", T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef("DRM", T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

FieldList statusTable()
{
    return {fieldDef("CEK_ADI", FieldType::Text, 15, QStringLiteral("-= ÇEK DURUMU =-"), 31)};
}

FieldList bankAccounts()
{
    return {
        fieldDef("BANKA_ADI", FieldType::Text, 40, QStringLiteral("BANKA ADI"), 41),
        fieldDef("SUBE_ADI", FieldType::Text, 40, QStringLiteral("ŞUBE ADI"), 35),
        fieldDef("HESAP_NUMARASI", FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 36),
    };
}

FieldList recipients()
{
    return {fieldDef("CEKI_ALAN_KISI", FieldType::Text, 40, QStringLiteral("ÇEKİ ALAN KİŞİ"), 40)};
}

FieldList customerInfo()
{
    return {
        fieldDef("ADI_SOYADI", FieldType::Text, 40, QStringLiteral("ADI SOYADI"), 40),
        fieldDef("BANKA_ADI", FieldType::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef("SUBESI", FieldType::Text, 30, QStringLiteral("ŞUBESİ"), 30),
        fieldDef("HESAP_NO", FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
    };
}

std::atomic<int> g_schemaConnection{0};

} // namespace

namespace Schema {

QStringList tableNames()
{
    return {QStringLiteral("firma_cek"),          QStringLiteral("museri_cek"),
            QStringLiteral("fct"),                QStringLiteral("mct"),
            QStringLiteral("Firma_Banka_Bilgileri"), QStringLiteral("firmadan_ceki_alan"),
            QStringLiteral("museri_bilgileri")};
}

FieldList tableFields(const QString &table)
{
    const QString t = Sql::normalizedTableName(table).toLower();
    if (t == u"firma_cek")
        return firmaCek();
    if (t == u"museri_cek")
        return museriCek();
    if (t == u"fct" || t == u"mct")
        return statusTable();
    if (t == u"firma_banka_bilgileri")
        return bankAccounts();
    if (t == u"firmadan_ceki_alan")
        return recipients();
    if (t == u"museri_bilgileri")
        return customerInfo();
    return {};
}

QStringList companyStatuses()
{
    return {QStringLiteral("ÖDENMEDİ"), QStringLiteral("ÖDENDİ"), QStringLiteral("İADE ALINDI")};
}

QStringList customerStatuses()
{
    return {QStringLiteral("PORTFÖYDE"),      QStringLiteral("TAHSİL EDİLDİ"),
            QStringLiteral("İADE EDİLDİ"),    QStringLiteral("BANKA TAHSİLDE"),
            QStringLiteral("KARŞILIĞI YOK"), QStringLiteral("CİRO EDİLDİ")};
}

QString databaseFile(const QString &dir)
{
    return QDir(dir).filePath(SqliteEngine::fileName());
}

bool ensureDatabase(const QString &dir)
{
    const QString path = databaseFile(dir);
    if (QFileInfo::exists(path)) {
        SqliteEngine::verifyDatabaseFile(path);
        return false;
    }
    if (!QDir().mkpath(dir))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(dir)));

    // Build the database under a temporary name and rename it into place, so that a failure
    // half-way never leaves an incomplete cekler.sqlite behind.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    const QString connection = QStringLiteral("vorlen-schema-%1").arg(++g_schemaConnection);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temp);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            auto run = [&](const QString &sql, const QVariantList &params = {}) {
                if (!error.isEmpty())
                    return;
                q.prepare(sql);
                for (const QVariant &p : params)
                    q.addBindValue(p);
                if (!q.exec())
                    error = q.lastError().text();
            };
            run(QStringLiteral("BEGIN"));
            for (const QString &table : tableNames()) {
                QStringList columns;
                for (const FieldDef &f : tableFields(table))
                    columns << QStringLiteral("\"%1\" %2").arg(f.name, SqliteEngine::declaredType(f));
                run(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, columns.join(QStringLiteral(", "))));
            }
            for (const QString &s : companyStatuses())
                run(QStringLiteral("INSERT INTO fct (CEK_ADI) VALUES (?)"), {s});
            for (const QString &s : customerStatuses())
                run(QStringLiteral("INSERT INTO mct (CEK_ADI) VALUES (?)"), {s});
            if (error.isEmpty())
                run(QStringLiteral("COMMIT"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // On the disk before it takes the real name, and the name on the disk before the program
    // writes cheques into it.
    if (error.isEmpty()) {
        try {
            syncFile(temp);
        } catch (const FileWriteError &e) {
            error = QStringLiteral("%1 yazılamadı. %2").arg(QDir::toNativeSeparators(path), e.cause());
        }
    }
    if (error.isEmpty() && !QFile::rename(temp, path))
        error = QStringLiteral("%1 yazılamadı.").arg(QDir::toNativeSeparators(path));
    if (error.isEmpty()) {
        try {
            syncFolder(dir);
        } catch (const FileWriteError &e) {
            QFile::remove(path);
            error = QStringLiteral("%1 yazılamadı. %2").arg(QDir::toNativeSeparators(path), e.cause());
        }
    }
    if (!error.isEmpty()) {
        QFile::remove(temp);
        throw DatabaseError(QStringLiteral("Veritabanı oluşturulamadı: %1").arg(error));
    }
    return true;
}

} // namespace Schema
