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

#include <QAction>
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

void answerAfterSave(AfterSave choice)
{
    whenModal<AfterSaveDialog>([choice](AfterSaveDialog *dialog) {
        const QString optionName = choice == AfterSave::NewCheque ? QStringLiteral("newChequeOption")
                                   : choice == AfterSave::Stay    ? QStringLiteral("stayOption")
                                                                  : QStringLiteral("closeFormOption");
        auto *option = dialog->findChild<QAbstractButton *>(optionName);
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
        if (option && ok) {
            option->setChecked(true);
            ok->click();
        } else {
            dialog->reject();
        }
    });
}

struct Fixture
{
    TestDatabase db;
    DataModule *module = &db.dataModule();
    ScriptedMessageService messages;
    ModalWatchdog watchdog;

    Fixture()
    {
        for (Dataset *d : {module->companyStatuses, module->bankAccounts, module->recipients,
                           module->customerStatuses, module->customers})
            d->open();
        Clock::setToday(QDate(2026, 1, 10));
    }
    ~Fixture()
    {
        for (Dataset *d : module->datasets())
            d->close();
        Clock::setToday(QDate());
    }

    Dataset *cheques(Register reg) const
    {
        return reg == Register::Company ? module->companyCheques : module->customerCheques;
    }
    Dataset *entry(Register reg) const
    {
        return reg == Register::Company ? module->companyChequeEntry : module->customerChequeEntry;
    }

    qint64 addCheque(Register reg, double amount)
    {
        const QVariantMap values{{Column::Amount, amount},
                                 {Column::DueDate, QDate(2026, 2, 1)}};
        return reg == Register::Company ? db.addCompanyCheque(values) : db.addCustomerCheque(values);
    }

    void openRegister(Register reg)
    {
        cheques(reg)->close();
        cheques(reg)->open();
    }

    QVariantMap row(Register reg, qint64 serial) { return db.row(Registers::table(reg), serial); }
    int count(Register reg) { return db.count(Registers::table(reg)); }
    qint64 current(Register reg) const
    {
        return cheques(reg)->fieldValue(Column::Serial).toLongLong();
    }
};

// Fills the company form's dataset as typing would, and saves with the given answer.
void saveCompanyCheque(CompanyChequeForm *form, double amount, AfterSave answer)
{
    Dataset *d = g_testDataModule->companyChequeEntry;
    d->edit();
    d->setFieldValue(QStringLiteral("CEK_TUTARI"), amount);
    answerAfterSave(answer);
    form->save();
}

} // namespace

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
};

void TestRecordCommands::recordButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("warning");   // shown by a click on an empty register; "" = none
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
    auto *button = window.findChild<QWidget *>(page)->findChild<QToolButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QVERIFY(button->autoRaise());
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(58, 109, 165));
    if (warning.isEmpty())
        return;
    f.openRegister(Register::Company);
    f.openRegister(Register::Customer);
    button->click();
    QCOMPARE(f.messages.texts(), QStringList{warning});
}

void TestRecordCommands::newSavesThreeAndLocatesTheLast()
{
    Fixture f;
    f.addCheque(Register::Company, 1.0);
    f.addCheque(Register::Company, 2.0);
    f.openRegister(Register::Company);
    std::optional<EntryMode> modeSeen;
    QString sqlSeen;
    QPointer<CompanyChequeForm> formSeen;
    QList<qint64> saved;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        modeSeen = form->mode();
        sqlSeen = f.entry(Register::Company)->sqlText();
        formSeen = form;
        QCOMPARE(f.entry(Register::Company)->state(), Dataset::State::Insert);
        for (int i = 1; i <= 3; ++i) {
            saveCompanyCheque(form, 100.0 * i, i < 3 ? AfterSave::NewCheque : AfterSave::CloseForm);
            saved << f.entry(Register::Company)->tag();
        }
    });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);

    QCOMPARE(modeSeen, std::optional(EntryMode::New));
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek"));
    QVERIFY(formSeen.isNull());   // shown, then freed
    QCOMPARE(saved.size(), 3);
    QVERIFY(!f.entry(Register::Company)->isActive());
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 5);
    QCOMPARE(f.current(Register::Company), saved.last());
    QCOMPARE(f.cheques(Register::Company)->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 300.0);
    QCOMPARE(f.watchdog.closed, 0);
}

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
    f.cheques(Register::Company)->last();
    f.entry(Register::Company)->setTag(tagVisible ? second : 9999);
    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { form->closeForm(); });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);
    QCOMPARE(f.count(Register::Company), 2);
    QCOMPARE(f.current(Register::Company), tagVisible ? second : first);
    QVERIFY(f.messages.texts().isEmpty());
}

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
        statusSeen = d->fieldValue(QStringLiteral("CEK_DURUM")).toString();
        // What the customer form does on a save.
        d->setFieldValue(QStringLiteral("CEK_TUTARI"), 42.0);
        d->post();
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
    QCOMPARE(f.cheques(Register::Customer)->recordCount(), 2);
    QVERIFY(!f.entry(Register::Customer)->isActive());
}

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
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek WHERE OTO_SN = ") + QString::number(edited));
    QCOMPARE(rowsSeen, 1);
    QCOMPARE(f.row(Register::Company, edited).value("CEK_TUTARI").toDouble(), 25.0);
    QVERIFY(added != edited);
    QCOMPARE(f.row(Register::Company, added).value("CEK_TUTARI").toDouble(), 77.0);
    QCOMPARE(f.current(Register::Company), edited);
    QCOMPARE(f.entry(Register::Company)->tag(), edited);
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
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Ok));
    QCOMPARE(f.watchdog.closed, 0);
}

