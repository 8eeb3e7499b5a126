// The company cheque entry form, driven by keys and mouse offscreen: typing and saving a cheque
// with each after-save answer, cancel and close in every state, the thousands shortcut, the bank,
// status and recipient look-ups, and the keys of the form.

#include "config/app_error.h"
#include "config/clock.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "focus_colours.h"
#include "modal_answer.h"
#include "key_typing.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/common/field_binding.h"
#include "ui/definitions/bank_definitions_dialog.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/status_picker_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Window titles expected for a new cheque and for a stored one.
const QString CaptionNew = QStringLiteral("FİRMA ÇEK GİRİŞİ [YENİ KAYIT]");
const QString CaptionUpdate = QStringLiteral("FİRMA ÇEK GİRİŞİ [KAYIT GÜNCELLEME]");
// The question texts the tests expect to find among the recorded messages; they are compared as
// written.
const QString CloseQuestion =
    QStringLiteral("\r\nAktif Çek Kaydı üzerinde değişiklikler olmuş.\r\n\r\nKayıt yapılsın mı?");
const QString CancelQuestion =
    QStringLiteral("\r\nKayıt Üzerinde Değişiklik Olmuş.\r\n\r\nİptal Edilip Ana Forma Dönülecek.");
const QString RecipientQuestion =
    QStringLiteral("\r\nÇEKİ ALAN KİŞİ / FİRMA TANIMSIZ\r\n\r\nOTOMATİK TANIMLAMAK İSERMİSİNİZ.");

// Answers the after-save question with '1', '2' or '3', through its buttons when it has them.
void answerAfterSave(QChar choice)
{
    // The handler is armed before the key that opens the dialog, and the lambda receives the
    // dialog once it is shown.
    whenModal<AfterSaveDialog>([choice](AfterSaveDialog *dialog) {
        // '1' picks newChequeOption and '2' picks stayOption; any other character picks
        // closeFormOption.
        const QString radio = (choice == QLatin1Char('1') ? QStringLiteral("newChequeOption") : choice == QLatin1Char('2') ? QStringLiteral("stayOption") : QStringLiteral("closeFormOption"));
        auto *option = dialog->findChild<QAbstractButton *>(radio);
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
        // If the option or the OK button is missing, the dialog is rejected so the test does not
        // hang; the assertions then show what rejecting did.
        if (option && ok) {
            option->setChecked(true);
            ok->click();
        } else {
            dialog->reject();
        }
    });
}

// Answers the status choice: `pick` positions the status table, then the choice is confirmed
// or declined.
void answerStatus(bool confirm, std::function<void()> pick = {}, QChar *kindSeen = nullptr,
                  QString *positionedOn = nullptr)
{
    whenModal<StatusPickerDialog>([=](StatusPickerDialog *dialog) {
        // Tab index 0 is reported as 'F' and any other index as 'M'.
        if (kindSeen)
            *kindSeen = dialog->findChild<QTabWidget *>(QStringLiteral("registerTabs"))->currentIndex() == 0
                            ? QLatin1Char('F')
                            : QLatin1Char('M');
        // The status under the statuses dataset's cursor is read as the dialog opens, which shows
        // where the form positioned the table.
        if (positionedOn)
            *positionedOn = g_testDataModule->companyStatuses->fieldValue(QStringLiteral("CEK_ADI")).toString();
        // pick runs before the confirmation, so it can move the statuses cursor to the status to
        // choose.
        if (pick)
            pick();
        auto *button = dialog->findChild<QAbstractButton *>(confirm ? QStringLiteral("okButton")
                                                                    : QStringLiteral("cancelButton"));
        if (button) {
            button->click();
        } else {
            // Without its buttons the dialog is confirmed or declined through its own methods.
            confirm ? dialog->confirm() : dialog->decline();
        }
    });
}

// Answers the company bank accounts dialog in selection mode.
void answerBank(bool confirm, BankDefinitionsDialog::Mode *modeSeen = nullptr)
{
    whenModal<BankDefinitionsDialog>([=](BankDefinitionsDialog *dialog) {
        if (modeSeen)
            *modeSeen = dialog->mode();
        // Through the dialog's own buttons ("Tamam [F1]", "Vazgeç") while it has accounts.
        auto *button = dialog->findChild<QAbstractButton *>(confirm ? QStringLiteral("confirmButton")
                                                                    : QStringLiteral("declineButton"));
        // The buttons are used only while visible and while the accounts table has rows; otherwise
        // the dialog is ended directly with the wanted result.
        if (button && button->isVisible() && !g_testDataModule->bankAccounts->isEmpty()) {
            button->click();
        } else {
            dialog->done(confirm ? QDialog::Accepted : QDialog::Rejected);
        }
    });
}

struct Fixture
{
    TestDatabase db;
    // db is declared before module, so it is constructed first and the pointer is valid.
    DataModule *module = &db.dataModule();
    ScriptedMessageService messages;
    // The watchdog counts modal dialogs it had to close; tests compare that count with zero to
    // show no dialog was left unanswered.
    ModalWatchdog watchdog;
    std::unique_ptr<CompanyChequeForm> form;

    Fixture()
    {
        // The three look-up datasets the form reads from are opened before any form is built.
        for (Dataset *d : {module->companyStatuses, module->bankAccounts, module->recipients})
            d->open();
        // A fixed day makes the record date written on a new cheque predictable.
        Clock::setToday(QDate(2026, 1, 10));
    }
    ~Fixture()
    {
        // The form is destroyed before the datasets it is bound to are closed.
        form.reset();
        for (Dataset *d : module->datasets())
            d->close();
        // A null date clears the fixed day so it does not carry into the next test.
        Clock::setToday(QDate());
    }

    // The dataset the form edits; openNew and openStored prepare it before the form is built.
    Dataset *ins() const { return module->companyChequeEntry; }

    qint64 addCheque(const QString &bank, double amount, const QString &currency = QString())
    {
        // The cheque is written directly to the table with fixed due and record dates; an empty
        // currency is stored when none is given.
        return db.addCompanyCheque({{QStringLiteral("BANKA_ADI"), bank},
                                    {QStringLiteral("CEK_TUTARI"), amount},
                                    {QStringLiteral("VADE_TARIHI"), QDate(2026, 2, 1)},
                                    {QStringLiteral("KAYIT_TARIHI"), QDate(2025, 12, 1)},
                                    {QStringLiteral("PARATURU"), currency}});
    }

    // Rows of firma_cek as read afresh from the table, in serial order.
    QList<QVariantMap> rows()
    {
        QList<QVariantMap> out;
        // The serials are read first and each row is then read afresh, so the result shows what
        // was committed rather than the form's dataset.
        for (const QVariant &serial : db.column(QStringLiteral("firma_cek"), QStringLiteral("OTO_SN")))
            out << db.row(QStringLiteral("firma_cek"), serial.toLongLong());
        return out;
    }
    QVariantMap row(qint64 serial) { return db.row(QStringLiteral("firma_cek"), serial); }

