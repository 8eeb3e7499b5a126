// Amounts typed into the cheque entry forms the Turkish way (decimal comma, points grouping), on a desktop
// whose locale is not Turkish (the tests run under C.UTF-8): what is stored and shown, what is
// refused and with which message, and how many messages one refusal gives.

#include "config/clock.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "domain/money.h"
#include "modal_answer.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/entry/customer_cheque_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// Answers like the scripted service, but the way a real message box does it: the box is a window
// of its own that takes the activation, so the control with the focus sees a focus-out while
// the box is up.
class WindowedMessages : public ScriptedMessageService
{
public:
    int message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton) override
    {
        QWidget *previous = QApplication::activeWindow();
        QWidget box;
        box.setWindowTitle(caption);
        box.setAttribute(Qt::WA_ShowWithoutActivating, false);
        box.show();
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("the stand-in message box did not become active");
        const int answer = ScriptedMessageService::message(caption, text, icon, buttons, defaultButton);
        box.close();
        if (previous) {
            previous->activateWindow();
            if (!QTest::qWaitForWindowActive(previous))
                qWarning("the form did not become active again");
        }
        return answer;
    }
};

enum class Form { Company, Customer };

struct Fixture
{
    TestDatabase db;
    DataModule *module = &db.dataModule();
    ModalWatchdog watchdog;
    std::unique_ptr<ChequeEntryDialog> form;

    Fixture()
    {
        for (Dataset *d : {module->companyStatuses, module->customerStatuses, module->bankAccounts,
                           module->recipients, module->customers})
            d->open();
        Clock::setToday(QDate(2026, 12, 13));
    }
    ~Fixture()
    {
        form.reset();
        for (Dataset *d : module->datasets())
            d->close();
        Clock::setToday(QDate());
    }

    Dataset *entry(Form kind) const
    {
        return kind == Form::Company ? module->companyChequeEntry : module->customerChequeEntry;
    }

    // A new cheque's form, with the focus in its amount edit.
    QLineEdit *openNew(Form kind)
    {
        Dataset *d = entry(kind);
        d->close();
        d->setSql(kind == Form::Company ? QStringLiteral("select * from firma_cek")
                                        : QStringLiteral("select * from museri_cek"));
        d->open();
        d->append();
        if (kind == Form::Company)
            form = std::make_unique<CompanyChequeForm>(*module, EntryMode::New);
        else
            form = std::make_unique<CustomerChequeForm>(*module, EntryMode::New);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("entry form did not become active");
        auto *amount = form->findChild<QLineEdit *>(QStringLiteral("amountEdit"));
        if (amount)
            amount->setFocus(Qt::TabFocusReason);
        return amount;
    }
};

} // namespace

Q_DECLARE_METATYPE(Form)

class TestAmountEntry : public QObject
{
    Q_OBJECT
private slots:
    void typedAmount_data();
    void typedAmount();
    void refusedAmount_data();
    void refusedAmount();
    void refusedAmountThenF5GivesOneMessage_data();
    void refusedAmountThenF5GivesOneMessage();
    void thousandsKeyAboveTheLargestAmountIsRefused();
};

void TestAmountEntry::typedAmount_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    const QList<std::tuple<QString, double, QString>> cases = {
        {QStringLiteral("1234,50"), 1234.5, QStringLiteral("1.234,50")},
        {QStringLiteral("1.234,50"), 1234.5, QStringLiteral("1.234,50")},
        {QStringLiteral("1234.50"), 1234.5, QStringLiteral("1.234,50")},
        {QStringLiteral("1.234"), 1234.0, QStringLiteral("1.234,00")},
        {QStringLiteral("1.234.567"), 1234567.0, QStringLiteral("1.234.567,00")},
        {QStringLiteral("12.5"), 12.5, QStringLiteral("12,50")},
        {QStringLiteral("0.500"), 0.5, QStringLiteral("0,50")},
        {QStringLiteral("1250000"), 1250000.0, QStringLiteral("1.250.000,00")},
        {QStringLiteral("-75,25"), -75.25, QStringLiteral("-75,25")},
        {QStringLiteral("999.999.999.999,99"), 999999999999.99, QStringLiteral("999.999.999.999,99")},
    };
    for (const auto &[kind, name] : {std::pair{Form::Company, "company"}, std::pair{Form::Customer, "customer"}})
        for (const auto &[typed, stored, shown] : cases)
            QTest::addRow("%s %s", name, qPrintable(typed)) << kind << typed << stored << shown;
}

