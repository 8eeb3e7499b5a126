// The record commands of both registers: new, edit and delete with the entry forms run
// modally, the register reopened and located afterwards, and the quick status menus.

#include "config/app_error.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "modal_answer.h"
#include "register_metatype.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/entry/customer_cheque_form.h"
#include "ui/main/record_commands.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/register_page.h"
#include "ui/common/register_grid_model.h"
#include "warnings/due_warnings.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Arms a handler for the next AfterSaveDialog shown modally. It is called before the save that
// raises the dialog, because the save blocks until the dialog is answered.
void answerAfterSave(AfterSave choice)
{
    whenModal<AfterSaveDialog>([choice](AfterSaveDialog *dialog) {
        // Maps the answer to an option's object name: NewCheque picks "newChequeOption", Stay
        // picks "stayOption", and every other value falls through to "closeFormOption".
        const QString optionName = choice == AfterSave::NewCheque ? QStringLiteral("newChequeOption")
                                   : choice == AfterSave::Stay    ? QStringLiteral("stayOption")
                                                                  : QStringLiteral("closeFormOption");
        auto *option = dialog->findChild<QAbstractButton *>(optionName);
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
        // If either the option or the OK button is not found, the dialog is rejected instead, so
        // its modal loop still ends and the test goes on to fail on its own checks rather than
        // hanging.
        if (option && ok) {
            option->setChecked(true);
            ok->click();
        } else {
            dialog->reject();
        }
    });
}

// Gives each command test a fresh TestDatabase with the lookup tables open and the day pinned. It
// also holds the scripted message service, whose collected texts and queued answers the tests read
// and fill, and the modal watchdog, whose close count the tests expect to stay zero.
struct Fixture
{
    TestDatabase db;
    // Members are built in declaration order, so db already exists when this pointer into it is
    // taken.
    DataModule *module = &db.dataModule();
    ScriptedMessageService messages;
    ModalWatchdog watchdog;

    Fixture()
    {
        // Opens only the lookup datasets. The cheque registers stay closed until a test calls
        // openRegister, after it has added its rows.
        for (Dataset *d : {module->companyStatuses, module->bankAccounts, module->recipients,
                           module->customerStatuses, module->customers})
            d->open();
        // Pins the clock so that due dates and the default values of the forms do not depend on
        // the day the suite runs.
        Clock::setToday(QDate(2026, 1, 10));
    }
    ~Fixture()
    {
        // Closes every dataset of the module, not just the five opened above, because the commands
        // and tests also open the registers, the entry datasets and the statement.
        for (Dataset *d : module->datasets())
            d->close();
        // Sets a null date in place of the pinned day, so the pin does not carry into the next
        // test.
        Clock::setToday(QDate());
    }

    // Any register other than Company maps to the customer datasets. This holds for entry() below
    // as well.
    Dataset *cheques(Register reg) const
    {
        return reg == Register::Company ? module->companyCheques : module->customerCheques;
    }
    // The entry dataset is the one the forms edit. The commands open it for a form and are
    // expected to leave it closed afterwards.
    Dataset *entry(Register reg) const
    {
        return reg == Register::Company ? module->companyChequeEntry : module->customerChequeEntry;
    }

    // Writes the row straight into the table and returns its serial. An already open register does
    // not list the row until openRegister rereads it.
    qint64 addCheque(Register reg, double amount)
    {
        const QVariantMap values{{Column::Amount, amount},
                                 {Column::DueDate, QDate(2026, 2, 1)}};
        return reg == Register::Company ? db.addCompanyCheque(values) : db.addCustomerCheque(values);
    }

    // Closing before opening makes the register read the table afresh, so rows added since an
    // earlier open are listed.
    void openRegister(Register reg)
    {
        cheques(reg)->close();
        cheques(reg)->open();
    }

    // Reads the row from the database, not from the register. The delete tests expect an empty map
    // once the row is gone.
    QVariantMap row(Register reg, qint64 serial) { return db.row(Registers::table(reg), serial); }
    int count(Register reg) { return db.count(Registers::table(reg)); }
    // Reports the serial of the register's current record. This is how the tests see which cheque
    // a command left the register standing on.
    qint64 current(Register reg) const
    {
        return cheques(reg)->fieldValue(Column::Serial).toLongLong();
    }
};

// Fills the company form's dataset as typing would, and saves with the given answer.
void saveCompanyCheque(CompanyChequeForm *form, double amount, AfterSave answer)
{
    // Reaches the entry dataset through the global g_testDataModule rather than through a fixture
    // argument, so the form must be built on that same module.
    Dataset *d = g_testDataModule->companyChequeEntry;
    d->edit();
    d->setFieldValue(QStringLiteral("CEK_TUTARI"), amount);
    // Armed before save(), which raises the after-save dialog and waits on it.
    answerAfterSave(answer);
    form->save();
}

} // namespace

// Every slot builds its own TestDatabase, either directly or through Fixture or WindowFixture, so
// no slot sees rows left by another. A slot with a _data partner runs once per row added there.
class TestRecordCommands : public QObject
{
    Q_OBJECT
private slots:
    void recordButtons_data();
    void recordButtons();
    void newSavesThreeAndLocatesTheLast();
    void newClosedWithoutSaving_data();
    void newClosedWithoutSaving();
    void newCustomerCheque();
    void editReturnsToOpenedCheque();
    void editCustomerChequeOpensOneRow();
    void emptyRegisterWarns_data();
    void emptyRegisterWarns();
    void editVanishedCheque();
    void deleteCheque_data();
    void deleteCheque();
    void deleteActsOnItsOwnRegister();
    void quickStatusMenuLayout_data();
    void quickStatusMenuLayout();
    void quickStatus_data();
    void quickStatus();
    void quickStatusKeepsFilterAndSkipsEmptyRegister();
    void countersFollowNewAndDelete();
    void cashBoxChoiceStoredInSettings_data();
    void cashBoxChoiceStoredInSettings();

    // The register updated in place, driven through the main window.
    void postedChequeAppearsInPlace_data();
    void postedChequeAppearsInPlace();
    void everyChequeSavedFromTheFormAppears();
    void editMovingTheSortValueMovesTheRow();
    void editFailingTheFilterHidesTheRow();
    void deleteRemovesTheRowAndTheShownCountDrops();
    void quickStatusChangesTheRowInPlace();
    void entryQueryReadsNoRowsForANewCheque_data();
    void entryQueryReadsNoRowsForANewCheque();
    void dueCountFollowsEveryChange();
    void refreshKeyRereadsTheRegister();
};

// Six rows cover each of the three buttons on both register pages. The warning column is empty for
// the new buttons, and such rows end the test before any click.
void TestRecordCommands::recordButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("warning");   // shown by a click on an empty register; "" = none
    // The expected texts begin with a carriage return and line feed, and they are compared
    // exactly.
    const QString companyWarning = QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.");
    const QString customerWarning = QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.");
    QTest::newRow("company new") << "companyPage" << "newButton" << "Yeni Çek" << "Kısayol : F2" << "";
    QTest::newRow("company edit") << "companyPage" << "editButton" << "Çek Düzenle" << "Kısayol : F5" << companyWarning;
    QTest::newRow("company delete") << "companyPage" << "deleteButton" << "Çek Sil" << "Kısayol : F9" << companyWarning;
    QTest::newRow("customer new") << "customerPage" << "newButton" << "Yeni Çek" << "Kısayol : F2" << "";
    QTest::newRow("customer edit") << "customerPage" << "editButton" << "Çek Düzenle" << "Kısayol : F5" << customerWarning;
    QTest::newRow("customer delete") << "customerPage" << "deleteButton" << "Çek Sil" << "Kısayol : F9" << customerWarning;
}