    // Prepares the entry query as the record commands do and shows the form.
    CompanyChequeForm *openNew()
    {
        // The dataset is reopened on the whole table and put into Insert state before the form is
        // constructed in New mode.
        ins()->close();
        ins()->setSql(QStringLiteral("select * from firma_cek"));
        ins()->open();
        ins()->append();
        return show(EntryMode::New);
    }
    CompanyChequeForm *openStored(qint64 serial)
    {
        ins()->close();
        // The query is limited to one serial, so the dataset holds only that cheque, in Browse
        // state.
        ins()->setSql(QStringLiteral("select * from firma_cek WHERE OTO_SN = ") + QString::number(serial));
        ins()->open();
        return show(EntryMode::Edit);
    }
    CompanyChequeForm *show(EntryMode mode)
    {
        // Assigning a new form destroys any earlier one first.
        form = std::make_unique<CompanyChequeForm>(*module, mode);
        form->show();
        form->activateWindow();
        // A warning rather than QVERIFY, because QVERIFY returns from the function and can only be
        // used in one returning void.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("entry form did not become active");
        return form.get();
    }

    // After a modal dialog the form takes the focus back when its window is active again.
    void activate()
    {
        // After a modal dialog the form may not be the active window yet, and focusWidget would
        // not report its controls until it is activated again.
        if (form && form->isVisible() && QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form.get()))
                qWarning("entry form did not become active again");
        }
    }
    QWidget *focused()
    {
        activate();
        return QApplication::focusWidget();
    }
    // Types into whatever control has the focus.
    void type(const QString &text) { typeText(focused(), text); }
    // Keys go to whatever control holds the focus, as a user's keys would.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
};

} // namespace

class TestCompanyEntry : public QObject
{
    Q_OBJECT
private slots:
    void controlsTabOrderAndLook();
    void captionLabelsHaveTheirColon_data();
    void captionLabelsHaveTheirColon();
    void newChequeTypedAndSaved_data();
    void newChequeTypedAndSaved();
    void threeChequesInARow();
    void cancelAndClose_data();
    void cancelAndClose();
    void closeBoxRunsCloseQuestion();
    void closeYesOnNewChequeCompletesRow();
    void saveKeepsStoredCurrencyTheListLacks();
    void saveAfterNewAnswerFollowsEmptyCurrency();
    void failedSaveKeepsModeAndRow();
    void thousandsShortcut_data();
    void thousandsShortcut();
    void thousandsShortcutWaitsForEditInUpdateMode();
    void bankPick();
    void bankPickOfTheSameBankOverTyping_data();
    void bankPickOfTheSameBankOverTyping();
    void bankPickDeclinedOrEmpty();
    void statusPickNewAndUpdate();
    void statusPickDeclinedOrEmpty();
    void recipientCheck_data();
    void recipientCheck();
    void recipientCheckOnlyWhenMovingOn();
    void payeePickedFromTheList_data();
    void payeePickedFromTheList();
    void enterMovesOnCtrlEnterBreaksMemoLine();
    void modeLetterAndF1Keys();
    void focusColourLeavesAfterPicksAndNewCheque_data();
    void focusColourLeavesAfterPicksAndNewCheque();
};

