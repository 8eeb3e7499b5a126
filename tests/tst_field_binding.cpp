// The data-aware field bindings: display, edit state on the first keystroke, writing on focus
// loss and on post, formats, and bad input that must not be lost.

#include "config/app_error.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "domain/money.h"
#include "key_typing.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/common/field_binding.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A fresh database in its own program folder, the data module over it, and the company entry
// query open on all cheques.
struct Fixture
{
    // Declared first, so it is built before the module pointer taken from it and destroyed after
    // everything that uses it.
    TestDatabase db;
    DataModule *module = &db.dataModule();
    // Collects the texts of messages the code shows; tests compare them instead of clicking boxes
    // away.
    ScriptedMessageService messages;

    Dataset *ds() const { return module->companyChequeEntry; }

    // Stores a cheque and opens the entry query on all cheques; returns the serial.
    qint64 addCheque(const QString &bank, double amount, const QDate &due,
                     const QString &currency = QString(), const QString &note = QString())
    {
        // Currency and note default to null strings, so those fields stay empty unless a test
        // passes them.
        QVariantMap values{{QStringLiteral("BANKA_ADI"), bank},
                           {QStringLiteral("CEK_TUTARI"), amount},
                           {QStringLiteral("VADE_TARIHI"), due},
                           {QStringLiteral("PARATURU"), currency},
                           {QStringLiteral("ACIKLAMA"), note}};
        const qint64 serial = db.addCompanyCheque(values);
        Dataset *d = ds();
        // The query is closed and reopened after each insert, so it always holds every cheque
        // added so far.
        d->close();
        d->setSql(QStringLiteral("select * from firma_cek"));
        d->open();
        return serial;
    }

    // The stored value of one cheque, read afresh from the table.
    QVariant stored(qint64 serial, const QString &field)
    {
        // Read from the table, not from the dataset, so it shows only what a post has actually
        // stored.
        return db.row(QStringLiteral("firma_cek"), serial).value(field);
    }
};

// A window with one control per kind, bound to the entry query.
struct Form
{
    // The controls are created without a parent and become children of the window when the layout
    // takes them, so the window deletes them.
    QWidget window;
    QLineEdit *bank = new QLineEdit;
    DateEdit *due = new DateEdit;
    QLineEdit *amount = new QLineEdit;
    QComboBox *currency = new QComboBox;
    QComboBox *payee = new QComboBox;
    QCheckBox *flag = new QCheckBox;
    QPlainTextEdit *note = new QPlainTextEdit;
    QLineEdit *status = new QLineEdit;
    QLineEdit *other = new QLineEdit;