// The buttons of the record commands: flat, their captions in their own blue, each wired to the
// command of its own register.
void TestRecordCommands::recordButtons()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, warning);
    Fixture f;
    MainWindow window(*f.module);
    // Looks up the button by object name inside the named page widget. The same names therefore
    // serve both pages.
    auto *button = window.findChild<QWidget *>(page)->findChild<QToolButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QVERIFY(button->autoRaise());
    // Checks the exact ButtonText colour set in the button's own palette, not the colour the style
    // chooses.
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(58, 109, 165));
    // A new button stops here. Clicking it would open the entry form, and this test arms no
    // handler for that form.
    if (warning.isEmpty())
        return;
    // Both registers are opened with no rows, so an edit or delete click takes the empty-register
    // path and only warns.
    f.openRegister(Register::Company);
    f.openRegister(Register::Customer);
    button->click();
    // Exactly one message is expected, the warning of the clicked button's own register.
    QCOMPARE(f.messages.texts(), QStringList{warning});
}

// Two cheques already exist. One new-cheque session then saves three more: the first two saves
// answer NewCheque and the last answers CloseForm. The register is expected to be reread with all
// five rows and to stand on the last one saved.
void TestRecordCommands::newSavesThreeAndLocatesTheLast()
{
    Fixture f;
    f.addCheque(Register::Company, 1.0);
    f.addCheque(Register::Company, 2.0);
    f.openRegister(Register::Company);
    // These values are captured inside the handler because the form is freed before newCheque
    // returns. The QPointer lets the test check afterwards that the form really was deleted.
    std::optional<EntryMode> modeSeen;
    QString sqlSeen;
    QPointer<CompanyChequeForm> formSeen;
    QList<qint64> saved;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        modeSeen = form->mode();
        sqlSeen = f.entry(Register::Company)->sqlText();
        formSeen = form;
        // The entry dataset is already in insert state by the time the form is shown modally.
        QCOMPARE(f.entry(Register::Company)->state(), Dataset::State::Insert);
        for (int i = 1; i <= 3; ++i) {
            saveCompanyCheque(form, 100.0 * i, i < 3 ? AfterSave::NewCheque : AfterSave::CloseForm);
            // After each save the entry's tag holds the serial of the cheque just saved, so the
            // three tags read here are the three new serials.
            saved << f.entry(Register::Company)->tag();
        }
    });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);

    QCOMPARE(modeSeen, std::optional(EntryMode::New));
    // The new-cheque entry query carries no WHERE clause, unlike the edit query, which selects one
    // serial.
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek"));
    QVERIFY(formSeen.isNull());   // shown, then freed
    QCOMPARE(saved.size(), 3);
    QVERIFY(!f.entry(Register::Company)->isActive());
    // Two rows added before the session plus three saved during it gives five.
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 5);
    QCOMPARE(f.current(Register::Company), saved.last());
    // The register's current amount of 300 equals 100 × 3, the amount of the third save, which
    // shows it landed on the last cheque saved.
    QCOMPARE(f.cheques(Register::Company)->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 300.0);
    QCOMPARE(f.watchdog.closed, 0);
}

// Covers both outcomes of locating by the entry's tag after a session that saves nothing: the tag
// either matches a listed row or it does not.
void TestRecordCommands::newClosedWithoutSaving_data()
{
    QTest::addColumn<bool>("tagVisible");
    QTest::newRow("earlier tag is listed") << true;
    QTest::newRow("earlier tag is not listed") << false;
}

void TestRecordCommands::newClosedWithoutSaving()
{
    QFETCH(bool, tagVisible);
    Fixture f;
    const qint64 first = f.addCheque(Register::Company, 1.0);
    const qint64 second = f.addCheque(Register::Company, 2.0);
    f.openRegister(Register::Company);
    // The register is moved to its last row first. Ending on the first row therefore shows that
    // the register was reread rather than left where it stood.
    f.cheques(Register::Company)->last();
    // When tagVisible is false the tag is set to 9999. The test expects this serial to match none
    // of its rows, so the reread register should stay on its first row.
    f.entry(Register::Company)->setTag(tagVisible ? second : 9999);
    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { form->closeForm(); });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);
    // The form closed without saving, so the table still holds only the two rows added above.
    QCOMPARE(f.count(Register::Company), 2);
    QCOMPARE(f.current(Register::Company), tagVisible ? second : first);
    QVERIFY(f.messages.texts().isEmpty());
}

// The customer form is driven by hand. The handler posts the entry dataset and sets the tag as the
// form's own save would, then rejects the dialog. The register must still locate the posted
// cheque, so the locate follows the tag and not the dialog's result.
void TestRecordCommands::newCustomerCheque()
{
    Fixture f;
    f.addCheque(Register::Customer, 1.0);
    f.openRegister(Register::Customer);
    std::optional<EntryMode> modeSeen;
    QString sqlSeen;
    QString statusSeen;
    qint64 posted = 0;
    QPointer<CustomerChequeForm> formSeen;
    whenModal<CustomerChequeForm>([&](CustomerChequeForm *form) {
        modeSeen = form->mode();
        formSeen = form;
        Dataset *d = f.entry(Register::Customer);
        sqlSeen = d->sqlText();
        // Read before any field is set, so this is the status a new customer cheque starts with.
        statusSeen = d->fieldValue(QStringLiteral("CEK_DURUM")).toString();
        // What the customer form does on a save.
        d->setFieldValue(QStringLiteral("CEK_TUTARI"), 42.0);
        d->post();
        // The serial is read after post(), which is when the database has assigned it.
        posted = d->fieldValue(Column::Serial).toLongLong();
        d->setTag(posted);
        form->done(QDialog::Rejected);
    });
    RecordCommands::newCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(modeSeen, std::optional(EntryMode::New));
    QVERIFY(formSeen.isNull());   // shown, then freed
    QCOMPARE(sqlSeen, QStringLiteral("select * from museri_cek"));
    QCOMPARE(statusSeen, QStringLiteral("PORTFÖYDE"));
    QVERIFY(posted > 0);
    QCOMPARE(f.current(Register::Customer), posted);
    // One cheque added before the session plus the one posted inside it gives two.
    QCOMPARE(f.cheques(Register::Customer)->recordCount(), 2);
    QVERIFY(!f.entry(Register::Customer)->isActive());
}

