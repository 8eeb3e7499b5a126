/*
 * Tests the drop-down lookup grid of the customer cheque form through real keys and clicks. Typing
 * into an owner edit filters a lookup dataset and shows the grid below that edit. Picking a row
 * copies its values into the cheque dataset, hides the grid and returns focus to the edit. init
 * builds a fresh test database, opens the status and customer lookups and sets up a scripted
 * message service. Each test seeds rows, opens the form in new or edit mode and drives it; cleanup
 * deletes the form first, then the message service and the database.
 */
#include "key_typing.h"
#include "scripted_message_service.h"
#include "test_database.h"

#include "config/clock.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/entry/lookup_grid.h"
#include "ui/entry/customer_cheque_form.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/status_picker_dialog.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One customer's bank details, stored through addCustomerInfo.
struct BankInfo
{
    QString holder, bank, branch, account;
};

// Three of the four holders begin with "a" in any case, one of them in lower case; one name holds
// an apostrophe for the quoting tests; the bank names start with different letters.
const QList<BankInfo> Holders{
    {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("Ziraat"), QStringLiteral("Ulus"), QStringLiteral("111")},
    {QStringLiteral("ayşe Kaya"), QStringLiteral("Akbank"), QStringLiteral("Kızılay"), QStringLiteral("222")},
    {QStringLiteral("Ali Can"), QStringLiteral("Garanti"), QStringLiteral("Bahçeli"), QStringLiteral("333")},
    {QStringLiteral("Mehmet O'Neil"), QStringLiteral("Vakıf"), QStringLiteral("Sıhhiye"), QStringLiteral("444")},
};

} // namespace

class TestLookupGrid : public QObject
{
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup, so each test gets its own database.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessageService> m_msgs;
    // Owned by the test and deleted in cleanup or before a reopen; null between tests.
    CustomerChequeForm *m_form = nullptr;

    // The dataset belongs to the global data module rather than to the form, so openNew and
    // openStored reopen it with their own SQL.
    Dataset *ds() const { return g_testDataModule->customerChequeEntry; }
    // Looked up by object name on every call, so it always refers to the grid of the form that is
    // current now.
    LookupGrid *grid() const { return m_form->findChild<LookupGrid *>(QStringLiteral("lookupGrid")); }

    template <typename T>
    T *find(const QString &name) const
    {
        // A missing control stops the whole run through qFatal, so a renamed control fails at once
        // rather than through a null pointer.
        T *w = m_form->findChild<T *>(name);
        if (!w)
            qFatal("control %s not found", qPrintable(name));
        return w;
    }

    void addBankInfo()
    {
        for (const BankInfo &b : Holders)
            m_db->addCustomerInfo(b.holder, b.bank, b.branch, b.account);
    }

    qint64 storeCheque(const QString &endorser, const QString &endorsee)
    {
        // Returns the new row's serial, which openStored uses to load that one cheque.
        return m_db->addCustomerCheque({{QStringLiteral("CIRO_EDEN"), endorser},
                                        {QStringLiteral("KIME_CIRO"), endorsee}});
    }

    void openNew()
    {
        // The form is built first; the dataset is then reopened on the full table and given a new
        // appended row for the cheque being entered.
        m_form = new CustomerChequeForm(m_db->dataModule(), EntryMode::New);
        Dataset *d = ds();
        d->close();
        d->setSql(QStringLiteral("select * from museri_cek"));
        d->open();
        d->append();
        show();
    }

    void openStored(qint64 serial)
    {
        Dataset *d = ds();
        d->close();
        d->setSql(QStringLiteral("select * from museri_cek WHERE OTO_SN = ") + QString::number(serial));
        d->open();
        m_form = new CustomerChequeForm(m_db->dataModule(), EntryMode::Edit);
        show();
    }

