#pragma once

#include "data/dataset.h"

#include <QObject>
#include <memory>

class Engine;
enum class Register;

// The data module: owns every dataset of the cheque database for the whole run, under the
// names the windows use. Created once at start-up, which owns it; every window and command that
// needs it is handed it.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(QObject *parent = nullptr);
    ~DataModule() override;

    // Points every dataset at the database in `dir` (cekler.sqlite). Throws DatabaseError when
    // the file is not a usable database.
    void setDatabasePaths(const QString &dir);
    Engine *engine() const;

    // Registers (read-only queries, case-insensitive filter, kept open).
    Dataset *companyCheques;
    Dataset *customerCheques;
    // Entry queries (live; text set before each use; field defaults for the status).
    Dataset *companyChequeEntry;
    Dataset *customerChequeEntry;
    // Tables (live, flushed after every post and delete).
    Dataset *companyStatuses;     // fct
    Dataset *customerStatuses;   // mct
    Dataset *bankAccounts;        // Firma_Banka_Bilgileri
    Dataset *recipients;             // firmadan_ceki_alan
    Dataset *customers;              // museri_bilgileri (case-insensitive filter)
    // Report queries with fixed field lists.
    Dataset *companyReport;
    Dataset *customerReport;
    // Statement and count queries.
    Dataset *dueCount;
    Dataset *statement;
    Dataset *deleteStatement;
    // Look-up queries of the customer entry form.
    Dataset *endorserLookup;
    Dataset *endorseeLookup;
    Dataset *bankLookup;

    // All seventeen, in the order above.
    QList<Dataset *> datasets() const;
    Dataset *dataset(const QString &name) const;
    // The list of statuses the user may choose from for the register.
    Dataset *statuses(Register reg) const;

private:
    Dataset *createQuery(const char *name);
    Dataset *createTable(const char *name, const char *file);
    // The datasets by group, in the order of datasets().
    void createRegisters();
    void createEntryQueries();
    void createTables();
    void createReportQueries();
    void createStatementQueries();
    void createLookups();

    std::unique_ptr<Engine> m_engine;
};