// The middle of three cheques is opened for editing. In one session it is saved with the new
// amount, and a further cheque is then added through NewCheque. The register must come back to the
// edited cheque, not to the one added last.
void TestRecordCommands::editReturnsToOpenedCheque()
{
    Fixture f;
    f.addCheque(Register::Company, 1.0);
    const qint64 edited = f.addCheque(Register::Company, 2.0);
    f.addCheque(Register::Company, 3.0);
    f.openRegister(Register::Company);
    QVERIFY(f.cheques(Register::Company)->locate(Column::Serial, edited));
    std::optional<EntryMode> modeSeen;
    QString sqlSeen;
    int rowsSeen = -1;
    qint64 added = 0;
    QPointer<CompanyChequeForm> formSeen;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        formSeen = form;
        modeSeen = form->mode();
        sqlSeen = f.entry(Register::Company)->sqlText();
        rowsSeen = f.entry(Register::Company)->recordCount();
        saveCompanyCheque(form, 25.0, AfterSave::NewCheque);   // the edited cheque, then a new one
        saveCompanyCheque(form, 77.0, AfterSave::CloseForm);
        added = f.entry(Register::Company)->tag();
    });
    RecordCommands::editCheque(*f.module, nullptr, Register::Company);

    QCOMPARE(modeSeen, std::optional(EntryMode::Edit));
    // The edit query selects the one current serial, with the clause spelled exactly as shown, and
    // the entry reads that single row.
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek WHERE OTO_SN = ") + QString::number(edited));
    QCOMPARE(rowsSeen, 1);
    QCOMPARE(f.row(Register::Company, edited).value("CEK_TUTARI").toDouble(), 25.0);
    // The second save created a new row instead of overwriting the edited one.
    QVERIFY(added != edited);
    QCOMPARE(f.row(Register::Company, added).value("CEK_TUTARI").toDouble(), 77.0);
    QCOMPARE(f.current(Register::Company), edited);
    // The tag ends on the edited serial even though the last save was of the added cheque. The
    // command therefore restores it before the register is located.
    QCOMPARE(f.entry(Register::Company)->tag(), edited);
    // Three cheques before the session plus the one added in it gives four.
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 4);
    QVERIFY(!f.entry(Register::Company)->isActive());
    QVERIFY(formSeen.isNull());   // shown, then freed
}

void TestRecordCommands::editCustomerChequeOpensOneRow()
{
    Fixture f;
    f.addCheque(Register::Customer, 1.0);
    const qint64 edited = f.addCheque(Register::Customer, 2.0);
    f.openRegister(Register::Customer);
    QVERIFY(f.cheques(Register::Customer)->locate(Column::Serial, edited));
    QString sqlSeen;
    std::optional<EntryMode> modeSeen;
    whenModal<CustomerChequeForm>([&](CustomerChequeForm *form) {
        sqlSeen = f.entry(Register::Customer)->sqlText();
        modeSeen = form->mode();
        form->done(QDialog::Rejected);
    });
    // The register moves away and back before the command runs, so the serial in the edit query
    // comes from the record current at the time of the call.
    f.cheques(Register::Customer)->first();
    QVERIFY(f.cheques(Register::Customer)->locate(Column::Serial, edited));
    RecordCommands::editCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(sqlSeen, QStringLiteral("select * from museri_cek WHERE OTO_SN = ") + QString::number(edited));
    QCOMPARE(modeSeen, std::optional(EntryMode::Edit));
    QCOMPARE(f.current(Register::Customer), edited);
}

void TestRecordCommands::emptyRegisterWarns_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<bool>("del");
    QTest::addColumn<QString>("text");
    const QString companyWarning = QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.");
    const QString customerWarning = QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.");
    QTest::newRow("company edit") << Register::Company << false << companyWarning;
    QTest::newRow("company delete") << Register::Company << true << companyWarning;
    QTest::newRow("customer edit") << Register::Customer << false << customerWarning;
    QTest::newRow("customer delete") << Register::Customer << true << customerWarning;
}

// On a register with no rows, both edit and delete show their register's warning with only an Ok
// button. No form or question follows.
void TestRecordCommands::emptyRegisterWarns()
{
    QFETCH(Register, reg);
    QFETCH(bool, del);
    QFETCH(QString, text);
    Fixture f;
    f.openRegister(reg);
    if (del)
        RecordCommands::deleteCheque(*f.module, nullptr, reg);
    else
        RecordCommands::editCheque(*f.module, nullptr, reg);
    QCOMPARE(f.messages.texts(), QStringList{text});
    // The buttons are compared as an int flag value, so Ok must be the only flag set.
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Ok));
    QCOMPARE(f.watchdog.closed, 0);
}

// The row is deleted behind the register, which still lists it. Edit then finds no row for the
// current serial: it warns with the caption and icon checked below, and it leaves the entry
// dataset closed.
void TestRecordCommands::editVanishedCheque()
{
    Fixture f;
    const qint64 serial = f.addCheque(Register::Company, 1.0);
    f.openRegister(Register::Company);
    // The module's statement dataset runs raw SQL. It is closed after execSql, as the commands are
    // expected to leave it closed.
    Dataset *q = f.module->statement;
    q->setSql(QStringLiteral("delete from firma_cek where OTO_SN = ") + QString::number(serial));
    q->execSql();
    q->close();
    RecordCommands::editCheque(*f.module, nullptr, Register::Company);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("\r\nÇek kaydı bulunamadı.")});
    QCOMPARE(f.messages.shown.first().caption, QStringLiteral("Dikkat"));
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QVERIFY(!f.entry(Register::Company)->isActive());
    QCOMPARE(f.watchdog.closed, 0);
}

// Yes and No are tried on each register. The question text differs between registers, but its
// Yes|No buttons are the same.
void TestRecordCommands::deleteCheque_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    const QString companyQuestion = QStringLiteral("AKTİF FİRMA ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
    const QString customerQuestion = QStringLiteral("AKTİF MÜŞTERİ ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
    QTest::newRow("company yes") << Register::Company << int(MessageService::Yes) << companyQuestion;
    QTest::newRow("company no") << Register::Company << int(MessageService::No) << companyQuestion;
    QTest::newRow("customer yes") << Register::Customer << int(MessageService::Yes) << customerQuestion;
    QTest::newRow("customer no") << Register::Customer << int(MessageService::No) << customerQuestion;
}

// The middle of three cheques is deleted or kept according to the queued answer. The register must
// agree with the table in both cases.
void TestRecordCommands::deleteCheque()
{
    QFETCH(Register, reg);
    QFETCH(int, answer);
    QFETCH(QString, question);
    Fixture f;
    const qint64 first = f.addCheque(reg, 1.0);
    const qint64 victim = f.addCheque(reg, 2.0);
    f.addCheque(reg, 3.0);
    f.openRegister(reg);
    QVERIFY(f.cheques(reg)->locate(Column::Serial, victim));
    // Queued before the call, because the delete question is asked modally through the scripted
    // service and takes the first queued answer.
    f.messages.answers << answer;
    RecordCommands::deleteCheque(*f.module, nullptr, reg);
    QCOMPARE(f.messages.texts(), QStringList{question});
    // The question offers exactly the Yes and No flags together.
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Yes | MessageService::No));
    const bool yes = answer == MessageService::Yes;
    QCOMPARE(f.row(reg, victim).isEmpty(), yes);
    // Three rows minus the deleted one gives two after Yes. After No all three remain.
    QCOMPARE(f.count(reg), yes ? 2 : 3);
    QCOMPARE(f.cheques(reg)->recordCount(), yes ? 2 : 3);
    // After a delete the register stands on its first row; a refused one changes nothing.
    QCOMPARE(f.current(reg), yes ? first : victim);
}

