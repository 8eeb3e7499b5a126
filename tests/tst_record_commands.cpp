// The record commands of both registers: new, edit and delete with the entry forms run
// modally, the register reopened and located afterwards, and the quick status menus.

#include "config/app_error.h"
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "modal_answer.h"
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

namespace {

const QString Firma = QStringLiteral("FIRMA");
const QString Musteri = QStringLiteral("MUSTERI");

void answerAfterSave(QChar choice)
{
    whenModal<AfterSaveDialog>([choice](AfterSaveDialog *dialog) {
        auto *option = dialog->findChild<QAbstractButton *>((choice == QLatin1Char('1') ? QStringLiteral("newChequeOption") : choice == QLatin1Char('2') ? QStringLiteral("stayOption") : QStringLiteral("closeFormOption")));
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
    DataModule *module = db.dataMod();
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

    static QString table(const QString &kind)
    {
        return kind == Firma ? QStringLiteral("firma_cek") : QStringLiteral("museri_cek");
    }
    Dataset *reg(const QString &kind) const { return kind == Firma ? module->companyCheques : module->customerCheques; }
    Dataset *ins(const QString &kind) const { return kind == Firma ? module->companyChequeEntry : module->customerChequeEntry; }
    static QString statusField(const QString &kind)
    {
        return kind == Firma ? QStringLiteral("CEK_DURUMU") : QStringLiteral("CEK_DURUM");
    }

    qint64 addCheque(const QString &kind, double amount)
    {
        const QVariantMap values{{QStringLiteral("CEK_TUTARI"), amount},
                                 {QStringLiteral("VADE_TARIHI"), QDate(2026, 2, 1)}};
        return kind == Firma ? db.addCompanyCheque(values) : db.addCustomerCheque(values);
    }

    void openRegister(const QString &kind)
    {
        reg(kind)->close();
        reg(kind)->open();
    }

    QVariantMap row(const QString &kind, qint64 serial) { return db.row(table(kind), serial); }
    int count(const QString &kind) { return db.count(table(kind)); }
    qint64 current(const QString &kind) const
    {
        return reg(kind)->fieldValue(QStringLiteral("OTO_SN")).toLongLong();
    }
};

// Fills the company form's dataset as typing would, and saves with the given answer.
void saveCompanyCheque(CompanyChequeForm *form, double amount, QChar answer)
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
    void kasayaKaydetStoredInSettings_data();
    void kasayaKaydetStoredInSettings();
};

void TestRecordCommands::recordButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("warning");   // shown by a click on an empty register; "" = none
    const QString firma = QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.");
    const QString musteri = QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.");
    QTest::newRow("company new") << "companyPage" << "newButton" << "Yeni Çek" << "Kısayol : F2" << "";
    QTest::newRow("company edit") << "companyPage" << "editButton" << "Çek Düzenle" << "Kısayol : F5" << firma;
    QTest::newRow("company delete") << "companyPage" << "deleteButton" << "Çek Sil" << "Kısayol : F9" << firma;
    QTest::newRow("customer new") << "customerPage" << "newButton" << "Yeni Çek" << "Kısayol : F2" << "";
    QTest::newRow("customer edit") << "customerPage" << "editButton" << "Çek Düzenle" << "Kısayol : F5" << musteri;
    QTest::newRow("customer delete") << "customerPage" << "deleteButton" << "Çek Sil" << "Kısayol : F9" << musteri;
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
    f.openRegister(Firma);
    f.openRegister(Musteri);
    button->click();
    QCOMPARE(f.messages.texts(), QStringList{warning});
}

void TestRecordCommands::newSavesThreeAndLocatesTheLast()
{
    Fixture f;
    f.addCheque(Firma, 1.0);
    f.addCheque(Firma, 2.0);
    f.openRegister(Firma);
    QChar modeSeen;
    QString sqlSeen;
    QPointer<CompanyChequeForm> formSeen;
    QList<qint64> saved;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        modeSeen = form->mode() == EntryMode::New ? QLatin1Char('Y') : QLatin1Char('D');
        sqlSeen = f.ins(Firma)->sqlText();
        formSeen = form;
        QCOMPARE(f.ins(Firma)->state(), Dataset::State::Insert);
        for (int i = 1; i <= 3; ++i) {
            saveCompanyCheque(form, 100.0 * i, i < 3 ? QChar('1') : QChar('3'));
            saved << f.ins(Firma)->tag();
        }
    });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);

    QCOMPARE(modeSeen, QChar('Y'));
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek"));
    QVERIFY(formSeen.isNull());   // shown, then freed
    QCOMPARE(saved.size(), 3);
    QVERIFY(!f.ins(Firma)->isActive());
    QCOMPARE(f.reg(Firma)->recordCount(), 5);
    QCOMPARE(f.current(Firma), saved.last());
    QCOMPARE(f.reg(Firma)->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 300.0);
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
    const qint64 first = f.addCheque(Firma, 1.0);
    const qint64 second = f.addCheque(Firma, 2.0);
    f.openRegister(Firma);
    f.reg(Firma)->last();
    f.ins(Firma)->setTag(tagVisible ? second : 9999);
    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { form->closeForm(); });
    RecordCommands::newCheque(*f.module, nullptr, Register::Company);
    QCOMPARE(f.count(Firma), 2);
    QCOMPARE(f.current(Firma), tagVisible ? second : first);
    QVERIFY(f.messages.texts().isEmpty());
}

