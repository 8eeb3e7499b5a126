/*
 * Tests the recipients and customer bank-info definition dialogs by driving them with keys, mouse
 * events and button clicks, then checking the dataset state, the grid model and the rows read
 * straight from the database file. Each test builds a NamesDb, which sets up a fresh database in a
 * temporary program folder and opens both name datasets in a new data module, then shows a dialog
 * through showDialog. The tests that hold for both dialogs are data-driven over Kind, which
 * supplies each dialog's table, dataset, grid name, expected texts and stored-row shape. The
 * recipients dialog lives in a raw global that is reused across showings and freed by the fixture,
 * while the customer dialog is rebuilt at every showing and freed in cleanup. Message boxes are
 * answered from a queue of replies pushed before the key that raises them.
 */
#include "scripted_message_service.h"
#include "test_database.h"

#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/definitions/definition_commands.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/definition_style.h"
#include "ui/definitions/recipient_definitions_dialog.h"
#include "ui/definitions/customer_definitions_dialog.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// The recipients dialog is kept between showings, as its owner keeps it in the program.
RecipientDefinitionsDialog *g_recipientDialog = nullptr;

// A fresh database in its own program folder with the two name tables open.
struct NamesDb
{
    // The program folder points inside this directory, so the database file lives only as long as
    // the fixture.
    QTemporaryDir dir;
    // Tests queue replies in answers before a key that asks, and read the boxes that were raised
    // from shown and texts().
    ScriptedMessageService msgs;

    NamesDb()
    {
        // This must come before the schema and data module calls below, because both of them take
        // their paths from programDir().
        setProgramDir(dir.path() + QLatin1Char('/'));
        Schema::ensureDatabase(programDir());
        // This goes into the global that the dialogs and Kind::dataset() use, and it is freed in
        // the destructor.
        g_testDataModule = new DataModule;
        g_testDataModule->setDatabasePaths(programDir());
        // Both datasets are opened so that either dialog starts on an open table; rows added
        // through addRow need this too.
        g_testDataModule->recipients->open();
        g_testDataModule->customers->open();
    }
    ~NamesDb()
    {
        // The dialog is freed before the data module, because it was built holding a reference to
        // *g_testDataModule.
        delete g_recipientDialog;
        g_recipientDialog = nullptr;
        delete g_testDataModule;
        g_testDataModule = nullptr;
    }

    // The rows on disk, fields joined by "|", in table order.
    QStringList stored(const QString &table) const
    {
        // The customer table is read as four columns and any other table as one, so a customer row
        // with only a name reads "Ali|||".
        const QString columns = table == QLatin1String("museri_bilgileri")
                                    ? QStringLiteral("ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO")
                                    : QStringLiteral("CEKI_ALAN_KISI");
        QStringList rows;
        {
            // This is a separate named connection, so the check does not touch the data module's
            // connection. It sits in an inner scope so that db and q are gone before
            // removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(Schema::databaseFile(programDir()));
            // A marker row makes any comparison against expected rows fail visibly instead of
            // looking like an empty table.
            if (!db.open())
                return {QStringLiteral("<no database>")};
            QSqlQuery q(db);
            // Ordering by rowid gives insertion order, so the lists compared in the tests follow
            // the order in which rows were posted.
            q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table));
            while (q.next()) {
                QStringList values;
                // NULL fields come back as empty strings, so an all-empty customer row joins to
                // "|||" and an empty recipient row to "".
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        // This runs after the scope closes, so no QSqlDatabase or query object still uses the
        // "check" connection.
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }
};