void TestCompanyEntry::controlsTabOrderAndLook()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    QCOMPARE(form->windowTitle(), CaptionNew);
    QCOMPARE(form->size(), QSize(492, 369));
    // A new cheque is expected to start with the focus on the due date.
    QCOMPARE(f.focused(), form->m_dueDateEdit);
    QCOMPARE(form->m_currencyBox->currentText(), QStringLiteral("TL"));
    // Selecting "TL" at show only changes what the list shows.
    QVERIFY(!f.ins()->isModified());
    QVERIFY(f.ins()->fieldValue(QStringLiteral("PARATURU")).toString().isEmpty());

    const QStringList order = {QStringLiteral("dueDateEdit"), QStringLiteral("amountEdit"), QStringLiteral("currencyBox"),
                               QStringLiteral("bankNameEdit"), QStringLiteral("branchEdit"), QStringLiteral("accountNumberEdit"),
                               QStringLiteral("chequeNumberEdit"), QStringLiteral("recipientCombo"), QStringLiteral("statusEdit"),
                               QStringLiteral("memoEdit")};
    QStringList seen;
    // The name is read before each Tab, so the list starts with the first control and the last
    // Tab's target is not recorded.
    for (int i = 0; i < order.size(); ++i) {
        seen << f.focused()->objectName();
        f.key(Qt::Key_Tab);
    }
    QCOMPARE(seen, order);

    // The buttons take no focus, so Tab never lands on them; they are reached by their function
    // keys or the mouse.
    for (const char *name : {"saveButton", "cancelButton", "closeButton"})
        QCOMPARE(form->findChild<QPushButton *>(QLatin1String(name))->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->m_saveButton->text(), QStringLiteral("KAYDET - F5"));
    QCOMPARE(form->m_cancelButton->text(), QStringLiteral("İPTAL - F9"));
    QCOMPARE(form->m_closeButton->text(), QStringLiteral("ÇIKIŞ - F12"));
    QCOMPARE(form->m_statusEdit->toolTip(), QStringLiteral("F1: Liste"));
    QVERIFY(form->m_statusEdit->isReadOnly());
    QCOMPARE(form->m_memoEdit->toolTip(), QStringLiteral("Yeni bir satır için Ctrl + Enter"));
    QCOMPARE(form->m_bankPickButton->text(), QStringLiteral("..."));
    QCOMPARE(form->m_bankPickButton->toolTip(), QStringLiteral("Bankalar [F1]"));
    QCOMPARE(form->m_statusPickButton->text(), QStringLiteral("..."));
    QCOMPARE(form->m_statusPickButton->toolTip(), QStringLiteral("Çek durumları... [F1]"));
    QCOMPARE(form->m_bankNameLabel->text(), QStringLiteral("&BANKA ADI [F1]"));
    QCOMPARE(form->m_statusLabel->text(), QStringLiteral("ÇEK &DURUMU"));
    QCOMPARE(form->m_currencyBox->toolTip(), QStringLiteral("Para Türü"));
    QStringList currencies;
    for (int i = 0; i < form->m_currencyBox->count(); ++i)
        currencies << form->m_currencyBox->itemText(i);
    // The first currency entry is empty, so a stored empty currency has an entry to show.
    QCOMPARE(currencies, (QStringList{QString(), QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")}));
    bool titleBold = false;
    for (QLabel *l : form->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("FİRMA BANKA BİLGİLERİ"))
            titleBold = l->font().bold();
    QVERIFY(titleBold);
    // Centred on the screen.
    QCOMPARE(form->frameGeometry().center(), form->screen()->availableGeometry().center());

    // Rest colour, white while focused.
    form->m_branchEdit->setFocus();
    // The focused edit is white and the others keep the rest colour; moving the focus on returns
    // the branch edit to it.
    QCOMPARE(form->m_branchEdit->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(form->m_bankNameEdit->palette().color(QPalette::Base), QColor(231, 224, 209));
    form->m_bankNameEdit->setFocus();
    QCOMPARE(form->m_branchEdit->palette().color(QPalette::Base), QColor(231, 224, 209));
    // The currency list keeps its rest colour while it holds the focus.
    form->m_currencyBox->setFocus();
    // Unlike the edits, the currency list keeps its rest colour while focused.
    QCOMPARE(form->m_currencyBox->palette().color(QPalette::Base), QColor(231, 224, 209));
}

void TestCompanyEntry::captionLabelsHaveTheirColon_data()
{
    QTest::addColumn<QString>("caption");
    for (const char *caption : {"VADE TARİHİ", "ÇEK TUTARI", "Tutar Türü", "BANKA ŞUBESİ",
                                "HESAP NUMARASI", "ÇEK NUMARASI", "ÇEKİ ALAN", "AÇIKLAMA"})
        QTest::newRow(caption) << QString::fromUtf8(caption);
}

// Every caption label is followed, on its own line, by a ":" label, in the labels' colour.
void TestCompanyEntry::captionLabelsHaveTheirColon()
{
    QFETCH(QString, caption);
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    QLabel *label = nullptr;
    const QList<QLabel *> labels = form->findChildren<QLabel *>();
    // The label whose text matches the caption exactly is taken; the last such label wins.
    for (QLabel *l : labels)
        if (l->text() == caption)
            label = l;
    QVERIFY2(label, qPrintable(caption));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 64, 128));
    const QRect at = label->geometry();
    const QLabel *colon = nullptr;
    // A colon label counts when its vertical centre falls within the caption's top and bottom and
    // it starts at least 8 pixels to the right of the caption's left edge.
    for (QLabel *l : labels)
        if (l->text() == QStringLiteral(":") && l->geometry().center().y() >= at.top()
            && l->geometry().center().y() <= at.bottom() && l->x() >= at.x() + 8)
            colon = l;
    QVERIFY2(colon, qPrintable(caption));
    QCOMPARE(colon->palette().color(QPalette::WindowText), QColor(0, 64, 128));
}

void TestCompanyEntry::newChequeTypedAndSaved_data()
{
    QTest::addColumn<QChar>("answer");
    QTest::newRow("1 new cheque") << QChar('1');
    QTest::newRow("2 stay") << QChar('2');
    QTest::newRow("3 close") << QChar('3');
}

void TestCompanyEntry::newChequeTypedAndSaved()
{
    QFETCH(QChar, answer);
    Fixture f;
    // A tag that no save would produce, so the later comparison proves the save wrote the new
    // row's serial into the tag.
    f.ins()->setTag(-5);
    CompanyChequeForm *form = f.openNew();

    f.type(QStringLiteral("05.03.2026"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.focused(), form->m_amountEdit);
    // "1500.5" with a dot is expected to be stored as 1500.5.
    f.type(QStringLiteral("1500.5"));
    f.key(Qt::Key_Return);
    f.key(Qt::Key_Return);           // currency stays "TL"
    QCOMPARE(f.focused(), form->m_bankNameEdit);
    f.type(QStringLiteral("ZİRAAT"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("KADIKÖY"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("123-4"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("A 0001"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.focused(), form->m_recipientCombo);
    f.type(QStringLiteral("ALİ VELİ"));
    // The name is not among the recipients; the scripted No declines adding it when the Return
    // below leaves the box.
    f.messages.answers << MessageService::No;  // not in the recipient list: do not add
    f.key(Qt::Key_Return);
    // The status box keeps its default, and Return moves on to the memo.
    f.key(Qt::Key_Return);
    QCOMPARE(f.focused(), form->m_memoEdit);
    f.type(QStringLiteral("not"));

    // The answer is armed before F5 because the after-save question opens while F5 is handled.
    answerAfterSave(answer);
    f.key(Qt::Key_F5);

    const auto stored = f.rows();
    QCOMPARE(stored.size(), 1);
    const QVariantMap row = stored.first();
    QCOMPARE(row.value("VADE_TARIHI").toDate(), QDate(2026, 3, 5));
    QCOMPARE(row.value("CEK_TUTARI").toDouble(), 1500.5);
    QCOMPARE(row.value("PARATURU").toString(), QStringLiteral("TL"));
    QCOMPARE(row.value("BANKA_ADI").toString(), QStringLiteral("ZİRAAT"));
    QCOMPARE(row.value("BANKA_SUBESI").toString(), QStringLiteral("KADIKÖY"));
    QCOMPARE(row.value("HESAP_NUMARASI").toString(), QStringLiteral("123-4"));
    QCOMPARE(row.value("CEK_NUMARASI").toString(), QStringLiteral("A 0001"));
    QCOMPARE(row.value("CEKI_ALAN").toString(), QStringLiteral("ALİ VELİ"));
    QCOMPARE(row.value("CEK_DURUMU").toString(), QStringLiteral("ÖDENMEDİ"));
    QCOMPARE(row.value("ACIKLAMA").toString(), QStringLiteral("not"));
    // The record date is the fixture's fixed day, not a date typed on the form.
    QCOMPARE(row.value("KAYIT_TARIHI").toDate(), QDate(2026, 1, 10));
    QCOMPARE(f.ins()->tag(), row.value("OTO_SN").toLongLong());
    QCOMPARE(f.messages.texts(), QStringList{RecipientQuestion});

    // Answer 1 starts the next new cheque with the status default filled in again; answer 2 keeps
    // the saved cheque open in update mode; answer 3 closes the form without the close question.
    if (answer == QLatin1Char('1')) {
        QVERIFY(form->isVisible());
        QCOMPARE(form->mode(), EntryMode::New);
        QCOMPARE(form->windowTitle(), CaptionNew);
        QCOMPARE(f.ins()->state(), Dataset::State::Insert);
        QCOMPARE(f.focused(), form->m_dueDateEdit);
        QCOMPARE(form->m_dueDateEdit->text(), QString());
        QCOMPARE(form->m_statusEdit->text(), QStringLiteral("ÖDENMEDİ"));
    } else if (answer == QLatin1Char('2')) {
        QVERIFY(form->isVisible());
        QCOMPARE(form->mode(), EntryMode::Edit);
        QCOMPARE(form->windowTitle(), CaptionUpdate);
        QCOMPARE(f.ins()->state(), Dataset::State::Browse);
        QCOMPARE(form->m_bankNameEdit->text(), QStringLiteral("ZİRAAT"));
        // Nothing left to undo.
        f.key(Qt::Key_F9);
        QCOMPARE(form->windowTitle(), CaptionUpdate);
        QVERIFY(form->isVisible());
        QCOMPARE(f.rows().size(), 1);
    } else {
        QVERIFY(!form->isVisible());
        QCOMPARE(f.ins()->state(), Dataset::State::Browse);
        QCOMPARE(f.messages.texts(), QStringList{RecipientQuestion});  // no close question
    }
}

void TestCompanyEntry::threeChequesInARow()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    QList<qint64> tags;
    for (int i = 1; i <= 3; ++i) {
        // The amount is typed but not left; F5 must commit it along with the date.
        f.type(QStringLiteral("0%1.04.2026").arg(i));
        f.key(Qt::Key_Return);
        f.type(QString::number(i * 100));
        // The first two saves answer 1 to go on to a new cheque; the third answers 3 and closes
        // the form.
        answerAfterSave(i < 3 ? QChar('1') : QChar('3'));
        f.key(Qt::Key_F5);
        tags << f.ins()->tag();
    }
    QVERIFY(!form->isVisible());
    const auto stored = f.rows();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(2).value("CEK_TUTARI").toDouble(), 300.0);
    QCOMPARE(tags.last(), stored.at(2).value("OTO_SN").toLongLong());
    // Each save is expected to record a different serial in the tag.
    QVERIFY(tags.at(0) != tags.at(1) && tags.at(1) != tags.at(2));
}

void TestCompanyEntry::cancelAndClose_data()
{
    QTest::addColumn<QChar>("mode");
    QTest::addColumn<bool>("change");
    QTest::addColumn<Qt::Key>("command");
    // An answer of 0 queues nothing, and no question may then be shown.
    QTest::addColumn<int>("answer");        // answer to the question, 0 = no question expected
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("changeStored");
    QTest::addColumn<QString>("branchShown"); // the branch edit afterwards (when open)

    const int Yes = MessageService::Yes, No = MessageService::No, Cancel = MessageService::Cancel;
    // Y rows start a new cheque and D rows a stored one; F9 cancels and F12 closes.
    QTest::newRow("Y unchanged cancel") << QChar('Y') << false << Qt::Key_F9 << 0 << false << false << "";
    QTest::newRow("Y changed cancel yes") << QChar('Y') << true << Qt::Key_F9 << Yes << false << false << "";
    // Declining the cancel question keeps the form open with the typed branch still in the edit.
    QTest::newRow("Y changed cancel no") << QChar('Y') << true << Qt::Key_F9 << No << true << false << "ŞUBE";
    // Cancel on a stored cheque asks nothing, keeps the form open and shows the stored branch
    // again.
    QTest::newRow("D changed cancel") << QChar('D') << true << Qt::Key_F9 << 0 << true << false << "ESKİ";
    QTest::newRow("D unchanged cancel") << QChar('D') << false << Qt::Key_F9 << 0 << true << false << "ESKİ";
    QTest::newRow("Y unchanged close") << QChar('Y') << false << Qt::Key_F12 << 0 << false << false << "";
    // Yes on the close question stores the change and closes; No closes without storing; Cancel
    // keeps the form open with the typed text.
    QTest::newRow("Y changed close yes") << QChar('Y') << true << Qt::Key_F12 << Yes << false << true << "";
    QTest::newRow("Y changed close no") << QChar('Y') << true << Qt::Key_F12 << No << false << false << "";
    QTest::newRow("Y changed close cancel") << QChar('Y') << true << Qt::Key_F12 << Cancel << true << false << "ŞUBE";
    QTest::newRow("D unchanged close") << QChar('D') << false << Qt::Key_F12 << 0 << false << false << "";
    QTest::newRow("D changed close yes") << QChar('D') << true << Qt::Key_F12 << Yes << false << true << "";
    QTest::newRow("D changed close no") << QChar('D') << true << Qt::Key_F12 << No << false << false << "";
    QTest::newRow("D changed close cancel") << QChar('D') << true << Qt::Key_F12 << Cancel << true << false << "ŞUBE";
}

void TestCompanyEntry::cancelAndClose()
{
    QFETCH(QChar, mode);
    QFETCH(bool, change);
    QFETCH(Qt::Key, command);
    QFETCH(int, answer);
    QFETCH(bool, staysOpen);
    QFETCH(bool, changeStored);
    QFETCH(QString, branchShown);

    Fixture f;
    qint64 serial = 0;
    if (mode == QLatin1Char('D')) {
        serial = f.addCheque(QStringLiteral("BANKA"), 10.0);
        Dataset *q = f.module->statement;
        // The stored branch is set through the module's statement dataset, so a discarded change
        // shows as the old value coming back.
        q->setSql(QStringLiteral("UPDATE firma_cek SET BANKA_SUBESI = 'ESKİ' WHERE OTO_SN = ") + QString::number(serial));
        q->execSql();
        q->close();
        // The tag starts at -1, so it changes to the serial only when a save runs.
        f.ins()->setTag(-1);
    }
    CompanyChequeForm *form = mode == QLatin1Char('Y') ? f.openNew() : f.openStored(serial);
    if (change) {
        form->m_branchEdit->setFocus();
        form->m_branchEdit->selectAll();
        // The text is still in the edit; the command has to move it into the dataset before
        // deciding whether anything changed.
        f.type(QStringLiteral("ŞUBE"));   // still being typed: the command must commit it
    }
    if (answer)
        f.messages.answers << answer;
    f.key(command);

    const QString question = command == Qt::Key_F9 ? CancelQuestion : CloseQuestion;
    QCOMPARE(f.messages.texts(), answer ? QStringList{question} : QStringList());
    if (answer && command == Qt::Key_F12) {
        QCOMPARE(f.messages.shown.first().caption, QStringLiteral("Dikkat"));
        QCOMPARE(f.messages.shown.first().buttons,
                 int(MessageService::Yes | MessageService::No | MessageService::Cancel));
        QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Information);
    }
    QCOMPARE(form->isVisible(), staysOpen);

    const auto stored = f.rows();
    if (mode == QLatin1Char('Y')) {
        QCOMPARE(stored.size(), changeStored ? 1 : 0);
        if (changeStored) {
            QCOMPARE(stored.first().value("BANKA_SUBESI").toString(), QStringLiteral("ŞUBE"));
            QCOMPARE(f.ins()->tag(), stored.first().value("OTO_SN").toLongLong());
        }
    } else {
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value("BANKA_SUBESI").toString(),
                 changeStored ? QStringLiteral("ŞUBE") : QStringLiteral("ESKİ"));
        // Only a close answered Yes writes the stored cheque and its serial into the tag.
        QCOMPARE(f.ins()->tag(), changeStored ? serial : qint64(-1));
    }
    if (staysOpen) {
        QCOMPARE(form->m_branchEdit->text(), branchShown);
        // The dataset stays in an editing state when the close question was cancelled, or on a new
        // cheque whose cancel was declined; a cancel on a stored cheque reverts it.
        const bool editing = change && (command == Qt::Key_F12 || mode == QLatin1Char('Y'));
        QCOMPARE(f.ins()->isEditing(), editing);
    } else {
        QVERIFY(!f.ins()->isEditing());
    }
}

void TestCompanyEntry::closeBoxRunsCloseQuestion()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    f.type(QStringLiteral("01.05.2026"));
    // The first close() gets Cancel and is refused; the second gets No and closes without storing.
    f.messages.answers << MessageService::Cancel << MessageService::No;
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY(form->close());
    QCOMPARE(f.messages.texts(), (QStringList{CloseQuestion, CloseQuestion}));
    QVERIFY(f.rows().isEmpty());

    // Esc is no way around the question either.
    CompanyChequeForm *again = f.openNew();
    f.type(QStringLiteral("02.05.2026"));
    // The question asked when Esc is pressed gets Cancel, so the form stays open.
    f.messages.answers << MessageService::Cancel;
    f.key(Qt::Key_Escape);
    QVERIFY(again->isVisible());
    again->reject();
    QVERIFY(again->isVisible());
    // After the Esc, three questions in all are expected to have been recorded.
    QCOMPARE(f.messages.texts().size(), 3);
}

void TestCompanyEntry::closeYesOnNewChequeCompletesRow()
{
    // A new cheque kept through the close question gets its record date and the listed
    // currency, as through the save button, and no after-save question is asked.
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    f.type(QStringLiteral("01.05.2026"));
    // Yes on the close question saves the new cheque.
    f.messages.answers << MessageService::Yes;
    f.key(Qt::Key_F12);
    QVERIFY(!form->isVisible());
    const auto stored = f.rows();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().value("KAYIT_TARIHI").toDate(), QDate(2026, 1, 10));
    QCOMPARE(stored.first().value("PARATURU").toString(), QStringLiteral("TL"));
    // The serial of the row saved on close also goes into the tag.
    QCOMPARE(f.ins()->tag(), stored.first().value("OTO_SN").toLongLong());
}