void TestRecordCommands::newCustomerCheque()
{
    Fixture f;
    f.addCheque(Musteri, 1.0);
    f.openRegister(Musteri);
    QChar modeSeen;
    QString sqlSeen;
    QString statusSeen;
    qint64 posted = 0;
    QPointer<CustomerChequeForm> formSeen;
    whenModal<CustomerChequeForm>([&](CustomerChequeForm *form) {
        modeSeen = form->mode() == EntryMode::New ? QLatin1Char('Y') : QLatin1Char('D');
        formSeen = form;
        Dataset *d = f.ins(Musteri);
        sqlSeen = d->sqlText();
        statusSeen = d->fieldValue(QStringLiteral("CEK_DURUM")).toString();
        // What the customer form does on a save.
        d->setFieldValue(QStringLiteral("CEK_TUTARI"), 42.0);
        d->post();
        posted = d->fieldValue(QStringLiteral("OTO_SN")).toLongLong();
        d->setTag(posted);
        form->done(QDialog::Rejected);
    });
    RecordCommands::newCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(modeSeen, QChar('Y'));
    QVERIFY(formSeen.isNull());   // shown, then freed
    QCOMPARE(sqlSeen, QStringLiteral("select * from museri_cek"));
    QCOMPARE(statusSeen, QStringLiteral("PORTFÖYDE"));
    QVERIFY(posted > 0);
    QCOMPARE(f.current(Musteri), posted);
    QCOMPARE(f.reg(Musteri)->recordCount(), 2);
    QVERIFY(!f.ins(Musteri)->isActive());
}

void TestRecordCommands::editReturnsToOpenedCheque()
{
    Fixture f;
    f.addCheque(Firma, 1.0);
    const qint64 edited = f.addCheque(Firma, 2.0);
    f.addCheque(Firma, 3.0);
    f.openRegister(Firma);
    QVERIFY(f.reg(Firma)->locate(QStringLiteral("OTO_SN"), edited));
    QChar modeSeen;
    QString sqlSeen;
    int rowsSeen = -1;
    qint64 added = 0;
    QPointer<CompanyChequeForm> formSeen;
    whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
        formSeen = form;
        modeSeen = form->mode() == EntryMode::New ? QLatin1Char('Y') : QLatin1Char('D');
        sqlSeen = f.ins(Firma)->sqlText();
        rowsSeen = f.ins(Firma)->recordCount();
        saveCompanyCheque(form, 25.0, QChar('1'));   // the edited cheque, then a new one
        saveCompanyCheque(form, 77.0, QChar('3'));
        added = f.ins(Firma)->tag();
    });
    RecordCommands::editCheque(*f.module, nullptr, Register::Company);

    QCOMPARE(modeSeen, QChar('D'));
    QCOMPARE(sqlSeen, QStringLiteral("select * from firma_cek WHERE OTO_SN = ") + QString::number(edited));
    QCOMPARE(rowsSeen, 1);
    QCOMPARE(f.row(Firma, edited).value("CEK_TUTARI").toDouble(), 25.0);
    QVERIFY(added != edited);
    QCOMPARE(f.row(Firma, added).value("CEK_TUTARI").toDouble(), 77.0);
    QCOMPARE(f.current(Firma), edited);
    QCOMPARE(f.ins(Firma)->tag(), edited);
    QCOMPARE(f.reg(Firma)->recordCount(), 4);
    QVERIFY(!f.ins(Firma)->isActive());
    QVERIFY(formSeen.isNull());   // shown, then freed
}