// The same serial exists in both tables. A customer delete must remove only the customer row, and
// then that empty register must warn on edit and delete.
void TestRecordCommands::deleteActsOnItsOwnRegister()
{
    Fixture f;
    const qint64 company = f.addCheque(Register::Company, 1.0);
    const qint64 customer = f.addCheque(Register::Customer, 1.0);
    // Both tables start empty, so the first row added to each is expected to get the same serial.
    // The test relies on that to tell the tables apart.
    QCOMPARE(company, customer);   // same serial in both tables
    f.openRegister(Register::Company);
    f.openRegister(Register::Customer);
    f.messages.answers << MessageService::Yes;
    RecordCommands::deleteCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(f.count(Register::Customer), 0);
    QCOMPARE(f.count(Register::Company), 1);

    // The register now empty, the next edit and delete only warn.
    RecordCommands::editCheque(*f.module, nullptr, Register::Customer);
    RecordCommands::deleteCheque(*f.module, nullptr, Register::Customer);
    // mid(1) skips the first text, the delete question, and leaves the two warnings.
    QCOMPARE(f.messages.texts().mid(1),
             (QStringList{QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok."),
                          QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.")}));
}

// A separator appears as an empty caption. Each statuses list holds what the status items in
// caption order store; "(BOŞ)" stores an empty string.
void TestRecordCommands::quickStatusMenuLayout_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("statuses");   // what each status item writes
    QTest::newRow("company") << Register::Company
        << QStringList{"- ÇEK DURUMUNU DEĞİŞTİR -", "ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI", "(BOŞ)", "",
                       "\"ÖDENDİ\" Sonrası Kasaya Kaydet"}
        << QStringList{"ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI", ""};
    QTest::newRow("customer") << Register::Customer
        << QStringList{"- ÇEK DURUMUNU DEĞİŞTİR -", "PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ",
                       "BANKA TAHSİLDE", "KARŞILIĞI YOK", "", "\"TAHSİL EDİLDİ\" Sonrası Kasaya Kaydet"}
        << QStringList{"PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ", "BANKA TAHSİLDE", "KARŞILIĞI YOK"};
}

// Builds the register's quick status menu into a bare QMenu. The test then checks the captions in
// order, the value each status item stores, and the unchecked checkable item at the end.
void TestRecordCommands::quickStatusMenuLayout()
{
    QFETCH(Register, reg);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, statuses);
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, reg);
    QStringList seen;
    for (QAction *a : menu.actions())
        seen << (a->isSeparator() ? QString() : a->text());
    QCOMPARE(seen, captions);
    QStringList written;
    // Starts at 1 to skip the title action. It then walks exactly as many actions as the row lists
    // statuses, which are the status items.
    for (int i = 1; i <= statuses.size(); ++i) {
        QAction *a = menu.actions().at(i);
        written << a->data().toString();
        // The hint names the status written (an action without a hint shows its caption).
        QCOMPARE(a->toolTip(), a->data().toString().isEmpty() ? a->text() : a->data().toString());
    }
    QCOMPARE(written, statuses);
    // The menu is built over a fresh database, and the last item starts unchecked.
    QVERIFY(menu.actions().last()->isCheckable());
    QVERIFY(!menu.actions().last()->isChecked());
}

void TestRecordCommands::quickStatus_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("stored");
    QTest::newRow("company paid") << Register::Company << "ÖDENDİ" << "ÖDENDİ";
    QTest::newRow("company returned") << Register::Company << "İADE ALINDI" << "İADE ALINDI";
    QTest::newRow("company empty") << Register::Company << "(BOŞ)" << "";
    QTest::newRow("customer collected") << Register::Customer << "TAHSİL EDİLDİ" << "TAHSİL EDİLDİ";
    QTest::newRow("customer uncovered") << Register::Customer << "KARŞILIĞI YOK" << "KARŞILIĞI YOK";
}

// One status item is triggered on the middle of three cheques. Only that row's stored status may
// change, and the register must stay on it showing the new value.
void TestRecordCommands::quickStatus()
{
    QFETCH(Register, reg);
    QFETCH(QString, caption);
    QFETCH(QString, stored);
    Fixture f;
    const qint64 other = f.addCheque(reg, 1.0);
    const qint64 target = f.addCheque(reg, 2.0);
    f.addCheque(reg, 3.0);
    f.openRegister(reg);
    QVERIFY(f.cheques(reg)->locate(Column::Serial, target));
    // The neighbouring row's status is read before the trigger, so it can be checked afterwards
    // for no change.
    const QString before = f.row(reg, other).value(Registers::statusColumn(reg)).toString();

    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, reg);
    QAction *item = nullptr;
    // Matches the item by visible caption, so "(BOŞ)" finds the item that stores an empty status.
    for (QAction *a : menu.actions())
        if (a->text() == caption)
            item = a;
    QVERIFY(item);
    item->trigger();

    QCOMPARE(f.row(reg, target).value(Registers::statusColumn(reg)).toString(), stored);
    QCOMPARE(f.row(reg, other).value(Registers::statusColumn(reg)).toString(), before);
    QCOMPARE(f.current(reg), target);
    QCOMPARE(f.cheques(reg)->fieldValue(Registers::statusColumn(reg)).toString(), stored);
    // The status write is expected to leave the statement dataset closed and to show no message.
    QVERIFY(!f.module->statement->isActive());
    QVERIFY(f.messages.texts().isEmpty());

    // The title line does nothing.
    menu.actions().first()->trigger();
    QCOMPARE(f.row(reg, target).value(Registers::statusColumn(reg)).toString(), stored);
}

// The menu is built before the register is opened. Its items act on whatever the register holds
// when they are triggered.
void TestRecordCommands::quickStatusKeepsFilterAndSkipsEmptyRegister()
{
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Register::Company);
    f.openRegister(Register::Company);
    // Action 1 is the first status item, which writes "ÖDENDİ" for the company register. On an
    // empty register it is expected to do nothing and show nothing.
    menu.actions().at(1)->trigger();   // empty register: nothing happens
    QVERIFY(f.messages.texts().isEmpty());

    f.addCheque(Register::Company, 1.0);
    const qint64 big = f.addCheque(Register::Company, 500.0);
    // The filter keeps only rows with amounts above 100. Of the two rows, 1.0 fails and 500.0
    // passes, so the reopened register lists one row.
    f.cheques(Register::Company)->setFilter(QStringLiteral("CEK_TUTARI > 100"));
    f.cheques(Register::Company)->setFiltered(true);
    f.openRegister(Register::Company);
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 1);
    menu.actions().at(1)->trigger();
    QCOMPARE(f.row(Register::Company, big).value("CEK_DURUMU").toString(), QStringLiteral("ÖDENDİ"));
    // After the write the register still has the filter on and lists the same single row.
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 1);
    QVERIFY(f.cheques(Register::Company)->isFiltered());
    QCOMPARE(f.current(Register::Company), big);
}

