// Exports of the real register and report datasets: only visible fields, only the rows the
// query bar's filter admits, in the dataset's order; the modal dialog run from its seam.
#include "ui/export/export_command.h"
#include "ui/export/export_dialog.h"
#include "export/export_job.h"
#include "scripted_message_service.h"
#include "test_database.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

using namespace Export;

namespace {

// Reads an exported CSV back as UTF-8 and splits it on CRLF. If the file cannot be opened it
// returns an empty list, so the size checks that follow fail instead of reading a missing file.
QStringList csvLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Rows are split on CRLF alone. A row ended by a bare LF would stay joined to the next one, so
    // the line counts below also check the row terminator.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // The terminator after the last row leaves one empty element, which would otherwise count as
    // an extra line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Each slot builds its own TestDatabase, so rows, filters and cursor positions never carry over
// from one slot to the next.
class TestExportRegister : public QObject
{
    Q_OBJECT

    void addCheques(TestDatabase &db)
    {
        // The three cheques differ in due date, amount and status: two are ÖDENDİ and one
        // ÖDENMEDİ. All three share the same ACIKLAMA text, so a single search shows the hidden
        // note never leaks. The first payee holds the CSV separator and double quotes to exercise
        // quoting.
        db.addCompanyCheque({{"VADE_TARIHI", QDate(2026, 12, 13)}, {"CEK_TUTARI", 300.0},
                             {"BANKA_ADI", "İŞ BANKASI"}, {"CEKI_ALAN", "ŞÜKRÜ; \"ÖZ\""},
                             {"CEK_DURUMU", "ÖDENDİ"}, {"ACIKLAMA", "GİZLİ NOT"}});
        db.addCompanyCheque({{"VADE_TARIHI", QDate(2026, 12, 14)}, {"CEK_TUTARI", 100.0},
                             {"BANKA_ADI", "GARANTİ"}, {"CEKI_ALAN", "AYŞE"},
                             {"CEK_DURUMU", "ÖDENMEDİ"}, {"ACIKLAMA", "GİZLİ NOT"}});
        db.addCompanyCheque({{"VADE_TARIHI", QDate(2026, 12, 15)}, {"CEK_TUTARI", 200.0},
                             {"BANKA_ADI", "ZİRAAT"}, {"CEKI_ALAN", "ÇAĞLA"},
                             {"CEK_DURUMU", "ÖDENDİ"}, {"ACIKLAMA", "GİZLİ NOT"}});
    }

    // Wraps the dataset in a DatasetTable and runs a CSV export to the given path with every other
    // option left at its default. The callers ignore the Result and check the written file
    // instead.
    Result exportCsv(Dataset *ds, const QString &path)
    {
        const DatasetTable table(ds);
        ExportOptions o;
        o.format = Format::Csv;
        o.fileName = path;
        return run(table, o);
    }

private slots:
    void registerExportLeavesOutHiddenFields()
    {
        TestDatabase db;
        ScriptedMessageService msg;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        const DatasetTable table(ds);
        QStringList names;
        for (const Column &c : table.columns())
            names << c.name;
        // Hidden fields such as the note and the serial are already gone at the column level,
        // before any writer runs.
        QVERIFY(!names.contains(QStringLiteral("ACIKLAMA")));
        QVERIFY(!names.contains(QStringLiteral("OTO_SN")));
        QVERIFY(names.contains(QStringLiteral("VADE_TARIHI")));
        exportCsv(ds, db.dir() + QStringLiteral("f.csv"));
        const QStringList lines = csvLines(db.dir() + QStringLiteral("f.csv"));
        // One header line plus the three cheques.
        QCOMPARE(lines.size(), 4);
        // The header holds display labels with spaces, not field names, separated by ";".
        QVERIFY(lines.first().startsWith(QStringLiteral("VADE TARİHİ;ÇEK TUTARI;BANKA ADI;")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("GİZLİ NOT")));
        QVERIFY(!lines.first().contains(QStringLiteral("AÇIKLAMA")));
        // Dates are written as dd.MM.yyyy and amounts with a decimal comma and two places, so
        // 300.0 becomes "300,00".
        QVERIFY(lines.at(1).startsWith(QStringLiteral("13.12.2026;300,00;İŞ BANKASI;")));
        // A value containing ";" or quotes is wrapped in quotes and its inner quotes are doubled:
        // ŞÜKRÜ; "ÖZ" becomes "ŞÜKRÜ; ""ÖZ""".
        QVERIFY(lines.at(1).contains(QStringLiteral("\"ŞÜKRÜ; \"\"ÖZ\"\"\"")));
    }