void TestCompanyEntry::saveKeepsStoredCurrencyTheListLacks()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("BANKA"), 10.0, QStringLiteral("USD"));
    CompanyChequeForm *form = f.openStored(serial);
    // The stored currency is not one of the list's entries, so no entry is selected.
    QCOMPARE(form->m_currencyBox->currentIndex(), -1);
    form->m_chequeNumberEdit->setFocus();
    // Typing in another field gives the save something to write without touching the currency.
    f.type(QStringLiteral("9"));
    answerAfterSave(QChar('2'));
    f.key(Qt::Key_F5);
    const QVariantMap row = f.row(serial);
    QCOMPARE(row.value("CEK_NUMARASI").toString(), QStringLiteral("9"));
    // Saving with no list entry selected is expected to keep the stored currency as it was.
    QCOMPARE(row.value("PARATURU").toString(), QStringLiteral("USD"));
    QCOMPARE(row.value("KAYIT_TARIHI").toDate(), QDate(2025, 12, 1));  // kept, not reset

    // A currency picked from the list replaces it.
    form->m_currencyBox->setFocus();
    // End selects the last entry of the list, the "$" entry.
    QTest::keyClick(form->m_currencyBox, Qt::Key_End);
    QCOMPARE(form->m_currencyBox->currentText(), QStringLiteral("$"));
    answerAfterSave(QChar('2'));
    f.key(Qt::Key_F5);
    QCOMPARE(f.row(serial).value("PARATURU").toString(), QStringLiteral("$"));
}

