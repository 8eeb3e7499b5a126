/*
 * Tests the bank accounts definitions dialog against a fresh SQLite database for each test. Each
 * test builds a BankDb, which points the program folder at a temporary directory, creates the
 * schema there and opens the bank accounts dataset of a new global data module. showDialog creates
 * one dialog lazily and reuses it for every showing within a test, the way its owner keeps it.
 * BankDb's destructor deletes that dialog before the module it was built on, so the next test
 * starts with a new one. Helpers find controls by object name, send keys to the focused control
 * and drag panels with raw mouse events. stored() reads the committed rows back over a separate
 * SQL connection, independently of the Dataset.
 */
#include "scripted_message_service.h"
#include "test_database.h"

#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/definitions/definition_commands.h"
#include "ui/definitions/definition_grid.h"
#include "ui/definitions/bank_definitions_dialog.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// The dialog is kept between showings, as its owner keeps it in the program.
BankDefinitionsDialog *g_bankDialog = nullptr;

// A fresh database in its own program folder with the bank accounts table open.
struct BankDb
{
    // QTemporaryDir deletes its folder when destroyed; as the first member it is destroyed last,
    // after the destructor body has already deleted the data module that uses files in it.
    QTemporaryDir dir;
    // Tests read its shown list to see which boxes came up, and fill its answers list before an
    // action that asks a question.
    ScriptedMessageService msgs;

    BankDb()
    {
        // QTemporaryDir::path() has no trailing separator, so one is appended before the path
        // becomes the program folder.
        setProgramDir(dir.path() + QLatin1Char('/'));
        // The database file must exist before the module is pointed at the folder and the bank
        // accounts dataset is opened in the next steps.
        Schema::ensureDatabase(programDir());
        // The global is what showDialog, the static helpers and the dialog's constructor all read,
        // so it must be set before any of them run.
        g_testDataModule = new DataModule;
        g_testDataModule->setDatabasePaths(programDir());
        g_testDataModule->bankAccounts->open();
    }
    ~BankDb()
    {
        // The dialog holds a reference to the module, so it is deleted first; resetting the
        // pointer makes the next test's showDialog build a new one.
        delete g_bankDialog;
        g_bankDialog = nullptr;
        delete g_testDataModule;
        g_testDataModule = nullptr;
    }

    // Static so tests can reach the dataset without the BankDb object; it is valid only while some
    // BankDb is alive.
    static Dataset *table() { return g_testDataModule->bankAccounts; }

    // Writes one row through the dataset's own append, set and post cycle, so it is stored on disk
    // before the dialog is shown.
    static void add(const QString &bank, const QString &branch, const QString &account)
    {
        Dataset *t = table();
        t->append();
        t->setFieldValue(QStringLiteral("BANKA_ADI"), bank);
        t->setFieldValue(QStringLiteral("SUBE_ADI"), branch);
        t->setFieldValue(QStringLiteral("HESAP_NUMARASI"), account);
        t->post();
    }