void TestRecordCommands::editCustomerChequeOpensOneRow()
{
    Fixture f;
    f.addCheque(Musteri, 1.0);
    const qint64 edited = f.addCheque(Musteri, 2.0);
    f.openRegister(Musteri);
    QVERIFY(f.reg(Musteri)->locate(QStringLiteral("OTO_SN"), edited));
    QString sqlSeen;
    QChar modeSeen;
    whenModal<CustomerChequeForm>([&](CustomerChequeForm *form) {
        sqlSeen = f.ins(Musteri)->sqlText();
        modeSeen = form->mode() == EntryMode::New ? QLatin1Char('Y') : QLatin1Char('D');
        form->done(QDialog::Rejected);
    });
    f.reg(Musteri)->first();
    QVERIFY(f.reg(Musteri)->locate(QStringLiteral("OTO_SN"), edited));
    RecordCommands::editCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(sqlSeen, QStringLiteral("select * from museri_cek WHERE OTO_SN = ") + QString::number(edited));
    QCOMPARE(modeSeen, QChar('D'));
    QCOMPARE(f.current(Musteri), edited);
}

void TestRecordCommands::emptyRegisterWarns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("del");
    QTest::addColumn<QString>("text");
    const QString firma = QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok.");
    const QString musteri = QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.");
    QTest::newRow("company edit") << Firma << false << firma;
    QTest::newRow("company delete") << Firma << true << firma;
    QTest::newRow("customer edit") << Musteri << false << musteri;
    QTest::newRow("customer delete") << Musteri << true << musteri;
}

void TestRecordCommands::emptyRegisterWarns()
{
    QFETCH(QString, kind);
    QFETCH(bool, del);
    QFETCH(QString, text);
    Fixture f;
    f.openRegister(kind);
    if (del)
        RecordCommands::deleteCheque(*f.module, nullptr, Registers::fromCode(kind));
    else
        RecordCommands::editCheque(*f.module, nullptr, Registers::fromCode(kind));
    QCOMPARE(f.messages.texts(), QStringList{text});
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Ok));
    QCOMPARE(f.watchdog.closed, 0);
}

void TestRecordCommands::editVanishedCheque()
{
    Fixture f;
    const qint64 serial = f.addCheque(Firma, 1.0);
    f.openRegister(Firma);
    Dataset *q = f.module->statement;
    q->setSql(QStringLiteral("delete from firma_cek where OTO_SN = ") + QString::number(serial));
    q->execSql();
    q->close();
    RecordCommands::editCheque(*f.module, nullptr, Register::Company);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("\r\nÇek kaydı bulunamadı.")});
    QCOMPARE(f.messages.shown.first().caption, QStringLiteral("Dikkat"));
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QVERIFY(!f.ins(Firma)->isActive());
    QCOMPARE(f.watchdog.closed, 0);
}