    void show()
    {
        m_form->show();
        m_form->activateWindow();
        // Waits until the form is active, so key clicks sent to the focus widget reach it.
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void type(const QString &control, const QString &text)
    {
        auto *w = find<QWidget>(control);
        // Focus comes first because typed keys, unlike values set by code, are what drop the grid
        // down.
        w->setFocus(Qt::OtherFocusReason);
        typeText(w, text);
    }

    void key(int k)
    {
        // Keys go to whatever has focus at that moment, so they follow focus moves the grid makes;
        // with no focus widget the test fails.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(k));
    }

    QStringList listed(int column = 0) const
    {
        QStringList out;
        QAbstractItemModel *m = grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        // Sorted, so comparisons do not depend on the order of the model's rows.
        out.sort();
        return out;
    }

    void clickRow(int row)
    {
        // Clicks the centre of the row's first cell in the viewport, as a user picks with the
        // mouse.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    int rowOf(const QString &text) const
    {
        QAbstractItemModel *m = grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == text)
                return r;
        // Gives -1 when no row shows the text in column 0, which the callers check before
        // clicking.
        return -1;
    }

private slots:
    void init()
    {
        // A fixed date makes date-dependent form logic give the same result on every run; cleanup
        // clears it again.
        Clock::setToday(QDate(2026, 12, 13));
        m_db = std::make_unique<TestDatabase>();
        // The status and customer lookups are opened before any form is built.
        g_testDataModule->customerStatuses->open();
        g_testDataModule->customers->open();
        m_msgs = std::make_unique<ScriptedMessageService>();
    }

    void cleanup()
    {
        delete m_form;
        m_form = nullptr;
        m_msgs.reset();
        m_db.reset();
        Clock::setToday(QDate());
    }

    void filterExpression_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The text is quoted and followed by '*', so "Ak" becomes 'Ak*'.
        QTest::newRow("endorsee") << "BLG = " << "Ak" << "BLG = 'Ak*'";
        QTest::newRow("holder") << "ADI_SOYADI = " << "ali" << "ADI_SOYADI = 'ali*'";
        // Each quote inside the text is doubled: "O'Ne" gives 'O''Ne*'.
        QTest::newRow("quote doubled") << "BANKA_ADI = " << "O'Ne" << "BANKA_ADI = 'O''Ne*'";
        // Two quotes double to four, and with the opening quote that makes five before the '*'.
        QTest::newRow("two quotes") << "BLG = " << "''" << "BLG = '''''*'";
    }