// The two dialogs differ in names only; the tests that hold for both run over this table.
struct Kind
{
    // This flag alone selects every name, text and dataset below: true means the customer
    // bank-info dialog and false means the recipients dialog.
    bool customer;
    QString table() const
    {
        return customer ? QStringLiteral("museri_bilgileri") : QStringLiteral("firmadan_ceki_alan");
    }
    // The dataset is resolved from the current global module at each call, so it follows the
    // module that each NamesDb creates.
    Dataset *dataset() const { return customer ? g_testDataModule->customers : g_testDataModule->recipients; }
    // This is the grid's object name, which gridOf looks up.
    QString grid() const { return customer ? QStringLiteral("customerGrid") : QStringLiteral("recipientGrid"); }
    // This is what stored() yields for a row with every field empty: four empty fields joined give
    // "|||", and a single empty field gives "".
    QString emptyRow() const { return customer ? QStringLiteral("|||") : QString(); }
    // This is the stored form of a row with only the first field set, for example "Ali" becomes
    // "Ali|||" for customers and "Ali" for recipients.
    QString row(const QString &first) const
    {
        return customer ? first + QStringLiteral("|||") : first;
    }
    QString firstField() const
    {
        return customer ? QStringLiteral("ADI_SOYADI") : QStringLiteral("CEKI_ALAN_KISI");
    }
    // These are compared verbatim against the message text, leading line break included.
    QString emptyWarning() const
    {
        return customer ? QStringLiteral("\r\nTanımlı hiçbir kayıt yok.") : QStringLiteral("\r\nTanımlı kayıt Yok.");
    }
    // The two dialogs use different wording and case for the same question, so each is matched
    // exactly.
    QString deleteQuestion() const
    {
        return customer ? QStringLiteral("\r\nAktif tanımlama kaydı silinecek.\r\n\r\nSilme işlemine devam edilsin mi?")
                        : QStringLiteral("AKTİF TANIMLAMA SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
    }
};

// make_unique in showDialog replaces the previous instance, and cleanup resets it after every test
// row.
std::unique_ptr<CustomerDefinitionsDialog> g_customerDialog;

// The customer dialog is rebuilt at every call, while the recipients dialog is built once and
// reused. Making the dialog the active window lets focus-based key presses reach it.
QDialog *showDialog(Kind kind)
{
    QDialog *dlg;
    if (kind.customer) {
        g_customerDialog = std::make_unique<CustomerDefinitionsDialog>(*g_testDataModule);
        dlg = g_customerDialog.get();
    } else {
        if (!g_recipientDialog)
            g_recipientDialog = new RecipientDefinitionsDialog(*g_testDataModule);
        dlg = g_recipientDialog;
    }
    dlg->show();
    QApplication::setActiveWindow(dlg);
    return dlg;
}

// The key goes to the focused widget when that widget is inside the dialog, so a key pressed while
// a cell editor is open reaches the editor first. Otherwise it goes to the dialog itself.
void press(QWidget *dlg, int key, Qt::KeyboardModifiers mods = {})
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != dlg)
        target = dlg;
    QTest::keyClick(target, Qt::Key(key), mods);
}

// Types text where the focus is, as the user would: the first key opens the cell's editor.
void type(QWidget *dlg, const QString &text)
{
    // Focus is looked up again for every character, because the first key opens the cell editor
    // and moves focus into it. toLatin1 limits the text to Latin-1 characters, and the tests type
    // plain ASCII.
    for (QChar c : text) {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != dlg)
            target = dlg;
        QTest::keyClick(target, c.toLatin1());
    }
}

// Presses the left button on a handle, moves by `by` and lets go, with the events a user makes.
void drag(QWidget *handle, const QPoint &by)
{
    // The local point stays fixed while only the global position moves by `by`. A handler that
    // follows the pointer's global offset therefore sees exactly `by`, for example (7, 9) in
    // dragByBackground.
    const QPoint local(3, 3);
    const QPoint global = handle->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, local, global + by, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global + by, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);
}

// Returns null when no DefinitionGrid carries the kind's object name; layout checks this with
// QVERIFY.
DefinitionGrid *gridOf(QWidget *dlg, Kind kind)
{
    return dlg->findChild<DefinitionGrid *>(kind.grid());
}

// The row is stored through the dataset before the dialog opens, and the other fields stay empty,
// which matches kind.row().
void addRow(Kind kind, const QString &first)
{
    Dataset *t = kind.dataset();
    t->append();
    t->setFieldValue(kind.firstField(), first);
    t->post();
}
} // namespace

// Registering the type lets Kind be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestRecipientDefinitions : public QObject
{
    Q_OBJECT
private:
    // Adds one row per dialog, so each test that uses this runs twice.
    static void bothDialogs()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("recipients") << Kind{false};
        QTest::newRow("customer bank info") << Kind{true};
    }