    void customerRegisterLeavesOutTheEndorsementFlag()
    {
        TestDatabase db;
        db.addCustomerCheque({{"HESAPSAHIBI", "MÜŞTERİ"}, {"ACIKLAMA", "NOT"}});
        Dataset *ds = db.dataModule().customerCheques;
        ds->open();
        QStringList names;
        for (const Column &c : DatasetTable(ds).columns())
            names << c.name;
        // QVERIFY2 reports which hidden field slipped through.
        for (const char *hidden : {"CEK_CIROLU", "ACIKLAMA", "OTO_SN"})
            QVERIFY2(!names.contains(QString::fromLatin1(hidden)), hidden);
        QVERIFY(names.contains(QStringLiteral("HESAPSAHIBI")));
    }

    void reportDatasetExportsAllItsFieldsInOrder()
    {
        TestDatabase db;
        addCheques(db);
        Dataset *ds = db.dataModule().companyReport;
        ds->open();
        QStringList names;
        for (const Column &c : DatasetTable(ds).columns())
            names << c.name;
        // The report dataset has no hidden fields, so the exact list also fixes the column order.
        QCOMPARE(names, QStringList({"VADE_TARIHI", "CEK_TUTARI", "CEK_DURUMU", "CEK_NUMARASI", "CEKI_ALAN",
                                     "PARATURU", "BANKA_ADI", "HESAP_NUMARASI", "KAYIT_TARIHI"}));
    }

    void filteredRegisterExportsOnlyTheRowsItShows()
    {
        TestDatabase db;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        // The filter is written in lower case, yet the count of 2 below needs it to admit both
        // rows stored as ÖDENDİ.
        ds->setFilter(QStringLiteral("CEK_DURUMU = 'ödendi'"));
        ds->setFiltered(true);
        QCOMPARE(ds->recordCount(), 2);
        exportCsv(ds, db.dir() + QStringLiteral("f.csv"));
        const QStringList lines = csvLines(db.dir() + QStringLiteral("f.csv"));
        // Header plus the two admitted rows. The 14.12 row with payee AYŞE must be missing.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("13.12.2026;300,00;")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("15.12.2026;200,00;")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("AYŞE")));
    }