    explicit Form(Dataset *d)
    {
        auto *layout = new QVBoxLayout(&window);
        bank->setObjectName(QStringLiteral("bank"));
        due->setObjectName(QStringLiteral("due"));
        amount->setObjectName(QStringLiteral("amount"));
        currency->setObjectName(QStringLiteral("currency"));
        // The leading empty item stands for no currency, so a null field can select index 0.
        currency->addItems({QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")});
        payee->setObjectName(QStringLiteral("payee"));
        // Editable, so typing goes into the combo's line edit and can write text that is not among
        // its items.
        payee->setEditable(true);
        payee->addItems({QStringLiteral("ALİ VELİ"), QStringLiteral("AYŞE")});
        flag->setObjectName(QStringLiteral("flag"));
        note->setObjectName(QStringLiteral("note"));
        status->setObjectName(QStringLiteral("status"));
        // Read-only, to check that keystrokes on it never start an edit.
        status->setReadOnly(true);
        // Left unbound. Tests focus it only to take focus away from a bound control, which writes
        // that control's typing.
        other->setObjectName(QStringLiteral("other"));
        for (QWidget *w : std::initializer_list<QWidget *>{bank, due, amount, currency, payee, flag, note, status, other})
            layout->addWidget(w);
        FieldBinding::bind(bank, d, QStringLiteral("BANKA_ADI"));
        FieldBinding::bind(due, d, QStringLiteral("VADE_TARIHI"));
        FieldBinding::bind(amount, d, QStringLiteral("CEK_TUTARI"));
        FieldBinding::bind(currency, d, QStringLiteral("PARATURU"));
        FieldBinding::bind(payee, d, QStringLiteral("CEKI_ALAN"));
        FieldBinding::bind(flag, d, QStringLiteral("DRM"));
        // The memo binding caps its text at 20 characters, which memoIsCutToItsLength relies on.
        FieldBinding::bind(note, d, QStringLiteral("ACIKLAMA"))->setMaxLength(20);
        FieldBinding::bind(status, d, QStringLiteral("CEK_DURUMU"));
        // Key events and focus changes only behave as for a user once the window is shown and
        // active; active() waits for that.
        window.show();
        window.activateWindow();
    }

    bool active() { return QTest::qWaitForWindowActive(&window); }
};

} // namespace

class TestFieldBinding : public QObject
{
    Q_OBJECT
private slots:
    void parseDate_data();
    void parseDate();
    void formatMoney_data();
    void formatMoney();
    void parseMoney_data();
    void parseMoney();
    void typedAmountKeptToTheKurus();
    void showsCurrentRowAndFollowsNavigation();
    void firstKeystrokeEditsAndFocusLossWrites();
    void postWritesPendingTyping();
    void untouchedControlLeavesRowUnmodified();
    void amountSwitchesFormatWithFocus();
    void amountEditRefusesLetters();
    void typingWaitsWhileAnotherWindowIsInFront();
    void badDateWarnsKeepsTextAndStopsPost();
    void cancelShowsStoredValuesAgain();
    void dropDownListFollowsValueAndPick();
    void editableComboWritesTypedText();
    void checkBoxWritesAtOnce();
    void memoIsCutToItsLength();
    void readOnlyEditNeverEdits();
    void valueSetByCodeIsShown();
    void valueSetByCodeDropsWaitingTyping_data();
    void valueSetByCodeDropsWaitingTyping();
    void calendarPickCountsAsTyping();
    void commitPendingThrowsOnBadInput();
};

void TestFieldBinding::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");
    QTest::newRow("full") << "05.03.2024" << true << QDate(2024, 3, 5);
    QTest::newRow("short parts") << "5.3.2024" << true << QDate(2024, 3, 5);
    // Two-digit years pivot between 49 and 50: 49 becomes 2049 and 50 becomes 1950.
    QTest::newRow("two-digit 49") << "01.01.49" << true << QDate(2049, 1, 1);
    QTest::newRow("two-digit 50") << "01.01.50" << true << QDate(1950, 1, 1);
    QTest::newRow("slashes") << "31/12/2023" << true << QDate(2023, 12, 31);
    QTest::newRow("blanks around") << "  01.02.2025 " << true << QDate(2025, 2, 1);
    // Empty text is accepted but yields no date, which stands for clearing the field.
    QTest::newRow("empty") << "" << true << QDate();
    QTest::newRow("no such day") << "31.02.2024" << false << QDate();
    QTest::newRow("month 13") << "01.13.2024" << false << QDate();
    QTest::newRow("letters") << "bugün" << false << QDate();
    QTest::newRow("three-digit year") << "01.01.202" << false << QDate();
    // Eight bare digits are read as ddMMyyyy and six as ddMMyy; seven fit neither and are refused.
    QTest::newRow("digits only") << "14122026" << true << QDate(2026, 12, 14);
    QTest::newRow("digits two-digit year") << "050324" << true << QDate(2024, 3, 5);
    QTest::newRow("digits no such day") << "31022024" << false << QDate();
    QTest::newRow("seven digits") << "1412202" << false << QDate();
}

void TestFieldBinding::parseDate()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    // The flag starts opposite to the expected answer, so the row passes only if parseDate sets
    // it.
    bool parsed = !ok;
    const auto result = FieldBinding::parseDate(text, &parsed);
    QCOMPARE(parsed, ok);
    // An empty optional maps to a null QDate, which is the expected value for both the empty and
    // the refused rows.
    QCOMPARE(result.value_or(QDate()), date);
}