void TestRecordCommands::editVanishedCheque()
{
    Fixture f;
    const qint64 serial = f.addCheque(Register::Company, 1.0);
    f.openRegister(Register::Company);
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
    f.messages.answers << answer;
    RecordCommands::deleteCheque(*f.module, nullptr, reg);
    QCOMPARE(f.messages.texts(), QStringList{question});
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Yes | MessageService::No));
    const bool yes = answer == MessageService::Yes;
    QCOMPARE(f.row(reg, victim).isEmpty(), yes);
    QCOMPARE(f.count(reg), yes ? 2 : 3);
    QCOMPARE(f.cheques(reg)->recordCount(), yes ? 2 : 3);
    // After a delete the register stands on its first row; a refused one changes nothing.
    QCOMPARE(f.current(reg), yes ? first : victim);
}

void TestRecordCommands::deleteActsOnItsOwnRegister()
{
    Fixture f;
    const qint64 company = f.addCheque(Register::Company, 1.0);
    const qint64 customer = f.addCheque(Register::Customer, 1.0);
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
    QCOMPARE(f.messages.texts().mid(1),
             (QStringList{QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok."),
                          QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.")}));
}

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
    for (int i = 1; i <= statuses.size(); ++i) {
        QAction *a = menu.actions().at(i);
        written << a->data().toString();
        // The hint names the status written (an action without a hint shows its caption).
        QCOMPARE(a->toolTip(), a->data().toString().isEmpty() ? a->text() : a->data().toString());
    }
    QCOMPARE(written, statuses);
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
    const QString before = f.row(reg, other).value(Registers::statusColumn(reg)).toString();

    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, reg);
    QAction *item = nullptr;
    for (QAction *a : menu.actions())
        if (a->text() == caption)
            item = a;
    QVERIFY(item);
    item->trigger();

    QCOMPARE(f.row(reg, target).value(Registers::statusColumn(reg)).toString(), stored);
    QCOMPARE(f.row(reg, other).value(Registers::statusColumn(reg)).toString(), before);
    QCOMPARE(f.current(reg), target);
    QCOMPARE(f.cheques(reg)->fieldValue(Registers::statusColumn(reg)).toString(), stored);
    QVERIFY(!f.module->statement->isActive());
    QVERIFY(f.messages.texts().isEmpty());

    // The title line does nothing.
    menu.actions().first()->trigger();
    QCOMPARE(f.row(reg, target).value(Registers::statusColumn(reg)).toString(), stored);
}

void TestRecordCommands::quickStatusKeepsFilterAndSkipsEmptyRegister()
{
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Register::Company);
    f.openRegister(Register::Company);
    menu.actions().at(1)->trigger();   // empty register: nothing happens
    QVERIFY(f.messages.texts().isEmpty());

    f.addCheque(Register::Company, 1.0);
    const qint64 big = f.addCheque(Register::Company, 500.0);
    f.cheques(Register::Company)->setFilter(QStringLiteral("CEK_TUTARI > 100"));
    f.cheques(Register::Company)->setFiltered(true);
    f.openRegister(Register::Company);
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 1);
    menu.actions().at(1)->trigger();
    QCOMPARE(f.row(Register::Company, big).value("CEK_DURUMU").toString(), QStringLiteral("ÖDENDİ"));
    QCOMPARE(f.cheques(Register::Company)->recordCount(), 1);
    QVERIFY(f.cheques(Register::Company)->isFiltered());
    QCOMPARE(f.current(Register::Company), big);
}

void TestRecordCommands::countersFollowNewAndDelete()
{
    // The main window's counters count the reopened register, so a new cheque shows at once.
    TestDatabase db;
    ScriptedMessageService messages;
    ModalWatchdog watchdog;
    db.addCompanyCheque({{QStringLiteral("CEK_TUTARI"), 1.0}});
    auto window = std::make_unique<MainWindow>(db.dataModule());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *shown = window->findChild<QLabel *>(QStringLiteral("shownCountLabel"));
    QVERIFY(shown);
    QVERIFY(shown->text().endsWith(QLatin1Char('1')));

    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { saveCompanyCheque(form, 5.0, AfterSave::CloseForm); });
    RecordCommands::newCheque(db.dataModule(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('2')), qPrintable(shown->text()));

    messages.answers << MessageService::Yes;
    RecordCommands::deleteCheque(db.dataModule(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('1')), qPrintable(shown->text()));
    QCOMPARE(db.count(QStringLiteral("firma_cek")), 1);
    QCOMPARE(watchdog.closed, 0);
    window->close();
}

void TestRecordCommands::cashBoxChoiceStoredInSettings_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("key");
    QTest::newRow("company") << Register::Company << "cashBookAfterPaidAction" << "DENDSonrasKasayaKaydet1";
    QTest::newRow("customer") << Register::Customer << "cashBookAfterCollectedAction" << "AHSLEDLDSonrasKasayaKaydet1";
}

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
    QCOMPARE(ini.readBool(QStringLiteral("AYARLAR"), key, true), false);

    // A menu built later starts from the stored mark.
    check->trigger();
    QMenu again;
    RecordCommands::populateStatusMenu(*f.module, &again, reg);
    QVERIFY(again.findChild<QAction *>(actionName)->isChecked());
}

QTEST_MAIN(TestRecordCommands)
#include "tst_record_commands.moc"