// This test builds its own database and window without Fixture, and passes the window as the
// parent of each command.
void TestRecordCommands::countersFollowNewAndDelete()
{
    // The main window's counters count the reopened register, so a new cheque shows at once.
    TestDatabase db;
    ScriptedMessageService messages;
    ModalWatchdog watchdog;
    // One cheque exists before the window is built, so the shown count starts at 1.
    db.addCompanyCheque({{QStringLiteral("CEK_TUTARI"), 1.0}});
    auto window = std::make_unique<MainWindow>(db.dataModule());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *shown = window->findChild<QLabel *>(QStringLiteral("shownCountLabel"));
    QVERIFY(shown);
    // Only the last character is checked. The counts here never pass 2, so one digit is enough.
    QVERIFY(shown->text().endsWith(QLatin1Char('1')));

    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { saveCompanyCheque(form, 5.0, AfterSave::CloseForm); });
    // The window is passed as parent, and its label is expected to read 2 as soon as the command
    // returns.
    RecordCommands::newCheque(db.dataModule(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('2')), qPrintable(shown->text()));

    // This answer is for the delete question that follows.
    messages.answers << MessageService::Yes;
    RecordCommands::deleteCheque(db.dataModule(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('1')), qPrintable(shown->text()));
    QCOMPARE(db.count(QStringLiteral("firma_cek")), 1);
    QCOMPARE(watchdog.closed, 0);
    window->close();
}

// Each row pairs a register with the object name of its cash-book action and the settings key that
// action writes.
void TestRecordCommands::cashBoxChoiceStoredInSettings_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("key");
    QTest::newRow("company") << Register::Company << "cashBookAfterPaidAction" << "DENDSonrasKasayaKaydet1";
    QTest::newRow("customer") << Register::Customer << "cashBookAfterCollectedAction" << "AHSLEDLDSonrasKasayaKaydet1";
}

// Toggling the cash-book item writes its mark to the AYARLAR section of Ayarlar.ini in the
// program's folder. A menu built afterwards reads the mark back.
void TestRecordCommands::cashBoxChoiceStoredInSettings()
{
    QFETCH(Register, reg);
    QFETCH(QString, actionName);
    QFETCH(QString, key);
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, reg);
    auto *check = menu.findChild<QAction *>(actionName);
    QVERIFY(check);
    QVERIFY(check->isCheckable());
    const IniFile ini(programFile(QStringLiteral("Ayarlar.ini")));
    check->trigger();
    QVERIFY(check->isChecked());
    QCOMPARE(ini.readString(QStringLiteral("AYARLAR"), key, QString()), QStringLiteral("1"));
    check->trigger();
    QVERIFY(!check->isChecked());
    // The read uses true as its default, so getting false shows the key was written, not merely
    // left absent.
    QCOMPARE(ini.readBool(QStringLiteral("AYARLAR"), key, true), false);

    // A menu built later starts from the stored mark.
    check->trigger();
    QMenu again;
    RecordCommands::populateStatusMenu(*f.module, &again, reg);
    QVERIFY(again.findChild<QAction *>(actionName)->isChecked());
}

namespace {

// The main window shown over a test database, its company register open.
struct WindowFixture
{
    // db is declared first so that data, a reference into it, is bound after the database exists.
    TestDatabase db;
    DataModule &data = db.dataModule();
    ScriptedMessageService messages;
    ModalWatchdog watchdog;
    // Stays null until show(), so a test can add rows before the window first reads them.
    std::unique_ptr<MainWindow> window;

    WindowFixture() { Clock::setToday(QDate(2026, 1, 10)); }
    ~WindowFixture()
    {
        // The window is closed and destroyed in the destructor body. That happens before the clock
        // is cleared and before db and the other members are destroyed.
        if (window)
            window->close();
        window.reset();
        Clock::setToday(QDate());
    }