    void filterExpression()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LookupGrid::filterExpression(prefix, text), expected);
    }

    void gridAtRest()
    {
        openNew();
        LookupGrid *g = grid();
        // At rest the grid is hidden, has tag 1, cannot be reached by Tab, selects whole rows and
        // has no owner.
        QVERIFY(!g->isVisible());
        QCOMPARE(g->property("tag").toInt(), 1);
        QCOMPARE(g->focusPolicy() & Qt::TabFocus, 0);
        QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(g->ownerMarker().isEmpty());
    }

    // Typing narrows the list to what begins with the text, in any case; emptying the text
    // shows the whole list and leaves the grid open.
    void typingNarrowsTheList()
    {
        addBankInfo();
        openNew();
        // The model tester checks the model's signals and indexes through every filter change that
        // follows.
        QAbstractItemModelTester tester(grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        type(QStringLiteral("holderEdit"), QStringLiteral("a"));
        QVERIFY(grid()->isVisible());
        QCOMPARE(grid()->ownerMarker(), QStringLiteral("holderEdit"));
        // The grid opens at a fixed place under the holder edit.
        QCOMPARE(grid()->geometry(), QRect(318, 72, 302, 125));
        // "a" matches three holders, one of them written in lower case, so the prefix match
        // ignores case.
        QCOMPARE(listed(), (QStringList{QStringLiteral("Ahmet Yılmaz"), QStringLiteral("Ali Can"),
                                        QStringLiteral("ayşe Kaya")}));
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı Soyadı"));
        QCOMPARE(grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Banka Adı"));
        QCOMPARE(grid()->model()->columnCount(), 2);
        // One more letter narrows the list to a single holder.
        typeText(find<QLineEdit>(QStringLiteral("holderEdit")), QStringLiteral("H"));
        QCOMPARE(listed(), QStringList{QStringLiteral("Ahmet Yılmaz")});
        auto *edit = find<QLineEdit>(QStringLiteral("holderEdit"));
        // Two backspaces empty the edit, yet the grid stays open, lists all four holders, and the
        // lookup is left unfiltered.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(grid()->isVisible());
        QCOMPARE(listed().size(), Holders.size());
        QVERIFY(!g_testDataModule->bankLookup->isFiltered());
    }

    void quoteInTextStillFilters()
    {
        addBankInfo();
        openNew();
        type(QStringLiteral("holderEdit"), QStringLiteral("Mehmet O'"));
        // No message means the apostrophe did not break the filter, and the filter text below
        // shows the quote doubled.
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(listed(), QStringList{QStringLiteral("Mehmet O'Neil")});
        QCOMPARE(g_testDataModule->bankLookup->filter(), QStringLiteral("ADI_SOYADI = 'Mehmet O''*'"));
    }

    void bankEditFiltersByBank()
    {
        addBankInfo();
        openNew();
        // "g" in the bank edit filters on the bank column: one holder is listed, with his bank in
        // column 1.
        type(QStringLiteral("bankNameEdit"), QStringLiteral("g"));
        QCOMPARE(grid()->ownerMarker(), QStringLiteral("bankNameEdit"));
        QCOMPARE(grid()->geometry(), QRect(318, 97, 302, 125));
        QCOMPARE(listed(), QStringList{QStringLiteral("Ali Can")});
        QCOMPARE(listed(1), QStringList{QStringLiteral("Garanti")});
    }

    // Picking a holder row fills all four fields, replacing what the cheque held there.
    void pickHolderFillsFourFields_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("holder, enter") << "holderEdit" << "ay" << false;
        QTest::newRow("holder, click") << "holderEdit" << "AY" << true;
        QTest::newRow("bank, enter") << "bankNameEdit" << "akb" << false;
        QTest::newRow("bank, click") << "bankNameEdit" << "Ak" << true;
    }

    void pickHolderFillsFourFields()
    {
        QFETCH(QString, owner);
        QFETCH(QString, typed);
        QFETCH(bool, byMouse);
        addBankInfo();
        openNew();
        // An old branch and account are set first, to prove the pick overwrites them.
        ds()->setFieldValue(QStringLiteral("SUBESI"), QStringLiteral("eski şube"));
        ds()->setFieldValue(QStringLiteral("HESAPNO"), QStringLiteral("999"));
        type(owner, typed);
        // Each typed text matches exactly one holder, so the pick is unambiguous.
        QCOMPARE(grid()->model()->rowCount(), 1);
        if (byMouse) {
            clickRow(0);
        } else {
            // Down moves focus from the edit into the grid, and Return then picks the current row.
            key(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
            key(Qt::Key_Return);
        }
        QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("ayşe Kaya"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("BANKASI")).toString(), QStringLiteral("Akbank"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("SUBESI")).toString(), QStringLiteral("Kızılay"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPNO")).toString(), QStringLiteral("222"));
        // The branch edit shows the new value too, so the form's edits follow the dataset.
        QCOMPARE(find<QLineEdit>(QStringLiteral("branchEdit"))->text(), QStringLiteral("Kızılay"));
        // After the pick, focus is back in the owner, the grid is hidden and the marker is
        // cleared.
        QCOMPARE(QApplication::focusWidget()->objectName(), owner);
        QVERIFY(!grid()->isVisible());
        QVERIFY(grid()->ownerMarker().isEmpty());
    }

    // The copied row is the row picked, also when another holder begins with the picked name.
    void pickCopiesThePickedRowWhole()
    {
        // Both holders start with "Ali"; the bank copied must be that of the clicked row, not that
        // of another row found by the name.
        m_db->addCustomerInfo(QStringLiteral("Ali Can Er"), QStringLiteral("Birinci"));
        m_db->addCustomerInfo(QStringLiteral("Ali Can"), QStringLiteral("İkinci"));
        openNew();
        type(QStringLiteral("holderEdit"), QStringLiteral("Ali"));
        const int row = rowOf(QStringLiteral("Ali Can"));
        QVERIFY(row >= 0);
        clickRow(row);
        QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("Ali Can"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("BANKASI")).toString(), QStringLiteral("İkinci"));
    }

    void pickEndorserAndEndorsee_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("endorsee") << "endorseeEdit" << "KIME_CIRO" << "me" << "Mert";
        QTest::newRow("endorser") << "endorserEdit" << "CIRO_EDEN" << "hak" << "Hakan";
    }

    void pickEndorserAndEndorsee()
    {
        QFETCH(QString, owner);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Two cheques are stored; each typed prefix matches the endorser or the endorsee of only
        // one of them.
        storeCheque(QStringLiteral("Hakan"), QStringLiteral("Mert"));
        storeCheque(QStringLiteral("Hasan"), QStringLiteral("Kemal"));
        openNew();
        // Show the owner: the endorser edit by the box, the endorsee edit by its section.
        if (owner == QStringLiteral("endorserEdit"))
            find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        else
            find<QWidget>(QStringLiteral("endorseePanel"))->show();
        type(owner, typed);
        QCOMPARE(grid()->ownerMarker(), owner);
        QCOMPARE(listed(), QStringList{expected});
        if (owner == QStringLiteral("endorseeEdit")) {
            // The endorsee grid opens at a fixed place with the "blg" column header.
            QCOMPARE(grid()->geometry(), QRect(117, 196, 290, 125));
            QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("blg"));
        } else {
            auto *edit = find<QLineEdit>(owner);
            const QPoint below = edit->mapTo(m_form, QPoint(0, edit->height()));
            // The endorser grid opens 2 px below the edit's bottom-left corner, mapped into form
            // coordinates.
            QCOMPARE(grid()->geometry(), QRect(below.x(), below.y() + 2, 290, 125));
            QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ciro Eden"));
        }
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(ds()->fieldValue(field).toString(), expected);
        QCOMPARE(QApplication::focusWidget()->objectName(), owner);
        QVERIFY(!grid()->isVisible());
    }

    void downOpensGridOnlyWhenShown()
    {
        storeCheque(QStringLiteral("Hakan"), QStringLiteral("Mert"));
        openNew();
        find<QWidget>(QStringLiteral("endorseePanel"))->show();
        auto *edit = find<QLineEdit>(QStringLiteral("endorseeEdit"));
        edit->setFocus(Qt::OtherFocusReason);
        // With the grid hidden, Down leaves focus in the edit and opens nothing.
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QVERIFY(!grid()->isVisible());
        // Typing shows the grid, and after that Down moves focus into it.
        typeText(edit, QStringLiteral("M"));
        QVERIFY(grid()->isVisible());
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
        // Esc in the grid goes back to the owner, copies nothing and keeps the marker.
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QVERIFY(!grid()->isVisible());
        QCOMPARE(grid()->ownerMarker(), QStringLiteral("endorseeEdit"));
        QCOMPARE(edit->text(), QStringLiteral("M"));
    }

    // The full-list buttons open the whole list and close it on a second press.
    void fullListButtonToggles_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("owner");
        QTest::newRow("holder") << "holderListButton" << "holderEdit";
        QTest::newRow("bank") << "bankListButton" << "bankNameEdit";
        QTest::newRow("endorsee") << "endorseeListButton" << "endorseeEdit";
        QTest::newRow("endorser") << "endorserListButton" << "endorserEdit";
    }

    void fullListButtonToggles()
    {
        QFETCH(QString, button);
        QFETCH(QString, owner);
        addBankInfo();
        storeCheque(QStringLiteral("Hakan"), QStringLiteral("Mert"));
        storeCheque(QStringLiteral("Hasan"), QStringLiteral("Kemal"));
        openNew();
        // The box and the panel are both shown, so every one of the four owners is visible.
        find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        find<QWidget>(QStringLiteral("endorseePanel"))->show();
        // A filter left by earlier typing never shows in the full list.
        type(owner, QStringLiteral("zzz"));
        // The grid is closed after "zzz"; focus then moves to the date so the button press starts
        // from outside the owner.
        key(Qt::Key_Escape);
        find<QWidget>(QStringLiteral("dueDateEdit"))->setFocus(Qt::OtherFocusReason);

        auto *b = find<QToolButton>(button);
        // The first press opens the whole list of at least two rows, makes this edit the owner and
        // focuses it.
        b->click();
        QVERIFY(grid()->isVisible());
        QCOMPARE(grid()->ownerMarker(), owner);
        QCOMPARE(QApplication::focusWidget()->objectName(), owner);
        QVERIFY(grid()->model()->rowCount() >= 2);
        if (owner == QStringLiteral("endorserEdit")) {
            auto *edit = find<QLineEdit>(owner);
            const QPoint below = edit->mapTo(m_form, QPoint(0, edit->height()));
            // Opened by the button, the endorser grid sits 1 px below the edit, against 2 px when
            // opened by typing.
            QCOMPARE(grid()->geometry().topLeft(), QPoint(below.x(), below.y() + 1));
        }
        // The second press closes the list and the third opens it again.
        b->click();
        QVERIFY(!grid()->isVisible());
        b->click();
        QVERIFY(grid()->isVisible());
        // From inside the grid the button first leaves the grid (entering the owner hides it)
        // and then opens the list again.
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
        b->click();
        QVERIFY(grid()->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), owner);
    }

    // In update mode a pick from the full list puts the cheque into editing; closing asks.
    void pickInUpdateModeEditsTheCheque()
    {
        addBankInfo();
        // The stored cheque has an empty endorser and endorsee.
        const qint64 serial = storeCheque(QString(), QString());
        openStored(serial);
        // A stored cheque opens in Browse state.
        QCOMPARE(ds()->state(), Dataset::State::Browse);
        find<QToolButton>(QStringLiteral("holderListButton"))->click();
        const int row = rowOf(QStringLiteral("Ali Can"));
        QVERIFY(row >= 0);
        clickRow(row);
        // The pick alone switches the dataset into Edit and copies the bank.
        QCOMPARE(ds()->state(), Dataset::State::Edit);
        QCOMPARE(ds()->fieldValue(QStringLiteral("BANKASI")).toString(), QStringLiteral("Garanti"));
        // F12 asks one question with the caption "Dikkat"; the Cancel answer keeps the form open.
        m_msgs->answers = {MessageService::Cancel};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown.first().caption, QStringLiteral("Dikkat"));
        QVERIFY(m_form->isVisible());
    }

    // Every way the grid is closed, starting from a grid open under the holder edit.
    void gridHides_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("enter moves on") << "enter";
        QTest::newRow("esc in owner") << "esc";
        QTest::newRow("another edit gains focus") << "edit";
        QTest::newRow("date gains focus") << "date";
        QTest::newRow("memo gains focus") << "memo";
        QTest::newRow("save") << "save";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close") << "close";
        QTest::newRow("menu button") << "menu";
    }

    void gridHides()
    {
        QFETCH(QString, action);
        addBankInfo();
        openNew();
        type(QStringLiteral("holderEdit"), QStringLiteral("a"));
        QVERIFY(grid()->isVisible());
        // Two No answers are queued for the save, cancel and close paths.
        m_msgs->answers = {MessageService::No, MessageService::No};
        if (action == QStringLiteral("enter")) {
            key(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bankNameEdit"));
        } else if (action == QStringLiteral("esc")) {
            key(Qt::Key_Escape);
        } else if (action == QStringLiteral("edit")) {
            QTest::mouseClick(find<QLineEdit>(QStringLiteral("branchEdit")), Qt::LeftButton);
        } else if (action == QStringLiteral("date")) {
            find<QWidget>(QStringLiteral("dueDateEdit"))->setFocus(Qt::MouseFocusReason);
        } else if (action == QStringLiteral("memo")) {
            QTest::mouseClick(find<QPlainTextEdit>(QStringLiteral("memoEdit"))->viewport(), Qt::LeftButton);
        } else if (action == QStringLiteral("save")) {
            // The after-save dialog is modal, so a zero timer queued before save() answers it with
            // F2 once the dialog's loop runs.
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<AfterSaveDialog *>(QApplication::activeModalWidget()))
                    d->handleKey(Qt::Key_F2);
            });
            // The grid is still open just before save(), so its hiding comes from the save.
            QVERIFY(grid()->isVisible());
            m_form->save();
        } else if (action == QStringLiteral("cancel")) {
            m_form->cancel();
        } else if (action == QStringLiteral("close")) {
            // Cancel keeps the form open, yet the grid must still hide.
            m_msgs->answers = {MessageService::Cancel};
            m_form->closeForm();
            QVERIFY(m_form->isVisible());
        } else if (action == QStringLiteral("menu")) {
            m_form->showBankMenu();
            // The menu is hidden right away; its opening is what must hide the grid.
            m_form->bankMenu()->hide();
        }
        QVERIFY(!grid()->isVisible());
    }

    // Only typing drops the list down; values the form writes itself do not.
    void programValuesDoNotOpenTheList()
    {
        addBankInfo();
        openNew();
        // Setting the field from code updates the edit but leaves the grid closed.
        ds()->setFieldValue(QStringLiteral("HESAPSAHIBI"), QStringLiteral("Ali"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("holderEdit"))->text(), QStringLiteral("Ali"));
        QVERIFY(!grid()->isVisible());
    }

    // The lists show the tables as they were when the form was shown.
    void newEndorserListedAfterReopen()
    {
        // "YOK" is stored as an endorsee, to be found among the listed endorsees later.
        storeCheque(QStringLiteral("Hakan"), QStringLiteral("YOK"));
        openNew();
        find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        // The text and Esc go to the focus widget left by the click on the box.
        typeText(QApplication::focusWidget(), QStringLiteral("Nuri"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // A zero timer answers the modal after-save dialog with F1 once it is shown.
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<AfterSaveDialog *>(QApplication::activeModalWidget()))
                d->handleKey(Qt::Key_F1);
        });
        m_form->save();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        find<QToolButton>(QStringLiteral("endorserListButton"))->click();
        // The name just saved is not listed yet, while the one stored before the form was shown
        // is.
        QVERIFY(!listed().contains(QStringLiteral("Nuri")));
        QVERIFY(listed().contains(QStringLiteral("Hakan")));

        // The No answer lets the form close; deleting it and opening a new one reloads the lists.
        m_msgs->answers = {MessageService::No};
        m_form->closeForm();
        QVERIFY(!m_form->isVisible());
        delete m_form;
        m_form = nullptr;
        openNew();
        find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        find<QToolButton>(QStringLiteral("endorserListButton"))->click();
        QVERIFY(listed().contains(QStringLiteral("Nuri")));
        // The filler the status rule stores is an endorsee like any other.
        find<QWidget>(QStringLiteral("endorseePanel"))->show();
        find<QToolButton>(QStringLiteral("endorseeListButton"))->click();
        QVERIFY(listed().contains(QStringLiteral("YOK")));
    }

    void endorseeListReopensWhenItDrops()
    {
        storeCheque(QStringLiteral("Hakan"), QStringLiteral("Mert"));
        openNew();
        // The endorsee lookup is closed here; typing must reopen it before filtering.
        g_testDataModule->endorseeLookup->close();
        find<QWidget>(QStringLiteral("endorseePanel"))->show();
        type(QStringLiteral("endorseeEdit"), QStringLiteral("m"));
        QVERIFY(g_testDataModule->endorseeLookup->isActive());
        QCOMPARE(listed(), QStringList{QStringLiteral("Mert")});
    }

    void clickWithoutOwnerDoesNothing()
    {
        addBankInfo();
        openNew();
        type(QStringLiteral("holderEdit"), QStringLiteral("a"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);       // picks and clears the marker
        QVERIFY(grid()->ownerMarker().isEmpty());
        const QVariant before = ds()->fieldValue(QStringLiteral("HESAPSAHIBI"));
        // The grid is shown with no owner; picking then copies nothing and leaves it open.
        grid()->show();
        grid()->pickCurrentRow();
        QVERIFY(grid()->isVisible());
        QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")), before);
        // Enter with no owner only closes the grid.
        QVERIFY(grid()->gridKeyDown(Qt::Key_Return));
        QVERIFY(!grid()->isVisible());
        QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")), before);
    }
};

QTEST_MAIN(TestLookupGrid)
#include "tst_lookup_grid.moc"