void TestCompanyEntry::saveAfterNewAnswerFollowsEmptyCurrency()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    f.type(QStringLiteral("01.05.2026"));
    answerAfterSave(QChar('1'));
    // Answer 1 starts another new cheque in the same form.
    f.key(Qt::Key_F5);
    // The list follows the new row's empty currency; the show steps do not run again.
    QCOMPARE(form->m_currencyBox->currentText(), QString());
    f.type(QStringLiteral("02.05.2026"));
    answerAfterSave(QChar('3'));
    f.key(Qt::Key_F5);
    const auto stored = f.rows();
    QCOMPARE(stored.size(), 2);
    // The first cheque got the "TL" shown at show time, and the second the empty currency of the
    // new row.
    QCOMPARE(stored.at(0).value("PARATURU").toString(), QStringLiteral("TL"));
    QCOMPARE(stored.at(1).value("PARATURU").toString(), QString());
}

void TestCompanyEntry::failedSaveKeepsModeAndRow()
{
    Fixture f;
    f.ins()->setTag(77);
    CompanyChequeForm *form = f.openNew();
    // A day past the end of the month, so saving fails on the date.
    f.type(QStringLiteral("31.02.2026"));
    f.key(Qt::Key_F5);   // no after-save question may come: the watchdog would close it
    QCOMPARE(f.watchdog.closed, 0);
    QVERIFY(form->isVisible());
    // The message quotes the typed text and carries the application's caption.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("'31.02.2026' geçerli bir tarih değil.")});
    QCOMPARE(f.messages.shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
    QCOMPARE(form->mode(), EntryMode::New);
    QCOMPARE(form->windowTitle(), CaptionNew);
    QCOMPARE(f.ins()->state(), Dataset::State::Insert);
    // The failed save leaves the tag, the mode, the Insert state and the typed date as they were.
    QCOMPARE(f.ins()->tag(), qint64(77));
    QCOMPARE(form->m_dueDateEdit->text(), QStringLiteral("31.02.2026"));
    QVERIFY(f.rows().isEmpty());
}

void TestCompanyEntry::thousandsShortcut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("spaces");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("shown");
    // Space multiplies the typed amount by a thousand: "15" becomes 15000, shown with two decimals
    // after a comma.
    QTest::newRow("15 then space") << "15" << 1 << QVariant(15000.0) << "15000,00";
    // The amount then shows its decimals; a second Space keeps it instead of zeroing it.
    QTest::newRow("second space keeps") << "15" << 2 << QVariant(15000.0) << "15000,00";
    // Text with a decimal point is kept as typed: "1.5" stays "1.5" and is stored as 1.5.
    QTest::newRow("decimal text keeps") << "1.5" << 1 << QVariant(1.5) << "1.5";
    // Empty text counts as 0 and is shown as "0,00".
    QTest::newRow("empty gives 0") << "" << 1 << QVariant(0.0) << "0,00";
    // "2500000" times a thousand is 2500000000, still held exactly in a double.
    QTest::newRow("large") << "2500000" << 1 << QVariant(2500000000.0) << "2500000000,00";
}

void TestCompanyEntry::thousandsShortcut()
{
    QFETCH(QString, typed);
    QFETCH(int, spaces);
    QFETCH(QVariant, amount);
    QFETCH(QString, shown);
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    form->m_amountEdit->setFocus();
    f.type(typed);
    for (int i = 0; i < spaces; ++i)
        f.key(Qt::Key_Space);
    QCOMPARE(form->m_amountEdit->text(), shown);
    // The cursor is expected at the end of the new text, ready for more typing.
    QCOMPARE(form->m_amountEdit->cursorPosition(), shown.size());
    // Leaving the edit commits its value to the dataset, where the amount is then read.
    form->m_bankNameEdit->setFocus();
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEK_TUTARI")), amount);
}

void TestCompanyEntry::thousandsShortcutWaitsForEditInUpdateMode()
{
    Fixture f;
    const qint64 serial = f.addCheque(QStringLiteral("BANKA"), 12.0);
    CompanyChequeForm *form = f.openStored(serial);
    form->m_amountEdit->setFocus();
    form->m_amountEdit->selectAll();
    // setText changes the edit without a key, so the stored cheque is not put into edit state by
    // it.
    form->m_amountEdit->setText(QStringLiteral("12"));   // as if shown plain, but nothing typed
    f.key(Qt::Key_Space);
    // Space with no typing is expected to leave the dataset in Browse and the amount at 12.
    QCOMPARE(f.ins()->state(), Dataset::State::Browse);
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 12.0);

    form->m_amountEdit->selectAll();
    // After a typed "7", Space turns it into 7000 in the dataset.
    f.type(QStringLiteral("7"));
    f.key(Qt::Key_Space);
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 7000.0);

    // Once more, to the amount the cheque now holds: the typed digits must not come back as the
    // amount when the edit is left.
    form->m_amountEdit->selectAll();
    f.type(QStringLiteral("7"));
    f.key(Qt::Key_Space);
    QCOMPARE(form->m_amountEdit->text(), QStringLiteral("7000,00"));
    form->m_bankNameEdit->setFocus();
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 7000.0);
}