    // Returns false if the window is never exposed or never becomes active. Keys sent by press()
    // and the tests reach the active window.
    bool show()
    {
        window = std::make_unique<MainWindow>(data);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    Dataset *reg() const { return data.companyCheques; }
    QTableView *grid() const { return window->grid(Register::Company); }
    // qobject_cast yields null if the grid's model is not a RegisterGridModel.
    RegisterGridModel *model() const { return qobject_cast<RegisterGridModel *>(grid()->model()); }
    QLabel *label(const char *name) const { return window->findChild<QLabel *>(QLatin1String(name)); }

    // The due date is counted from the pinned day, so dueInDays 0 means due on the pinned day
    // itself.
    qint64 addCheque(const QString &payee, int dueInDays, double amount = 100.0)
    {
        return db.addCompanyCheque({{"CEKI_ALAN", payee}, {"VADE_TARIHI", Clock::today().addDays(dueInDays)},
                                    {"CEK_TUTARI", amount}});
    }

    // A key of the window's own, pressed once the window is active again (a form that just
    // closed hands the activation back on its own time).
    bool press(Qt::Key key) const
    {
        // Activation is requested again before each key, because a closing form gives it back on
        // its own time.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        QTest::keyClick(window.get(), key);
        return true;
    }

    // A click on a column title, as the user sorts.
    void clickTitle(const QString &field) const
    {
        QHeaderView *titles = grid()->horizontalHeader();
        const int section = model()->columnOfField(field);
        // Aims at the middle of the field's section. For example, a section starting at 120 in the
        // viewport and 80 wide is clicked at x = 160, halfway down the header.
        const QPoint at(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                        titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    }

    // The query bar: "Çeki Alan" beginning with `text`, run by Enter.
    void filterByPayee(const QString &text) const
    {
        auto *page = window->page(Register::Company);
        page->findChild<QComboBox *>(QStringLiteral("searchFieldBox"))->setCurrentIndex(1);
        auto *edit = page->findChild<QLineEdit *>(QStringLiteral("searchTextEdit"));
        // Types the text one key at a time, as a user would, before Enter runs the query.
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A click on a grid row, as the user stands on a cheque.
    void clickRow(int row) const
    {
        // Clicks the centre of the row's first cell, which moves the grid and, through it, the
        // register's current record.
        const QRect cell = grid()->visualRect(model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    qint64 current() const { return reg()->fieldValue(Column::Serial).toLongLong(); }
    // Reads the register's rows in the dataset's own order by index, which is the order the grid
    // is expected to mirror.
    QList<qint64> shownSerials() const
    {
        QList<qint64> out;
        for (int r = 0; r < reg()->recordCount(); ++r)
            out << reg()->value(r, reg()->fieldIndex(Column::Serial)).toLongLong();
        return out;
    }

    // The serials the register shows when read afresh with its text, filter and sort.
    QList<qint64> freshSerials() const
    {
        // A separate query on the same engine, with the register's SQL, fields, filter and filter
        // state. Comparing it with shownSerials shows whether the in-place update left the same
        // rows, in the same order, as a full reread would.
        Dataset fresh(QStringLiteral("fresh"), Dataset::Kind::Query);
        fresh.setEngine(data.engine());
        fresh.setSql(reg()->sql());
        fresh.setFieldDefs(reg()->fields());
        // Case-insensitive, so a lower-case query such as "me" is expected to match "MEHMET" here
        // as well.
        fresh.setCaseInsensitiveFilter(true);
        fresh.setFilter(reg()->filter());
        fresh.setFiltered(reg()->isFiltered());
        fresh.open();
        QList<qint64> out;
        for (int r = 0; r < fresh.recordCount(); ++r)
            out << fresh.value(r, fresh.fieldIndex(Column::Serial)).toLongLong();
        return out;
    }

    int sqlDueCount() const
    {
        // Counts due cheques straight from the table with the window's warning date. The tests
        // compare the label against this figure.
        return DueWarnings::countDueCheques(data.dueCount, QStringLiteral("firma_cek"), window->warningDate());
    }
    QString dueText(int due) const { return DueWarnings::dueCountText(due, window->warningDate()); }

    // The grid's current row is the register's, and shows the current cheque.
    bool gridOnCurrent() const
    {
        // True only when the grid has a current index and its row equals the register's record
        // number.
        return grid()->currentIndex().isValid() && grid()->currentIndex().row() == reg()->recNo();
    }
};

// Presses F5 in the entry form (the save key) with the after-save question answered.
void pressSave(QDialog *form, AfterSave answer)
{
    answerAfterSave(answer);
    // The key goes to the focused widget, or to the form itself when nothing has focus.
    QWidget *target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, Qt::Key_F5);
}

// Enters edit only when isEditing() reports false, then writes each value under its map key, which
// is the field name.
void setEntry(Dataset *entry, const QVariantMap &values)
{
    if (!entry->isEditing())
        entry->edit();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        entry->setFieldValue(it.key(), it.value());
}

} // namespace

// Each row gives a sort field, the start of a payee filter, the new cheque's payee and due offset,
// and whether the filtered register should list the new cheque. For example, filter "me" with
// payee "ZEKİ" is expected to hide it.
void TestRecordCommands::postedChequeAppearsInPlace_data()
{
    QTest::addColumn<QString>("sortField");   // "" keeps the order by serial
    QTest::addColumn<QString>("filter");      // the payee's beginning typed in the query bar
    QTest::addColumn<QString>("payee");
    QTest::addColumn<int>("dueInDays");
    QTest::addColumn<bool>("shown");
    QTest::newRow("by due date") << "VADE_TARIHI" << "" << "MEHMET" << 3 << true;
    QTest::newRow("by due date, filter passes") << "VADE_TARIHI" << "me" << "MEHMET" << 3 << true;
    QTest::newRow("by due date, filter hides") << "VADE_TARIHI" << "me" << "ZEKİ" << 3 << false;
    QTest::newRow("by payee") << "CEKI_ALAN" << "" << "ÇAĞLAR" << 0 << true;
    QTest::newRow("by payee, filter passes") << "CEKI_ALAN" << "a" << "AYŞE" << 0 << true;
    QTest::newRow("by payee, filter hides") << "CEKI_ALAN" << "a" << "ZEKİ" << 0 << false;
    QTest::newRow("by serial") << "" << "" << "MEHMET" << 0 << true;
    QTest::newRow("by serial, filter hides") << "" << "me" << "ZEKİ" << 0 << false;
}

// F2, a cheque typed and saved with F5: the grid gains that one row where the sort puts it
// (no reset of the grid), filter and sort stay, and the grid stands on the new cheque (on the
// first row when the filter hides it, as always).
void TestRecordCommands::postedChequeAppearsInPlace()
{
    QFETCH(QString, sortField);
    QFETCH(QString, filter);
    QFETCH(QString, payee);
    QFETCH(int, dueInDays);
    QFETCH(bool, shown);
    WindowFixture f;
    const QStringList payees = {"ALİ", "MEHMET", "CEM", "MERT", "ZEHRA", "AHMET", "ÇETİN"};
    // Seven cheques are added with due offsets (i × 5) % 7. For i from 0 to 6 this gives 0, 5, 3,
    // 1, 6, 4, 2, so no two share a due date. The amounts are 0 to 60.
    for (int i = 0; i < payees.size(); ++i)
        f.addCheque(payees.at(i), (i * 5) % 7, 10.0 * i);
    QVERIFY(f.show());
    if (!sortField.isEmpty())
        f.clickTitle(sortField);
    if (!filter.isEmpty())
        f.filterByPayee(filter);
    QVERIFY(f.reg()->recordCount() >= 2);
    // Standing on row 1 first means that ending on the new cheque, or on row 0, shows the grid
    // really moved.
    f.clickRow(1);
    QCOMPARE(f.reg()->recNo(), 1);
    // The spies are attached after sorting and filtering, so only signals from the save itself are
    // counted.
    QSignalSpy resets(f.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(f.model(), &QAbstractItemModel::rowsInserted);

    qint64 saved = 0;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        setEntry(f.data.companyChequeEntry, {{"CEKI_ALAN", payee}, {"CEK_TUTARI", 77.0},
                                             {"VADE_TARIHI", Clock::today().addDays(dueInDays)}});
        pressSave(form, AfterSave::CloseForm);
        saved = f.data.companyChequeEntry->tag();
    });
    QVERIFY(f.press(Qt::Key_F2));

    QVERIFY(saved > 0);
    QCOMPARE(f.db.row("firma_cek", saved).value("CEKI_ALAN").toString(), payee);
    const QList<qint64> fresh = f.freshSerials();
    QCOMPARE(f.shownSerials(), fresh);
    QCOMPARE(fresh.contains(saved), shown);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserts.size(), shown ? 1 : 0);
    // rowsInserted carries the parent, the first row and the last row. The first row must be where
    // a fresh read places the saved cheque.
    if (shown)
        QCOMPARE(inserts.first().at(1).toInt(), int(fresh.indexOf(saved)));
    QCOMPARE(f.reg()->isFiltered(), !filter.isEmpty());
    // sql() is read as a list whose last entry is the ORDER BY clause. When no title was clicked,
    // the order stays by serial.
    QCOMPARE(f.reg()->sql().last(), QStringLiteral("ORDER BY ") + (sortField.isEmpty() ? "OTO_SN" : sortField));
    // When the filter hides the saved cheque, the register stands on the first row of the fresh
    // read.
    QCOMPARE(f.current(), shown ? saved : fresh.first());
    QVERIFY(f.gridOnCurrent());
    QCOMPARE(f.label("shownCountLabel")->text(), DueWarnings::shownCountText(int(fresh.size())));
    QCOMPARE(f.watchdog.closed, 0);
}

// A form saving several cheques in one session (the after-save question's "new cheque") brings
// each into the grid as it is saved, while the form is still open.
void TestRecordCommands::everyChequeSavedFromTheFormAppears()
{
    WindowFixture f;
    f.addCheque("BURAK", 1);
    QVERIFY(f.show());
    // Sorted by payee, the three new cheques (CEM, ALİ, ZEYNEP) each land at a different place
    // around BURAK.
    f.clickTitle("CEKI_ALAN");
    QList<qint64> saved;
    QList<int> shownWhileOpen;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        const QStringList payees = {"CEM", "ALİ", "ZEYNEP"};
        for (int i = 0; i < payees.size(); ++i) {
            setEntry(f.data.companyChequeEntry, {{"CEKI_ALAN", payees.at(i)}, {"CEK_TUTARI", 5.0 + i}});
            pressSave(form, i + 1 < payees.size() ? AfterSave::NewCheque : AfterSave::CloseForm);
            saved << f.data.companyChequeEntry->tag();
            shownWhileOpen << f.reg()->recordCount();
        }
    });
    QVERIFY(f.press(Qt::Key_F2));
    QCOMPARE(saved.size(), 3);
    // One row existed before the session, so after each save the count reads 2, 3 and 4 while the
    // form is still open.
    QCOMPARE(shownWhileOpen, (QList<int>{2, 3, 4}));
    QCOMPARE(f.shownSerials(), f.freshSerials());
    QCOMPARE(f.current(), saved.last());
    QVERIFY(f.gridOnCurrent());
}