void TestRecordCommands::deleteCheque_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    const QString firma = QStringLiteral("AKTİF FİRMA ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
    const QString musteri = QStringLiteral("AKTİF MÜŞTERİ ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?");
    QTest::newRow("company yes") << Firma << int(MessageService::Yes) << firma;
    QTest::newRow("company no") << Firma << int(MessageService::No) << firma;
    QTest::newRow("customer yes") << Musteri << int(MessageService::Yes) << musteri;
    QTest::newRow("customer no") << Musteri << int(MessageService::No) << musteri;
}

void TestRecordCommands::deleteCheque()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(QString, question);
    Fixture f;
    const qint64 first = f.addCheque(kind, 1.0);
    const qint64 victim = f.addCheque(kind, 2.0);
    f.addCheque(kind, 3.0);
    f.openRegister(kind);
    QVERIFY(f.reg(kind)->locate(QStringLiteral("OTO_SN"), victim));
    f.messages.answers << answer;
    RecordCommands::deleteCheque(*f.module, nullptr, Registers::fromCode(kind));
    QCOMPARE(f.messages.texts(), QStringList{question});
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Yes | MessageService::No));
    const bool yes = answer == MessageService::Yes;
    QCOMPARE(f.row(kind, victim).isEmpty(), yes);
    QCOMPARE(f.count(kind), yes ? 2 : 3);
    QCOMPARE(f.reg(kind)->recordCount(), yes ? 2 : 3);
    // After a delete the register stands on its first row; a refused one changes nothing.
    QCOMPARE(f.current(kind), yes ? first : victim);
}

void TestRecordCommands::deleteActsOnItsOwnRegister()
{
    Fixture f;
    const qint64 company = f.addCheque(Firma, 1.0);
    const qint64 customer = f.addCheque(Musteri, 1.0);
    QCOMPARE(company, customer);   // same serial in both tables
    f.openRegister(Firma);
    f.openRegister(Musteri);
    f.messages.answers << MessageService::Yes;
    RecordCommands::deleteCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(f.count(Musteri), 0);
    QCOMPARE(f.count(Firma), 1);

    // The register now empty, the next edit and delete only warn.
    RecordCommands::editCheque(*f.module, nullptr, Register::Customer);
    RecordCommands::deleteCheque(*f.module, nullptr, Register::Customer);
    QCOMPARE(f.messages.texts().mid(1),
             (QStringList{QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok."),
                          QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok.")}));
}

void TestRecordCommands::quickStatusMenuLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("statuses");   // what each status item writes
    QTest::newRow("company") << Firma
        << QStringList{"- ÇEK DURUMUNU DEĞİŞTİR -", "ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI", "(BOŞ)", "",
                       "\"ÖDENDİ\" Sonrası Kasaya Kaydet"}
        << QStringList{"ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI", ""};
    QTest::newRow("customer") << Musteri
        << QStringList{"- ÇEK DURUMUNU DEĞİŞTİR -", "PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ",
                       "BANKA TAHSİLDE", "KARŞILIĞI YOK", "", "\"TAHSİL EDİLDİ\" Sonrası Kasaya Kaydet"}
        << QStringList{"PORTFÖYDE", "TAHSİL EDİLDİ", "İADE EDİLDİ", "BANKA TAHSİLDE", "KARŞILIĞI YOK"};
}

void TestRecordCommands::quickStatusMenuLayout()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, statuses);
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Registers::fromCode(kind));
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
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("stored");
    QTest::newRow("company paid") << Firma << "ÖDENDİ" << "ÖDENDİ";
    QTest::newRow("company returned") << Firma << "İADE ALINDI" << "İADE ALINDI";
    QTest::newRow("company empty") << Firma << "(BOŞ)" << "";
    QTest::newRow("customer collected") << Musteri << "TAHSİL EDİLDİ" << "TAHSİL EDİLDİ";
    QTest::newRow("customer uncovered") << Musteri << "KARŞILIĞI YOK" << "KARŞILIĞI YOK";
}