    // The rows on disk as "bank|branch|account", in table order.
    QStringList stored() const
    {
        // The connection is given its own name so it does not take the place of any default
        // connection.
        QStringList rows;
        {
            // The inner braces destroy db and q before removeDatabase, which Qt requires of a
            // connection that is still referenced.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(Schema::databaseFile(programDir()));
            if (!db.open())
                return {QStringLiteral("<no database>")};
            QSqlQuery q(db);
            // ORDER BY rowid returns rows in the order they were inserted, which is the order the
            // tests list them in.
            q.exec(QStringLiteral(
                "SELECT BANKA_ADI, SUBE_ADI, HESAP_NUMARASI FROM Firma_Banka_Bilgileri ORDER BY rowid"));
            while (q.next())
                rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(),
                                                        q.value(2).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }

    // Reads the record under the dataset's cursor, not the disk, so it shows which row the dialog
    // has made current.
    static QString currentRow()
    {
        Dataset *t = table();
        return QStringLiteral("%1|%2|%3").arg(t->fieldValue(QStringLiteral("BANKA_ADI")).toString(),
                                              t->fieldValue(QStringLiteral("SUBE_ADI")).toString(),
                                              t->fieldValue(QStringLiteral("HESAP_NUMARASI")).toString());
    }
};

BankDefinitionsDialog *showDialog(QChar mode)
{
    // Only the first showing in a test constructs the dialog; later calls reuse it with whatever
    // state the previous showing left.
    if (!g_bankDialog)
        g_bankDialog = new BankDefinitionsDialog(*g_testDataModule);
    BankDefinitionsDialog *dlg = g_bankDialog;
    // Only 'S' selects Pick; 'A' and any other character select Maintain.
    dlg->setMode(mode == QLatin1Char('S') ? BankDefinitionsDialog::Mode::Pick
                                          : BankDefinitionsDialog::Mode::Maintain);
    dlg->show();
    // Making the dialog the active window lets QApplication::focusWidget() report its controls in
    // an offscreen run, which press() relies on.
    QApplication::setActiveWindow(dlg);
    return dlg;
}

// Returns null when no child has that name, so callers that dereference the result depend on the
// name being right.
template <typename T = QWidget>
T *child(QWidget *dlg, const QString &name)
{
    return dlg->findChild<T *>(name);
}

QLineEdit *edit(QWidget *dlg, int n)
{
    // 1 … 3: the new-account panel, 4 … 6: the update panel.
    static const char *const names[] = {"",           "newBankEdit",    "newBranchEdit",
                                        "newAccountEdit", "updateBankEdit", "updateBranchEdit",
                                        "updateAccountEdit"};
    // Valid n is 1 to 6; the tests never ask for index 0, and a larger n would read past the
    // table.
    return child<QLineEdit>(dlg, QString::fromLatin1(names[n]));
}

// Sends a key where the user's key would go: to the focused control of the dialog.
void press(QWidget *dlg, int key)
{
    QWidget *target = QApplication::focusWidget();
    // When nothing has the focus or the focus is in another window, the key goes to the dialog
    // itself so its own key handling still sees it.
    if (!target || target->window() != dlg)
        target = dlg;
    QTest::keyClick(target, Qt::Key(key));
}

bool shown(QWidget *dlg, const char *panel)
{
    // isHidden reads the panel's own hidden flag, so the answer does not depend on whether the
    // dialog itself is visible.
    return !child(dlg, QString::fromLatin1(panel))->isHidden();
}

// Presses the left button on a handle, moves by `by` and lets go, with the events a user makes.
void drag(QWidget *handle, const QPoint &by)
{
    // A point a few pixels inside the handle; the global position is derived from it so the
    // receiver can measure the move in screen coordinates.
    const QPoint local(3, 3);
    const QPoint global = handle->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &press);
    // During the move no button changes but the left button is held, as in a real drag; the
    // release comes at the moved position.
    QMouseEvent move(QEvent::MouseMove, local, global + by, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global + by, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);
}

// Expected rows in the "bank|branch|account" form that stored() and currentRow() produce.
const QString Ziraat = QStringLiteral("Ziraat|Merkez|111");
const QString Vakif = QStringLiteral("Vakıf|Kadıköy|222");
// The text expected when F5 or F9 is pressed on an empty table.
const QString NoAccounts = QStringLiteral("\r\nHiç bir kayıt Tanımlanmamış.");
} // namespace

Q_DECLARE_METATYPE(QChar)