void TestFieldBinding::formatMoney_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("text");
    // The tests run with the C locale; amounts are Turkish all the same: "." groups thousands,
    // "," separates decimals.
    QTest::newRow("shown") << 1234567.5 << false << "1.234.567,50";
    QTest::newRow("edited") << 1234567.5 << true << "1234567,50";
    QTest::newRow("small shown") << 15.0 << false << "15,00";
    QTest::newRow("zero") << 0.0 << false << "0,00";
    // 0.125 in edit form shows "0,13": the third decimal rounds up instead of being cut.
    QTest::newRow("rounding") << 0.125 << true << "0,13";
    QTest::newRow("negative") << -1500.0 << false << "-1.500,00";
    // An amount that rounds to zero kuruş shows no minus sign.
    QTest::newRow("negative below a kuruş shown") << -0.001 << false << "0,00";
    QTest::newRow("negative below a kuruş edited") << -0.004999 << true << "0,00";
    // Half a kuruş rounds away from zero, so -0.005 shows "-0,01".
    QTest::newRow("negative half a kuruş") << -0.005 << true << "-0,01";
    // 1e20 is 1e22 kuruş, beyond a 64-bit count, yet formatting still prints every digit.
    QTest::newRow("beyond kuruş in 64 bits shown") << 1e20 << false << "100.000.000.000.000.000.000,00";
}

void TestFieldBinding::formatMoney()
{
    QFETCH(double, amount);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    QCOMPARE(FieldBinding::formatMoney(amount, editing), text);
}

void TestFieldBinding::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<double>("amount");
    // Turkish, as above, whatever the desktop's locale.
    QTest::newRow("grouped") << "1.234.567,50" << true << false << 1234567.5;
    QTest::newRow("plain") << "1234567,5" << true << false << 1234567.5;
    // A point followed by only one digit cannot be a thousands group, so it is read as the decimal
    // separator.
    QTest::newRow("point where it cannot group") << "1234567.5" << true << false << 1234567.5;
    QTest::newRow("blanks around") << "  15 " << true << false << 15.0;
    QTest::newRow("negative") << "-1.500,00" << true << false << -1500.0;
    // A nonzero third decimal is refused rather than rounded, while a zero third decimal ("2,340")
    // is accepted as 2.34.
    QTest::newRow("third decimal refused") << "0,125" << false << true << 0.0;
    QTest::newRow("third decimal zero") << "2,340" << true << false << 2.34;
    // Empty or blank text is valid but has no value, which empties the field.
    QTest::newRow("empty") << "" << true << true << 0.0;
    QTest::newRow("blank") << "   " << true << true << 0.0;
    QTest::newRow("letters") << "12a" << false << true << 0.0;
    // Exponent notation is refused; "1e300" must not turn into a huge or altered number.
    QTest::newRow("beyond 64-bit kuruş") << "1e300" << false << true << 0.0;
}

void TestFieldBinding::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, empty);
    QFETCH(double, amount);
    // As in parseDate, ok starts wrong so the check proves parseMoney sets it.
    bool ok = !valid;
    const auto parsed = FieldBinding::parseMoney(text, &ok);
    QCOMPARE(ok, valid);
    QCOMPARE(!parsed.has_value(), empty);
    // Rows without a value only check validity and emptiness.
    if (parsed)
        QCOMPARE(*parsed, amount);
}

// An amount typed with more decimals than kuruş is refused with its reason instead of being
// rounded behind the user's back; the typing stays to be corrected, the field keeps its value.
void TestFieldBinding::typedAmountKeptToTheKurus()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.amount->setFocus();
    form.amount->selectAll();
    // selectAll first, so the typed text replaces the amount instead of being added to it.
    typeText(form.amount, QStringLiteral("10,006"));
    // Leaving the edit is what tries to write the typing.
    form.other->setFocus();
    QCOMPARE(f.messages.texts(), QStringList{MoneyText::tooManyDecimals().arg(QStringLiteral("10,006"))});
    // The rejected text stays in the edit for correction, and the field keeps 1.0.
    QCOMPARE(form.amount->text(), QStringLiteral("10,006"));
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 1.0);

    form.amount->setFocus();
    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("10,01"));
    form.other->setFocus();
    QCOMPARE(form.amount->text(), QStringLiteral("10,01"));
    // Two decimals fit in kuruş and are written unchanged as 10.01.
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 10.01);
}