void TestCompanyEntry::bankPickOfTheSameBankOverTyping_data()
{
    QTest::addColumn<QString>("typed");   // what replaces the bank name before F1
    QTest::newRow("bank name cleared") << "";
    QTest::newRow("bank name half typed") << "Zir";
}

// The bank the cheque already has, picked again over typing in the bank box: the pick wins, and
// the typing does not come back over it once the focus has moved on.
void TestCompanyEntry::bankPickOfTheSameBankOverTyping()
{
    QFETCH(QString, typed);
    Fixture f;
    f.db.addBankAccount(QStringLiteral("ZİRAAT"), QStringLiteral("MERKEZ"), QStringLiteral("111"));
    // The account is added straight to the table, so the dataset is refreshed to see it.
    f.module->bankAccounts->refresh();
    // The cheque already holds the same bank, branch and account as the one account defined.
    const qint64 serial = f.db.addCompanyCheque({{QStringLiteral("BANKA_ADI"), QStringLiteral("ZİRAAT")},
                                                 {QStringLiteral("BANKA_SUBESI"), QStringLiteral("MERKEZ")},
                                                 {QStringLiteral("HESAP_NUMARASI"), QStringLiteral("111")}});
    CompanyChequeForm *form = f.openStored(serial);
    form->m_bankNameEdit->setFocus();
    form->m_bankNameEdit->selectAll();
    if (typed.isEmpty())
        f.key(Qt::Key_Delete);
    else
        f.type(typed);
    QCOMPARE(form->m_bankNameEdit->text(), typed);
    answerBank(true);
    // F1 in the bank box opens the accounts dialog, which answerBank confirms on the one account.
    f.key(Qt::Key_F1);
    // A confirmed pick moves the focus on to the cheque number.
    QCOMPARE(f.focused(), form->m_chequeNumberEdit);
    QCOMPARE(form->m_bankNameEdit->text(), QStringLiteral("ZİRAAT"));
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("ZİRAAT"));
    answerAfterSave(QLatin1Char('2'));
    f.key(Qt::Key_F5);
    QCOMPARE(f.row(serial).value(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("ZİRAAT"));
    // Neither the pick nor the save is expected to show any message.
    QVERIFY(f.messages.texts().isEmpty());
}

void TestCompanyEntry::bankPick()
{
    Fixture f;
    Dataset *banks = f.module->bankAccounts;
    for (const auto &[bank, branch, account] : {std::tuple{"AKBANK", "MERKEZ", "111"},
                                                std::tuple{"YAPI KREDİ", "ŞİŞLİ", "222"}}) {
        // The accounts are added through the dataset, so it sees them without a refresh.
        banks->append();
        banks->setFieldValue(QStringLiteral("BANKA_ADI"), QString::fromUtf8(bank));
        banks->setFieldValue(QStringLiteral("SUBE_ADI"), QString::fromUtf8(branch));
        banks->setFieldValue(QStringLiteral("HESAP_NUMARASI"), QString::fromUtf8(account));
        banks->post();
    }
    // Putting the cursor on the second account chooses it, as the dialog confirms the current row.
    QVERIFY(banks->locate(QStringLiteral("HESAP_NUMARASI"), QStringLiteral("222")));

    CompanyChequeForm *form = f.openNew();
    form->m_bankNameEdit->setFocus();
    // Starts at Maintain so the check below proves the form switched the dialog to Pick.
    BankDefinitionsDialog::Mode mode = BankDefinitionsDialog::Mode::Maintain;
    answerBank(true, &mode);
    f.key(Qt::Key_F1);
    QCOMPARE(mode, BankDefinitionsDialog::Mode::Pick);
    // The pick fills bank, branch and account from the current row of the accounts dataset.
    QCOMPARE(form->m_bankNameEdit->text(), QStringLiteral("YAPI KREDİ"));
    QCOMPARE(form->m_branchEdit->text(), QStringLiteral("ŞİŞLİ"));
    QCOMPARE(form->m_accountNumberEdit->text(), QStringLiteral("222"));
    QCOMPARE(f.focused(), form->m_chequeNumberEdit);

    // The "..." button and the label do the same.
    QVERIFY(banks->locate(QStringLiteral("HESAP_NUMARASI"), QStringLiteral("111")));
    answerBank(true);
    QTest::mouseClick(form->m_bankPickButton, Qt::LeftButton);
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("AKBANK"));
    QVERIFY(banks->locate(QStringLiteral("HESAP_NUMARASI"), QStringLiteral("222")));
    answerBank(true);
    // Clicking the label opens the dialog as the button does.
    QTest::mouseClick(form->m_bankNameLabel, Qt::LeftButton);
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("HESAP_NUMARASI")).toString(), QStringLiteral("222"));
}

void TestCompanyEntry::bankPickDeclinedOrEmpty()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    // The focus starts on the cheque number, so the check below shows a declined pick still moves
    // it to the bank box.
    form->m_chequeNumberEdit->setFocus();
    answerBank(false);
    QTest::mouseClick(form->m_bankPickButton, Qt::LeftButton);
    QCOMPARE(f.focused(), form->m_bankNameEdit);
    QVERIFY(f.messages.texts().isEmpty());
    // A declined pick changes nothing in the dataset.
    QVERIFY(!f.ins()->isModified());

    // With no accounts answerBank ends the dialog with Accepted directly, since its buttons are
    // not used on an empty table.
    answerBank(true);   // confirmed, but there is no account at all
    QTest::mouseClick(form->m_bankPickButton, Qt::LeftButton);
    // A confirmed pick with no accounts gives one message with only an OK button and changes
    // nothing.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("\r\nTanımlı Firma Banka Tanımı Yok.")});
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Ok));
    QVERIFY(!f.ins()->isModified());
}

