#pragma once

#include "data/data_module.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// The data module of the test case now running: the TestDatabase in scope, or one a fixture
// made itself. Only tests keep such a pointer; the program hands its module down.
extern DataModule *g_testDataModule;

// A fresh cheque database for one test case: a temporary programDir holding a new
// cekler.sqlite (seven tables, built-in statuses), a DataModule pointed at it and installed
// as `g_testDataModule`, and quick ways to put rows in and read them back.
//
//   TestDatabase db;
//   const qint64 serial = db.addCompanyCheque({{"VADE_TARIHI", QDate(2017, 1, 5)}, {"CEKI_ALAN", "ALİ"}});
//   g_testDataModule->companyCheques->open();
//
// Values are given in the field's type (QString, QDate, double, bool); texts may also be
// given as "dd.mm.yyyy" for dates. Field names in any case.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString dir() const;                  // the programDir, with a trailing '/'
    QString databaseFile() const;         // dir() + "cekler.sqlite"
    // The test's data module, for the windows and dialogs under test.
    DataModule &dataModule() const;

    // Inserts one row into a table; returns its OTO_SN (or the row id for tables without one).
    qint64 insert(const QString &table, const QVariantMap &values);
    // Many rows in one transaction (fast for thousands of rows); returns their serials.
    QList<qint64> insertMany(const QString &table, const QList<QVariantMap> &rows);

    // A company cheque (firma_cek): the given fields over defaults (due today, 100.00 TL,
    // status "ÖDENMEDİ").
    qint64 addCompanyCheque(const QVariantMap &values = {});
    // A customer cheque (museri_cek): the given fields over defaults (due today, 100.00 TL,
    // status "PORTFÖYDE").
    qint64 addCustomerCheque(const QVariantMap &values = {});
    void addCompanyStatus(const QString &name);      // fct
    void addCustomerStatus(const QString &name);     // mct
    void addBankAccount(const QString &bank, const QString &branch = QString(),
                        const QString &account = QString());          // Firma_Banka_Bilgileri
    void addRecipient(const QString &name);          // firmadan_ceki_alan
    void addCustomerInfo(const QString &name, const QString &bank = QString(),
                         const QString &branch = QString(), const QString &account = QString());

    // Reads back: the number of rows, one cheque by its OTO_SN (field name -> value; empty map
    // when absent), and one column of every row in table order.
    int count(const QString &table) const;
    QVariantMap row(const QString &table, qint64 serial) const;
    QVariantList column(const QString &table, const QString &field) const;

    // Drops a table, to test what a missing table does.
    void dropTable(const QString &table);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DataModule> m_dataModule;
    DataModule *m_previous = nullptr;
    QString m_previousProgramDir;
};