    void registerOrderIsKept()
    {
        TestDatabase db;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        // After sorting by amount the rows come 100, 200, 300, with dates 14, 15, 13. That differs
        // from insertion order, so the export has to follow the dataset's current order.
        ds->sortBy(QStringLiteral("CEK_TUTARI"));
        exportCsv(ds, db.dir() + QStringLiteral("s.csv"));
        const QStringList lines = csvLines(db.dir() + QStringLiteral("s.csv"));
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("14.12.2026;100,00;")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("15.12.2026;200,00;")));
        QVERIFY(lines.at(3).startsWith(QStringLiteral("13.12.2026;300,00;")));
    }

    void accessExportWritesExportTable()
    {
        TestDatabase db;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        const DatasetTable table(ds);
        ExportOptions o;
        o.format = Format::Access;
        o.fileName = db.dir() + QStringLiteral("cekler_export.sqlite");
        // The Access format writes a SQLite file holding EXPORT_TABLE, and the Result counts the
        // rows written.
        QCOMPARE(run(table, o).rows, 3);
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(o.fileName).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(h, "SELECT count(*), sum(CEK_TUTARI) FROM EXPORT_TABLE", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 3);
        // 300 + 100 + 200 = 600 shows every amount arrived as a number.
        QCOMPARE(sqlite3_column_double(st, 1), 600.0);
        sqlite3_finalize(st);
        // The note never reaches the table.
        QVERIFY(sqlite3_prepare_v2(h, "SELECT ACIKLAMA FROM EXPORT_TABLE", -1, &st, nullptr) != SQLITE_OK);
        // sqlite3_finalize accepts the null statement left by the failed prepare.
        sqlite3_finalize(st);
        sqlite3_close(h);
    }

    void menuExportRunsTheModalDialog()
    {
        TestDatabase db;
        ScriptedMessageService msg;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        ds->setFilter(QStringLiteral("CEK_DURUMU = 'ÖDENMEDİ'"));
        ds->setFiltered(true);
        const QString file = db.dir() + QStringLiteral("menu.csv");
        bool driven = false;
        // showExportDialog blocks in the dialog's modal loop. This zero-delay timer fires inside
        // that loop and drives the dialog the way a user would.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
            // If no export dialog is up, driven stays false and the QVERIFY below fails.
            if (!dlg)
                return;
            driven = true;
            QListWidget *formats = dlg->findChild<QListWidget *>(QStringLiteral("formatList"));
            // The CSV entry is found by the format stored in its UserRole data, not by its
            // position in the list.
            for (int i = 0; i < formats->count(); ++i)
                if (formats->item(i)->data(Qt::UserRole).toInt() == int(Format::Csv))
                    formats->setCurrentRow(i);
            dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("exportButton")), Qt::LeftButton);
            // A dialog still open after the click means the export did not finish; rejecting it
            // lets showExportDialog return.
            if (dlg->isVisible())
                dlg->reject(); // never leave a test waiting on the dialog
        });
        showExportDialog(ds);
        QVERIFY(driven);
        const QStringList lines = csvLines(file);
        // Only the one ÖDENMEDİ row passes the filter: header plus one row.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("14.12.2026;100,00;GARANTİ;")));
        // The dataset is left as it was: filter on, same rows.
        QVERIFY(ds->isFiltered());
        QCOMPARE(ds->recordCount(), 1);
        // The component remembers the format for the next export of the run.
        QCOMPARE(sessionOptions().format, Format::Csv);
    }

    void menuExportLeavesTheRegisterOnItsRow()
    {
        TestDatabase db;
        ScriptedMessageService msg;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        ds->open();
        // After one next() the cursor stands on the second cheque, AYŞE's, whose recNo reads 1.
        ds->next();
        QCOMPARE(ds->recNo(), 1);
        const QString file = db.dir() + QStringLiteral("row.csv");
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            driven = true;
            QListWidget *formats = dlg->findChild<QListWidget *>(QStringLiteral("formatList"));
            for (int i = 0; i < formats->count(); ++i)
                if (formats->item(i)->data(Qt::UserRole).toInt() == int(Format::Csv))
                    formats->setCurrentRow(i);
            dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("exportButton")), Qt::LeftButton);
            if (dlg->isVisible())
                dlg->reject(); // never leave a test waiting on the dialog
        });
        showExportDialog(ds);
        QVERIFY(driven);
        // Every row was written, and the register still stands on the row it stood on.
        QCOMPARE(csvLines(file).size(), 4);
        QCOMPARE(ds->recNo(), 1);
        // The field value confirms the cursor is back on the same record, not just on the same
        // number.
        QCOMPARE(ds->fieldValue(QStringLiteral("CEKI_ALAN")).toString(), QStringLiteral("AYŞE"));
        QCOMPARE(ds->recordCount(), 3);
    }

    void closedOrEmptyDatasetIsReportedWithoutADialog()
    {
        TestDatabase db;
        ScriptedMessageService msg;
        addCheques(db);
        Dataset *ds = db.dataModule().companyCheques;
        bool dialogOpened = false;
        // Queues a check for any modal widget. If one appears the flag is set and the widget
        // closed, so a wrongly opened dialog cannot hang the test.
        const auto watch = [&] {
            QTimer::singleShot(0, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    dialogOpened = true;
                    w->close();
                }
            });
        };
        watch();
        // The dataset has not been opened yet.
        showExportDialog(ds); // closed
        ds->open();
        // No cheque has this status, so the filter admits nothing.
        ds->setFilter(QStringLiteral("CEK_DURUMU = 'YOK'"));
        ds->setFiltered(true);
        watch();
        showExportDialog(ds); // nothing admitted
        // Neither call opened a loop, so both queued checks are still waiting. Processing events
        // runs them now, while no modal widget exists.
        QCoreApplication::processEvents();
        QVERIFY(!dialogOpened);
        // One message per refused call, in call order: closed first, then empty.
        QCOMPARE(msg.texts(), QStringList({QStringLiteral("Aktarılacak veri kümesi açık değil."),
                                           QStringLiteral("Aktarılacak kayıt yok.")}));
    }
};

QTEST_MAIN(TestExportRegister)
#include "tst_export_register.moc"