private slots:
    // Runs after each data row, so every test starts without a customer dialog.
    void cleanup() { g_customerDialog.reset(); }

    void layout_data() { bothDialogs(); }
    // Checks each dialog's fixed look and then runs a model tester over a short add, save, add and
    // cancel sequence.
    void layout()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        auto *grid = gridOf(dlg, kind);
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Ali"));
        if (kind.customer) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Şahis/Firma Banka Bilgi Tanımı"));
            QStringList titles;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, QStringList({"ADI SOYADI", "BANKA ADI", "ŞUBESİ", "HESAP NUMARASI"}));
            for (const char *b : {"newButton", "saveButton", "deleteButton", "cancelButton", "exitButton"})
                QCOMPARE(dlg->findChild<QPushButton *>(b)->focusPolicy(), Qt::NoFocus);
            QStringList captions;
            for (const char *b : {"newButton", "saveButton", "deleteButton", "cancelButton", "exitButton"})
                captions << dlg->findChild<QPushButton *>(b)->text();
            QCOMPARE(captions, QStringList({"YENİ - F2", "KAYDET - F5", "SİL - F9", "İPTAL", "ÇIKIŞ - F12"}));
            // These are column widths in characters; the checks below expect each column to be the
            // larger of that width and the header's size hint.
            const int widths[] = {28, 19, 20, 19};
            for (int c = 0; c < 4; ++c) {
                // Widened where the title would not fit the characters' width.
                QCOMPARE(grid->columnWidth(c), qMax(DefinitionStyle::charsWidth(grid, widths[c]),
                                                    grid->horizontalHeader()->sectionSizeHint(c)));
                QCOMPARE(grid->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                             .value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                         Qt::Alignment(Qt::AlignLeft));
            }
            // Only the first column's resize mode is checked here.
            QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
            QCOMPARE(grid->palette().color(QPalette::AlternateBase), QColor(245, 245, 241));
        } else {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Çeki Alan Şahıs / Firma Tanımları"));
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ÇEKİ ALAN KİŞİ"));
            // The recipients column is checked against a fixed pixel width rather than a character
            // count.
            QCOMPARE(grid->columnWidth(0), 248);
            QStringList captions;
            for (const char *b : {"newButton", "saveButton", "deleteButton", "cancelButton"})
                captions << dlg->findChild<QPushButton *>(b)->text();
            QCOMPARE(captions, QStringList({"Yeni - F2", "Kaydet - F5", "Sil - F9", "İptal"}));
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)
                         .value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(dlg->findChild<QPushButton *>("cancelButton")->toolTip(),
                     QStringLiteral("Kayıtta yapılan değişikliği iptal eder\r\nKayıt yeni giriliyorsa kaydı iptal eder"));
        }
        // Any inconsistency in the model's row signals during the keys below becomes a QtTest
        // failure.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tester watches the model while rows are added, posted and dropped.
        press(dlg, Qt::Key_F2);
        press(dlg, Qt::Key_F5);
        press(dlg, Qt::Key_F2);
        dlg->findChild<QPushButton *>("cancelButton")->click();
    }

    // Both stand in the middle of the screen at every showing, the recipients dialog too,
    // though the main window owns it.
    void centredOnScreen_data() { bothDialogs(); }
    // The recipients dialog is built here with a parent so that showDialog reuses it. The small
    // owner at the origin makes centring on the owner differ from centring on the screen.
    void centredOnScreen()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        QWidget owner;
        owner.setGeometry(0, 0, 160, 120);
        owner.show();
        if (!kind.customer)
            g_recipientDialog = new RecipientDefinitionsDialog(*g_testDataModule, &owner);
        for (int showing = 0; showing < 2; ++showing) {
            QDialog *dlg = showDialog(kind);
            const QPoint middle = dlg->screen()->availableGeometry().center();
            // The dialog's frame centre may be off from the screen centre by at most 2 pixels in
            // Manhattan distance.
            QVERIFY((dlg->frameGeometry().center() - middle).manhattanLength() <= 2);
            // Moving the dialog before closing it means the second showing passes only if the
            // dialog is centred again, rather than kept where it was left.
            dlg->move(dlg->pos() + QPoint(30, 20));
            dlg->close();
        }
        // Freed before the owner would take it along and leave the fixture a stale pointer.
        delete g_recipientDialog;
        g_recipientDialog = nullptr;
    }

    void dragByBackground_data() { bothDialogs(); }
    // The drag is sent to the dialog itself, that is its background, and the dialog must follow by
    // the same offset.
    void dragByBackground()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        QDialog *dlg = showDialog(kind);
        const QPoint start = dlg->pos();
        drag(dlg, QPoint(7, 9));
        // QTRY_COMPARE keeps polling the event loop in case the move is applied later.
        QTRY_COMPARE(dlg->pos(), start + QPoint(7, 9));
    }

    void saveOnEmptyTableStoresEmptyRow_data() { bothDialogs(); }
    // F5 on an empty table posts one all-empty row, leaves the dataset browsing, shows it in the
    // grid and raises no message.
    void saveOnEmptyTableStoresEmptyRow()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F5);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.emptyRow()});
        QCOMPARE(kind.dataset()->state(), Dataset::State::Browse);
        QCOMPARE(gridOf(dlg, kind)->model()->rowCount(), 1);
        QVERIFY(db.msgs.shown.isEmpty());
    }

    // F2 twice without typing drops the first, untouched row; a typed row is stored first.
    void newTwice_data() { bothDialogs(); }
    void newTwice()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F2);
        press(dlg, Qt::Key_F2);
        // The first, untouched row is gone and only the second is pending, so the count is 1 and
        // nothing is on disk yet.
        QCOMPARE(kind.dataset()->recordCount(), 1);
        QCOMPARE(kind.dataset()->state(), Dataset::State::Insert);
        QVERIFY(db.stored(kind.table()).isEmpty());
        QVERIFY(gridOf(dlg, kind)->hasFocus());

        // The first typed key opens the editor, and F2 then stores "Ali" before adding a new row
        // at row 1, column 0.
        type(dlg, QStringLiteral("Ali"));
        press(dlg, Qt::Key_F2);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});
        QCOMPARE(kind.dataset()->recordCount(), 2);
        QCOMPARE(gridOf(dlg, kind)->currentIndex().row(), 1);
        QCOMPARE(gridOf(dlg, kind)->currentIndex().column(), 0);
        QCOMPARE(kind.dataset()->state(), Dataset::State::Insert);
    }

    // The function keys act through the buttons even while a cell is being typed in.
    void saveWhileTyping_data() { bothDialogs(); }
    void saveWhileTyping()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // The typing replaces the existing "Ali", since only "Veli" is stored afterwards.
        type(dlg, QStringLiteral("Veli"));
        // Focus is in the line editor, so the F5 below goes to the editor and still has to trigger
        // the save.
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        press(dlg, Qt::Key_F5);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Veli"))});
        QCOMPARE(kind.dataset()->state(), Dataset::State::Browse);
    }

    // Moving to another row stores what was typed, as the grid's own posting.
    void movingRowPosts_data() { bothDialogs(); }
    void movingRowPosts()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        addRow(kind, QStringLiteral("Can"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *grid = gridOf(dlg, kind);
        // This makes "Ali" the current row, so the typing below overwrites it with "Ece".
        kind.dataset()->first();
        grid->setFocus();
        type(dlg, QStringLiteral("Ece"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        QCOMPARE(db.stored(kind.table()),
                 QStringList({kind.row(QStringLiteral("Ece")), kind.row(QStringLiteral("Can"))}));
        // The record number of 1 matches the clicked grid row, index 1.
        QCOMPARE(kind.dataset()->recNo(), 1);
        QCOMPARE(kind.dataset()->state(), Dataset::State::Browse);
    }

    void cancelButtonRestores_data() { bothDialogs(); }
    void cancelButtonRestores()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        type(dlg, QStringLiteral("Veli"));
        // This pushes the editor's text into the dataset without posting it, leaving the dataset
        // in Edit for the cancel to undo.
        gridOf(dlg, kind)->commitEdit();
        QCOMPARE(kind.dataset()->state(), Dataset::State::Edit);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cancelButton"),
                          Qt::LeftButton);
        QCOMPARE(kind.dataset()->state(), Dataset::State::Browse);
        QCOMPARE(gridOf(dlg, kind)->model()->index(0, 0).data().toString(), QStringLiteral("Ali"));
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});

        // On a new row the cancel drops the row.
        press(dlg, Qt::Key_F2);
        type(dlg, QStringLiteral("Can"));
        dlg->findChild<QPushButton *>("cancelButton")->click();
        QCOMPARE(kind.dataset()->recordCount(), 1);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});
    }

    // The answer is stored as an int to fit the int data column and is compared against the Yes
    // value in the test.
    void deleteRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("answer");
        QTest::newRow("recipients yes") << Kind{false} << int(MessageService::Yes);
        QTest::newRow("recipients no") << Kind{false} << int(MessageService::No);
        QTest::newRow("customer yes") << Kind{true} << int(MessageService::Yes);
        QTest::newRow("customer no") << Kind{true} << int(MessageService::No);
    }
    void deleteRow()
    {
        QFETCH(Kind, kind);
        QFETCH(int, answer);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        addRow(kind, QStringLiteral("Can"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // "Ali" is made current, so a Yes answer removes it and leaves "Can".
        kind.dataset()->first();
        db.msgs.answers << answer;
        press(dlg, Qt::Key_F9);
        QCOMPARE(db.msgs.texts(), QStringList{kind.deleteQuestion()});
        const auto &box = db.msgs.shown.first();
        // The buttons are compared as the OR of Yes and No, so exactly that pair must be offered.
        QCOMPARE(box.buttons, int(MessageService::Yes | MessageService::No));
        QCOMPARE(box.icon, kind.customer ? MessageService::Icon::Warning : MessageService::Icon::Question);
        const QStringList both{kind.row(QStringLiteral("Ali")), kind.row(QStringLiteral("Can"))};
        // With Yes, both.mid(1) leaves only "Can"; with No, both stored rows remain.
        QCOMPARE(db.stored(kind.table()), answer == MessageService::Yes ? both.mid(1) : both);
    }

    // Names are copied into the cheques as text: deleting one changes no cheque.
    void deletingANameLeavesChequesAlone_data() { bothDialogs(); }
    // Uses TestDatabase instead of NamesDb and frees both dialogs itself at the end. The name is
    // deleted through the dialog, and the cheque's copied text is then checked.
    void deletingANameLeavesChequesAlone()
    {
        QFETCH(Kind, kind);
        TestDatabase tdb;
        ScriptedMessageService msgs;
        qint64 serial;
        QString field;
        if (kind.customer) {
            tdb.addCustomerInfo(QStringLiteral("AYŞE"), QStringLiteral("Akbank"));
            serial = tdb.addCustomerCheque({{QStringLiteral("HESAPSAHIBI"), QStringLiteral("AYŞE")}});
            field = QStringLiteral("HESAPSAHIBI");
        } else {
            tdb.addRecipient(QStringLiteral("AYŞE"));
            serial = tdb.addCompanyCheque({{QStringLiteral("CEKI_ALAN"), QStringLiteral("AYŞE")}});
            field = QStringLiteral("CEKI_ALAN");
        }
        // Reopening loads the row that tdb added, so the dialog shows it as the current record.
        kind.dataset()->open();
        QDialog *dlg = showDialog(kind);
        msgs.answers << MessageService::Yes;
        press(dlg, Qt::Key_F9);
        QCOMPARE(kind.dataset()->recordCount(), 0);
        // Both the dataset and the stored table must be empty after the delete, while the cheque
        // row below still reads the same name.
        QCOMPARE(tdb.count(kind.table()), 0);
        const QString cheques = kind.customer ? QStringLiteral("museri_cek") : QStringLiteral("firma_cek");
        QCOMPARE(tdb.row(cheques, serial).value(field).toString(), QStringLiteral("AYŞE"));
        g_customerDialog.reset();
        delete g_recipientDialog;
        g_recipientDialog = nullptr;
    }

    void deleteOnEmptyTableWarns_data() { bothDialogs(); }
    // On an empty table, F9 raises only an OK warning and no question.
    void deleteOnEmptyTableWarns()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F9);
        QCOMPARE(db.msgs.texts(), QStringList{kind.emptyWarning()});
        QCOMPARE(db.msgs.shown.first().buttons, int(MessageService::Ok));
    }

    // Deleting a row that is still being added only drops it; no stored row goes with it.
    void deletePendingRowDropsOnlyIt_data() { bothDialogs(); }
    void deletePendingRowDropsOnlyIt()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // F2 leaves a pending row current, so the F9 below acts on it and not on "Ali".
        press(dlg, Qt::Key_F2);
        db.msgs.answers << MessageService::Yes;
        press(dlg, Qt::Key_F9);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});
        QCOMPARE(kind.dataset()->recordCount(), 1);
        QCOMPARE(kind.dataset()->state(), Dataset::State::Browse);
    }

    void gridDeleteKeyAsks_data() { bothDialogs(); }
    // Ctrl+Delete is sent straight to the grid instead of through press, and it asks a question in
    // different words from the F9 button.
    void gridDeleteKeyAsks()
    {
        QFETCH(Kind, kind);
        NamesDb db;
        addRow(kind, QStringLiteral("Ali"));
        addRow(kind, QStringLiteral("Can"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // "Can" is made current, so the Yes answer deletes it and leaves "Ali".
        kind.dataset()->last();
        db.msgs.answers << MessageService::Yes;
        QTest::keyClick(gridOf(dlg, kind), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(db.msgs.texts(), QStringList{QStringLiteral("Kayıt silinsin mi?")});
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});
    }

    // Closing the recipients dialog leaves a typed row pending; the next operation on the table
    // stores it.
    void recipientsCloseLeavesRowPending()
    {
        // Only the recipients dialog is tested here: F12 hides it without settling the row typed
        // after F2.
        NamesDb db;
        const Kind kind{false};
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F2);
        type(dlg, QStringLiteral("Veli"));
        press(dlg, Qt::Key_F12);
        QVERIFY(!dlg->isVisible());
        QVERIFY(db.stored(kind.table()).isEmpty());
        Dataset *t = g_testDataModule->recipients;
        // The dataset is still inserting with the typed value, yet nothing is on disk.
        QCOMPARE(t->state(), Dataset::State::Insert);
        QCOMPARE(t->fieldValue(QStringLiteral("CEKI_ALAN_KISI")).toString(), QStringLiteral("Veli"));
        t->first();   // any move settles the pending row
        QCOMPARE(db.stored(kind.table()), QStringList{QStringLiteral("Veli")});
    }

    // A new row nobody typed into is dropped when the focus moves on to another control and
    // when the dialog closes; it never becomes an empty stored row.
    void recipientsUntouchedRowDropped_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("focus to a button") << false;
        QTest::newRow("dialog closed") << true;
    }
    // Either moving focus with a Tab reason or closing with F12 must leave the dataset browsing
    // with only the stored row.
    void recipientsUntouchedRowDropped()
    {
        QFETCH(bool, close);
        NamesDb db;
        const Kind kind{false};
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F2);
        QCOMPARE(g_testDataModule->recipients->state(), Dataset::State::Insert);
        if (close)
            press(dlg, Qt::Key_F12);
        else
            dlg->findChild<QPushButton *>("deleteButton")->setFocus(Qt::TabFocusReason);
        QCOMPARE(g_testDataModule->recipients->state(), Dataset::State::Browse);
        QCOMPARE(g_testDataModule->recipients->recordCount(), 1);
        // Any move would post a pending row, so the disk check after first() shows that no empty
        // row was left.
        g_testDataModule->recipients->first();
        QCOMPARE(db.stored(kind.table()), QStringList{QStringLiteral("Ali")});
    }

    // Closing the customer bank-info dialog drops what was not saved.
    void customerCloseDropsPendingRow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("F12") << false;
        QTest::newRow("close box") << true;
    }
    // Return commits the first cell and moves to the bank column; the dialog is then closed either
    // by close() or by F12.
    void customerCloseDropsPendingRow()
    {
        QFETCH(bool, closeBox);
        NamesDb db;
        const Kind kind{true};
        addRow(kind, QStringLiteral("Ali"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F2);
        type(dlg, QStringLiteral("Ayse"));
        press(dlg, Qt::Key_Return);
        // Events are processed so that the move to the next cell has happened before the current
        // index is read.
        QCoreApplication::processEvents();
        QCOMPARE(gridOf(dlg, kind)->currentIndex().column(), 1);
        // "Ayse" is in the dataset's pending row but not yet on disk; closing must drop it.
        QCOMPARE(g_testDataModule->customers->fieldValue(QStringLiteral("ADI_SOYADI")).toString(),
                 QStringLiteral("Ayse"));
        type(dlg, QStringLiteral("Akbank"));
        if (closeBox)
            dlg->close();
        else
            press(dlg, Qt::Key_F12);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(g_testDataModule->customers->state(), Dataset::State::Browse);
        QCOMPARE(g_testDataModule->customers->recordCount(), 1);
        QCOMPARE(db.stored(kind.table()), QStringList{kind.row(QStringLiteral("Ali"))});
    }

    // Enter walks the customer grid cell by cell, then on to the next row.
    void customerEnterMovesToNextCell()
    {
        // Starting at row 0, column 0, four Returns visit (0,1), (0,2) and (0,3) and then wrap to
        // (1,0), and the current record follows to the second row.
        NamesDb db;
        const Kind kind{true};
        addRow(kind, QStringLiteral("Ali"));
        addRow(kind, QStringLiteral("Can"));
        QDialog *dlg = showDialog(kind);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        g_testDataModule->customers->first();
        auto *grid = gridOf(dlg, kind);
        grid->setFocus();
        QList<QPoint> cells;
        for (int i = 0; i < 4; ++i) {
            press(dlg, Qt::Key_Return);
            QCoreApplication::processEvents();
            cells << QPoint(grid->currentIndex().row(), grid->currentIndex().column());
        }
        QCOMPARE(cells, QList<QPoint>({{0, 1}, {0, 2}, {0, 3}, {1, 0}}));
        QCOMPARE(g_testDataModule->customers->recNo(), 1);
    }

    // The menu commands: the recipients dialog is the one kept instance, the customer
    // bank-info dialog is made for one showing and freed afterwards.
    void menuCommands()
    {
        // Each command is checked by the modal dialog it shows, which is caught by a zero-time
        // timer that fires inside that dialog's event loop and presses F12.
        NamesDb db;
        // QPointer entries become null when a dialog is freed, which is what the last check relies
        // on.
        QList<QPointer<QWidget>> seen;
        auto closeSoon = [&] {
            QTimer::singleShot(0, [&] {
                // If no modal widget is active when the timer fires, nothing is recorded and the
                // size checks below fail.
                QWidget *dlg = QApplication::activeModalWidget();
                if (!dlg)
                    return;
                seen << dlg;
                QTest::keyClick(dlg, Qt::Key_F12);
            });
        };
        // Declared after db, the owner is destroyed first, taking its child recipients dialog with
        // it while the data module still exists.
        QWidget owner;
        closeSoon();
        DefinitionCommands::showRecipients(*g_testDataModule, &owner);
        closeSoon();
        DefinitionCommands::showRecipients(*g_testDataModule, &owner);
        // Both showings must have been seen by the time the calls return, so each command returns
        // only after its dialog was closed.
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen.at(0));
        // The recipients dialog is a child of the owner that was passed in, and the second showing
        // reuses that same object.
        QCOMPARE(seen.at(0).data(), static_cast<QWidget *>(owner.findChild<RecipientDefinitionsDialog *>()));
        QCOMPARE(seen.at(1).data(), seen.at(0).data());

        closeSoon();
        DefinitionCommands::showCustomerBankInfo(*g_testDataModule);
        QCOMPARE(seen.size(), 3);
        // The customer dialog seen during the showing has been freed by the time the command
        // returns.
        QVERIFY(seen.at(2).isNull());   // freed after its showing
    }
};

// QTEST_MAIN creates the application object and runs the private slots as test functions, calling
// cleanup after each one.
QTEST_MAIN(TestRecipientDefinitions)
#include "tst_recipient_definitions.moc"