void TestRecordCommands::quickStatus()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, stored);
    Fixture f;
    const qint64 other = f.addCheque(kind, 1.0);
    const qint64 target = f.addCheque(kind, 2.0);
    f.addCheque(kind, 3.0);
    f.openRegister(kind);
    QVERIFY(f.reg(kind)->locate(QStringLiteral("OTO_SN"), target));
    const QString before = f.row(kind, other).value(Fixture::statusField(kind)).toString();

    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Registers::fromCode(kind));
    QAction *item = nullptr;
    for (QAction *a : menu.actions())
        if (a->text() == caption)
            item = a;
    QVERIFY(item);
    item->trigger();

    QCOMPARE(f.row(kind, target).value(Fixture::statusField(kind)).toString(), stored);
    QCOMPARE(f.row(kind, other).value(Fixture::statusField(kind)).toString(), before);
    QCOMPARE(f.current(kind), target);
    QCOMPARE(f.reg(kind)->fieldValue(Fixture::statusField(kind)).toString(), stored);
    QVERIFY(!f.module->statement->isActive());
    QVERIFY(f.messages.texts().isEmpty());

    // The title line does nothing.
    menu.actions().first()->trigger();
    QCOMPARE(f.row(kind, target).value(Fixture::statusField(kind)).toString(), stored);
}

void TestRecordCommands::quickStatusKeepsFilterAndSkipsEmptyRegister()
{
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Register::Company);
    f.openRegister(Firma);
    menu.actions().at(1)->trigger();   // empty register: nothing happens
    QVERIFY(f.messages.texts().isEmpty());

    f.addCheque(Firma, 1.0);
    const qint64 big = f.addCheque(Firma, 500.0);
    f.reg(Firma)->setFilter(QStringLiteral("CEK_TUTARI > 100"));
    f.reg(Firma)->setFiltered(true);
    f.openRegister(Firma);
    QCOMPARE(f.reg(Firma)->recordCount(), 1);
    menu.actions().at(1)->trigger();
    QCOMPARE(f.row(Firma, big).value("CEK_DURUMU").toString(), QStringLiteral("ÖDENDİ"));
    QCOMPARE(f.reg(Firma)->recordCount(), 1);
    QVERIFY(f.reg(Firma)->isFiltered());
    QCOMPARE(f.current(Firma), big);
}

void TestRecordCommands::countersFollowNewAndDelete()
{
    // The main window's counters count the reopened register, so a new cheque shows at once.
    TestDatabase db;
    ScriptedMessageService messages;
    ModalWatchdog watchdog;
    db.addCompanyCheque({{QStringLiteral("CEK_TUTARI"), 1.0}});
    auto window = std::make_unique<MainWindow>(*db.dataMod());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *shown = window->findChild<QLabel *>(QStringLiteral("shownCountLabel"));
    QVERIFY(shown);
    QVERIFY(shown->text().endsWith(QLatin1Char('1')));

    whenModal<CompanyChequeForm>([](CompanyChequeForm *form) { saveCompanyCheque(form, 5.0, QChar('3')); });
    RecordCommands::newCheque(*db.dataMod(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('2')), qPrintable(shown->text()));

    messages.answers << MessageService::Yes;
    RecordCommands::deleteCheque(*db.dataMod(), window.get(), Register::Company);
    QVERIFY2(shown->text().endsWith(QLatin1Char('1')), qPrintable(shown->text()));
    QCOMPARE(db.count(QStringLiteral("firma_cek")), 1);
    QCOMPARE(watchdog.closed, 0);
    window->close();
}

void TestRecordCommands::kasayaKaydetStoredInSettings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("company") << Firma << "DENDSonrasKasayaKaydet1";
    QTest::newRow("customer") << Musteri << "AHSLEDLDSonrasKasayaKaydet1";
}

void TestRecordCommands::kasayaKaydetStoredInSettings()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    Fixture f;
    QMenu menu;
    RecordCommands::populateStatusMenu(*f.module, &menu, Registers::fromCode(kind));
    auto *check = menu.findChild<QAction *>(key);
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
    RecordCommands::populateStatusMenu(*f.module, &again, Registers::fromCode(kind));
    QVERIFY(again.findChild<QAction *>(key)->isChecked());
}

QTEST_MAIN(TestRecordCommands)
#include "tst_record_commands.moc"