void TestFieldBinding::showsCurrentRowAndFollowsNavigation()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 1500.0, QDate(2024, 3, 5), QStringLiteral("TL"),
                QStringLiteral("ilk"));
    f.addCheque(QStringLiteral("GARANTİ"), 20.25, QDate(2025, 12, 31), QStringLiteral("€"));
    Form form(f.ds());
    f.ds()->first();
    QCOMPARE(form.bank->text(), QStringLiteral("ZİRAAT"));
    QCOMPARE(form.due->text(), QStringLiteral("05.03.2024"));
    // Outside editing, amounts show grouped: 1500.0 becomes "1.500,00".
    QCOMPARE(form.amount->text(), QStringLiteral("1.500,00"));
    QCOMPARE(form.currency->currentText(), QStringLiteral("TL"));
    QCOMPARE(form.note->toPlainText(), QStringLiteral("ilk"));
    // ÖDENMEDİ was never passed to addCheque; the stored row supplies it.
    QCOMPARE(form.status->text(), QStringLiteral("ÖDENMEDİ"));

    f.ds()->next();
    QCOMPARE(form.bank->text(), QStringLiteral("GARANTİ"));
    QCOMPARE(form.due->text(), QStringLiteral("31.12.2025"));
    QCOMPARE(form.amount->text(), QStringLiteral("20,25"));
    QCOMPARE(form.currency->currentText(), QStringLiteral("€"));
    QCOMPARE(form.note->toPlainText(), QString());

    // Closing the dataset clears every bound control.
    f.ds()->close();
    QCOMPARE(form.bank->text(), QString());
    QCOMPARE(form.due->text(), QString());
    QCOMPARE(form.currency->currentIndex(), 0);  // the empty item stands for no currency
}

void TestFieldBinding::firstKeystrokeEditsAndFocusLossWrites()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    QCOMPARE(f.ds()->state(), Dataset::State::Browse);

    form.bank->setFocus();
    form.bank->selectAll();
    typeText(form.bank, QStringLiteral("VAKIF"));
    // The first keystroke puts the dataset in Edit, but the field is only written when focus
    // leaves the control.
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    // Still typing: the field has not been written yet.
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("ZİRAAT"));
    QVERIFY(!f.ds()->isModified());

    form.other->setFocus();
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("VAKIF"));
    QVERIFY(f.ds()->isModified());
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("VAKIF"));
}

void TestFieldBinding::postWritesPendingTyping()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.due->setFocus();
    form.due->selectAll();
    typeText(form.due, QStringLiteral("15.06.2026"));
    // The control keeps the focus: post itself asks for the typing.
    f.ds()->post();
    QCOMPARE(f.ds()->state(), Dataset::State::Browse);
    QCOMPARE(f.stored(serial, QStringLiteral("VADE_TARIHI")).toDate(), QDate(2026, 6, 15));
    QCOMPARE(form.due->text(), QStringLiteral("15.06.2026"));
}

void TestFieldBinding::untouchedControlLeavesRowUnmodified()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    // Walking through every control without typing changes nothing.
    for (QWidget *w : std::initializer_list<QWidget *>{form.bank, form.due, form.amount, form.currency,
                                                      form.payee, form.note, form.other})
        w->setFocus();
    QCOMPARE(f.ds()->state(), Dataset::State::Browse);
    QVERIFY(!f.ds()->isModified());

    // Typing the same text again is a keystroke (edit state) but no change.
    form.bank->setFocus();
    form.bank->selectAll();
    // Retyping the same text enters Edit, yet the row stays unmodified because the written value
    // equals the stored one.
    typeText(form.bank, QStringLiteral("ZİRAAT"));
    form.other->setFocus();
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    QVERIFY(!f.ds()->isModified());
}

void TestFieldBinding::amountSwitchesFormatWithFocus()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("ZİRAAT"), 1234.5, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    QCOMPARE(form.amount->text(), QStringLiteral("1.234,50"));
    form.amount->setFocus();
    // On focus the amount switches to the ungrouped edit form, so 1234.5 shows "1234,50".
    QCOMPARE(form.amount->text(), QStringLiteral("1234,50"));
    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("98765,4"));
    form.other->setFocus();
    // Leaving the edit formats the written value grouped with two decimals: 98765.4 becomes
    // "98.765,40".
    QCOMPARE(form.amount->text(), QStringLiteral("98.765,40"));
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("CEK_TUTARI")).toDouble(), 98765.4);

    // Emptying the amount empties the field.
    form.amount->setFocus();
    form.amount->selectAll();
    QTest::keyClick(form.amount, Qt::Key_Delete);
    form.other->setFocus();
    f.ds()->post();
    // An emptied amount writes null, not 0.
    QVERIFY(f.stored(serial, QStringLiteral("CEK_TUTARI")).isNull());
}

