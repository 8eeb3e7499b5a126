/*
 * Tests the cheque status definitions dialog against a fresh SQLite database built for each test.
 * The StatusDb fixture points the program folder at a temporary directory, creates the schema,
 * puts a new DataModule in g_testDataModule and opens both status datasets. showDialog builds one
 * StatusDefinitionsDialog on that module and reuses it across showings, setting its register
 * before each one. Tests drive it by mouse, keys or direct calls to addStatus and deleteStatus,
 * queue typed names and Yes/No answers on a ScriptedMessageService, and check the result by
 * reading the tables through a separate connection. The fixture deletes the dialog before the
 * module it was built on.
 */
#include "scripted_message_service.h"
#include "test_database.h"

#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/definitions/definition_commands.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/status_definitions_dialog.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// The dialog is kept between showings, as its owner keeps it in the program.
StatusDefinitionsDialog *g_statusDialog = nullptr;

// 'M' selects the customer register and every other character, 'F' included, selects the company
// register. StatusDb::table and StatusDb::tableName split on 'M' the same way, so all three always
// agree.
Register registerOf(QChar kind)
{
    return kind == QLatin1Char('M') ? Register::Customer : Register::Company;
}

// A fresh database in its own program folder, with the two status tables open.
struct StatusDb
{
    // Serves as the program folder for the whole test and is removed with the fixture, database
    // included.
    QTemporaryDir dir;
    // Tests queue inputs and answers on this service and afterwards read back the prompts and the
    // boxes it was asked to show.
    ScriptedMessageService msgs;

    // The program folder must be set first, because Schema::ensureDatabase and setDatabasePaths
    // both read programDir(). The trailing slash matches the form programDir() returns.
    StatusDb()
    {
        setProgramDir(dir.path() + QLatin1Char('/'));
        Schema::ensureDatabase(programDir());
        // showDialog, table() and current() all reach the module through this global.
        g_testDataModule = new DataModule;
        g_testDataModule->setDatabasePaths(programDir());
        // Both lists are opened because the dialog shows both registers as pages, whichever one it
        // is set to.
        g_testDataModule->companyStatuses->open();
        g_testDataModule->customerStatuses->open();
    }
    // The dialog goes first because it was built on the module. Resetting both pointers to null
    // makes the next fixture's showDialog build a new dialog on a new module.
    ~StatusDb()
    {
        delete g_statusDialog;
        g_statusDialog = nullptr;
        delete g_testDataModule;
        g_testDataModule = nullptr;
    }

    // What the table holds on disk, in table order, read through a connection of our own.
    QStringList stored(const QString &table) const
    {
        // The connection and query live in an inner block so they are destroyed before
        // removeDatabase runs; Qt warns when a connection is removed while still in use. Ordering
        // by rowid gives insertion order, so names the dialog appends come last, like the expected
        // lists the tests build by appending.
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(Schema::databaseFile(programDir()));
            // A one-element marker list comes back instead, so the comparison that follows fails
            // and shows why.
            if (!db.open())
                return {QStringLiteral("<no database>")};
            QSqlQuery q(db);
            // The table name is spliced in as text. Only the values tableName() returns are passed
            // here.
            q.exec(QStringLiteral("SELECT CEK_ADI FROM %1 ORDER BY rowid").arg(table));
            while (q.next())
                names << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return names;
    }

    // Hands out the module's own dataset, so moving its cursor moves the current row the dialog
    // works on, and a grid click moves this cursor in turn.
    static Dataset *table(QChar kind)
    {
        return kind == QLatin1Char('M') ? g_testDataModule->customerStatuses
                                        : g_testDataModule->companyStatuses;
    }
    static QString tableName(QChar kind)
    {
        return kind == QLatin1Char('M') ? QStringLiteral("mct") : QStringLiteral("fct");
    }
    // Writes straight through the dataset, bypassing the dialog's trimming, cutting, duplicate and
    // protection checks. This lets tests plant names such as "Portföyde" that the dialog itself
    // would refuse as a duplicate of "PORTFÖYDE".
    static void addRaw(QChar kind, const QString &name)
    {
        Dataset *t = table(kind);
        t->append();
        t->setFieldValue(QStringLiteral("CEK_ADI"), name);
        t->post();
    }
};

