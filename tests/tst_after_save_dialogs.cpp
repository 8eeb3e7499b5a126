/*
 * Tests the after-save question and the status picker dialog by driving them with keys and mouse
 * from inside their modal loops. runModal acts on the running dialog and gives up after five
 * seconds, and whenModal does the same for the static ask and pick helpers, which create their own
 * dialog. Status tests run on a TestDatabase whose company and customer status tables are opened
 * before the dialog is built. Dialogs that keep state are shown several times, with a stale answer
 * first, to check what survives or resets between showings.
 */
#include "config/program_paths.h"
#include "scripted_message_service.h"
#include "data/dataset.h"
#include "test_database.h"
#include "modal_answer.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/status_picker_dialog.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Shows a dialog modally, acts on it once it runs, and gives up (result -1) if the action did
// not close it, so that no test can hang on the modal loop.
int runModal(QDialog *dlg, const std::function<void(QDialog *)> &act)
{
    // The zero-delay timer fires only once exec() has started its event loop, so the action sees
    // the dialog as the active modal widget. With dlg as context, the timer is dropped if the
    // dialog is destroyed first.
    QTimer::singleShot(0, dlg, [act] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal)
            act(modal);
    });
    // The guard is local to this call, so it is destroyed when exec() returns and cannot fire into
    // a later showing.
    QTimer guard;
    guard.setSingleShot(true);
    // done(-1) makes exec() return -1, which tests read as "the action did not close the dialog".
    QObject::connect(&guard, &QTimer::timeout, dlg, [dlg] { dlg->done(-1); });
    guard.start(5000);
    return dlg->exec();
}

void sendKey(QDialog *dlg, Qt::Key key)
{
    // The dialog's own focus widget: the window need not be active yet when the test acts.
    QWidget *target = dlg->focusWidget();
    QTest::keyClick(target ? target : dlg, key);
}
// The answer as the one-character code the rows name it by: '1' new cheque, '2' stay, '3' close.
QChar code(AfterSave answer)
{
    switch (answer) {
    case AfterSave::NewCheque: return QLatin1Char('1');
    case AfterSave::Stay: return QLatin1Char('2');
    case AfterSave::CloseForm: return QLatin1Char('3');
    }
    // Reached only for a value outside the three cases, giving a code that no row expects.
    return QLatin1Char('?');
}
} // namespace

class TestAfterSaveDialogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // A fresh, empty programDir for each test function, with the trailing slash that
        // programDir values carry; cleanup deletes it.
        setProgramDir(m_dir->path() + QLatin1Char('/'));
    }

    void cleanup() { m_dir.reset(); }

    // ---- after-save question ----------------------------------------------------------------

    void questionLayout()
    {
        AfterSaveDialog dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Vorlen"));
        auto *s1 = dlg.findChild<QRadioButton *>(QStringLiteral("newChequeOption"));
        auto *s2 = dlg.findChild<QRadioButton *>(QStringLiteral("stayOption"));
        auto *s3 = dlg.findChild<QRadioButton *>(QStringLiteral("closeFormOption"));
        QVERIFY(s1 && s2 && s3);
        QCOMPARE(s1->text(), QStringLiteral("Yeni Çek Girişi"));
        QCOMPARE(s2->text(), QStringLiteral("Aktif Çekte Dur"));
        QCOMPARE(s3->text(), QStringLiteral("Giriş Formu "));
        QCOMPARE(s1->toolTip(), QStringLiteral("Kısayol : F1"));
        QCOMPARE(s2->toolTip(), QStringLiteral("Kısayol : F2"));
        QCOMPARE(s3->toolTip(), QStringLiteral("Kısayol : F3/F5"));
        QVERIFY(s1->isChecked());
        auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("okButton"));
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("Tamam"));
        QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Vazgeç"));
        bool textFound = false;
        // Any label may carry the question, so each label is compared with the full CRLF text.
        for (QLabel *l : dlg.findChildren<QLabel *>())
            textFound |= l->text() == QStringLiteral("Çek Kayıt İşlemi Tamamlandı.\r\n\r\nNe Yapmak İstersiniz ?");
        QVERIFY(textFound);
    }

    // Each key's answer, starting from the first showing (m_newChequeOption preselected).
    void questionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QChar>("answer");
        QTest::addColumn<QString>("checkedAfter");
        QTest::newRow("F1") << int(Qt::Key_F1) << QChar('1') << "newChequeOption";
        QTest::newRow("F2") << int(Qt::Key_F2) << QChar('2') << "stayOption";
        QTest::newRow("F3") << int(Qt::Key_F3) << QChar('3') << "closeFormOption";
        QTest::newRow("F5") << int(Qt::Key_F5) << QChar('3') << "closeFormOption";
        QTest::newRow("Enter confirms the preselected") << int(Qt::Key_Return) << QChar('1') << "newChequeOption";
        // Esc answers '2' while leaving the preselected option checked: the answer and the checked
        // radio button differ here.
        QTest::newRow("Esc stays") << int(Qt::Key_Escape) << QChar('2') << "newChequeOption";
    }

    void questionKeys()
    {
        QFETCH(int, key);
        QFETCH(QChar, answer);
        QFETCH(QString, checkedAfter);
        AfterSaveDialog dlg;
        const int result = runModal(&dlg, [key](QDialog *d) { sendKey(d, Qt::Key(key)); });
        QVERIFY(result != -1);
        QCOMPARE(code(dlg.answer()), answer);
        QVERIFY(dlg.findChild<QRadioButton *>(checkedAfter)->isChecked());
    }

    // The option chosen last time is preselected at the next showing, and a dismissed dialog
    // answers '2' whatever was chosen before.
    void choiceKeptBetweenShowings()
    {
        AfterSaveDialog dlg;
        // Three showings of one dialog: F3 picks '3'; Return then confirms the '3' kept from
        // before; closing answers '2' even though option 3 stays checked.
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_F3); }) != -1);
        QCOMPARE(code(dlg.answer()), QChar('3'));
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_Return); }) != -1);
        QCOMPARE(code(dlg.answer()), QChar('3'));
        QVERIFY(runModal(&dlg, [](QDialog *d) { d->close(); }) != -1);
        QCOMPARE(code(dlg.answer()), QChar('2'));
        QVERIFY(dlg.m_closeFormOption->isChecked());
    }

    void buttonsByMouse_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QChar>("answer");
        // Cancel answers '2' even with option 3 checked, so the button, not the radio button,
        // decides.
        QTest::newRow("S2 Tamam") << "stayOption" << "okButton" << QChar('2');
        QTest::newRow("S3 Tamam") << "closeFormOption" << "okButton" << QChar('3');
        QTest::newRow("S3 Vazgeç") << "closeFormOption" << "cancelButton" << QChar('2');
    }

    void buttonsByMouse()
    {
        QFETCH(QString, radio);
        QFETCH(QString, button);
        QFETCH(QChar, answer);
        AfterSaveDialog dlg;
        const int result = runModal(&dlg, [radio, button](QDialog *d) {
            // On the indicator: only it and the caption take a click.
            QTest::mouseClick(d->findChild<QRadioButton *>(radio), Qt::LeftButton, {}, QPoint(8, 10));
            QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QVERIFY(result != -1);
        QCOMPARE(code(dlg.answer()), answer);
    }

    void doubleClickPicks_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QChar>("answer");
        QTest::newRow("stayOption") << "stayOption" << QChar('2');
        QTest::newRow("closeFormOption") << "closeFormOption" << QChar('3');
    }

    void doubleClickPicks()
    {
        QFETCH(QString, radio);
        QFETCH(QChar, answer);
        AfterSaveDialog dlg;
        const int result = runModal(&dlg, [radio](QDialog *d) {
            QTest::mouseDClick(d->findChild<QRadioButton *>(radio), Qt::LeftButton);
        });
        // A double-click on an option accepts the dialog by itself, with no OK click.
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(code(dlg.answer()), answer);
    }

    void showResetsAnswer()
    {
        AfterSaveDialog dlg;
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_F1); }) != -1);
        QCOMPARE(code(dlg.answer()), QChar('1'));
        // show() alone resets the answer to '2', so a showing that ends without a choice reads as
        // "stay".
        dlg.show();
        QCOMPARE(code(dlg.answer()), QChar('2'));
        dlg.hide();
    }

    void questionDraggedByText()
    {
        AfterSaveDialog dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        QWidget *text = dlg.findChild<QWidget *>(QStringLiteral("questionLabel"));
        // Pressing at (4,4) and releasing at (34,14) drags by (30,10), and the window must move by
        // exactly that.
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(text, QPoint(34, 14));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(34, 14));
        QCOMPARE(dlg.pos(), start + QPoint(30, 10));
        // A press on a radio button selects it and does not move the window.
        const QPoint moved = dlg.pos();
        QTest::mousePress(dlg.m_stayOption, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(dlg.m_stayOption, QPoint(40, 10));
        QTest::mouseRelease(dlg.m_stayOption, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(dlg.pos(), moved);
    }

    // Both dialogs belong to the main window but stand in the middle of the screen wherever
    // that window is, at every showing.
    void centredOnScreen_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::newRow("after-save question") << false;
        QTest::newRow("status choice") << true;
    }

    void centredOnScreen()
    {
        QFETCH(bool, choice);
        TestDatabase db;
        QWidget owner;
        // The owner sits in the screen's top-left corner at 160x120, so centring on the owner
        // would differ from centring on the screen.
        owner.setGeometry(0, 0, 160, 120);
        owner.show();
        std::unique_ptr<QDialog> dlg;
        if (choice)
            dlg = std::make_unique<StatusPickerDialog>(db.dataModule(), &owner);
        else
            dlg = std::make_unique<AfterSaveDialog>(&owner);
        for (int showing = 0; showing < 2; ++showing) {
            dlg->show();
            const QPoint middle = dlg->screen()->availableGeometry().center();
            const QPoint centre = dlg->frameGeometry().center();
            // A tolerance of 2 pixels in Manhattan distance allows for rounding when the centre is
            // halved.
            QVERIFY2((centre - middle).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("showing %1: centre %2,%3, screen middle %4,%5")
                                    .arg(showing).arg(centre.x()).arg(centre.y())
                                    .arg(middle.x()).arg(middle.y())));
            // Moved away (as by a drag), it comes back to the middle at the next showing.
            dlg->move(dlg->pos() + QPoint(40, 30));
            dlg->hide();
        }
    }

    // ---- status choice ------------------------------------------------------------------------

    void choiceLayout()
    {
        TestDatabase db;
        StatusPickerDialog dlg(db.dataModule());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("-= Çek Tür Seçimi =-"));
        auto *book = dlg.findChild<QTabWidget *>(QStringLiteral("registerTabs"));
        QVERIFY(book);
        QCOMPARE(book->widget(0)->objectName(), QStringLiteral("companyPage"));
        QCOMPARE(book->widget(1)->objectName(), QStringLiteral("customerPage"));
        auto *grid = dlg.findChild<QTableView *>(QStringLiteral("companyStatusGrid"));
        QVERIFY(grid && dlg.findChild<QTableView *>(QStringLiteral("customerStatusGrid")));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("-= ÇEK DURUMU =-"));
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("okButton"))->text(), QStringLiteral("Tamam"));
        QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Vazgeç"));
    }

    // The lists show their one column 31 characters wide, centred title, alternate row colours,
    // and the dialog is wide enough to show it whole.
    void choiceGridColumn_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("FIRMA") << "companyStatusGrid";
        QTest::newRow("MUSTERI") << "customerStatusGrid";
    }

    void choiceGridColumn()
    {
        QFETCH(QString, grid);
        TestDatabase db;
        db.dataModule().companyStatuses->open();
        db.dataModule().customerStatuses->open();
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(grid == QLatin1String("customerStatusGrid") ? Register::Customer : Register::Company);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *view = dlg.findChild<QTableView *>(grid);
        QVERIFY(view->isVisible());
        // The expected width is 31 average characters: at 7 pixels per character that is 217
        // pixels.
        QCOMPARE(view->columnWidth(0), view->fontMetrics().averageCharWidth() * 31);
        QVERIFY(!view->horizontalHeader()->stretchLastSection());
        // The viewport must be at least as wide as the column, so the dialog shows the column
        // whole without scrolling.
        QVERIFY(view->viewport()->width() >= view->columnWidth(0));
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
        QVERIFY(view->alternatingRowColors());
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        dlg.hide();
    }

    // The lists are only for choosing: the insert and delete keys neither add nor remove a
    // status, nor close the dialog.
    void choiceGridHasNoInsertOrDeleteKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
    }

    void choiceGridHasNoInsertOrDeleteKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestDatabase db;
        ScriptedMessageService msgs;
        Dataset *mct = db.dataModule().customerStatuses;
        db.dataModule().companyStatuses->open();
        mct->open();
        const int rows = mct->recordCount();
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(Register::Customer);
        // A stale answer from an earlier showing.
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_Return); }) != -1);
        QVERIFY(dlg.isChosen());
        dlg.show();
        auto *grid = dlg.findChild<QTableView *>(QStringLiteral("customerStatusGrid"));
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.isChosen());
        // The key must not put the dataset into insert or edit, change its row count in memory or
        // in the file, or raise a message box. msgs records any message box that appears.
        QCOMPARE(mct->state(), Dataset::State::Browse);
        QCOMPARE(mct->recordCount(), rows);
        QCOMPARE(db.count(QStringLiteral("mct")), rows);
        QVERIFY(msgs.shown.isEmpty());
        dlg.hide();
    }

    void statusModelContract()
    {
        TestDatabase db;
        Dataset *fct = db.dataModule().companyStatuses;
        StatusNameModel model;
        // The tester checks the model's signals and indexes against Qt's model rules at each
        // change below and reports breaks as QtTest failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setDataset(fct);
        // With the dataset still closed the model is empty; it then follows open (3 built-in
        // rows), a posted append (4) and close (0).
        QCOMPARE(model.rowCount(), 0);
        fct->open();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("ÖDENDİ"));
        fct->append();
        fct->setFieldValue(QStringLiteral("CEK_ADI"), QStringLiteral("KARŞILIKSIZ"));
        fct->post();
        QCOMPARE(model.rowCount(), 4);
        fct->close();
        QCOMPARE(model.rowCount(), 0);
    }

    // The register code picks the page; Enter takes the row moved to by key.
    void choiceByKeys_data()
    {
        QTest::addColumn<QChar>("registerCode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("company") << QChar('F') << "companyPage" << "companyStatusGrid" << QStringLiteral("ÖDENDİ");
        QTest::newRow("customer") << QChar('M') << "customerPage" << "customerStatusGrid" << QStringLiteral("TAHSİL EDİLDİ");
    }

    void choiceByKeys()
    {
        QFETCH(QChar, registerCode);
        QFETCH(QString, page);
        QFETCH(QString, grid);
        QFETCH(QString, chosen);
        TestDatabase db;
        // 'F' selects the company table and dialog register; any other code selects the customer
        // ones.
        Dataset *table = registerCode == QLatin1Char('F') ? db.dataModule().companyStatuses
                                                     : db.dataModule().customerStatuses;
        db.dataModule().companyStatuses->open();
        db.dataModule().customerStatuses->open();
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(registerCode == QLatin1Char('M') ? Register::Customer : Register::Company);
        // A stale answer must not leak into this showing.
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_Return); }) != -1);
        QVERIFY(dlg.isChosen());
        QString shownPage, focused;
        bool answerResetAtShow = false;
        const int result = runModal(&dlg, [&](QDialog *d) {
            // Captured inside the modal loop, so this reads the flag after the new showing has
            // reset it and before any key is pressed.
            answerResetAtShow = !dlg.isChosen();
            shownPage = d->findChild<QTabWidget *>("registerTabs")->currentWidget()->objectName();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            // Down from the first row then Return picks row 1 of the register's table; the
            // dataset's current row is what is read afterwards.
            sendKey(d, Qt::Key_Down);
            sendKey(d, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(answerResetAtShow);
        QCOMPARE(shownPage, page);
        QCOMPARE(focused, grid);
        QVERIFY(dlg.isChosen());
        QCOMPARE(table->fieldText(QStringLiteral("CEK_ADI")), chosen);
    }

    // F12, Esc, "Vazgeç" and the close box all leave DurumSecildi false.
    void choiceDismissed_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("F12") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("Vazgeç") << 2;
        QTest::newRow("close box") << 3;
    }

    void choiceDismissed()
    {
        QFETCH(int, how);
        TestDatabase db;
        db.dataModule().companyStatuses->open();
        db.dataModule().customerStatuses->open();
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(Register::Customer);
        // A stale answer from an earlier showing.
        QVERIFY(runModal(&dlg, [](QDialog *d) { sendKey(d, Qt::Key_Return); }) != -1);
        QVERIFY(dlg.isChosen());
        const int result = runModal(&dlg, [how](QDialog *d) {
            // how 0–3 map to F12, Esc, the cancel button and the close box, matching the data
            // rows.
            switch (how) {
            case 0: sendKey(d, Qt::Key_F12); break;
            case 1: sendKey(d, Qt::Key_Escape); break;
            case 2: QTest::mouseClick(d->findChild<QPushButton *>("cancelButton"), Qt::LeftButton); break;
            default: d->close(); break;
            }
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!dlg.isChosen());
    }

    // The caller positions the table before showing; the grid shows that row and a
    // double-click on another row picks it and closes the dialog.
    void doubleClickPicksRow()
    {
        TestDatabase db;
        Dataset *mct = db.dataModule().customerStatuses;
        db.dataModule().companyStatuses->open();
        mct->open();
        // The lowercase search text must find the row the grid then shows as current at index 3.
        QVERIFY(mct->locate(QStringLiteral("CEK_ADI"), QStringLiteral("banka tahsilde"), true));
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(Register::Customer);
        int currentAtShow = -1;
        const int result = runModal(&dlg, [&](QDialog *d) {
            auto *grid = d->findChild<QTableView *>("customerStatusGrid");
            currentAtShow = grid->currentIndex().row();
            const QRect cell = grid->visualRect(grid->model()->index(4, 0));
            // The first click makes row 4 current; the double-click on the same cell then picks it
            // and accepts.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QCOMPARE(currentAtShow, 3);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(dlg.isChosen());
        QCOMPARE(mct->fieldText(QStringLiteral("CEK_ADI")), QStringLiteral("KARŞILIĞI YOK"));
    }

    // The page and each table's row stay as they were between showings.
    void stateKeptBetweenShowings()
    {
        TestDatabase db;
        Dataset *fct = db.dataModule().companyStatuses;
        fct->open();
        db.dataModule().customerStatuses->open();
        StatusPickerDialog dlg(db.dataModule());
        dlg.setRegister(Register::Company);
        // Two Downs from the first row reach row 2; Esc dismisses the dialog but leaves the table
        // there.
        QVERIFY(runModal(&dlg, [](QDialog *d) {
            sendKey(d, Qt::Key_Down);
            sendKey(d, Qt::Key_Down);
            sendKey(d, Qt::Key_Escape);
        }) != -1);
        QVERIFY(!dlg.isChosen());
        QCOMPARE(fct->recNo(), 2);
        int rowAtShow = -1;
        // The second showing must open on row 2, and OK takes that row without any key moves.
        QVERIFY(runModal(&dlg, [&](QDialog *d) {
            rowAtShow = d->findChild<QTableView *>("companyStatusGrid")->currentIndex().row();
            QTest::mouseClick(d->findChild<QPushButton *>("okButton"), Qt::LeftButton);
        }) != -1);
        QCOMPARE(rowAtShow, 2);
        QVERIFY(dlg.isChosen());
        QCOMPARE(fct->fieldText(QStringLiteral("CEK_ADI")), QStringLiteral("İADE ALINDI"));
    }

    // ---- asked on demand ----------------------------------------------------------------------

    // Each question is a dialog of its own, yet the option chosen last is preselected at the
    // next question, also after a question that was dismissed; the answer is returned.
    void askKeepsLastChoiceBetweenQuestions()
    {
        QWidget owner;
        owner.show();
        QString preselected;
        // whenModal is armed before ask(), because ask() blocks in its own modal loop until the
        // dialog closes.
        whenModal<AfterSaveDialog>([](AfterSaveDialog *d) { sendKey(d, Qt::Key_F3); });
        QCOMPARE(AfterSaveDialog::ask(&owner), AfterSave::CloseForm);
        whenModal<AfterSaveDialog>([&](AfterSaveDialog *d) {
            preselected = code(d->checkedOption());
            d->close();
        });
        // A dismissed question answers Stay, yet the next question still opens with option 3
        // checked.
        QCOMPARE(AfterSaveDialog::ask(&owner), AfterSave::Stay);
        QCOMPARE(preselected, QStringLiteral("3"));
        whenModal<AfterSaveDialog>([&](AfterSaveDialog *d) {
            preselected = code(d->checkedOption());
            sendKey(d, Qt::Key_Return);
        });
        // Return confirms the preselected option 3, the choice carried over from the first
        // question.
        QCOMPARE(AfterSaveDialog::ask(&owner), AfterSave::CloseForm);
        QCOMPARE(preselected, QStringLiteral("3"));
        whenModal<AfterSaveDialog>([](AfterSaveDialog *d) { sendKey(d, Qt::Key_F1); });
        QCOMPARE(AfterSaveDialog::ask(&owner), AfterSave::NewCheque);
        // No dialog outlives its question.
        QVERIFY(owner.findChildren<AfterSaveDialog *>().isEmpty());
    }

    void pickReturnsTheChosenStatus_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("company chosen") << false << true;
        QTest::newRow("customer chosen") << true << true;
        QTest::newRow("company declined") << false << false;
        QTest::newRow("customer declined") << true << false;
    }

    // The register's page is shown on the current status; the pick returns the row chosen, or
    // nothing when declined.
    void pickReturnsTheChosenStatus()
    {
        QFETCH(bool, customer);
        QFETCH(bool, confirm);
        TestDatabase db;
        Dataset *table = customer ? db.dataModule().customerStatuses : db.dataModule().companyStatuses;
        db.dataModule().companyStatuses->open();
        db.dataModule().customerStatuses->open();
        QVERIFY(table->recordCount() >= 2);
        // The picker is opened on row 1's status as the current one, and the action then moves to
        // row 0; a confirmed pick must return row 0's name.
        const QString current = table->value(1, table->fieldIndex(QStringLiteral("CEK_ADI"))).toString();
        const QString chosen = table->value(0, table->fieldIndex(QStringLiteral("CEK_ADI"))).toString();
        QWidget owner;
        owner.show();
        QString shownPage, positionedOn;
        whenModal<StatusPickerDialog>([&](StatusPickerDialog *d) {
            shownPage = d->findChild<QTabWidget *>(QStringLiteral("registerTabs"))->currentWidget()->objectName();
            // Read inside the modal loop, this shows that pick() moved the table to the given
            // current status before showing the dialog.
            positionedOn = table->fieldValue(QStringLiteral("CEK_ADI")).toString();
            table->first();
            confirm ? d->confirm() : d->decline();
        });
        const Register reg = customer ? Register::Customer : Register::Company;
        const auto result = StatusPickerDialog::pick(reg, current, db.dataModule(), &owner);
        QCOMPARE(shownPage, customer ? QStringLiteral("customerPage") : QStringLiteral("companyPage"));
        QCOMPARE(positionedOn, current);
        QCOMPARE(result.has_value(), confirm);
        if (confirm)
            QCOMPARE(*result, chosen);
        QVERIFY(owner.findChildren<StatusPickerDialog *>().isEmpty());
    }

    void pickWarnsWhenNoStatusIsDefined()
    {
        TestDatabase db;
        ScriptedMessageService msgs;
        db.dataModule().customerStatuses->open();
        // Deletes every customer status so pick() meets an empty table.
        while (!db.dataModule().customerStatuses->isEmpty())
            db.dataModule().customerStatuses->deleteRecord();
        // With no statuses, pick() returns an empty result without a parent window and raises
        // exactly one message through the scripted service, so the test never blocks on a dialog.
        QVERIFY(!StatusPickerDialog::pick(Register::Customer, QString(), db.dataModule(), nullptr));
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("\r\nTANIMLI ÇEK DURUMU YOK.")});
    }
};

// Creates the QApplication the widgets need and runs every private slot, with init and cleanup
// around each one.
QTEST_MAIN(TestAfterSaveDialogs)
#include "tst_after_save_dialogs.moc"