// F5 on the grid, a new due date saved: sorted by due date, the row leaves its place for the
// new one, and the grid follows it there.
void TestRecordCommands::editMovingTheSortValueMovesTheRow()
{
    // ALİ, due in one day, sorts first by due date. Its new due date of thirty days is later than
    // the others' two to five, so it must move from row 0 to row 4 through one remove and one
    // insert.
    WindowFixture f;
    const qint64 edited = f.addCheque("ALİ", 1);
    for (int i = 2; i < 6; ++i)
        f.addCheque(QStringLiteral("ALICI %1").arg(i), i);
    QVERIFY(f.show());
    f.clickTitle("VADE_TARIHI");
    f.clickRow(0);
    QCOMPARE(f.current(), edited);
    QSignalSpy resets(f.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(f.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(f.model(), &QAbstractItemModel::rowsRemoved);
    std::optional<EntryMode> mode;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        mode = form->mode();
        setEntry(f.data.companyChequeEntry, {{"VADE_TARIHI", Clock::today().addDays(30)}});
        pressSave(form, AfterSave::CloseForm);
    });
    QVERIFY(f.press(Qt::Key_F5));
    QCOMPARE(mode, std::optional(EntryMode::Edit));
    QCOMPARE(f.shownSerials(), f.freshSerials());
    QCOMPARE(f.shownSerials().last(), edited);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removes.size(), 1);
    QCOMPARE(removes.first().at(1).toInt(), 0);
    QCOMPARE(inserts.size(), 1);
    QCOMPARE(inserts.first().at(1).toInt(), 4);
    QCOMPARE(f.current(), edited);
    QCOMPARE(f.reg()->recNo(), 4);
    QVERIFY(f.gridOnCurrent());
    QCOMPARE(f.reg()->fieldValue("VADE_TARIHI").toDate(), Clock::today().addDays(30));
}

// An edit after which the cheque no longer passes the query hides it; the grid stands on the
// first row, as it always has when the saved cheque is not shown, and the shown count drops.
void TestRecordCommands::editFailingTheFilterHidesTheRow()
{
    // The query "al" matches ALİ, ALP and ALKAN but not VELİ, leaving three rows in serial order.
    // ALP at row 1 is edited to VEDAT, which fails the query.
    WindowFixture f;
    f.addCheque("ALİ", 1);
    const qint64 edited = f.addCheque("ALP", 2);
    f.addCheque("ALKAN", 3);
    f.addCheque("VELİ", 4);
    QVERIFY(f.show());
    f.filterByPayee("al");
    QCOMPARE(f.reg()->recordCount(), 3);
    f.clickRow(1);
    QCOMPARE(f.current(), edited);
    QSignalSpy resets(f.model(), &QAbstractItemModel::modelReset);
    QSignalSpy removes(f.model(), &QAbstractItemModel::rowsRemoved);
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        setEntry(f.data.companyChequeEntry, {{"CEKI_ALAN", "VEDAT"}});
        pressSave(form, AfterSave::CloseForm);
    });
    QVERIFY(f.press(Qt::Key_F5));
    QCOMPARE(f.db.row("firma_cek", edited).value("CEKI_ALAN").toString(), QStringLiteral("VEDAT"));
    QCOMPARE(f.reg()->recordCount(), 2);
    QVERIFY(!f.shownSerials().contains(edited));
    QCOMPARE(f.shownSerials(), f.freshSerials());
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removes.size(), 1);
    // The removed row is the edited cheque's row 1. The register then stands on row 0, and the
    // count drops from 3 to 2.
    QCOMPARE(removes.first().at(1).toInt(), 1);
    QCOMPARE(f.reg()->recNo(), 0);
    QVERIFY(f.gridOnCurrent());
    QCOMPARE(f.label("shownCountLabel")->text(), DueWarnings::shownCountText(2));
}

void TestRecordCommands::deleteRemovesTheRowAndTheShownCountDrops()
{
    // Two cheques are due on the pinned day and one in five days. The due label starts at 2, and
    // deleting one of the due cheques drops it to 1.
    WindowFixture f;
    const qint64 first = f.addCheque("ALİ", 0);
    const qint64 victim = f.addCheque("CEM", 0);
    f.addCheque("DEMİR", 5);
    QVERIFY(f.show());
    QCOMPARE(f.label("dueCountLabel")->text(), f.dueText(2));
    f.clickRow(1);
    QCOMPARE(f.current(), victim);
    QSignalSpy resets(f.model(), &QAbstractItemModel::modelReset);
    QSignalSpy removes(f.model(), &QAbstractItemModel::rowsRemoved);
    f.messages.answers << MessageService::Yes;
    // F9 runs the delete, and the answer queued just above confirms it.
    QVERIFY(f.press(Qt::Key_F9));
    QVERIFY(f.db.row("firma_cek", victim).isEmpty());
    QCOMPARE(f.reg()->recordCount(), 2);
    QCOMPARE(f.shownSerials(), f.freshSerials());
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removes.size(), 1);
    QCOMPARE(removes.first().at(1).toInt(), 1);
    QCOMPARE(f.current(), first);
    QVERIFY(f.gridOnCurrent());
    QCOMPARE(f.label("shownCountLabel")->text(), DueWarnings::shownCountText(2));
    QCOMPARE(f.label("dueCountLabel")->text(), f.dueText(1));
}

