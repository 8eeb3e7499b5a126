#include "data/schema.h"

#include "config/app_error.h"
#include "config/atomic_file.h"
#include "data/sql_syntax.h"
#include "data/sqlite_engine.h"
#include "domain/columns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

FieldList companyChequeFields()
{
    using T = FieldType;
    return {
        fieldDef(Column::Serial, T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 11),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::CompanyBank, T::Text, 40, QStringLiteral("BANKA ADI"), 40),
        fieldDef(Column::CompanyBranch, T::Text, 40, QStringLiteral("BANKA ŞUBESİ"), 40),
        fieldDef(Column::CompanyAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CompanyRecipient, T::Text, 40, QStringLiteral("ÇEKİ ALAN"), 40),
        fieldDef(Column::CompanyStatus, T::Text, 15, QStringLiteral("ÇEK DURUMU"), 15),
        fieldDef(Column::Description, T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 12),
        fieldDef(Column::ModuleId, T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef(Column::Flag, T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

FieldList customerChequeFields()
{
    using T = FieldType;
    return {
        fieldDef(Column::Serial, T::Serial, 0, QStringLiteral("SIRA NO"), 10),
        fieldDef(Column::CustomerEndorsed, T::Boolean, 0, QStringLiteral("ÇEK CİROLU"), 5),
        fieldDef(Column::CustomerEndorser, T::Text, 40, QStringLiteral("CİRO EDEN"), 40),
        fieldDef(Column::DueDate, T::Date, 0, QStringLiteral("VADE TARİHİ"), 10),
        fieldDef(Column::Amount, T::Money, 0, QStringLiteral("ÇEK TUTARI"), 10),
        fieldDef(Column::ChequeNumber, T::Text, 30, QStringLiteral("ÇEK NUMARASI"), 30),
        fieldDef(Column::CustomerAccountHolder, T::Text, 40, QStringLiteral("HESAP SAHİBİ"), 40),
        fieldDef(Column::CustomerBank, T::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef(Column::CustomerBranch, T::Text, 30, QStringLiteral("ŞUBE ADI"), 30),
        fieldDef(Column::CustomerAccountNumber, T::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
        fieldDef(Column::CustomerStatus, T::Text, 20, QStringLiteral("ÇEKİN DURUMU"), 20),
        fieldDef(Column::CustomerCollectionBank, T::Text, 30, QStringLiteral("BANKA ADI (TAHSİL)"), 30),
        fieldDef(Column::CustomerCollectionBranch, T::Text, 30, QStringLiteral("ŞUBE ADI (TAHSİL)"), 30),
        fieldDef(Column::CustomerEndorsedTo, T::Text, 40, QStringLiteral("KİME CİRO EDİLDİ"), 40),
        fieldDef(Column::Description, T::Memo, 0, QStringLiteral("AÇIKLAMA"), 10),
        fieldDef(Column::Currency, T::Text, 4, QStringLiteral("PT"), 4),
        fieldDef(Column::EntryDate, T::Date, 0, QStringLiteral("KAYIT TARİHİ"), 10),
        fieldDef(Column::CustomerDrawer, T::Text, 40, QStringLiteral("KEŞİDECİ"), 40),
        fieldDef(Column::CustomerTrackingNumber, T::Text, 15, QStringLiteral("ÇEK TAKİP NO"), 15),
        fieldDef(Column::ModuleId, T::Number, 0, QStringLiteral("MODUL_ID"), 10),
        fieldDef(Column::Flag, T::Boolean, 0, QStringLiteral("DRM"), 5),
    };
}

FieldList statusFields()
{
    return {fieldDef(Column::StatusName, FieldType::Text, 15, QStringLiteral("-= ÇEK DURUMU =-"), 31)};
}

FieldList bankAccountFields()
{
    return {
        fieldDef(Column::BankName, FieldType::Text, 40, QStringLiteral("BANKA ADI"), 41),
        fieldDef(Column::BankBranch, FieldType::Text, 40, QStringLiteral("ŞUBE ADI"), 35),
        fieldDef(Column::BankAccountNumber, FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 36),
    };
}

FieldList recipientFields()
{
    return {fieldDef(Column::RecipientName, FieldType::Text, 40, QStringLiteral("ÇEKİ ALAN KİŞİ"), 40)};
}

FieldList customerFields()
{
    return {
        fieldDef(Column::CustomerName, FieldType::Text, 40, QStringLiteral("ADI SOYADI"), 40),
        fieldDef(Column::CustomerInfoBank, FieldType::Text, 30, QStringLiteral("BANKA ADI"), 30),
        fieldDef(Column::CustomerInfoBranch, FieldType::Text, 30, QStringLiteral("ŞUBESİ"), 30),
        fieldDef(Column::CustomerInfoAccountNumber, FieldType::Text, 30, QStringLiteral("HESAP NUMARASI"), 30),
    };
}

std::atomic<int> g_schemaConnection{0};

} // namespace

namespace Schema {

QStringList tableNames()
{
    return {Table::CompanyCheques, Table::CustomerCheques, Table::CompanyStatuses,
            Table::CustomerStatuses, Table::BankAccounts, Table::Recipients, Table::Customers};
}

FieldList tableFields(const QString &table)
{
    const QString t = Sql::normalizedTableName(table).toLower();
    auto is = [&t](const QString &name) { return t == name.toLower(); };
    if (is(Table::CompanyCheques))
        return companyChequeFields();
    if (is(Table::CustomerCheques))
        return customerChequeFields();
    if (is(Table::CompanyStatuses) || is(Table::CustomerStatuses))
        return statusFields();
    if (is(Table::BankAccounts))
        return bankAccountFields();
    if (is(Table::Recipients))
        return recipientFields();
    if (is(Table::Customers))
        return customerFields();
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