void TestCompanyEntry::statusPickNewAndUpdate()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    form->m_statusEdit->setFocus();
    QChar kind;
    QString positioned;
    Dataset *statuses = f.module->companyStatuses;
    // The lambda moves the statuses cursor to the status to choose before the dialog is confirmed.
    answerStatus(true, [statuses] { statuses->locate(QStringLiteral("CEK_ADI"), QStringLiteral("ÖDENDİ")); },
                 &kind, &positioned);
    f.key(Qt::Key_F1);
    // The company register tab is expected to be shown, tab index 0, which answerStatus reports as
    // 'F'.
    QCOMPARE(kind, QChar('F'));
    // The dialog opens on the cheque's current status.
    QCOMPARE(positioned, QStringLiteral("ÖDENMEDİ"));  // on the cheque's status
    QCOMPARE(form->m_statusEdit->text(), QStringLiteral("ÖDENDİ"));
    // On a new cheque the pick only fills the field; the row stays in Insert state and nothing is
    // stored.
    QCOMPARE(f.ins()->state(), Dataset::State::Insert);  // a new cheque stays unposted
    QVERIFY(f.rows().isEmpty());

    // In update mode the pick stores the cheque at once, with other pending typing.
    const qint64 serial = f.addCheque(QStringLiteral("BANKA"), 10.0);
    // The new cheque is modified, so closing asks the close question, and No closes it without
    // storing.
    f.messages.answers << MessageService::No;
    form->close();
    // A tag that only a save through the after-save path would change.
    f.ins()->setTag(-3);
    form = f.openStored(serial);
    form->m_chequeNumberEdit->setFocus();
    // The typed cheque number is still pending when the status is picked.
    f.type(QStringLiteral("55"));
    answerStatus(true, [statuses] { statuses->locate(QStringLiteral("CEK_ADI"), QStringLiteral("İADE ALINDI")); });
    QTest::mouseClick(form->m_statusPickButton, Qt::LeftButton);
    // In update mode the pick posts the cheque at once with the pending number, leaving the
    // dataset in Browse.
    QCOMPARE(f.ins()->state(), Dataset::State::Browse);
    QCOMPARE(f.row(serial).value("CEK_DURUMU").toString(), QStringLiteral("İADE ALINDI"));
    QCOMPARE(f.row(serial).value("CEK_NUMARASI").toString(), QStringLiteral("55"));
    // The tag is expected to stay as set, which shows the status pick does not take the after-save
    // path.
    QCOMPARE(f.ins()->tag(), qint64(-3));
    // Nothing left for cancel to undo.
    f.key(Qt::Key_F9);
    QCOMPARE(form->m_statusEdit->text(), QStringLiteral("İADE ALINDI"));
}

void TestCompanyEntry::statusPickDeclinedOrEmpty()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    form->m_statusEdit->setFocus();
    // The cursor is moved before the decline, so an unchanged field shows the decline ignored it.
    answerStatus(false, [] { g_testDataModule->companyStatuses->last(); });
    f.key(Qt::Key_F1);
    QCOMPARE(form->m_statusEdit->text(), QStringLiteral("ÖDENMEDİ"));
    QVERIFY(!f.ins()->isModified());

    Dataset *statuses = f.module->companyStatuses;
    // Every status row is deleted, leaving nothing to pick.
    while (!statuses->isEmpty())
        statuses->deleteRecord();
    // No answer is armed, so if a dialog opened the watchdog would close it and its count would be
    // above zero.
    QTest::mouseClick(form->m_statusPickButton, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("\r\nTANIMLI ÇEK DURUMU YOK.")});
    QCOMPARE(form->m_statusEdit->text(), QStringLiteral("ÖDENMEDİ"));
    QCOMPARE(f.watchdog.closed, 0);
}

void TestCompanyEntry::recipientCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");      // 0 = no question expected
    QTest::addColumn<QStringList>("list");
    // Matching ignores case, so the lower-case name matches the stored upper-case one and no
    // question is asked.
    QTest::newRow("known, other case") << "mehmet öz" << 0 << QStringList{"AHMET", "MEHMET ÖZ"};
    // A name of only blanks is expected to raise no question and add nothing.
    QTest::newRow("blanks only") << "   " << 0 << QStringList{"AHMET"};
    // Yes adds the name as typed, trailing blank included.
    QTest::newRow("unknown, yes") << "Yeni Firma " << int(MessageService::Yes)
                                  << QStringList{"AHMET", "Yeni Firma "};
    QTest::newRow("unknown, no") << "Yeni Firma" << int(MessageService::No) << QStringList{"AHMET"};
}

void TestCompanyEntry::recipientCheck()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, list);
    Fixture f;
    Dataset *recipients = f.module->recipients;
    for (const QString &name : {QStringLiteral("AHMET"), QStringLiteral("MEHMET ÖZ")}) {
        // The first name is always added and the second only for rows whose expected list holds
        // it.
        if (!list.contains(name) && name != QStringLiteral("AHMET"))
            continue;
        recipients->append();
        recipients->setFieldValue(QStringLiteral("CEKI_ALAN_KISI"), name);
        recipients->post();
    }
    CompanyChequeForm *form = f.openNew();
    form->m_recipientCombo->setFocus();
    f.type(typed);
    // The names offered while typing are not under test here.
    form->m_recipientCombo->completer()->popup()->hide();
    if (answer)
        f.messages.answers << answer;
    // Tab leaves the combo, which is when the name is checked against the recipients.
    f.key(Qt::Key_Tab);
    QCOMPARE(f.messages.texts(), answer ? QStringList{RecipientQuestion} : QStringList());
    QStringList names;
    // The recipients are read from first to eof, in the dataset's order.
    for (recipients->first(); !recipients->eof(); recipients->next())
        names << recipients->fieldValue(QStringLiteral("CEKI_ALAN_KISI")).toString();
    QCOMPARE(names, list);
    // The cheque keeps the name as typed either way.
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEKI_ALAN")).toString(), typed);
}

void TestCompanyEntry::payeePickedFromTheList_data()
{
    QTest::addColumn<bool>("whileTyping");   // from the names offered while typing, or the list
    QTest::newRow("offered while typing") << true;
    QTest::newRow("from the drop-down list") << false;
}

// A name picked from the recipients reaches the cheque whole, and raises no question.
void TestCompanyEntry::payeePickedFromTheList()
{
    QFETCH(bool, whileTyping);
    Fixture f;
    Dataset *recipients = f.module->recipients;
    for (const QString &name : {QStringLiteral("AHMET"), QStringLiteral("MEHMET ÖZ")}) {
        recipients->append();
        recipients->setFieldValue(QStringLiteral("CEKI_ALAN_KISI"), name);
        recipients->post();
    }
    CompanyChequeForm *form = f.openNew();
    form->m_recipientCombo->setFocus();
    if (whileTyping) {
        // The typed letters offer only the second recipient; Down selects it and Return takes it.
        f.type(QStringLiteral("meh"));
        QAbstractItemView *offered = form->m_recipientCombo->completer()->popup();
        // QTRY waits because popups are shown and hidden through the event loop.
        QTRY_VERIFY(offered->isVisible());
        QTest::keyClick(offered, Qt::Key_Down);
        QTest::keyClick(offered, Qt::Key_Return);
        QTRY_VERIFY(!offered->isVisible());
    } else {
        form->m_recipientCombo->showPopup();
        QAbstractItemView *list = form->m_recipientCombo->view();
        QTRY_VERIFY(list->isVisible());
        // End goes to the last of the two names in the drop-down list.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
    }
    QCOMPARE(form->m_recipientCombo->currentText(), QStringLiteral("MEHMET ÖZ"));
    // Tab leaves the combo for the status box with the whole name in the cheque and no question
    // shown.
    f.key(Qt::Key_Tab);
    QCOMPARE(f.focused(), form->m_statusEdit);
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("CEKI_ALAN")).toString(), QStringLiteral("MEHMET ÖZ"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCompanyEntry::recipientCheckOnlyWhenMovingOn()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    form->m_recipientCombo->setFocus();
    f.type(QStringLiteral("YOK"));
    form->m_recipientCombo->completer()->popup()->hide();
    // A dialog opening over the form (the after-save question, a message) is no leaving.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(form->m_recipientCombo, &out);
    }
    QVERIFY(f.messages.texts().isEmpty());
    f.messages.answers << MessageService::No;
    // Return is moving on, so the unknown name now raises the question, and the scripted No keeps
    // it out of the list.
    f.key(Qt::Key_Return);
    QCOMPARE(f.messages.texts(), QStringList{RecipientQuestion});
    QCOMPARE(f.focused(), form->m_statusEdit);
}