// The dialog is created on the first call, with no parent, and reused afterwards. setRegister
// comes before show so that the page and caption of this showing follow kind, even if the last
// showing used the other register.
StatusDefinitionsDialog *showDialog(QChar kind)
{
    if (!g_statusDialog)
        g_statusDialog = new StatusDefinitionsDialog(*g_testDataModule);
    g_statusDialog->setRegister(registerOf(kind));
    g_statusDialog->show();
    return g_statusDialog;
}

// Finds the button by object name and returns null when no such child exists.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Reads CEK_ADI from the dataset's current record, the row the dialog treats as selected.
QString current(QChar kind)
{
    return StatusDb::table(kind)->fieldValue(QStringLiteral("CEK_ADI")).toString();
}

// The six customer statuses a fresh database holds, in rowid order.
const QStringList customerBuiltIn{
    QStringLiteral("PORTFÖYDE"),     QStringLiteral("TAHSİL EDİLDİ"),  QStringLiteral("İADE EDİLDİ"),
    QStringLiteral("BANKA TAHSİLDE"), QStringLiteral("KARŞILIĞI YOK"), QStringLiteral("CİRO EDİLDİ")};
// The three company statuses a fresh database holds, in rowid order.
const QStringList companyBuiltIn{QStringLiteral("ÖDENMEDİ"), QStringLiteral("ÖDENDİ"),
                                 QStringLiteral("İADE ALINDI")};
} // namespace

// Lets QChar serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(QChar)