// Letters are never dropped silently ("1e308" must not become 1308): the text stays as typed
// and leaving the edit says why it cannot be an amount.
void TestFieldBinding::amountEditRefusesLetters()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.amount->setFocus();
    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("1e308"));
    QCOMPARE(form.amount->text(), QStringLiteral("1e308"));
    form.other->setFocus();
    QCOMPARE(f.messages.texts(), QStringList{MoneyText::foreignCharacters().arg(QStringLiteral("1e308"))});
    // The bad text stays pending, so the field keeps 10.0 and post refuses the row with a
    // DatabaseError.
    QVERIFY(FieldBinding::of(form.amount)->isPending());
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 10.0);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.ds()->post());
}

// Another window in front (a message box) does not leave the control: its typing is neither
// written nor warned about then. Coming back to the control changes nothing; coming back to
// another control of the form (moved there while the window was behind) leaves it.
void TestFieldBinding::typingWaitsWhileAnotherWindowIsInFront()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    // A separate top-level window; activating it takes activation away from the form without
    // moving focus inside the form.
    QWidget front;
    const auto bringFront = [&front] {
        front.show();
        front.activateWindow();
        return QTest::qWaitForWindowActive(&front);
    };

    form.amount->setFocus();
    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("12a"));
    // Switching windows is not leaving the control: "12a" is neither written nor warned about.
    QVERIFY(bringFront());
    QVERIFY(f.messages.texts().isEmpty());
    front.hide();
    form.window.activateWindow();
    QVERIFY(form.active());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.amount));
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(form.amount->text(), QStringLiteral("12a"));

    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("25,5"));
    QVERIFY(bringFront());
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 10.0);
    // Focus is moved to the bank edit while the form is inactive. When the form is active again,
    // the amount loses focus for real and its valid typing is written.
    form.bank->setFocus();
    front.hide();
    form.window.activateWindow();
    QVERIFY(form.active());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.bank));
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 25.5);
    // "25,50" is the formatted form of the value the amount edit wrote when it lost focus.
    QCOMPARE(form.amount->text(), QStringLiteral("25,50"));
    QVERIFY(f.messages.texts().isEmpty());
}

void TestFieldBinding::badDateWarnsKeepsTextAndStopsPost()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.due->setFocus();
    form.due->selectAll();
    typeText(form.due, QStringLiteral("31.02.2024"));
    form.other->setFocus();

    // The refused date is quoted in the warning exactly as typed.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("'31.02.2024' geçerli bir tarih değil.")});
    QCOMPARE(form.due->text(), QStringLiteral("31.02.2024"));
    QVERIFY(FieldBinding::of(form.due)->isPending());
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("VADE_TARIHI")).toDate(), QDate(2024, 1, 1));

    // The failed post leaves the dataset in Edit with the typing intact and the table unchanged.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.ds()->post());
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    QCOMPARE(form.due->text(), QStringLiteral("31.02.2024"));
    QCOMPARE(f.stored(serial, QStringLiteral("VADE_TARIHI")).toDate(), QDate(2024, 1, 1));

    // Corrected, the post goes through.
    form.due->setFocus();
    form.due->selectAll();
    // Focus stays in the date edit; the post picks up the corrected typing.
    typeText(form.due, QStringLiteral("28.02.2024"));
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("VADE_TARIHI")).toDate(), QDate(2024, 2, 28));
}