void TestAmountEntry::typedAmount()
{
    QFETCH(Form, form);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    Fixture f;
    ScriptedMessageService messages;
    QLineEdit *amount = f.openNew(form);
    QVERIFY(amount);
    QTest::keyClicks(amount, typed);
    QTest::keyClick(amount, Qt::Key_Tab);
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(f.entry(form)->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), stored);
    QCOMPARE(amount->text(), shown);
}

void TestAmountEntry::refusedAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "1e308" << MoneyText::foreignCharacters().arg("1e308");
    QTest::newRow("a letter inside") << "12a5" << MoneyText::foreignCharacters().arg("12a5");
    QTest::newRow("a third decimal") << "1,234" << MoneyText::tooManyDecimals().arg("1,234");
    QTest::newRow("four decimals after a point") << "1.2345" << MoneyText::tooManyDecimals().arg("1.2345");
    QTest::newRow("above the largest") << "1.000.000.000.000" << MoneyText::tooLarge().arg("1.000.000.000.000");
    QTest::newRow("a kuruş above the largest") << "-1000000000000,01"
                                               << MoneyText::tooLarge().arg("-1000000000000,01");
    QTest::newRow("English grouping") << "1,234.50" << QStringLiteral("'1,234.50' geçerli bir sayı değil.");
    QTest::newRow("stray points") << "1.2.3" << QStringLiteral("'1.2.3' geçerli bir sayı değil.");
}

// A refused amount says why, keeps the text for correcting and never reaches the field.
void TestAmountEntry::refusedAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    ScriptedMessageService messages;
    QLineEdit *amount = f.openNew(Form::Company);
    QVERIFY(amount);
    QTest::keyClicks(amount, typed);
    QTest::keyClick(amount, Qt::Key_Tab);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(amount->text(), typed);
    QVERIFY(f.entry(Form::Company)->fieldValue(QStringLiteral("CEK_TUTARI")).isNull());
}

void TestAmountEntry::refusedAmountThenF5GivesOneMessage_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("company") << Form::Company;
    QTest::newRow("customer") << Form::Customer;
}

// F5 over an amount that cannot be stored: the save stops with one message, not a second one
// about the same text stacked on it when the box takes the focus from the edit.
void TestAmountEntry::refusedAmountThenF5GivesOneMessage()
{
    QFETCH(Form, form);
    Fixture f;
    WindowedMessages messages;
    QLineEdit *amount = f.openNew(form);
    QVERIFY(amount);
    QTest::keyClicks(amount, QStringLiteral("12-5"));
    QTest::keyClick(amount, Qt::Key_F5);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("'12-5' geçerli bir sayı değil.")});
    QCOMPARE(f.watchdog.closed, 0);
    QCOMPARE(f.entry(form)->state(), Dataset::State::Insert);
    QCOMPARE(f.db.count(form == Form::Company ? "firma_cek" : "museri_cek"), 0);
}

// The Space key multiplies a whole number by a thousand; beyond the largest amount it refuses.
void TestAmountEntry::thousandsKeyAboveTheLargestAmountIsRefused()
{
    Fixture f;
    ScriptedMessageService messages;
    QLineEdit *amount = f.openNew(Form::Company);
    QVERIFY(amount);
    QTest::keyClicks(amount, QStringLiteral("1000000000"));
    QTest::keyClick(amount, Qt::Key_Space);
    QCOMPARE(messages.texts(), QStringList{MoneyText::tooLarge().arg("1.000.000.000.000")});
    QVERIFY(f.entry(Form::Company)->fieldValue(QStringLiteral("CEK_TUTARI")).isNull());

    messages.clear();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("999999999"));
    QTest::keyClick(amount, Qt::Key_Space);
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(f.entry(Form::Company)->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 999999999000.0);
}

QTEST_MAIN(TestAmountEntry)
#include "tst_amount_entry.moc"