class TestStatusDefinitions : public QObject
{
    Q_OBJECT
private slots:
    void showPicksPageAndCaption_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("caption");
        QTest::newRow("company") << QChar('F') << "companyStatusGrid" << "FİRMA Çek Durumları";
        QTest::newRow("customer") << QChar('M') << "customerStatusGrid" << "MÜŞTERİ Çek Durumları";
    }
    void showPicksPageAndCaption()
    {
        QFETCH(QChar, kind);
        QFETCH(QString, grid);
        QFETCH(QString, caption);
        StatusDb db;
        // Show the other page first: the mode must switch it on the next showing.
        StatusDefinitionsDialog *dlg = showDialog(kind == QLatin1Char('M') ? QChar('F') : QChar('M'));
        dlg->hide();
        showDialog(kind);
        auto *pages = dlg->findChild<QTabWidget *>(QStringLiteral("registerPages"));
        QVERIFY(pages);
        QCOMPARE(pages->currentWidget()->objectName(), grid);
        QCOMPARE(dlg->windowTitle(), caption);
        auto *view = dlg->findChild<DefinitionGrid *>(grid);
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("-= ÇEK DURUMU =-"));
        // The grid lists every record of the table, no more and no fewer.
        QCOMPARE(view->model()->rowCount(), StatusDb::table(kind)->recordCount());
        // The tester checks the model's consistency when it is constructed and on each change
        // while it lives. Here that means only the construction-time checks, because it is
        // destroyed when the function returns.
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The dialog's face: the notebook's pages, the three buttons from top to bottom, the grids'
    // columns and colours.
    void layout()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('F'));
        auto *pages = dlg->findChild<QTabWidget *>(QStringLiteral("registerPages"));
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("FIRMA"));
        QCOMPARE(pages->tabText(1), QStringLiteral("MUSTERI"));
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("companyStatusGrid"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("customerStatusGrid"));

        QStringList captions;
        int lastY = -1;
        // Each button must lie strictly below the one before, so they stack in the listed order,
        // and each must lie right of the notebook's right edge.
        for (const char *name : {"addButton", "deleteButton", "exitButton"}) {
            QPushButton *b = button(dlg, name);
            QVERIFY2(b, name);
            captions << b->text();
            const int y = b->mapTo(dlg, QPoint(0, 0)).y();
            QVERIFY2(y > lastY, name);
            QVERIFY(b->mapTo(dlg, QPoint(0, 0)).x() > pages->geometry().right());
            lastY = y;
        }
        QCOMPARE(captions, QStringList({QStringLiteral("YEN TÜR"), QStringLiteral("TÜR SİL"),
                                        QStringLiteral("ÇIKIŞ")}));

        for (const char *name : {"customerStatusGrid", "companyStatusGrid"}) {
            auto *grid = dlg->findChild<DefinitionGrid *>(QString::fromLatin1(name));
            QCOMPARE(grid->model()->columnCount(), 1);
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)
                         .value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(grid->alternatingRowColors());
            QCOMPARE(grid->palette().color(QPalette::Base), QColor(235, 234, 224));
            QCOMPARE(grid->palette().color(QPalette::AlternateBase), QColor(245, 245, 241));
            // The single column is at least 31 average characters wide.
            QVERIFY(grid->columnWidth(0) >= grid->fontMetrics().averageCharWidth() * 31);
        }
    }

    // The input dialog names the register the new status is for.
    void addAsksWithTheRegistersCaption_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("company") << QChar('F') << "Firma Çek Durumu Tanımlama";
        QTest::newRow("customer") << QChar('M') << "Müşteri Çek Durumu Tanımlama";
    }
    void addAsksWithTheRegistersCaption()
    {
        QFETCH(QChar, kind);
        QFETCH(QString, caption);
        StatusDb db;
        // The scripted service keeps the prompts; the captions are kept here.
        struct CaptionRecorder : ScriptedMessageService
        {
            QStringList captions;
            bool inputQuery(const QString &c, const QString &prompt, QString &value) override
            {
                captions << c;
                return ScriptedMessageService::inputQuery(c, prompt, value);
            }
        } msgs;
        msgs.inputs << QString();   // cancelled: nothing is added
        StatusDefinitionsDialog *dlg = showDialog(kind);
        QTest::mouseClick(button(dlg, "addButton"), Qt::LeftButton);
        QCOMPARE(msgs.captions, QStringList{caption});
        QCOMPARE(msgs.prompts, QStringList{QStringLiteral("Tanımlanacak Çek Durumunu Giriniz.")});
        // After the cancel the table holds only its built-in names.
        QCOMPARE(db.stored(StatusDb::tableName(kind)),
                 kind == QLatin1Char('M') ? customerBuiltIn : companyBuiltIn);
    }

    void addStatus_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QString>("typed");     // null: the input dialog is cancelled
        QTest::addColumn<QString>("added");     // empty: nothing is added
        QTest::addColumn<QString>("standsOn");  // the current row afterwards (empty: unchecked)

        QTest::newRow("customer new") << QChar('M') << "SENETLİ" << "SENETLİ" << "SENETLİ";
        QTest::newRow("trimmed") << QChar('M') << "   ELDEN  " << "ELDEN" << "ELDEN";
        // Twenty letters are cut to the first fifteen, giving ABCDEFGHIJKLMNO.
        QTest::newRow("cut to 15") << QChar('F') << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNO"
                                   << "ABCDEFGHIJKLMNO";
        // On a duplicate nothing is stored and the current row moves to the existing name. "tahsil
        // edildi" matching "TAHSİL EDİLDİ" shows that the comparison treats lowercase i and dotted
        // capital İ as the same letter.
        QTest::newRow("duplicate ignoring case") << QChar('M') << "portföyde" << "" << "PORTFÖYDE";
        QTest::newRow("duplicate turkish i") << QChar('M') << "tahsil edildi" << ""
                                             << "TAHSİL EDİLDİ";
        QTest::newRow("duplicate company") << QChar('F') << " ödendi " << "" << "ÖDENDİ";
        // Counting "İADE ALINDI VE KAPANDI" to fifteen characters ends on the blank after VE, and
        // that blank is kept. So the name is trimmed first and cut afterwards, and the cut is not
        // trimmed again.
        QTest::newRow("cut keeps inner blank") << QChar('F') << "İADE ALINDI VE KAPANDI"
                                               << "İADE ALINDI VE " << "İADE ALINDI VE ";
        QTest::newRow("blanks only") << QChar('M') << "    " << "" << "";
        QTest::newRow("cancelled") << QChar('F') << QString() << "" << "";
    }
    void addStatus()
    {
        QFETCH(QChar, kind);
        QFETCH(QString, typed);
        QFETCH(QString, added);
        QFETCH(QString, standsOn);
        StatusDb db;
        const QString tableName = StatusDb::tableName(kind);
        QStringList expected = db.stored(tableName);
        StatusDefinitionsDialog *dlg = showDialog(kind);
        // Starting from the first row makes standsOn show where the add left the cursor. For
        // "tahsil edildi" the cursor moves from PORTFÖYDE to the second row.
        StatusDb::table(kind)->first();
        db.msgs.inputs << typed;
        QTest::mouseClick(button(dlg, "addButton"), Qt::LeftButton);

        QCOMPARE(db.msgs.prompts, QStringList{QStringLiteral("Tanımlanacak Çek Durumunu Giriniz.")});
        // No row, duplicates and blank-only input included, may show a message box: such input is
        // dropped silently.
        QVERIFY2(db.msgs.shown.isEmpty(), qPrintable(db.msgs.texts().join('|')));
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(db.stored(tableName), expected);
        if (!standsOn.isEmpty())
            QCOMPARE(current(kind), standsOn);
        // Whatever the outcome, cancel included, no append or edit is left open on the dataset.
        QCOMPARE(StatusDb::table(kind)->state(), Dataset::State::Browse);
    }

    // A long name is compared as it will be stored, so its cut form cannot become a duplicate.
    void longNameMatchingAfterCutIsADuplicate()
    {
        StatusDb db;
        // This name is exactly fifteen letters, the length a stored name is cut to.
        StatusDb::addRaw(QChar('F'), QStringLiteral("ABCDEFGHIJKLMNO"));
        StatusDefinitionsDialog *dlg = showDialog(QChar('F'));
        StatusDb::table(QChar('F'))->first();
        // Cut to fifteen this becomes "abcdefghijklmno", which matches the planted name when case
        // is ignored. So nothing is added, and the cursor moves to the existing row.
        db.msgs.inputs << QStringLiteral("abcdefghijklmnoXYZ");
        dlg->addStatus();
        QCOMPARE(db.stored(QStringLiteral("fct")), companyBuiltIn + QStringList{QStringLiteral("ABCDEFGHIJKLMNO")});
        QCOMPARE(current(QChar('F')), QStringLiteral("ABCDEFGHIJKLMNO"));
    }

    void addOnTheShownPage()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('F'));
        // The user turns to the customer page: the new name belongs to the list on show.
        dlg->findChild<QTabWidget *>(QStringLiteral("registerPages"))->setCurrentIndex(1);
        db.msgs.inputs << QStringLiteral("YENİ");
        // Called directly rather than by a click; the queued name is consumed just the same.
        dlg->addStatus();
        QCOMPARE(db.stored(QStringLiteral("mct")), customerBuiltIn + QStringList{QStringLiteral("YENİ")});
        QCOMPARE(db.stored(QStringLiteral("fct")), companyBuiltIn);
    }

    void deleteStatus_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QString>("extra");   // added to the list before the test, if any
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("refused");

        // Kept as ints so they fit the int data column.
        const int yes = MessageService::Yes, no = MessageService::No;
        // Protection is refused with an error box and holds only for customer built-in names
        // spelled exactly so. The same text in another case, or a company status, goes to the
        // Yes/No question instead.
        QTest::newRow("protected ciro") << QChar('M') << "" << "CİRO EDİLDİ" << yes << false << true;
        QTest::newRow("protected portföy") << QChar('M') << "" << "PORTFÖYDE" << yes << false << true;
        QTest::newRow("other case not protected") << QChar('M') << "Portföyde" << "Portföyde" << yes
                                                  << true << false;
        QTest::newRow("customer own yes") << QChar('M') << "ELDEN" << "ELDEN" << yes << true << false;
        QTest::newRow("customer own no") << QChar('M') << "ELDEN" << "ELDEN" << no << false << false;
        QTest::newRow("company ciro allowed") << QChar('F') << "CİRO EDİLDİ" << "CİRO EDİLDİ" << yes
                                              << true << false;
        QTest::newRow("company built-in") << QChar('F') << "" << "ÖDENDİ" << yes << true << false;
        QTest::newRow("company no") << QChar('F') << "" << "ÖDENDİ" << no << false << false;
    }
    void deleteStatus()
    {
        QFETCH(QChar, kind);
        QFETCH(QString, extra);
        QFETCH(QString, target);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        QFETCH(bool, refused);
        StatusDb db;
        if (!extra.isEmpty())
            StatusDb::addRaw(kind, extra);
        const QString tableName = StatusDb::tableName(kind);
        const QStringList before = db.stored(tableName);
        StatusDefinitionsDialog *dlg = showDialog(kind);

        // Pick the row with the mouse, as the user would.
        auto *grid = dlg->findChild<DefinitionGrid *>(kind == QLatin1Char('M') ? "customerStatusGrid" : "companyStatusGrid");
        // Using the index in stored() order relies on the grid listing rows in the same rowid
        // order.
        const int row = int(before.indexOf(target));
        QVERIFY(row >= 0);
        // Clicking the row's centre selects it and moves the dataset cursor, which the next line
        // checks.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        QCOMPARE(current(kind), target);

        // The answer is queued before the click. When deletion is refused only an Ok box appears,
        // and the queued answer goes unused.
        db.msgs.answers << answer;
        QTest::mouseClick(button(dlg, "deleteButton"), Qt::LeftButton);

        // Exactly one box is shown in every row: a refusal replaces the question rather than
        // coming before it.
        QCOMPARE(db.msgs.shown.size(), 1);
        const auto &box = db.msgs.shown.first();
        if (refused) {
            QCOMPARE(box.text, QStringLiteral("\r\nSilmeye çalıştığınız tür korumalı.\r\n\r\nSİLİNEMEZ..."));
            QCOMPARE(box.icon, MessageService::Icon::Error);
            QCOMPARE(box.buttons, int(MessageService::Ok));
        } else {
            QCOMPARE(box.caption, QStringLiteral("DİKKAT"));
            QCOMPARE(box.text, QStringLiteral("AKTİF TÜR SİLİNECEK. DEVAM EDİLSİN Mİ?"));
            QCOMPARE(box.icon, MessageService::Icon::Warning);
            QCOMPARE(box.buttons, int(MessageService::Yes | MessageService::No));
        }
        // Only a confirmed deletion removes the picked row; a No or a refusal leaves the table as
        // it was.
        QStringList after = before;
        if (deleted)
            after.removeAt(row);
        QCOMPARE(db.stored(tableName), after);
    }

    void tabSwitchMovesCaptionAndDelete_data()
    {
        QTest::addColumn<QChar>("openedFor");
        QTest::addColumn<QChar>("turnedTo");
        QTest::addColumn<QString>("extra");    // added to the turned-to list first, if any
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("caption");

        QTest::newRow("customer, turned to company") << QChar('M') << QChar('F') << "" << "ÖDENDİ" << false
                                                     << "FİRMA Çek Durumları";
        QTest::newRow("company, turned to customer") << QChar('F') << QChar('M') << "ELDEN" << "ELDEN" << false
                                                     << "MÜŞTERİ Çek Durumları";
        QTest::newRow("company, turned to a protected customer status")
            << QChar('F') << QChar('M') << "" << "PORTFÖYDE" << true << "MÜŞTERİ Çek Durumları";
    }

    // After the user turns the notebook's page, the caption names the list on screen and
    // "TÜR SİL" deletes from that list only; the list the dialog was opened for is untouched.
    void tabSwitchMovesCaptionAndDelete()
    {
        QFETCH(QChar, openedFor);
        QFETCH(QChar, turnedTo);
        QFETCH(QString, extra);
        QFETCH(QString, target);
        QFETCH(bool, refused);
        QFETCH(QString, caption);
        StatusDb db;
        if (!extra.isEmpty())
            StatusDb::addRaw(turnedTo, extra);
        const QStringList openedBefore = db.stored(StatusDb::tableName(openedFor));
        const QStringList turnedBefore = db.stored(StatusDb::tableName(turnedTo));
        StatusDefinitionsDialog *dlg = showDialog(openedFor);

        // The page turned with the mouse on its tab, as the user does.
        auto *pages = dlg->findChild<QTabWidget *>(QStringLiteral("registerPages"));
        // The page index follows the notebook's tab order: company at 0, customer at 1.
        const int page = turnedTo == QLatin1Char('M') ? 1 : 0;
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        QCOMPARE(pages->currentIndex(), page);
        QCOMPARE(dlg->windowTitle(), caption);
        // The register follows the tab the user turned to, not the one passed to setRegister.
        QCOMPARE(dlg->currentRegister(), registerOf(turnedTo));

        auto *grid = qobject_cast<DefinitionGrid *>(pages->currentWidget());
        const int row = int(turnedBefore.indexOf(target));
        QVERIFY(row >= 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        QCOMPARE(current(turnedTo), target);

        db.msgs.answers << MessageService::Yes;
        QTest::mouseClick(button(dlg, "deleteButton"), Qt::LeftButton);
        QCOMPARE(db.msgs.texts(),
                 QStringList{refused ? QStringLiteral("\r\nSilmeye çalıştığınız tür korumalı.\r\n\r\nSİLİNEMEZ...")
                                     : QStringLiteral("AKTİF TÜR SİLİNECEK. DEVAM EDİLSİN Mİ?")});
        QStringList turnedAfter = turnedBefore;
        if (!refused)
            turnedAfter.removeAt(row);
        QCOMPARE(db.stored(StatusDb::tableName(turnedTo)), turnedAfter);
        // The list the dialog was opened for keeps every row.
        QCOMPARE(db.stored(StatusDb::tableName(openedFor)), openedBefore);
        QCOMPARE(dlg->windowTitle(), caption);

        // The next showing opens the register it is given, caption and page alike.
        dlg->hide();
        showDialog(openedFor);
        QCOMPARE(dlg->currentRegister(), registerOf(openedFor));
        // Built from the register's title, for example the customer title followed by " Çek
        // Durumları" gives "MÜŞTERİ Çek Durumları".
        QCOMPARE(dlg->windowTitle(), Registers::info(registerOf(openedFor)).title + QStringLiteral(" Çek Durumları"));
    }

    // A status name is plain text on the cheque: deleting it from the list changes no cheque.
    void deletingAStatusLeavesChequesAlone()
    {
        // TestDatabase is used instead of StatusDb because it can also add cheques. The status
        // tables are then opened here, as StatusDb would.
        TestDatabase tdb;
        ScriptedMessageService msgs;
        tdb.addCustomerStatus(QStringLiteral("ELDEN"));
        // The returned serial identifies the new cheque row, so it can be read back after the
        // deletion.
        const qint64 serial = tdb.addCustomerCheque({{QStringLiteral("CEK_DURUM"), QStringLiteral("ELDEN")}});
        g_testDataModule->companyStatuses->open();
        g_testDataModule->customerStatuses->open();
        StatusDefinitionsDialog *dlg = showDialog(QChar('M'));
        // Moving the cursor to ELDEN makes it the status that deleteStatus acts on.
        QVERIFY(g_testDataModule->customerStatuses->locate(QStringLiteral("CEK_ADI"), QStringLiteral("ELDEN")));
        msgs.answers << MessageService::Yes;
        dlg->deleteStatus();
        QVERIFY(!tdb.column(QStringLiteral("mct"), QStringLiteral("CEK_ADI")).contains(QStringLiteral("ELDEN")));
        QCOMPARE(tdb.row(QStringLiteral("museri_cek"), serial).value(QStringLiteral("CEK_DURUM")).toString(),
                 QStringLiteral("ELDEN"));
        // Freed by hand, since no StatusDb destructor runs in this test.
        delete g_statusDialog;
        g_statusDialog = nullptr;
    }

    void deleteFromEmptyListWarns_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::newRow("company") << QChar('F');
        QTest::newRow("customer") << QChar('M');
    }
    void deleteFromEmptyListWarns()
    {
        QFETCH(QChar, kind);
        StatusDb db;
        Dataset *t = StatusDb::table(kind);
        // Deleting through the dataset until it reports empty leaves the dialog with no current
        // record to delete.
        while (!t->isEmpty())
            t->deleteRecord();
        StatusDefinitionsDialog *dlg = showDialog(kind);
        dlg->deleteStatus();
        // An empty list gets a warning with Ok only; no Yes/No question is asked.
        QCOMPARE(db.msgs.texts(), QStringList{QStringLiteral("\r\nTanımıl tür yok.")});
        QCOMPARE(db.msgs.shown.first().buttons, int(MessageService::Ok));
        QCOMPARE(db.msgs.shown.first().icon, MessageService::Icon::Warning);
    }

    // The grid's own delete key follows the same rules as "TÜR SİL": a protected customer status
    // cannot be deleted from the keyboard either.
    void gridDeleteKeyKeepsProtection()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('M'));
        auto *grid = dlg->findChild<DefinitionGrid *>(QStringLiteral("customerStatusGrid"));
        g_testDataModule->customerStatuses->first();
        // The first customer row is PORTFÖYDE, a protected name, so Ctrl+Delete is refused and the
        // list is unchanged.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(db.msgs.texts(),
                 QStringList{QStringLiteral("\r\nSilmeye çalıştığınız tür korumalı.\r\n\r\nSİLİNEMEZ...")});
        QCOMPARE(db.stored(QStringLiteral("mct")), customerBuiltIn);

        // Clearing the service leaves only the boxes of the company half to be checked.
        db.msgs.clear();
        db.msgs.answers << MessageService::Yes;
        dlg->findChild<QTabWidget *>(QStringLiteral("registerPages"))->setCurrentIndex(0);
        auto *company = dlg->findChild<DefinitionGrid *>(QStringLiteral("companyStatusGrid"));
        // The last company row is İADE ALINDI. After the Yes answer only the first two built-in
        // names remain.
        g_testDataModule->companyStatuses->last();
        QTest::keyClick(company, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(db.msgs.shown.size(), 1);
        QCOMPARE(db.msgs.shown.first().caption, QStringLiteral("DİKKAT"));
        QCOMPARE(db.stored(QStringLiteral("fct")), companyBuiltIn.mid(0, 2));
    }

    void gridInsertKeyAsksForAName()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('F'));
        auto *grid = dlg->findChild<DefinitionGrid *>(QStringLiteral("companyStatusGrid"));
        db.msgs.inputs << QStringLiteral("KARŞILIKSIZ");
        // Insert runs the same add path as the button. The new name is appended as the fourth row,
        // index 3, and becomes current.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(db.stored(QStringLiteral("fct")), companyBuiltIn + QStringList{QStringLiteral("KARŞILIKSIZ")});
        QCOMPARE(grid->currentIndex().row(), 3);
    }

    void keysAndExitClose()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('M'));
        // F12 pressed in the grid closes the dialog.
        QTest::keyClick(dlg->findChild<DefinitionGrid *>(QStringLiteral("customerStatusGrid")), Qt::Key_F12);
        QVERIFY(!dlg->isVisible());
        showDialog(QChar('M'));
        QTest::mouseClick(button(dlg, "exitButton"), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QVERIFY(db.msgs.shown.isEmpty());
    }

    // The current row of each list stays where it was from one showing to the next.
    void keepsRowBetweenShowings()
    {
        StatusDb db;
        StatusDefinitionsDialog *dlg = showDialog(QChar('M'));
        auto *grid = dlg->findChild<DefinitionGrid *>(QStringLiteral("customerStatusGrid"));
        // Row 4 of the customer list is KARŞILIĞI YOK. The dialog is closed and shown again as the
        // same object, and that row must still be current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(4, 0)).center());
        dlg->close();
        showDialog(QChar('M'));
        QCOMPARE(grid->currentIndex().row(), 4);
        QCOMPARE(current(QChar('M')), QStringLiteral("KARŞILIĞI YOK"));
    }

    // The dialog belongs to the main window yet stands in the middle of the screen, and its
    // background moves it like a caption bar.
    void centredAndDraggedByBackground()
    {
        StatusDb db;
        QWidget owner;
        // The owner sits small in the top-left corner, so a dialog centred on its owner would land
        // far from the screen's middle. The check below allows two pixels either way.
        owner.setGeometry(0, 0, 160, 120);
        owner.show();
        g_statusDialog = new StatusDefinitionsDialog(*g_testDataModule, &owner);
        StatusDefinitionsDialog *dlg = showDialog(QChar('M'));
        const QPoint middle = dlg->screen()->availableGeometry().center();
        QVERIFY((dlg->frameGeometry().center() - middle).manhattanLength() <= 2);

        const QPoint start = dlg->pos();
        const QPoint local(2, 2);
        // Nothing sits at (2, 2), so the press lands on the dialog's own background.
        QCOMPARE(dlg->childAt(local), nullptr);
        const QPoint global = dlg->mapToGlobal(local);
        // A press, a move by (12, 7) with the left button held, then a release: the dialog must
        // move by the same offset. QTRY_COMPARE keeps polling because the window system may apply
        // the move later.
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(dlg, &press);
        QMouseEvent move(QEvent::MouseMove, local, global + QPoint(12, 7), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(dlg, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global + QPoint(12, 7), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(dlg, &release);
        QTRY_COMPARE(dlg->pos(), start + QPoint(12, 7));

        dlg->close();
        showDialog(QChar('M'));
        // On the next showing the dialog is centred again, not left where it was dragged.
        QVERIFY((dlg->frameGeometry().center() - middle).manhattanLength() <= 2);
        // Freed here, before the owner would take it along and leave the fixture a stale pointer.
        delete g_statusDialog;
        g_statusDialog = nullptr;
    }

    void menuCommandOpensTheRightPage_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<int>("page");
        QTest::newRow("company") << QChar('F') << 0;
        QTest::newRow("customer") << QChar('M') << 1;
    }
    void menuCommandOpensTheRightPage()
    {
        QFETCH(QChar, kind);
        QFETCH(int, page);
        StatusDb db;
        QWidget owner;
        bool wasModal = false;
        int shownPage = -1;
        // A zero-delay timer fires only once an event loop runs, here inside the modal showing
        // started below. It records whether the active modal widget is the dialog parented to
        // owner and which page is current, then presses F12 so that the modal showing ends.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            wasModal = modal && modal == owner.findChild<StatusDefinitionsDialog *>();
            if (!modal)
                return;
            shownPage = modal->findChild<QTabWidget *>(QStringLiteral("registerPages"))->currentIndex();
            QTest::keyClick(modal, Qt::Key_F12);
        });
        // The timer's lambda runs while this call is still in progress, so the flags are set by
        // the time it returns.
        DefinitionCommands::showStatusDefinitions(*g_testDataModule, registerOf(kind), &owner);
        QVERIFY(wasModal);
        QCOMPARE(shownPage, page);
        // After it closes, the dialog is still a child of owner and keeps the register it was
        // given.
        QCOMPARE(owner.findChild<StatusDefinitionsDialog *>()->currentRegister(), registerOf(kind));
    }
};

// Generates main, which creates the application object these widget tests need and runs every
// private slot in order.
QTEST_MAIN(TestStatusDefinitions)
#include "tst_status_definitions.moc"