void TestFieldBinding::cancelShowsStoredValuesAgain()
{
    Fixture f;
    f.addCheque(QStringLiteral("ZİRAAT"), 10.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.bank->setFocus();
    // No selectAll here, so "X" goes in at the cursor; cancel must restore the stored text
    // whatever it became.
    typeText(form.bank, QStringLiteral("X"));
    form.note->setFocus();
    typeText(form.note, QStringLiteral("yazı"));
    // Cancel drops the pending typing in both controls, shows the stored values again and returns
    // to Browse.
    f.ds()->cancel();
    QCOMPARE(form.bank->text(), QStringLiteral("ZİRAAT"));
    QCOMPARE(form.note->toPlainText(), QString());
    QVERIFY(!FieldBinding::of(form.note)->isPending());
    QCOMPARE(f.ds()->state(), Dataset::State::Browse);
}

void TestFieldBinding::dropDownListFollowsValueAndPick()
{
    Fixture f;
    const qint64 odd = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1), QStringLiteral("USD"));
    const qint64 tl = f.addCheque(QStringLiteral("B"), 1.0, QDate(2024, 1, 1), QStringLiteral("TL"));
    Form form(f.ds());
    QVERIFY(form.active());
    QVERIFY(f.ds()->locate(QStringLiteral("OTO_SN"), odd));
    // A stored value not among the items leaves the combo with no selection rather than on the
    // empty "no currency" item.
    QCOMPARE(form.currency->currentIndex(), -1);  // not among the items: nothing selected
    QVERIFY(f.ds()->locate(QStringLiteral("OTO_SN"), tl));
    QCOMPARE(form.currency->currentText(), QStringLiteral("TL"));

    form.currency->setFocus();
    // Down moves from TL to the next item, €. Changing the selection alone starts the edit.
    QTest::keyClick(form.currency, Qt::Key_Down);
    QCOMPARE(form.currency->currentText(), QStringLiteral("€"));
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    form.other->setFocus();
    f.ds()->post();
    QCOMPARE(f.stored(tl, QStringLiteral("PARATURU")).toString(), QStringLiteral("€"));
    // Only the row under the cursor changed; the USD row still holds its unlisted value.
    QCOMPARE(f.stored(odd, QStringLiteral("PARATURU")).toString(), QStringLiteral("USD"));
}

void TestFieldBinding::editableComboWritesTypedText()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    // A null payee shows as empty text in the editable combo.
    QCOMPARE(form.payee->currentText(), QString());
    form.payee->setFocus();
    typeText(form.payee, QStringLiteral("Yeni Firma"));
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    form.other->setFocus();
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("CEKI_ALAN")).toString(), QStringLiteral("Yeni Firma"));
}

void TestFieldBinding::checkBoxWritesAtOnce()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    QVERIFY(!form.flag->isChecked());
    form.flag->setFocus();
    // A check box writes at once, with no focus change: the dataset is in Edit and already
    // modified.
    QTest::keyClick(form.flag, Qt::Key_Space);
    QVERIFY(form.flag->isChecked());
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("DRM")).toBool(), true);
    QVERIFY(f.ds()->isModified());
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("DRM")).toBool(), true);
}

void TestFieldBinding::memoIsCutToItsLength()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.note->setFocus();
    typeText(form.note, QStringLiteral("0123456789abcdefghijKLMNOP"));
    // The 20-character cap cuts the text while typing, so only that prefix reaches the table.
    QCOMPARE(form.note->toPlainText(), QStringLiteral("0123456789abcdefghij"));
    form.other->setFocus();
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("0123456789abcdefghij"));
}

void TestFieldBinding::readOnlyEditNeverEdits()
{
    Fixture f;
    f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.status->setFocus();
    typeText(form.status, QStringLiteral("xyz"));
    // Keys sent to a read-only edit change neither its text nor the dataset state.
    QCOMPARE(form.status->text(), QStringLiteral("ÖDENMEDİ"));
    QCOMPARE(f.ds()->state(), Dataset::State::Browse);
}

void TestFieldBinding::valueSetByCodeIsShown()
{
    Fixture f;
    f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    f.ds()->edit();
    f.ds()->setFieldValue(QStringLiteral("CEK_DURUMU"), QStringLiteral("ÖDENDİ"));
    f.ds()->setFieldValue(QStringLiteral("CEK_TUTARI"), 15000.0);
    // Values written by code appear at once. The amount is not focused, so it shows grouped.
    QCOMPARE(form.status->text(), QStringLiteral("ÖDENDİ"));
    QCOMPARE(form.amount->text(), QStringLiteral("15.000,00"));

    // A new row shows its defaults and empty fields.
    f.ds()->cancel();
    // A new row shows its stored default for the status, while unset fields stay empty; an unset
    // amount does not show "0,00".
    f.ds()->append();
    QCOMPARE(form.status->text(), QStringLiteral("ÖDENMEDİ"));
    QCOMPARE(form.bank->text(), QString());
    QCOMPARE(form.amount->text(), QString());
}