class TestBankDefinitions : public QObject
{
    Q_OBJECT
private slots:
    void showSetsUpTheMode_data()
    {
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<bool>("selectionBar");
        // Maintenance mode expects no selection bar and selection mode expects one; the exit
        // button is expected to show exactly when the bar does not.
        QTest::newRow("maintenance") << QChar('A') << false;
        QTest::newRow("selection") << QChar('S') << true;
    }
    void showSetsUpTheMode()
    {
        QFETCH(QChar, mode);
        QFETCH(bool, selectionBar);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDefinitionsDialog *dlg = showDialog(mode);
        // Hiding, forcing the result to Accepted and showing again checks that each showing resets
        // the result to Rejected.
        dlg->hide();
        dlg->setResult(QDialog::Accepted);
        showDialog(mode);
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Firma Banka Tanımları"));
        QCOMPARE(dlg->size(), QSize(578, 309));
        QCOMPARE(shown(dlg, "pickBar"), selectionBar);
        QCOMPARE(shown(dlg, "exitButton"), !selectionBar);
        QVERIFY(!shown(dlg, "newAccountPanel"));
        QVERIFY(!shown(dlg, "updateAccountPanel"));
        auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ŞUBE ADI"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("111"));
        // QAbstractItemModelTester runs its consistency checks on the grid's model when
        // constructed and reports failures through QtTest.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The captions, titles and colours of the dialog, its grid and its two edit panels.
    void layout()
    {
        BankDb db;
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        const QList<QPair<QString, QString>> buttons{
            {QStringLiteral("newButton"), QStringLiteral("Yeni Tanımlama - F2")},
            {QStringLiteral("editButton"), QStringLiteral("Tanımlama Düzenle - F5")},
            {QStringLiteral("deleteButton"), QStringLiteral("Tanımlama Sil - F9")},
            {QStringLiteral("exitButton"), QStringLiteral("Çıkış [F12]")},
            {QStringLiteral("confirmButton"), QStringLiteral("Tamam [F1]")},
            {QStringLiteral("declineButton"), QStringLiteral("Vazgeç")},
            {QStringLiteral("newSaveButton"), QStringLiteral("Kaydet [F2]")},
            {QStringLiteral("newCancelButton"), QStringLiteral("Vazgeç [F9]")},
            {QStringLiteral("updateSaveButton"), QStringLiteral("Kaydet [F2]")},
            {QStringLiteral("updateCancelButton"), QStringLiteral("Vazgeç [F9]")}};
        for (const auto &[name, caption] : buttons) {
            auto *b = child<QPushButton>(dlg, name);
            // Naming the button in the failure stops the loop before a missing button is
            // dereferenced.
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), caption);
        }
        // The selection bar stands at the right end of the button row, where "Çıkış" stands.
        QWidget *bar = child(dlg, QStringLiteral("pickBar"));
        QWidget *exit = child(dlg, QStringLiteral("exitButton"));
        // Both widgets exist in every mode; only one is shown, and this check only asks that they
        // share the same place.
        QVERIFY(bar->geometry().intersects(exit->geometry()));
        QCOMPARE(bar->palette().color(QPalette::Window), QColor(210, 196, 170));

        auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"BANKA ADI", "ŞUBE ADI", "HESAP NUMARASI"}));
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid->showGrid());
        QCOMPARE(grid->frameShape(), QFrame::NoFrame);
        QCOMPARE(grid->palette().color(QPalette::Base), QColor(235, 234, 224));

        const QList<QPair<QString, QString>> panels{
            {QStringLiteral("newAccountPanel"), QStringLiteral("Firma İçin Yeni Banka Tanımı")},
            {QStringLiteral("updateAccountPanel"), QStringLiteral("Firma İçin Banka Tanımı Bilgi Güncelleme")}};
        for (const auto &[name, title] : panels) {
            QWidget *panel = child(dlg, name);
            // Both edit panels are expected at the same position, so they overlap and only one is
            // shown at a time.
            QCOMPARE(panel->pos(), QPoint(283, 8));
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(210, 196, 170));
            QStringList labels;
            // findChildren lists labels in their order as children, so the comparison also fixes
            // the title as the first label created.
            for (QLabel *l : panel->findChildren<QLabel *>())
                labels << l->text();
            QCOMPARE(labels, QStringList({title, QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı"),
                                          QStringLiteral("Hesap Numarası")}));
        }
        // All six edits, in both panels, share the same rest colour.
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(edit(dlg, n)->palette().color(QPalette::Base), QColor(217, 214, 198));
    }

    // A new account typed by key: Enter walks the three boxes round, F2 saves trimmed texts.
    void newAccountByKeys()
    {
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        // Waiting for activation makes the focus checks below meaningful.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        press(dlg, Qt::Key_F2);
        QVERIFY(shown(dlg, "newAccountPanel"));
        // While the new-account panel is open the browse panel is expected to be disabled, so the
        // grid and its buttons cannot be used.
        QVERIFY(!child(dlg, QStringLiteral("browsePanel"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit(dlg, 1));
        QCOMPARE(edit(dlg, 1)->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::keyClicks(edit(dlg, 1), QStringLiteral("  Garanti  "));
        // Return and keypad Enter both move to the next box, and from the third box the focus
        // wraps back to the first without closing the dialog.
        press(dlg, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(dlg, 2));
        QCOMPARE(edit(dlg, 1)->palette().color(QPalette::Base), QColor(217, 214, 198));
        QTest::keyClicks(edit(dlg, 2), QStringLiteral(" Levent"));
        press(dlg, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), edit(dlg, 3));
        QTest::keyClicks(edit(dlg, 3), QStringLiteral("42 "));
        press(dlg, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(dlg, 1));
        QVERIFY(dlg->isVisible());
        // The second F2 saves; the blanks around "  Garanti  ", " Levent" and "42 " are expected
        // to be trimmed in the stored row.
        press(dlg, Qt::Key_F2);

        QVERIFY(db.msgs.shown.isEmpty());
        QCOMPARE(db.stored(), QStringList({Ziraat, QStringLiteral("Garanti|Levent|42")}));
        QVERIFY(!dlg->editing());
        QVERIFY(child(dlg, QStringLiteral("browsePanel"))->isEnabled());
        QCOMPARE(BankDb::currentRow(), QStringLiteral("Garanti|Levent|42"));
        // After the save the grid's current row follows the dataset to the new row, which is the
        // second one, index 1.
        QCOMPARE(child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"))->currentIndex().row(), 1);
        // The panel's first box is expected to keep the trimmed bank name after the save.
        QCOMPARE(edit(dlg, 1)->text(), QStringLiteral("Garanti"));
    }

    void saveWithBlankBankName_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("entry panel") << false;
        QTest::newRow("update panel") << true;
    }
    void saveWithBlankBankName()
    {
        QFETCH(bool, update);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // The panels are opened directly here rather than by key, so only the save key is under
        // test.
        update ? dlg->startUpdate() : dlg->startNew();
        // Edits 1 to 3 belong to the new-account panel and 4 to 6 to the update panel.
        const int first = update ? 4 : 1;
        // A bank name of blanks only counts as empty.
        edit(dlg, first)->setText(QStringLiteral("    "));
        edit(dlg, first + 1)->setText(QStringLiteral("Şube"));
        // The focus is put on the third box so that the check below shows the dialog moving it
        // back to the bank box.
        edit(dlg, first + 2)->setFocus();
        press(dlg, Qt::Key_F2);

        // One box with only an OK button is expected, and the row on disk is unchanged.
        QCOMPARE(db.msgs.texts(), QStringList{QStringLiteral("En Azından Banka Adını Giriniz.")});
        QCOMPARE(db.msgs.shown.first().buttons, int(MessageService::Ok));
        QCOMPARE(db.stored(), QStringList{Ziraat});
        QVERIFY(dlg->editing());
        QCOMPARE(edit(dlg, first)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit(dlg, first));
        // The dataset is expected to be in Browse state after the refused save, not left in an
        // insert or edit state.
        QCOMPARE(BankDb::table()->state(), Dataset::State::Browse);
    }

    void updateAccount()
    {
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDb::add(QStringLiteral("Vakıf"), QStringLiteral("Kadıköy"), QStringLiteral("222"));
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
        // Clicking the first row makes it the current row before F5 opens the update panel on it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 0)).center());
        press(dlg, Qt::Key_F5);
        QVERIFY(shown(dlg, "updateAccountPanel"));
        QCOMPARE(edit(dlg, 4)->text(), QStringLiteral("Ziraat"));
        QCOMPARE(edit(dlg, 5)->text(), QStringLiteral("Merkez"));
        QCOMPARE(edit(dlg, 6)->text(), QStringLiteral("111"));
        QCOMPARE(QApplication::focusWidget(), edit(dlg, 4));
        // A name longer than the field is cut to its 40 characters.
        edit(dlg, 5)->setText(QStringLiteral(" Ulus ") + QString(50, QLatin1Char('x')));
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("updateSaveButton")), Qt::LeftButton);
        // Trimming " Ulus " plus 50 'x' gives "Ulus " plus 50 'x', 55 characters; left(40) keeps
        // "Ulus " and 35 'x'.
        const QString branch = (QStringLiteral("Ulus ") + QString(50, QLatin1Char('x'))).left(40);
        QCOMPARE(db.stored(), QStringList({QStringLiteral("Ziraat|%1|111").arg(branch), Vakif}));
        QVERIFY(!dlg->editing());
    }

    void editOrDeleteOnEmptyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F5") << int(Qt::Key_F5);
        QTest::newRow("F9") << int(Qt::Key_F9);
    }
    void editOrDeleteOnEmptyTable()
    {
        QFETCH(int, key);
        BankDb db;
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // On an empty table both F5 and F9 are expected to give one warning and open nothing.
        press(dlg, key);
        QCOMPARE(db.msgs.texts(), QStringList{NoAccounts});
        QCOMPARE(db.msgs.shown.first().icon, MessageService::Icon::Warning);
        QVERIFY(!dlg->editing());
        QVERIFY(db.stored().isEmpty());
    }

    void deleteAsksWithNoAsDefault_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("deleted");
        // Yes deletes the current row and No keeps it; with no scripted answer the row is expected
        // to stay, matching No being the box's default button.
        QTest::newRow("yes") << QList<int>{MessageService::Yes} << true;
        QTest::newRow("no") << QList<int>{MessageService::No} << false;
        QTest::newRow("default") << QList<int>{} << false;
    }
    void deleteAsksWithNoAsDefault()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, deleted);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDb::add(QStringLiteral("Vakıf"), QStringLiteral("Kadıköy"), QStringLiteral("222"));
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        // The cursor is put on the first row, so a confirmed delete leaves only the second.
        BankDb::table()->first();
        db.msgs.answers = answers;
        // The delete button is clicked rather than F9 so the button path is covered.
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("deleteButton")), Qt::LeftButton);
        QCOMPARE(db.msgs.shown.size(), 1);
        const auto &box = db.msgs.shown.first();
        QCOMPARE(box.caption, QStringLiteral("UYARI"));
        QCOMPARE(box.text, QStringLiteral("Aktif Firma banka Tanımı Silinecek\r\rDevam edilsin Mİ?"));
        QCOMPARE(box.icon, MessageService::Icon::Warning);
        QCOMPARE(box.buttons, int(MessageService::Yes | MessageService::No));
        QCOMPARE(box.defaultButton, int(MessageService::No));
        QCOMPARE(db.stored(), deleted ? QStringList{Vakif} : QStringList({Ziraat, Vakif}));
    }

    // The dialog's key table, tested in its order: one key press in a given mode and state.
    void keyTable_data()
    {
        QTest::addColumn<QChar>("mode");
        // "" means the key is pressed while browsing; "entry" and "update" open that panel first.
        QTest::addColumn<QString>("panel");    // "", "entry", "update": open before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");

        const QChar A('A'), S('S');
        const int enter = Qt::Key_Return;
        // In maintenance mode Enter while browsing is expected to do nothing, while in an open
        // entry panel it moves between boxes and the panel stays open.
        QTest::newRow("A browse Enter") << A << "" << enter << "nothing";
        QTest::newRow("A entry Enter") << A << "entry" << enter << "entry open";
        QTest::newRow("S browse Enter") << S << "" << enter << "selected";
        QTest::newRow("S browse keypad Enter") << S << "" << int(Qt::Key_Enter) << "selected";
        // In selection mode Enter and F1 select the current row even while a panel is open.
        QTest::newRow("S entry Enter") << S << "entry" << enter << "selected";
        QTest::newRow("S update Enter") << S << "update" << enter << "selected";
        QTest::newRow("A browse F1") << A << "" << int(Qt::Key_F1) << "nothing";
        QTest::newRow("S browse F1") << S << "" << int(Qt::Key_F1) << "selected";
        QTest::newRow("S entry F1") << S << "entry" << int(Qt::Key_F1) << "selected";
        QTest::newRow("A browse F12") << A << "" << int(Qt::Key_F12) << "closed";
        QTest::newRow("A update F12") << A << "update" << int(Qt::Key_F12) << "closed";
        QTest::newRow("S browse F12") << S << "" << int(Qt::Key_F12) << "closed";
        QTest::newRow("A browse F5") << A << "" << int(Qt::Key_F5) << "update open";
        QTest::newRow("S browse F5") << S << "" << int(Qt::Key_F5) << "update open";
        // F5 while entering a new account is expected to leave the entry panel open instead of
        // switching to the update panel.
        QTest::newRow("A entry F5") << A << "entry" << int(Qt::Key_F5) << "entry open";
        QTest::newRow("A browse F2") << A << "" << int(Qt::Key_F2) << "entry open";
        QTest::newRow("A entry F2") << A << "entry" << int(Qt::Key_F2) << "entry saved";
        QTest::newRow("A update F2") << A << "update" << int(Qt::Key_F2) << "update saved";
        QTest::newRow("S entry F2") << S << "entry" << int(Qt::Key_F2) << "entry saved";
        QTest::newRow("A browse F9") << A << "" << int(Qt::Key_F9) << "delete asked";
        QTest::newRow("S browse F9") << S << "" << int(Qt::Key_F9) << "delete asked";
        // F9 inside a panel cancels it, while F9 when browsing asks to delete.
        QTest::newRow("A entry F9") << A << "entry" << int(Qt::Key_F9) << "cancelled";
        QTest::newRow("A update F9") << A << "update" << int(Qt::Key_F9) << "cancelled";
    }
    void keyTable()
    {
        QFETCH(QChar, mode);
        QFETCH(QString, panel);
        QFETCH(int, key);
        QFETCH(QString, effect);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDb::add(QStringLiteral("Vakıf"), QStringLiteral("Kadıköy"), QStringLiteral("222"));
        BankDefinitionsDialog *dlg = showDialog(mode);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
        // Clicking the second row makes it current, so every case starts from the same row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        QCOMPARE(BankDb::currentRow(), Vakif);
        if (panel == QLatin1String("entry")) {
            dlg->startNew();
            // Only the bank name is typed, so a saved entry gives the row "Halk||" with empty
            // branch and account.
            QTest::keyClicks(edit(dlg, 1), QStringLiteral("Halk"));
        } else if (panel == QLatin1String("update")) {
            dlg->startUpdate();
            // The update panel starts filled from the current row; the bank box is cleared and
            // retyped so a save changes only the bank.
            edit(dlg, 4)->clear();
            QTest::keyClicks(edit(dlg, 4), QStringLiteral("Denizbank"));
        }

        press(dlg, key);

        // The expected state defaults to an open dialog, unchanged rows and no message; each
        // effect changes only what it touches.
        QStringList rows{Ziraat, Vakif};
        bool open = true, selected = false;
        QString openPanel;
        QStringList texts;
        if (effect == QLatin1String("selected")) {
            open = false;
            selected = true;
        } else if (effect == QLatin1String("closed")) {
            open = false;
        } else if (effect == QLatin1String("entry open")) {
            openPanel = QStringLiteral("newAccountPanel");
        } else if (effect == QLatin1String("update open")) {
            openPanel = QStringLiteral("updateAccountPanel");
        } else if (effect == QLatin1String("entry saved")) {
            rows << QStringLiteral("Halk||");
        } else if (effect == QLatin1String("update saved")) {
            rows[1] = QStringLiteral("Denizbank|Kadıköy|222");
        } else if (effect == QLatin1String("delete asked")) {
            texts << QStringLiteral("Aktif Firma banka Tanımı Silinecek\r\rDevam edilsin Mİ?");
        }
        QCOMPARE(dlg->isVisible(), open);
        // The result is Accepted exactly when a row was selected; closing with F12 leaves it not
        // accepted.
        QCOMPARE(dlg->result() == QDialog::Accepted, selected);
        QCOMPARE(db.msgs.texts(), texts);
        QCOMPARE(db.stored(), rows);
        if (open) {
            QCOMPARE(shown(dlg, "newAccountPanel"), openPanel == QLatin1String("newAccountPanel"));
            QCOMPARE(shown(dlg, "updateAccountPanel"), openPanel == QLatin1String("updateAccountPanel"));
            // The browse panel is expected to be enabled exactly when no edit panel is open.
            QCOMPARE(child(dlg, QStringLiteral("browsePanel"))->isEnabled(), openPanel.isEmpty());
        }
        if (selected)
            QCOMPARE(BankDb::currentRow(), Vakif);
    }

    void doubleClick_data()
    {
        QTest::addColumn<QChar>("mode");
        QTest::newRow("maintenance") << QChar('A');
        QTest::newRow("selection") << QChar('S');
    }
    void doubleClick()
    {
        QFETCH(QChar, mode);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDb::add(QStringLiteral("Vakıf"), QStringLiteral("Kadıköy"), QStringLiteral("222"));
        BankDefinitionsDialog *dlg = showDialog(mode);
        // The cursor starts on the last row, so the double click on the first row must move it.
        BankDb::table()->last();
        auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
        const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(BankDb::currentRow(), Ziraat);
        // In selection mode a double click is expected to accept and hide the dialog; in
        // maintenance mode it opens the update panel on the clicked row.
        if (mode == QLatin1Char('S')) {
            QVERIFY(!dlg->isVisible());
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        } else {
            QVERIFY(dlg->isVisible());
            QVERIFY(shown(dlg, "updateAccountPanel"));
            QCOMPARE(edit(dlg, 4)->text(), QStringLiteral("Ziraat"));
        }
    }

    // An edit left open when the dialog closed is dropped at the next showing, unwritten.
    void openEditIsDroppedAtNextShowing()
    {
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        dlg->startUpdate();
        edit(dlg, 4)->setText(QStringLiteral("Yarım"));
        // The update is left open with changed text; because showDialog reuses the same dialog,
        // the next showing finds that state.
        dlg->close();
        showDialog(QChar('S'));
        QVERIFY(!dlg->editing());
        QVERIFY(child(dlg, QStringLiteral("browsePanel"))->isEnabled());
        // The confirm button is only shown in selection mode, and it is expected to be enabled,
        // since the dropped edit must not leave the selection buttons disabled.
        QVERIFY(child<QPushButton>(dlg, QStringLiteral("confirmButton"))->isEnabled());
        QCOMPARE(db.stored(), QStringList{Ziraat});
    }

    // The window moves when its panels are dragged, the edit panel included.
    void dragByPanels()
    {
        BankDb db;
        BankDefinitionsDialog *dlg = showDialog(QChar('A'));
        const QPoint start = dlg->pos();
        drag(child(dlg, QStringLiteral("browsePanel")), QPoint(10, 5));
        dlg->startNew();
        // The edit panel is shown by startNew so that it can be dragged too.
        drag(child(dlg, QStringLiteral("newAccountPanel")), QPoint(10, 5));
        // Two moves of (10, 5) add up to (20, 10); QTRY_COMPARE waits because the window system
        // may apply the moves later.
        QTRY_COMPARE(dlg->pos(), start + QPoint(20, 10));
    }

    // The entry form's protocol: selection mode, exec(), then BankaSecildi and the current row.
    void selectionProtocol_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tamam") << "confirmButton" << true;
        QTest::newRow("Vazgeç") << "declineButton" << false;
    }
    void selectionProtocol()
    {
        QFETCH(QString, button);
        QFETCH(bool, selected);
        BankDb db;
        BankDb::add(QStringLiteral("Ziraat"), QStringLiteral("Merkez"), QStringLiteral("111"));
        BankDb::add(QStringLiteral("Vakıf"), QStringLiteral("Kadıköy"), QStringLiteral("222"));
        BankDb::table()->first();
        bool ran = false;
        // The zero timer fires inside the modal event loop that pick opens, where the dialog is
        // the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<BankDefinitionsDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // ran records that the timer found the dialog, so the test fails if pick returned
            // without showing it modally.
            ran = true;
            auto *grid = child<DefinitionGrid>(dlg, QStringLiteral("accountGrid"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            QTest::mouseClick(child<QPushButton>(dlg, button), Qt::LeftButton);
        });
        // pick returns the chosen account when confirmed and no value when declined.
        const std::optional<BankAccount> account = BankDefinitionsDialog::pick(*g_testDataModule, nullptr);
        QVERIFY(ran);
        QCOMPARE(account.has_value(), selected);
        // The clicked row stays current even after a decline.
        QCOMPARE(BankDb::currentRow(), Vakif);
        if (account)
            QCOMPARE(QStringList({account->bank, account->branch, account->accountNumber})
                         .join(QLatin1Char('|')),
                     Vakif);
    }

    // The menu command opens the one kept instance in maintenance mode.
    void menuCommandUsesMaintenanceMode()
    {
        BankDb db;
        // The owner's kept dialog was last used to pick an account.
        QWidget owner;
        (new BankDefinitionsDialog(*g_testDataModule, &owner))->setMode(BankDefinitionsDialog::Mode::Pick);
        QList<bool> selectionBar;
        QList<QWidget *> dialogs;
        auto closeSoon = [&] {
            // Each closeSoon queues one shot, so it is called again before each command; the shot
            // records the modal dialog and whether its selection bar shows, then closes it with
            // F12 so the command returns.
            QTimer::singleShot(0, [&] {
                QWidget *dlg = QApplication::activeModalWidget();
                if (!dlg)
                    return;
                dialogs << dlg;
                selectionBar << shown(dlg, "pickBar");
                QTest::keyClick(dlg, Qt::Key_F12);
            });
        };
        closeSoon();
        DefinitionCommands::showCompanyBanks(*g_testDataModule, &owner);
        closeSoon();
        DefinitionCommands::showCompanyBanks(*g_testDataModule, &owner);
        // The command is expected to reuse the owner's existing dialog and switch it to
        // maintenance mode.
        QCOMPARE(owner.findChild<BankDefinitionsDialog *>()->mode(), BankDefinitionsDialog::Mode::Maintain);
        QCOMPARE(selectionBar, QList<bool>({false, false}));
        QCOMPARE(dialogs.size(), 2);
        // Both showings used one dialog, the one created above.
        QCOMPARE(dialogs.at(0), dialogs.at(1));
        QCOMPARE(dialogs.at(0), owner.findChild<BankDefinitionsDialog *>());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each slot in turn.
QTEST_MAIN(TestBankDefinitions)
#include "tst_bank_definitions.moc"