// A status picked from the grid's menu changes that one row of the grid; the grid stays where
// it was.
void TestRecordCommands::quickStatusChangesTheRowInPlace()
{
    // The status is triggered through the page's own statusMenu. Only row 2 should be reported
    // changed, and the grid should stay on that row.
    WindowFixture f;
    for (int i = 0; i < 4; ++i)
        f.addCheque(QStringLiteral("ALICI %1").arg(i), i);
    QVERIFY(f.show());
    f.clickRow(2);
    const qint64 target = f.current();
    QSignalSpy resets(f.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(f.model(), &QAbstractItemModel::dataChanged);
    auto *menu = f.window->page(Register::Company)->findChild<QMenu *>(QStringLiteral("statusMenu"));
    menu->findChild<QAction *>(QStringLiteral("paidAction"))->trigger();
    QCOMPARE(f.db.row("firma_cek", target).value("CEK_DURUMU").toString(), QStringLiteral("ÖDENDİ"));
    QCOMPARE(resets.size(), 0);
    bool rowChanged = false;
    for (const QList<QVariant> &change : changes)
        rowChanged = rowChanged || (change.at(0).toModelIndex().row() == 2 && change.at(1).toModelIndex().row() == 2);
    QVERIFY(rowChanged);
    QCOMPARE(f.model()->data(f.model()->index(2, f.model()->columnOfField("CEK_DURUMU"))).toString(),
             QStringLiteral("ÖDENDİ"));
    QCOMPARE(f.current(), target);
    QCOMPARE(f.reg()->recNo(), 2);
    QVERIFY(f.gridOnCurrent());
}

void TestRecordCommands::entryQueryReadsNoRowsForANewCheque_data()
{
    QTest::addColumn<Register>("reg");
    QTest::newRow("company") << Register::Company;
    QTest::newRow("customer") << Register::Customer;
}

// The form of a new cheque works on the appended row alone: the entry query holds no other row
// of the table.
void TestRecordCommands::entryQueryReadsNoRowsForANewCheque()
{
    // For a new cheque, the entry dataset holds just the appended row, even though its SQL selects
    // the whole table. Rejecting the form leaves the table's three rows untouched.
    QFETCH(Register, reg);
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.addCheque(reg, 10.0 * i);
    f.openRegister(reg);
    int rowsSeen = -1;
    QString sqlSeen;
    // One lambda serves both form types through their common QDialog base. whenModal is armed with
    // the concrete form type of the register under test.
    auto look = [&](QDialog *form) {
        rowsSeen = f.entry(reg)->recordCount();
        sqlSeen = f.entry(reg)->sqlText();
        form->done(QDialog::Rejected);
    };
    if (reg == Register::Company)
        whenModal<CompanyChequeForm>(look);
    else
        whenModal<CustomerChequeForm>(look);
    RecordCommands::newCheque(*f.module, nullptr, reg);
    QCOMPARE(rowsSeen, 1);
    QCOMPARE(sqlSeen, QStringLiteral("select * from ") + Registers::table(reg));
    QCOMPARE(f.count(reg), 3);
}

// The due count of the status strip follows a new cheque, an edit of its due date, a status
// change and a delete, and always equals the count the database gives.
void TestRecordCommands::dueCountFollowsEveryChange()
{
    // ALİ is due on the pinned day and CEM in three days, so one cheque is due at the start. A new
    // cheque due that day raises the count to 2, moving it a day later lowers it to 1, a status
    // change keeps it at 1, and deleting ALİ brings it to 0.
    WindowFixture f;
    f.addCheque("ALİ", 0);
    f.addCheque("CEM", 3);
    QVERIFY(f.show());
    QLabel *due = f.label("dueCountLabel");
    QCOMPARE(due->text(), f.dueText(1));

    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        setEntry(f.data.companyChequeEntry, {{"CEKI_ALAN", "DEMİR"}, {"VADE_TARIHI", Clock::today()}});
        pressSave(form, AfterSave::CloseForm);
    });
    QVERIFY(f.press(Qt::Key_F2));
    QCOMPARE(f.sqlDueCount(), 2);
    QCOMPARE(due->text(), f.dueText(2));
    // The new cheque passes the empty filter, so the register stands on it after the save.
    const qint64 added = f.current();

    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        setEntry(f.data.companyChequeEntry, {{"VADE_TARIHI", Clock::today().addDays(1)}});
        pressSave(form, AfterSave::CloseForm);
    });
    QVERIFY(f.press(Qt::Key_F5));
    QCOMPARE(f.current(), added);
    QCOMPARE(f.sqlDueCount(), 1);
    QCOMPARE(due->text(), f.dueText(1));

    // In serial order row 0 is ALİ, the only cheque still due. It is then marked paid and deleted.
    f.clickRow(0);
    auto *menu = f.window->page(Register::Company)->findChild<QMenu *>(QStringLiteral("statusMenu"));
    menu->findChild<QAction *>(QStringLiteral("paidAction"))->trigger();
    QCOMPARE(due->text(), f.dueText(1));   // any status counts

    f.messages.answers << MessageService::Yes;
    QVERIFY(f.press(Qt::Key_F9));
    QCOMPARE(f.sqlDueCount(), 0);
    QCOMPARE(due->text(), f.dueText(0));
    QCOMPARE(f.watchdog.closed, 0);
}

// A change made behind the program's back shows after the refresh key (or the "Yenile" item of
// the grid's menu), with the filter, the sort and the current cheque kept.
void TestRecordCommands::refreshKeyRereadsTheRegister()
{
    // Sorted by payee and filtered on "a", the register lists AHMET and ALİ, and row 1 is ALİ. The
    // refresh must pick up a bank name written behind its back and a new "AAA" row, while keeping
    // the sort, the filter and ALİ as the current cheque.
    WindowFixture f;
    f.addCheque("AHMET", 0);
    const qint64 standing = f.addCheque("ALİ", 1);
    f.addCheque("ZEKİ", 2);
    QVERIFY(f.show());
    f.clickTitle("CEKI_ALAN");
    f.filterByPayee("a");
    f.clickRow(1);
    QCOMPARE(f.current(), standing);

    auto *refresh = f.window->findChild<QAction *>(QStringLiteral("refreshAction"));
    QVERIFY(refresh);
    QCOMPARE(refresh->text(), QStringLiteral("Yenile"));
    QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F6));
    // The one refresh action must appear in the status menu of every register page.
    for (Register reg : Registers::all) {
        auto *menu = f.window->page(reg)->findChild<QMenu *>(QStringLiteral("statusMenu"));
        QVERIFY(menu->actions().contains(refresh));
    }

    Dataset *q = f.data.statement;
    q->setSql(QStringLiteral("UPDATE firma_cek SET BANKA_ADI = 'İŞ BANKASI' WHERE OTO_SN = %1").arg(standing));
    q->execSql();
    q->close();
    // "AAA" passes the filter and sorts before AHMET, so after the refresh it becomes the first
    // row and ALİ moves to row 2.
    const qint64 behind = f.db.addCompanyCheque({{"CEKI_ALAN", "AAA"}});
    const int bankColumn = f.model()->columnOfField("BANKA_ADI");
    // Before the refresh the grid still shows the old empty bank and the two rows it read earlier.
    QCOMPARE(f.model()->data(f.model()->index(1, bankColumn)).toString(), QString());
    QCOMPARE(f.reg()->recordCount(), 2);

    QVERIFY(f.press(Qt::Key_F6));
    QCOMPARE(f.reg()->recordCount(), 3);
    QCOMPARE(f.shownSerials().first(), behind);
    QCOMPARE(f.current(), standing);
    QCOMPARE(f.model()->data(f.model()->index(f.reg()->recNo(), bankColumn)).toString(), QStringLiteral("İŞ BANKASI"));
    QVERIFY(f.reg()->isFiltered());
    QCOMPARE(f.reg()->sql().last(), QStringLiteral("ORDER BY CEKI_ALAN"));
    QVERIFY(f.gridOnCurrent());
    QCOMPARE(f.label("shownCountLabel")->text(), DueWarnings::shownCountText(3));
    QVERIFY(f.messages.texts().isEmpty());
}

QTEST_MAIN(TestRecordCommands)
#include "tst_record_commands.moc"