void TestFieldBinding::valueSetByCodeDropsWaitingTyping_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");   // both what the field holds and what code sets
    QTest::addColumn<QString>("shown");
    QTest::newRow("text emptied") << "bank" << "BANKA_ADI" << "" << QVariant(QStringLiteral("ZİRAAT")) << "ZİRAAT";
    QTest::newRow("text half typed") << "bank" << "BANKA_ADI" << "Zir" << QVariant(QStringLiteral("ZİRAAT")) << "ZİRAAT";
    // The amount control has focus when code sets the value, so it shows the ungrouped edit form
    // "7000,00".
    QTest::newRow("amount") << "amount" << "CEK_TUTARI" << "7" << QVariant(7000.0) << "7000,00";
    QTest::newRow("date") << "due" << "VADE_TARIHI" << "01.01.20" << QVariant(QDate(2024, 1, 1)) << "01.01.2024";
    QTest::newRow("editable combo") << "payee" << "CEKI_ALAN" << "AY" << QVariant(QStringLiteral("AYŞE")) << "AYŞE";
}

// Code writing the value a field already holds (a pick of the same bank, say) while the control
// holds other typing: the control shows the value again, and leaving it writes nothing.
void TestFieldBinding::valueSetByCodeDropsWaitingTyping()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    // The value is stored first, so the later setFieldValue writes exactly what the field already
    // holds.
    f.ds()->edit();
    f.ds()->setFieldValue(field, value);
    f.ds()->post();
    Form form(f.ds());
    QVERIFY(form.active());
    auto *target = form.window.findChild<QWidget *>(control);
    QLineEdit *edit = qobject_cast<QLineEdit *>(target);
    // For the editable combo, typing and the shown text go through its line edit.
    if (!edit)
        edit = qobject_cast<QComboBox *>(target)->lineEdit();
    target->setFocus();
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        typeText(edit, typed);
    QVERIFY(FieldBinding::of(target)->isPending());

    // Writing the field from code, even with an unchanged value, drops the control's pending
    // typing and shows the field again.
    f.ds()->setFieldValue(field, value);
    QVERIFY(!FieldBinding::of(target)->isPending());
    QCOMPARE(edit->text(), shown);
    // With nothing pending, leaving the control writes nothing and shows no warning, so the field
    // keeps the value.
    form.other->setFocus();
    QCOMPARE(f.ds()->fieldValue(field), value);
    f.ds()->post();
    QCOMPARE(f.stored(serial, field), value);
    QVERIFY(f.messages.texts().isEmpty());
}

void TestFieldBinding::calendarPickCountsAsTyping()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.due->setFocus();
    form.due->showCalendar();
    QVERIFY(form.due->calendar());
    // The calendar opens on the field's current date.
    QCOMPARE(form.due->calendar()->selectedDate(), QDate(2024, 1, 1));
    // Emitting activated stands for the user picking a day. The pick counts as typing: the edit
    // shows it and the dataset enters Edit.
    emit form.due->calendar()->activated(QDate(2024, 7, 9));
    QCOMPARE(form.due->text(), QStringLiteral("09.07.2024"));
    QCOMPARE(f.ds()->state(), Dataset::State::Edit);
    // Post takes the picked date as pending typing, with no focus change needed.
    f.ds()->post();
    QCOMPARE(f.stored(serial, QStringLiteral("VADE_TARIHI")).toDate(), QDate(2024, 7, 9));
}

void TestFieldBinding::commitPendingThrowsOnBadInput()
{
    Fixture f;
    f.addCheque(QStringLiteral("A"), 1.0, QDate(2024, 1, 1));
    Form form(f.ds());
    QVERIFY(form.active());
    form.amount->setFocus();
    form.amount->selectAll();
    typeText(form.amount, QStringLiteral("1.2.3"));
    // commitPending throws on typing it cannot read and leaves the text for correction.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, FieldBinding::commitPending(f.ds()));
    QCOMPARE(form.amount->text(), QStringLiteral("1.2.3"));
    form.amount->selectAll();
    // Here "7.5" is read with its point as the decimal separator, since one digit cannot be a
    // thousands group.
    typeText(form.amount, QStringLiteral("7.5"));
    FieldBinding::commitPending(f.ds());
    QCOMPARE(f.ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 7.5);
}

QTEST_MAIN(TestFieldBinding)
#include "tst_field_binding.moc"