void TestCompanyEntry::enterMovesOnCtrlEnterBreaksMemoLine()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    form->m_memoEdit->setFocus();
    f.type(QStringLiteral("bir"));
    // Ctrl+Return breaks the line inside the memo instead of moving on.
    f.key(Qt::Key_Return, Qt::ControlModifier);
    f.type(QStringLiteral("iki"));
    QCOMPARE(form->m_memoEdit->toPlainText(), QStringLiteral("bir\niki"));
    QCOMPARE(f.focused(), form->m_memoEdit);
    // Plain keypad Enter leaves the memo and commits its text, line break included.
    f.key(Qt::Key_Enter);
    QVERIFY(f.focused() != form->m_memoEdit);
    QCOMPARE(form->m_memoEdit->toPlainText(), QStringLiteral("bir\niki"));
    QCOMPARE(f.ins()->fieldValue(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("bir\niki"));
}

void TestCompanyEntry::modeLetterAndF1Keys()
{
    Fixture f;
    CompanyChequeForm *form = f.openNew();
    // Clicking the status label shows the entry's mode letter, "Y" for a new cheque as in the Y
    // rows of cancelAndClose.
    QTest::mouseClick(form->m_statusLabel, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Y")});
    // A plain message: the application title, no icon, one OK button.
    QCOMPARE(f.messages.shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::None);
    QCOMPARE(f.messages.shown.first().buttons, int(MessageService::Ok));
    // F1 elsewhere opens nothing.
    form->m_branchEdit->setFocus();
    // F1 opens a pick dialog only from the bank and status controls; from the branch edit no
    // dialog or message may come.
    f.key(Qt::Key_F1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(f.watchdog.closed, 0);
    QCOMPARE(f.messages.texts().size(), 1);
}

void TestCompanyEntry::focusColourLeavesAfterPicksAndNewCheque_data()
{
    // The focus starts on this control, which must then be white.
    QTest::addColumn<QString>("start");       // the control holding the focus before
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("focusAfter");
    // Each row names the way the focus leaves the start control and the control expected to hold
    // it afterwards.
    QTest::newRow("bank picked by F1") << "bankNameEdit" << "bank F1" << "chequeNumberEdit";
    QTest::newRow("bank picked by button") << "memoEdit" << "bank button" << "chequeNumberEdit";
    QTest::newRow("bank pick declined") << "chequeNumberEdit" << "bank declined" << "bankNameEdit";
    QTest::newRow("status picked by button") << "amountEdit" << "status button" << "statusEdit";
    QTest::newRow("recipient picked from the list") << "recipientCombo" << "recipient list" << "statusEdit";
    QTest::newRow("Yeni Çek Girişi after a save") << "amountEdit" << "save new" << "dueDateEdit";
}

// The control that had the focus goes back to its resting colour once the focus has left it
// by way of a pick dialog, a pick list or the next new cheque; only the control that holds the
// focus then is white.
void TestCompanyEntry::focusColourLeavesAfterPicksAndNewCheque()
{
    QFETCH(QString, start);
    QFETCH(QString, path);
    QFETCH(QString, focusAfter);
    const QColor RestColour(231, 224, 209);
    Fixture f;
    f.db.addBankAccount(QStringLiteral("AKBANK"), QStringLiteral("MERKEZ"), QStringLiteral("111"));
    f.db.addRecipient(QStringLiteral("ALİ VELİ"));
    f.db.addRecipient(QStringLiteral("AYŞE"));
    // The rows are added straight to the tables, so both datasets are refreshed to see them.
    for (Dataset *d : {f.module->bankAccounts, f.module->recipients})
        d->refresh();
    CompanyChequeForm *form = f.openNew();
    const QStringList coloured{"dueDateEdit", "amountEdit", "bankNameEdit", "branchEdit", "accountNumberEdit",
                               "chequeNumberEdit", "recipientCombo", "statusEdit", "memoEdit"};
    auto *startControl = form->findChild<QWidget *>(start);
    // setFocus gives the start control the focus directly, without a key that might do something
    // else.
    startControl->setFocus(Qt::OtherFocusReason);
    QCOMPARE(startControl->palette().color(QPalette::Base), QColor(Qt::white));

    if (path == QLatin1String("bank F1")) {
        answerBank(true);
        f.key(Qt::Key_F1);
    } else if (path == QLatin1String("bank button")) {
        answerBank(true);
        QTest::mouseClick(form->m_bankPickButton, Qt::LeftButton);
    } else if (path == QLatin1String("bank declined")) {
        answerBank(false);
        QTest::mouseClick(form->m_bankPickButton, Qt::LeftButton);
    } else if (path == QLatin1String("status button")) {
        answerStatus(true, [] { g_testDataModule->companyStatuses->last(); });
        QTest::mouseClick(form->m_statusPickButton, Qt::LeftButton);
    } else if (path == QLatin1String("recipient list")) {
        // Typing a letter offers the two recipients in the completer; Down selects the first.
        f.type(QStringLiteral("a"));
        QAbstractItemView *list = form->m_recipientCombo->completer()->popup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form->m_recipientCombo->currentText(), QStringLiteral("ALİ VELİ"));
        // Return leaves the combo for the status box.
        f.key(Qt::Key_Return);
    } else {
        // The amount is typed in the amount edit that holds the focus, then saved with answer 1
        // for a new cheque.
        f.type(QStringLiteral("250"));
        answerAfterSave(QLatin1Char('1'));
        f.key(Qt::Key_F5);
        QCOMPARE(f.rows().size(), 1);
    }

    QCOMPARE(f.focused()->objectName(), focusAfter);
    // The control the focus left by way of a dialog, list or new cheque must be back in the rest
    // colour.
    QCOMPARE(startControl->palette().color(QPalette::Base), RestColour);
    // The names of coloured controls whose colour is wrong go into the failure message.
    const QStringList wrong = wrongFocusColours(form, coloured, RestColour);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    // Every dialog opened was answered, so the watchdog closed none.
    QCOMPARE(f.watchdog.closed, 0);
}

// QTEST_MAIN creates the QApplication the forms need and runs each slot in turn.
QTEST_MAIN(TestCompanyEntry)
#include "tst_company_entry.moc"
