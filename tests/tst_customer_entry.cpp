/*
 * Drives the customer cheque entry form with simulated keys and clicks against a new test database
 * for each case, then checks its widgets, the shared entry dataset and the rows stored in the
 * tables. init builds the database, opens the status and customer datasets on it and installs a
 * scripted message service; cleanup bumps g_testCase, deletes the form and tears the rest down.
 * Each case opens the form through openNew or openStored, which prepare the entry dataset before
 * or after constructing the form. Modal dialogs are answered by whenModal-based helpers queued
 * before the key that opens them. Questions take their reply from m_msgs->answers, and every shown
 * message is recorded in m_msgs->shown.
 */
#include "key_typing.h"
#include "scripted_message_service.h"
#include "focus_colours.h"
#include "test_database.h"

#include "config/clock.h"
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/entry/lookup_grid.h"
#include "ui/entry/customer_cheque_form.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/status_picker_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Status names as written to CEK_DURUM; InPortfolio has the same text as the default status of
// Cheque below, and UserStatus is only added to the status table by statusRule.
const QString InPortfolio = QStringLiteral("PORTFÖYDE");
const QString Collected = QStringLiteral("TAHSİL EDİLDİ");
const QString Returned = QStringLiteral("İADE EDİLDİ");
const QString Bounced = QStringLiteral("KARŞILIĞI YOK");
const QString AtBankForCollection = QStringLiteral("BANKA TAHSİLDE");
const QString Endorsed = QStringLiteral("CİRO EDİLDİ");
const QString UserStatus = QStringLiteral("PROTESTOLU");
// Expected window titles in new and update mode, compared for exact equality with windowTitle.
const QString CaptionNew = QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [YENİ KAYIT]");
const QString CaptionUpdate = QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ [KAYIT GÜNCELLEME]");
// Compared whole against the recorded message text, so the leading and inner line breaks must
// match exactly.
const QString CloseQuestion =
    QStringLiteral("\r\nAktif Çek Kaydı üzerinde değişiklikler olmuş.\r\n\r\nKayıt yapılsın mı?");
// The question asked by F9 on a changed new cheque, compared whole in cancelNewCheque.
const QString CancelQuestion =
    QStringLiteral("\r\nKayıt Üzerinde Değişiklik Olmuş.\r\n\r\nİptal Edilip Ana Forma Dönülecek.");

// Bumped after every test case, so that a helper still waiting for a dialog that never came
// gives up instead of answering a dialog of the next case.
int g_testCase = 0;

// Acts on the next modal dialog of class T as soon as it runs its event loop.
template <typename T>
void whenModal(std::function<void(T *)> act, int attempts = 200)
{
    // Captured when the lookup is queued; every retry carries the same number, so the bump in
    // cleanup stops a chain left over from a finished case.
    const int testCase = g_testCase;
    // A zero timer runs on the next turn of whichever event loop is running; when the form opens
    // the dialog with a nested modal loop, that loop fires this timer, so the callback can see the
    // dialog.
    QTimer::singleShot(0, [act, attempts, testCase] {
        if (testCase != g_testCase)
            return;
        // qobject_cast yields null both when no modal widget is up and when a modal of another
        // class is up, so a message box or another dialog is never acted on.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            act(dialog);
            return;
        }
        // Each retry queues one more zero timer; with the default of 200 the dialog is looked for
        // 201 times before the chain gives up silently.
        if (attempts > 0)
            whenModal<T>(act, attempts - 1);
    });
}

// Answers the next after-save question with '1', '2' or '3'.
void answerAfterSave(QChar answer)
{
    whenModal<AfterSaveDialog>([answer](AfterSaveDialog *d) {
        // The answer picks the function key: '1' gives F1, '2' gives F2 and any other character
        // gives F3. In newChequeSaved these lead to another new cheque, a switch to update mode
        // and closing the form.
        const int key = answer == QLatin1Char('1') ? Qt::Key_F1
                        : answer == QLatin1Char('2') ? Qt::Key_F2 : Qt::Key_F3;
        d->handleKey(key);
    });
}

// Picks `status` in the next status choice dialog (or leaves it with Vazgeç when empty).
void pickStatus(const QString &status)
{
    // decline is the dismiss path; for a real status, locate moves the shared status dataset to
    // the row whose CEK_ADI matches before confirm, which is how the wanted status reaches the
    // form.
    whenModal<StatusPickerDialog>([status](StatusPickerDialog *d) {
        if (status.isEmpty()) {
            d->decline();
            return;
        }
        g_testDataModule->customerStatuses->locate(QStringLiteral("CEK_ADI"), status);
        d->confirm();
    });
}

// Field values storeCheque writes into a stored cheque row; empty strings are written as they are.
struct Cheque
{
    QString status = QStringLiteral("PORTFÖYDE");
    QString holder;
    QString endorsee;
    QString collectionBank;
    QString collectionBranch;
    // Left empty, PARATURU is not part of the inserted values at all.
    QString currency;
};

} // namespace

// Each private slot is one test case; QtTest calls init before and cleanup after every case, and a
// slot with a _data twin runs once per row that twin adds.
class TestCustomerEntry : public QObject
{
    Q_OBJECT

private:
    // Recreated by init, so each case starts from its own database and stored counts begin from
    // what the case itself adds.
    std::unique_ptr<TestDatabase> m_db;
    // Records every message the form shows and supplies the answers a case sets before a question
    // is asked.
    std::unique_ptr<ScriptedMessageService> m_msgs;
    // Created by openNew or openStored and deleted in cleanup; the raw pointer is only valid
    // within one case.
    CustomerChequeForm *m_form = nullptr;

    // The entry dataset lives in the global data module, not in the form, so a tag or SQL set
    // before the form is built is what the form works with.
    Dataset *ds() const { return g_testDataModule->customerChequeEntry; }

    template <typename T>
    T *find(const QString &name) const
    {
        // qFatal stops the whole run rather than failing one case, so callers dereference the
        // result without checking for null.
        T *w = m_form->findChild<T *>(name);
        if (!w)
            qFatal("control %s not found", qPrintable(name));
        return w;
    }

    // Stores a cheque directly in museri_cek and returns its serial.
    qint64 storeCheque(const Cheque &c)
    {
        // Status, holder, endorsee and collection bank and branch are always written, even when
        // empty.
        QVariantMap values{{QStringLiteral("CEK_DURUM"), c.status},
                           {QStringLiteral("HESAPSAHIBI"), c.holder},
                           {QStringLiteral("KIME_CIRO"), c.endorsee},
                           {QStringLiteral("TAHSIL_BANKA"), c.collectionBank},
                           {QStringLiteral("TAHSIL_SUBE"), c.collectionBranch}};
        if (!c.currency.isEmpty())
            values.insert(QStringLiteral("PARATURU"), c.currency);
        return m_db->addCustomerCheque(values);
    }

    // What the new-cheque command does: form first, then the entry query on an appended row.
    void openNew(const std::function<void(Dataset *)> &prepare = {})
    {
        // The form is built before the query is opened and a row appended; append leaves the
        // dataset in Insert state. prepare runs after append and before show, so the values it
        // sets are what the form finds when it is shown, which statusRule relies on.
        m_form = new CustomerChequeForm(m_db->dataModule(), EntryMode::New);
        Dataset *d = ds();
        d->close();
        d->setSql(QStringLiteral("select * from museri_cek"));
        d->open();
        d->append();
        if (prepare)
            prepare(d);
        showForm();
    }

    // Here the order is reversed: the query filtered to one OTO_SN is opened first, so the form is
    // built on a row already in Browse state.
    void openStored(qint64 serial)
    {
        Dataset *d = ds();
        d->close();
        d->setSql(QStringLiteral("select * from museri_cek WHERE OTO_SN = ") + QString::number(serial));
        d->open();
        m_form = new CustomerChequeForm(m_db->dataModule(), EntryMode::Edit);
        showForm();
    }

    // A failed wait marks the case as failed but, as with any QVERIFY in a void helper, only
    // returns from this helper; the caller carries on.
    void showForm()
    {
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    // After a modal dialog closes the form may no longer be the active window, and key() sends to
    // the focus widget, which needs it. A hidden form is skipped because waiting for it to become
    // active would fail.
    void reactivate()
    {
        if (!m_form->isVisible())
            return;
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    // Focuses the control and then sends the text through typeText, so the form's own key handling
    // and look-up lists react as to real typing. With an empty text this only moves the focus,
    // which several cases use before F1 or F7.
    void type(const QString &control, const QString &text)
    {
        auto *w = find<QWidget>(control);
        w->setFocus(Qt::OtherFocusReason);
        typeText(w, text);
    }

    // Goes to whichever widget holds the focus at this moment, so the result of a key sequence
    // depends on where the previous keys moved the focus.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(k), mods);
    }

    // Reads the row from the table rather than the dataset, so it shows what was really posted. A
    // missing row gives a marker string that fails any comparison instead of an empty value that
    // might pass.
    QVariant stored(qint64 serial, const QString &field)
    {
        const QVariantMap row = m_db->row(QStringLiteral("museri_cek"), serial);
        return row.isEmpty() ? QVariant(QStringLiteral("<no row>")) : row.value(field);
    }

    // Counts the rows of the table in the database itself.
    int storedCount(const QString &table) { return m_db->count(table); }

private slots:
    void init()
    {
        // A fixed today makes the stored KAYIT_TARIHI comparable with a constant date.
        Clock::setToday(QDate(2026, 12, 13));
        // The database comes first because the status and customer datasets opened next read from
        // it.
        m_db = std::make_unique<TestDatabase>();
        g_testDataModule->customerStatuses->open();
        g_testDataModule->customers->open();
        m_msgs = std::make_unique<ScriptedMessageService>();
    }

    void cleanup()
    {
        // Bumped first, so that whenModal chains still queued from this case give up.
        ++g_testCase;
        // The form goes before the database because it works on datasets of the data module that
        // sit on that database.
        delete m_form;
        m_form = nullptr;
        m_msgs.reset();
        m_db.reset();
        // A null date undoes the fixed today for whatever runs after the tests.
        Clock::setToday(QDate());
    }

    // ---- window --------------------------------------------------------------------------------

    void windowAndControls()
    {
        openNew();
        QCOMPARE(m_form->windowTitle(), CaptionNew);
        // The new form has a fixed size and position, not one computed from the screen.
        QCOMPARE(m_form->size(), QSize(634, 332));
        QCOMPARE(m_form->pos(), QPoint(457, 200));   // its designed place on the screen
        // Focus starts in the due date edit, which enterMovesInTabOrder takes as its starting
        // point.
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("dueDateEdit")));
        QCOMPARE(find<QComboBox>(QStringLiteral("currencyBox"))->currentText(), QStringLiteral("TL"));
        // "TL" is only shown: the row is untouched until it is saved.
        QVERIFY(!ds()->isModified());
        // The status can only change through the picker, never by typing.
        QVERIFY(find<QLineEdit>(QStringLiteral("statusEdit"))->isReadOnly());
        QCOMPARE(find<QLineEdit>(QStringLiteral("statusEdit"))->text(), InPortfolio);
        // All sections that depend on the status or the endorsement box start hidden on a fresh
        // portfolio cheque.
        QVERIFY(!find<QFrame>(QStringLiteral("collectionPanel"))->isVisible());
        QVERIFY(!find<QFrame>(QStringLiteral("endorseePanel"))->isVisible());
        QVERIFY(!find<QLineEdit>(QStringLiteral("endorserEdit"))->isVisible());
        QVERIFY(!find<QWidget>(QStringLiteral("lookupGrid"))->isVisible());
        QCOMPARE(find<QToolButton>(QStringLiteral("saveButton"))->text(), QStringLiteral("KAYDET - F5"));
        QCOMPARE(find<QToolButton>(QStringLiteral("cancelButton"))->text(), QStringLiteral("İPTAL - F9"));
        QCOMPARE(find<QToolButton>(QStringLiteral("closeButton"))->text(), QStringLiteral("ÇIKIŞ - F12"));
        QVERIFY(m_form->isEntryActive());
        // The three look-up datasets are opened with the form; freshNewFormClosesWithoutQuestion
        // checks that closing the form closes them.
        for (Dataset *list : {g_testDataModule->endorserLookup, g_testDataModule->endorseeLookup,
                              g_testDataModule->bankLookup})
            QVERIFY(list->isActive());
    }

    // The captions and hints of the form: `name` is an objectName, or the caption of a label
    // that has none.
    void captionsAndHints_data()
    {
        // An empty caption is not checked for widgets that are neither buttons nor labels; an
        // empty hint means the tooltip must be empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("endorsement box") << "endorsedCheck" << "ÇEK &CİROLU >>" << "";
        QTest::newRow("endorser button") << "endorserListButton" << "> CİRO EDEN >" << "";
        QTest::newRow("currency") << "currencyBox" << "" << "Para Türü";
        QTest::newRow("status") << "statusEdit" << "" << "F1: Liste";
        QTest::newRow("status button") << "statusPickButton" << "..." << "";
        QTest::newRow("endorsee button") << "endorseeListButton" << "KİME CİRO EDİLDİ" << "";
        QTest::newRow("collection bank") << "collectionBankEdit" << "" << "F1: Liste";
        QTest::newRow("holder button") << "holderListButton" << "HESAP SAHİBİ" << "";
        QTest::newRow("bank button") << "bankListButton" << "BANKA ADI" << "";
        QTest::newRow("drawer") << "drawerEdit" << "" << "F1: Liste";
        // A label without an objectName is found through its text, so name and caption are the
        // same text here.
        QTest::newRow("drawer label") << "ÇEKİ VEREN" << "ÇEKİ VEREN" << "KEŞİDECİ";
        QTest::newRow("memo") << "memoEdit" << "" << "Yeni bir satır için Ctrl + Enter";
        QTest::newRow("menu button") << "bankMenuButton" << "Banka Bilgi Seçimi" << "";
        // One row per plain label, each named after its own text and expected without a tooltip.
        for (const char *label : {"VADE TARİHİ", "ÇEK TUTARI", "ÇEK NUMARASI", "ÇEK &DURUMU",
                                  "ŞUBE ADI", "HESAP NUMARASI", "ÇEK TAKİP NO", "BANKA ADI"})
            QTest::newRow(label) << QString::fromUtf8(label) << QString::fromUtf8(label) << "";
        QTest::newRow("heading") << " BANKA BİLGİLERİ " << " BANKA BİLGİLERİ " << "";
    }

    void captionsAndHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        openNew();
        // Falls back to searching the labels by text; if several labels share the text, the last
        // one found wins.
        QWidget *w = m_form->findChild<QWidget *>(name);
        if (!w) {
            for (QLabel *l : m_form->findChildren<QLabel *>())
                if (l->text() == name)
                    w = l;
        }
        QVERIFY2(w, qPrintable(name));
        // Line edits and the combo box have only their tooltip compared; their caption column
        // stays empty.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(b->text(), caption);
        else if (auto *l = qobject_cast<QLabel *>(w))
            QCOMPARE(l->text(), caption);
        QCOMPARE(w->toolTip(), hint);
        // The currency list must hold exactly four items in this order, the first one empty.
        if (name == QStringLiteral("currencyBox")) {
            auto *list = static_cast<QComboBox *>(w);
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QCOMPARE(items, (QStringList{QString(), QStringLiteral("TL"), QStringLiteral("€"),
                                         QStringLiteral("$")}));
        }
        // The heading label is the only row also checked for a bold font.
        if (name == QStringLiteral(" BANKA BİLGİLERİ "))
            QVERIFY(w->font().bold());
    }

    // Enter moves on like Tab through the visible controls, in their order.
    void enterMovesInTabOrder()
    {
        // Focus starts in the due date edit, so twelve Returns should visit exactly the listed
        // controls, ending on the menu button.
        openNew();
        const QStringList expected{QStringLiteral("amountEdit"), QStringLiteral("currencyBox"),
                                   QStringLiteral("chequeNumberEdit"), QStringLiteral("statusEdit"),
                                   QStringLiteral("holderEdit"), QStringLiteral("bankNameEdit"),
                                   QStringLiteral("branchEdit"), QStringLiteral("accountNumberEdit"),
                                   QStringLiteral("drawerEdit"), QStringLiteral("trackingNumberEdit"),
                                   QStringLiteral("memoEdit"), QStringLiteral("bankMenuButton")};
        QStringList seen;
        // One Return per expected control, recording where the focus lands after each.
        for (int i = 0; i < expected.size(); ++i) {
            key(Qt::Key_Return);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, expected);
        // Ctrl+Enter is the line break of the memo; a plain Enter there moves on.
        type(QStringLiteral("memoEdit"), QStringLiteral("bir"));
        // Ctrl+Return leaves the focus in the memo, so the next typeText still goes into it.
        key(Qt::Key_Return, Qt::ControlModifier);
        typeText(QApplication::focusWidget(), QStringLiteral("iki"));
        QCOMPARE(find<QPlainTextEdit>(QStringLiteral("memoEdit"))->toPlainText(), QStringLiteral("bir\niki"));
        // A plain Return leaves the memo even though it holds two lines.
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bankMenuButton"));
        // By the time the focus has left the memo, both lines are in ACIKLAMA of the row.
        QCOMPARE(ds()->fieldValue(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("bir\niki"));
    }

    // ---- a new cheque typed and saved ----------------------------------------------------------

    void newChequeSaved_data()
    {
        // The character passed to answerAfterSave for the dialog shown after a successful save.
        QTest::addColumn<QChar>("answer");
        QTest::newRow("new cheque") << QChar(QLatin1Char('1'));
        QTest::newRow("stay") << QChar(QLatin1Char('2'));
        QTest::newRow("close") << QChar(QLatin1Char('3'));
    }

    void newChequeSaved()
    {
        QFETCH(QChar, answer);
        // -1 marks "no save yet"; a successful save puts the serial of the stored row into the
        // tag, checked as serial > 0.
        ds()->setTag(-1);
        openNew();
        // Dates are typed day first with dots.
        type(QStringLiteral("dueDateEdit"), QStringLiteral("15.01.2027"));
        key(Qt::Key_Return);
        // The first Return moved the focus to the amount edit.
        typeText(QApplication::focusWidget(), QStringLiteral("250"));
        // Space multiplies the typed amount by a thousand: 250 becomes 250000, as compared below.
        key(Qt::Key_Space);                                       // thousands
        // Two Returns pass through the currency box without choosing anything, leaving its shown
        // TL.
        key(Qt::Key_Return);                                      // currency list
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chequeNumberEdit"));
        typeText(QApplication::focusWidget(), QStringLiteral("A-123"));
        // Typing into the holder opens its look-up list, which Escape closes so that Return moves
        // on to the bank name.
        type(QStringLiteral("holderEdit"), QStringLiteral("Ayşe Kaya"));
        key(Qt::Key_Escape);                                      // close the look-up list
        key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("Ziraat"));
        key(Qt::Key_Escape);
        type(QStringLiteral("memoEdit"), QStringLiteral("not"));

        // Queued before F5, because F5 opens the modal after-save dialog and the key call does not
        // return until it is answered.
        answerAfterSave(answer);
        key(Qt::Key_F5);

        const qint64 serial = ds()->tag();
        QVERIFY(serial > 0);
        QCOMPARE(stored(serial, QStringLiteral("VADE_TARIHI")).toDate(), QDate(2027, 1, 15));
        QCOMPARE(stored(serial, QStringLiteral("CEK_TUTARI")).toDouble(), 250000.0);
        QCOMPARE(stored(serial, QStringLiteral("CEK_NUMARASI")).toString(), QStringLiteral("A-123"));
        QCOMPARE(stored(serial, QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(stored(serial, QStringLiteral("BANKASI")).toString(), QStringLiteral("Ziraat"));
        QCOMPARE(stored(serial, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("not"));
        // TL was only shown, never picked, yet it is stored: the save writes the shown currency.
        QCOMPARE(stored(serial, QStringLiteral("PARATURU")).toString(), QStringLiteral("TL"));
        // The registration date comes from the fixed today set in init.
        QCOMPARE(stored(serial, QStringLiteral("KAYIT_TARIHI")).toDate(), QDate(2026, 12, 13));
        QCOMPARE(stored(serial, QStringLiteral("CEK_DURUM")).toString(), InPortfolio);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 1);

        // Answer '1' keeps the form in new mode on a fresh inserted row with its fields emptied.
        if (answer == QLatin1Char('1')) {
            QVERIFY(m_form->isVisible());
            QCOMPARE(m_form->mode(), EntryMode::New);
            QCOMPARE(m_form->windowTitle(), CaptionNew);
            QCOMPARE(ds()->state(), Dataset::State::Insert);
            QVERIFY(find<QLineEdit>(QStringLiteral("chequeNumberEdit"))->text().isEmpty());
            // The second cheque is saved as a new row of its own.
            reactivate();
            type(QStringLiteral("chequeNumberEdit"), QStringLiteral("B-7"));
            answerAfterSave(QLatin1Char('2'));
            key(Qt::Key_F5);
            // The tag now holds the serial of the second row, not the first.
            QVERIFY(ds()->tag() != serial);
            QCOMPARE(stored(ds()->tag(), QStringLiteral("CEK_NUMARASI")).toString(), QStringLiteral("B-7"));
            QCOMPARE(storedCount(QStringLiteral("museri_cek")), 2);
        } else if (answer == QLatin1Char('2')) {
            QVERIFY(m_form->isVisible());
            QCOMPARE(m_form->mode(), EntryMode::Edit);
            QCOMPARE(m_form->windowTitle(), CaptionUpdate);
            QCOMPARE(ds()->state(), Dataset::State::Browse);
            // Nothing left to undo, and nothing to ask on closing.
            reactivate();
            // Without changes, F9 in update mode neither asks nor closes the form.
            key(Qt::Key_F9);
            QVERIFY(m_form->isVisible());
            key(Qt::Key_F12);
            QVERIFY(!m_form->isVisible());
            QVERIFY(m_msgs->shown.isEmpty());
        } else {
            QVERIFY(!m_form->isVisible());
            QVERIFY(!m_form->isEntryActive());
            QVERIFY(!g_testDataModule->bankLookup->isActive());
            QVERIFY(m_msgs->shown.isEmpty());
        }
    }

    void saveFailsOnBadDateAndKeepsTyping()
    {
        openNew();
        type(QStringLiteral("chequeNumberEdit"), QStringLiteral("C-1"));
        // A day that does not exist in that month makes the save fail.
        type(QStringLiteral("dueDateEdit"), QStringLiteral("31.02.2027"));
        // Drops earlier messages, so the checks below see only what F5 produces.
        m_msgs->clear();
        key(Qt::Key_F5);
        QVERIFY(!m_msgs->shown.isEmpty());
        // The error message quotes the rejected date text as typed.
        QVERIFY(m_msgs->shown.last().text.contains(QStringLiteral("31.02.2027")));
        // Nothing is stored, the row stays in Insert and both typed texts remain in their edits.
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 0);
        QCOMPARE(ds()->state(), Dataset::State::Insert);
        QCOMPARE(find<QLineEdit>(QStringLiteral("dueDateEdit"))->text(), QStringLiteral("31.02.2027"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("chequeNumberEdit"))->text(), QStringLiteral("C-1"));
        QCOMPARE(m_form->mode(), EntryMode::New);
        QCOMPARE(m_form->windowTitle(), CaptionNew);
    }

    // A post the engine refuses shows its message; the cheque, the mode and the tag stay.
    void failedPostKeepsEverything()
    {
        // A tag that is not -1 shows whether the failed save touches it at all.
        ds()->setTag(5);
        openNew();
        type(QStringLiteral("chequeNumberEdit"), QStringLiteral("E-1"));
        key(Qt::Key_Return);
        // The table goes away behind the open entry query, so the engine refuses the post.
        {
            // A second named SQLite connection on the same file drops the table while the entry
            // query stays open on the form's connection.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(m_db->databaseFile());
            QVERIFY(other.open());
            QSqlQuery drop(other);
            QVERIFY2(drop.exec(QStringLiteral("DROP TABLE museri_cek")), qPrintable(drop.lastError().text()));
            other.close();
        }
        // removeDatabase comes after the block, so the QSqlDatabase and QSqlQuery objects using
        // the connection no longer exist when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        bool asked = false;
        // A zero-interval timer checks on every loop turn; if the after-save dialog were shown it
        // is flagged and answered, so a wrong flow fails instead of hanging the test.
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&asked] {
            if (auto *d = qobject_cast<AfterSaveDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                d->handleKey(Qt::Key_F2);
            }
        });
        watch.start();
        key(Qt::Key_F5);
        QVERIFY(!asked);
        // Exactly one message, carrying the application caption, reports the refused post.
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
        QCOMPARE(ds()->state(), Dataset::State::Insert);
        // The tag keeps 5, the value from before the save attempt.
        QCOMPARE(ds()->tag(), qint64(5));
        QCOMPARE(m_form->mode(), EntryMode::New);
        QCOMPARE(m_form->windowTitle(), CaptionNew);
        QCOMPARE(find<QLineEdit>(QStringLiteral("chequeNumberEdit"))->text(), QStringLiteral("E-1"));
        QVERIFY(m_form->isVisible());
    }

    // ---- cancel and close ----------------------------------------------------------------------

    void freshNewFormClosesWithoutQuestion()
    {
        openNew();
        // Nothing was typed, so F12 closes without a question.
        key(Qt::Key_F12);
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 0);
        // The appended row is thrown away rather than stored, leaving the dataset in Browse.
        QCOMPARE(ds()->state(), Dataset::State::Browse);
        QVERIFY(!m_form->isEntryActive());
        for (Dataset *list : {g_testDataModule->endorserLookup, g_testDataModule->endorseeLookup,
                              g_testDataModule->bankLookup})
            QVERIFY(!list->isActive());
    }

    void closeQuestion_data()
    {
        // answer is the MessageService reply given to the close question, stays says whether the
        // form remains open and rows is the expected number of stored cheques.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("rows");
        QTest::newRow("yes stores") << int(MessageService::Yes) << false << 1;
        QTest::newRow("no discards") << int(MessageService::No) << false << 0;
        QTest::newRow("cancel stays") << int(MessageService::Cancel) << true << 0;
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QFETCH(int, rows);
        ds()->setTag(-1);
        openNew();
        type(QStringLiteral("chequeNumberEdit"), QStringLiteral("K-9"));
        // The scripted reply is set before F12, the key that asks the question.
        m_msgs->answers = {answer};
        key(Qt::Key_F12);
        // Exactly one message, the close question, with caption and Yes, No and Cancel buttons.
        QCOMPARE(m_msgs->texts(), QStringList{CloseQuestion});
        QCOMPARE(m_msgs->shown.first().caption, QStringLiteral("Dikkat"));
        QCOMPARE(m_msgs->shown.first().buttons,
                 int(MessageService::Yes | MessageService::No | MessageService::Cancel));
        QCOMPARE(m_form->isVisible(), stays);
        QCOMPARE(m_form->isEntryActive(), stays);
        // The endorser look-up stays open exactly when the entry goes on.
        QCOMPARE(g_testDataModule->endorserLookup->isActive(), stays);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), rows);
        // Yes stores the cheque and fills the tag with its serial.
        if (answer == MessageService::Yes) {
            const qint64 serial = ds()->tag();
            QVERIFY(serial > 0);
            QCOMPARE(stored(serial, QStringLiteral("CEK_NUMARASI")).toString(), QStringLiteral("K-9"));
            // Kept through the question, the cheque is as complete as a saved one.
            QCOMPARE(stored(serial, QStringLiteral("PARATURU")).toString(), QStringLiteral("TL"));
            QCOMPARE(stored(serial, QStringLiteral("KAYIT_TARIHI")).toDate(), QDate(2026, 12, 13));
        } else {
            // No and Cancel never save, so the tag keeps the -1 set above.
            QCOMPARE(ds()->tag(), qint64(-1));
        }
        // Cancel keeps the typed cheque number on the form.
        if (stays)
            QCOMPARE(find<QLineEdit>(QStringLiteral("chequeNumberEdit"))->text(), QStringLiteral("K-9"));
    }

    void cancelNewCheque_data()
    {
        // typed chooses whether the cheque number is changed before F9, asked whether the cancel
        // question must appear and stays whether the form remains open.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        QTest::newRow("untouched closes") << false << int(MessageService::Yes) << false << false;
        QTest::newRow("changed, yes discards") << true << int(MessageService::Yes) << true << false;
        QTest::newRow("changed, no stays") << true << int(MessageService::No) << true << true;
    }

    void cancelNewCheque()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        openNew();
        if (typed)
            type(QStringLiteral("chequeNumberEdit"), QStringLiteral("X"));
        // Set even for the untouched row, where it must go unused because no question is asked.
        m_msgs->answers = {answer};
        key(Qt::Key_F9);
        // The untouched row expects no message at all.
        QCOMPARE(m_msgs->texts(), asked ? QStringList{CancelQuestion} : QStringList());
        QCOMPARE(m_form->isVisible(), stays);
        // No row of the three cases stores anything.
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 0);
        // A No keeps the entry going on the inserted row.
        if (stays)
            QCOMPARE(ds()->state(), Dataset::State::Insert);
    }

    void cancelInUpdateModeRestoresStoredValues()
    {
        Cheque c;
        c.holder = QStringLiteral("Ali Can");
        const qint64 serial = storeCheque(c);
        openStored(serial);
        QCOMPARE(m_form->windowTitle(), CaptionUpdate);
        // Changes the holder of a stored cheque; Escape then closes the look-up list that typing
        // opened.
        type(QStringLiteral("holderEdit"), QStringLiteral(" Bey"));
        key(Qt::Key_Escape);
        // In update mode F9 asks nothing, keeps the form open and puts the edits back to the
        // stored values, unlike new mode, where a change brings CancelQuestion.
        key(Qt::Key_F9);
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(m_form->isVisible());
        QCOMPARE(ds()->state(), Dataset::State::Browse);
        QCOMPARE(find<QLineEdit>(QStringLiteral("holderEdit"))->text(), QStringLiteral("Ali Can"));
        QVERIFY(!find<QWidget>(QStringLiteral("lookupGrid"))->isVisible());
        // The stored row is untouched.
        QCOMPARE(stored(serial, QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("Ali Can"));
    }

    // ---- status rule ---------------------------------------------------------------------------

    void statusRule_data()
    {
        // start is the status in the row when shown, picked the status chosen, collection and
        // endorsee the expected section visibility, bank, branch and kime the expected
        // TAHSIL_BANKA, TAHSIL_SUBE and KIME_CIRO after the pick, and focus the control that then
        // holds the focus.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("collection");
        QTest::addColumn<bool>("endorsee");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("kime");
        QTest::addColumn<QString>("focus");
        // YOK is what the rule writes into the fields of a section the picked status does not use.
        const QString Y = QStringLiteral("YOK");
        const QString b = QStringLiteral("Banka"), s = QStringLiteral("Şube"), k = QStringLiteral("Kime");
        // This row starts from UserStatus so that picking InPortfolio is a change away from
        // another status.
        QTest::newRow("PORTFÖYDE") << UserStatus << InPortfolio << false << false << Y << Y << Y << "statusEdit";
        QTest::newRow("TAHSİL EDİLDİ") << InPortfolio << Collected << false << false << Y << Y << Y << "statusEdit";
        QTest::newRow("İADE EDİLDİ") << InPortfolio << Returned << false << false << Y << Y << Y << "statusEdit";
        QTest::newRow("KARŞILIĞI YOK") << InPortfolio << Bounced << false << false << Y << Y << Y << "statusEdit";
        // Collection at the bank keeps bank and branch, writes YOK into KIME_CIRO, shows the
        // collection panel and focuses its bank edit.
        QTest::newRow("BANKA TAHSİLDE") << InPortfolio << AtBankForCollection << true << false << b << s << Y << "collectionBankEdit";
        QTest::newRow("CİRO EDİLDİ") << InPortfolio << Endorsed << false << true << Y << Y << k << "endorseeEdit";
        // A status the user added leaves the sections (here the endorsee one) and fields alone.
        QTest::newRow("user status") << Endorsed << UserStatus << false << true << b << s << k << "endorseeEdit";
    }

    void statusRule()
    {
        QFETCH(QString, start);
        QFETCH(QString, picked);
        QFETCH(bool, collection);
        QFETCH(bool, endorsee);
        QFETCH(QString, bank);
        QFETCH(QString, branch);
        QFETCH(QString, kime);
        QFETCH(QString, focus);
        // The user status is added to the table and the status dataset refreshed so the picker can
        // find it by name.
        m_db->addCustomerStatus(UserStatus);
        g_testDataModule->customerStatuses->refresh();
        // All three section fields hold non-YOK values before show, so each row shows which of
        // them the pick overwrites.
        openNew([&](Dataset *d) {
            d->setFieldValue(QStringLiteral("CEK_DURUM"), start);
            d->setFieldValue(QStringLiteral("TAHSIL_BANKA"), QStringLiteral("Banka"));
            d->setFieldValue(QStringLiteral("TAHSIL_SUBE"), QStringLiteral("Şube"));
            d->setFieldValue(QStringLiteral("KIME_CIRO"), QStringLiteral("Kime"));
        });
        // The sections at show follow the stored status without writing anything.
        QCOMPARE(find<QFrame>(QStringLiteral("endorseePanel"))->isVisible(), start == Endorsed);
        QCOMPARE(ds()->fieldValue(QStringLiteral("KIME_CIRO")).toString(), QStringLiteral("Kime"));

        // Queued first, because F1 in the status edit opens the modal picker.
        pickStatus(picked);
        // An empty text only puts the focus into the status edit.
        type(QStringLiteral("statusEdit"), QString());
        key(Qt::Key_F1);

        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_DURUM")).toString(), picked);
        QCOMPARE(find<QFrame>(QStringLiteral("collectionPanel"))->isVisible(), collection);
        QCOMPARE(find<QFrame>(QStringLiteral("endorseePanel"))->isVisible(), endorsee);
        QCOMPARE(ds()->fieldValue(QStringLiteral("TAHSIL_BANKA")).toString(), bank);
        QCOMPARE(ds()->fieldValue(QStringLiteral("TAHSIL_SUBE")).toString(), branch);
        QCOMPARE(ds()->fieldValue(QStringLiteral("KIME_CIRO")).toString(), kime);
        // The picker has just closed, so the form is activated again before the focus is read.
        reactivate();
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A new cheque is not stored by the pick.
        QCOMPARE(ds()->state(), Dataset::State::Insert);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 0);
    }

    void endorsedThenPortfolio()
    {
        // Picking through the button rather than F1 reaches the same rule.
        openNew();
        pickStatus(Endorsed);
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        QVERIFY(find<QFrame>(QStringLiteral("endorseePanel"))->isVisible());
        reactivate();
        // Picking the endorsed status moves the focus into the endorsee edit.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("endorseeEdit"));
        typeText(QApplication::focusWidget(), QStringLiteral("Mehmet"));
        key(Qt::Key_Escape);
        pickStatus(InPortfolio);
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        QVERIFY(!find<QFrame>(QStringLiteral("endorseePanel"))->isVisible());
        // Going back to the portfolio status writes YOK over the typed endorsee and into the
        // collection bank.
        QCOMPARE(ds()->fieldValue(QStringLiteral("KIME_CIRO")).toString(), QStringLiteral("YOK"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("TAHSIL_BANKA")).toString(), QStringLiteral("YOK"));
    }

    void statusPickDismissedChangesNothing()
    {
        openNew();
        // An empty status makes the helper decline the picker.
        pickStatus(QString());
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_DURUM")).toString(), InPortfolio);
        // Declining leaves the status as it was and the row unmodified.
        QVERIFY(!ds()->isModified());
    }

    void statusPickWithEmptyListWarns()
    {
        // Each deleteRecord removes the current status row until none is left.
        Dataset *mct = g_testDataModule->customerStatuses;
        while (!mct->isEmpty())
            mct->deleteRecord();
        // No pickStatus is queued, because with an empty list no picker opens; a warning message
        // comes instead.
        openNew();
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        QCOMPARE(m_msgs->texts(), QStringList{QStringLiteral("\r\nTANIMLI ÇEK DURUMU YOK.")});
        // The status stays at the portfolio default.
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_DURUM")).toString(), InPortfolio);
    }

    void statusPickInUpdateModeStoresAtOnce()
    {
        Cheque c;
        c.endorsee = QStringLiteral("Ahmet");
        const qint64 serial = storeCheque(c);
        // 77 shows whether the immediate store touches the tag; it must not.
        ds()->setTag(77);
        openStored(serial);
        pickStatus(AtBankForCollection);
        // In update mode the pick is posted at once: the stored row holds the new status with
        // KIME_CIRO written as YOK and the dataset is back in Browse.
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        QCOMPARE(ds()->state(), Dataset::State::Browse);
        QCOMPARE(stored(serial, QStringLiteral("CEK_DURUM")).toString(), AtBankForCollection);
        QCOMPARE(stored(serial, QStringLiteral("KIME_CIRO")).toString(), QStringLiteral("YOK"));
        QVERIFY(find<QFrame>(QStringLiteral("collectionPanel"))->isVisible());
        QCOMPARE(ds()->tag(), qint64(77));
        // The collection bank typed afterwards needs a save: closing asks.
        reactivate();
        // Typing after the pick starts a new change that is not stored yet.
        type(QStringLiteral("collectionBankEdit"), QStringLiteral("Halkbank"));
        // No discards that change, so the typed collection bank never reaches the table.
        m_msgs->answers = {MessageService::No};
        key(Qt::Key_F12);
        QCOMPARE(m_msgs->texts(), QStringList{CloseQuestion});
        QVERIFY(stored(serial, QStringLiteral("TAHSIL_BANKA")).toString() != QStringLiteral("Halkbank"));
    }

    // F1 picks a status only in the status edit; the collection bank and the drawer carry the
    // hint but open nothing.
    void f1OpensNoListOutsideTheStatus()
    {
        openNew();
        // Collection at the bank makes the collection bank edit visible so it can take the focus.
        pickStatus(AtBankForCollection);
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        reactivate();
        // Were a list to open, this answers it instead of hanging the test.
        bool opened = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&opened] {
            if (auto *d = qobject_cast<StatusPickerDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                d->decline();
            }
        });
        watch.start();
        // Each control carries the F1 hint, is focused, gets F1 and must keep the focus.
        for (const QString &name : {QStringLiteral("collectionBankEdit"), QStringLiteral("drawerEdit")}) {
            QCOMPARE(find<QLineEdit>(name)->toolTip(), QStringLiteral("F1: Liste"));
            type(name, QString());
            key(Qt::Key_F1);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        QVERIFY(!opened);
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_DURUM")).toString(), AtBankForCollection);
    }

    void storedEndorsedChequeOpensUnchanged()
    {
        Cheque c;
        // The stored row holds a collection bank although the status is endorsed, a combination
        // the rule would overwrite.
        c.status = Endorsed;
        c.endorsee = QStringLiteral("Ahmet");
        c.collectionBank = QStringLiteral("Akbank");
        const qint64 serial = storeCheque(c);
        openStored(serial);
        QVERIFY(find<QFrame>(QStringLiteral("endorseePanel"))->isVisible());
        QVERIFY(!find<QFrame>(QStringLiteral("collectionPanel"))->isVisible());
        QCOMPARE(find<QLineEdit>(QStringLiteral("endorseeEdit"))->text(), QStringLiteral("Ahmet"));
        // Opening shows the matching section without writing anything, so closing asks nothing and
        // the collection bank stays stored.
        QVERIFY(!ds()->isModified());
        key(Qt::Key_F12);
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(stored(serial, QStringLiteral("TAHSIL_BANKA")).toString(), QStringLiteral("Akbank"));
    }

    // Throwing a new row away leaves the dataset on a stored cheque: the status rule must not
    // write into that one.
    void discardingNewRowLeavesOtherChequesAlone_data()
    {
        QTest::addColumn<bool>("viaCancel");
        QTest::newRow("cancel, yes") << true;
        QTest::newRow("close, no") << false;
    }

    void discardingNewRowLeavesOtherChequesAlone()
    {
        QFETCH(bool, viaCancel);
        // A stored endorsed cheque with all three section fields filled.
        Cheque c;
        c.status = Endorsed;
        c.endorsee = QStringLiteral("Ahmet");
        c.collectionBank = QStringLiteral("Akbank");
        c.collectionBranch = QStringLiteral("Merkez");
        const qint64 serial = storeCheque(c);
        openNew();
        // Picking the bounced status makes the rule write YOK into the new row's section fields.
        pickStatus(Bounced);
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        reactivate();
        // The new row is thrown away either by F9 answered Yes or by F12 answered No.
        if (viaCancel) {
            m_msgs->answers = {MessageService::Yes};
            key(Qt::Key_F9);
        } else {
            m_msgs->answers = {MessageService::No};
            key(Qt::Key_F12);
        }
        QVERIFY(!m_form->isVisible());
        // The only message is the question itself.
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 1);
        // The stored cheque keeps all three values after the discard.
        QCOMPARE(stored(serial, QStringLiteral("KIME_CIRO")).toString(), QStringLiteral("Ahmet"));
        QCOMPARE(stored(serial, QStringLiteral("TAHSIL_BANKA")).toString(), QStringLiteral("Akbank"));
        QCOMPARE(stored(serial, QStringLiteral("TAHSIL_SUBE")).toString(), QStringLiteral("Merkez"));
        // After the discard the dataset either sits in Browse or is closed.
        QVERIFY(ds()->state() == Dataset::State::Browse || !ds()->isActive());
    }

    void afterSaveNewRowHidesSections()
    {
        openNew();
        // Ticking the box moves the focus into the endorser edit.
        find<QCheckBox>(QStringLiteral("endorsedCheck"))->click();
        typeText(QApplication::focusWidget(), QStringLiteral("Veli"));
        key(Qt::Key_Escape);
        pickStatus(Endorsed);
        find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        reactivate();
        // Answer '1' starts the next new cheque after the save.
        answerAfterSave(QLatin1Char('1'));
        key(Qt::Key_F5);
        QCOMPARE(ds()->state(), Dataset::State::Insert);
        // On the fresh row every status and endorsement section is hidden again.
        for (const char *name : {"collectionPanel", "endorseePanel", "endorserEdit", "endorserListButton"})
            QVERIFY2(m_form->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
        QCOMPARE(find<QLineEdit>(QStringLiteral("statusEdit"))->text(), InPortfolio);
        // The focus of the fresh row lands on the endorsement box.
        reactivate();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("endorsedCheck"));
        // The new row shows another status than the saved one: the rule fills it in.
        QCOMPARE(ds()->fieldValue(QStringLiteral("KIME_CIRO")).toString(), QStringLiteral("YOK"));
    }

    // ---- endorsement box -----------------------------------------------------------------------

    void endorsementBox()
    {
        openNew();
        auto *box = find<QCheckBox>(QStringLiteral("endorsedCheck"));
        // Ticking the box shows the endorser edit and its list button and focuses the edit.
        box->click();
        QVERIFY(find<QLineEdit>(QStringLiteral("endorserEdit"))->isVisible());
        QVERIFY(find<QToolButton>(QStringLiteral("endorserListButton"))->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("endorserEdit"));
        typeText(QApplication::focusWidget(), QStringLiteral("Veli"));
        key(Qt::Key_Escape);
        // Unticking hides them again but keeps the typed endorser in CIRO_EDEN while CEK_CIROLU
        // turns false.
        box->click();
        QVERIFY(!find<QLineEdit>(QStringLiteral("endorserEdit"))->isVisible());
        QVERIFY(!find<QToolButton>(QStringLiteral("endorserListButton"))->isVisible());
        QCOMPARE(ds()->fieldValue(QStringLiteral("CIRO_EDEN")).toString(), QStringLiteral("Veli"));
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_CIROLU")).toBool(), false);
    }

    void endorsedChequeShowsEndorserAtShow()
    {
        // Stored directly with CEK_CIROLU true, since the Cheque helper does not write the
        // endorsement fields.
        const qint64 serial = m_db->addCustomerCheque({{QStringLiteral("CEK_CIROLU"), true},
                                                        {QStringLiteral("CIRO_EDEN"), QStringLiteral("Hasan")}});
        openStored(serial);
        // At show the endorser edit is visible, holds the stored name and has the focus, without
        // the row being modified.
        QVERIFY(find<QLineEdit>(QStringLiteral("endorserEdit"))->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("endorserEdit"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("endorserEdit"))->text(), QStringLiteral("Hasan"));
        QVERIFY(!ds()->isModified());
    }

    // ---- thousands shortcut --------------------------------------------------------------------

    void thousandsShortcut()
    {
        openNew();
        type(QStringLiteral("amountEdit"), QStringLiteral("15"));
        // 15 followed by Space gives 15000.
        key(Qt::Key_Space);
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 15000.0);
        auto *amount = find<QLineEdit>(QStringLiteral("amountEdit"));
        // The cursor ends after the whole new text and the Space itself is not inserted.
        QCOMPARE(amount->cursorPosition(), amount->text().size());
        QVERIFY(!amount->text().contains(QLatin1Char(' ')));
        // A second Space finds the amount shown with its decimals: it keeps its value.
        key(Qt::Key_Space);
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 15000.0);
    }

    void thousandsShortcutWaitsForEditingInUpdateMode()
    {
        Cheque c;
        const qint64 serial = storeCheque(c);
        openStored(serial);
        auto *amount = find<QLineEdit>(QStringLiteral("amountEdit"));
        // In update mode the row is in Browse and nothing has been typed yet.
        amount->setFocus(Qt::OtherFocusReason);
        // Space alone neither starts editing nor multiplies: the amount keeps 100, a value
        // storeCheque does not write.
        key(Qt::Key_Space);
        QCOMPARE(ds()->state(), Dataset::State::Browse);
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 100.0);
        amount->selectAll();
        // After replacing the text with 3, Space gives 3000.
        typeText(amount, QStringLiteral("3"));
        key(Qt::Key_Space);
        QCOMPARE(ds()->fieldValue(QStringLiteral("CEK_TUTARI")).toDouble(), 3000.0);
    }

    // ---- currency ------------------------------------------------------------------------------

    void unknownStoredCurrencyIsKept()
    {
        Cheque c;
        c.currency = QStringLiteral("USD");
        const qint64 serial = storeCheque(c);
        openStored(serial);
        // A stored currency not in the list leaves the box with no current item.
        QCOMPARE(find<QComboBox>(QStringLiteral("currencyBox"))->currentIndex(), -1);
        type(QStringLiteral("chequeNumberEdit"), QStringLiteral("9"));
        answerAfterSave(QLatin1Char('2'));
        // Saving another change keeps the stored currency rather than writing the box's text.
        key(Qt::Key_F5);
        QCOMPARE(stored(serial, QStringLiteral("PARATURU")).toString(), QStringLiteral("USD"));
        QCOMPARE(stored(serial, QStringLiteral("CEK_NUMARASI")).toString(), QStringLiteral("9"));
    }

    // ---- bank information registration --------------------------------------------------------

    void optionToggleIsStored()
    {
        openNew();
        // The option is an action of the form, found by its objectName.
        QAction *option = m_form->findChild<QAction *>(QStringLiteral("autoRegisterBankAction"));
        QVERIFY(option);
        QVERIFY(!option->isChecked());
        // Each toggle flips the check and writes the new state to the ini file as 1 or 0.
        m_form->toggleAutoRegisterBank();
        QVERIFY(option->isChecked());
        IniFile ini(programFile(QStringLiteral("Ayarlar.ini")));
        QCOMPARE(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("bankaotokayit"), QString()),
                 QStringLiteral("1"));
        m_form->toggleAutoRegisterBank();
        QCOMPARE(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("bankaotokayit"), QString()),
                 QStringLiteral("0"));
    }

    void saveRegistersNewHolderOnce()
    {
        // Written before openNew, so the form finds the option switched on when it is built.
        IniFile(programFile(QStringLiteral("Ayarlar.ini")))
            .writeBool(QStringLiteral("AYARLAR"), QStringLiteral("bankaotokayit"), true);
        openNew();
        QVERIFY(m_form->findChild<QAction *>(QStringLiteral("autoRegisterBankAction"))->isChecked());
        type(QStringLiteral("holderEdit"), QStringLiteral("Zeynep Ak"));
        type(QStringLiteral("bankNameEdit"), QStringLiteral("Vakıf"));
        type(QStringLiteral("branchEdit"), QStringLiteral("Kadıköy"));
        type(QStringLiteral("accountNumberEdit"), QStringLiteral("123"));
        answerAfterSave(QLatin1Char('1'));
        key(Qt::Key_F5);
        // The save adds one customer info row carrying the typed holder, bank, branch and account.
        QCOMPARE(storedCount(QStringLiteral("museri_bilgileri")), 1);
        Dataset *info = g_testDataModule->customers;
        QVERIFY(info->locate(QStringLiteral("ADI_SOYADI"), QStringLiteral("Zeynep Ak")));
        QCOMPARE(info->fieldValue(QStringLiteral("BANKA_ADI")).toString(), QStringLiteral("Vakıf"));
        QCOMPARE(info->fieldValue(QStringLiteral("SUBESI")).toString(), QStringLiteral("Kadıköy"));
        QCOMPARE(info->fieldValue(QStringLiteral("HESAP_NO")).toString(), QStringLiteral("123"));

        // The same holder (in other letters' case, with another bank) is never added again.
        reactivate();
        // The same holder in upper case with another bank: the save must not add a second info
        // row.
        type(QStringLiteral("holderEdit"), QStringLiteral("ZEYNEP AK"));
        type(QStringLiteral("bankNameEdit"), QStringLiteral("Başka"));
        // Answer '3' closes the form after the second save.
        answerAfterSave(QLatin1Char('3'));
        key(Qt::Key_F5);
        QCOMPARE(storedCount(QStringLiteral("museri_bilgileri")), 1);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 2);
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void saveWithOptionOffRegistersNothing()
    {
        openNew();
        type(QStringLiteral("holderEdit"), QStringLiteral("Zeynep Ak"));
        answerAfterSave(QLatin1Char('3'));
        key(Qt::Key_F5);
        // With the option off, a save stores the cheque but no customer info.
        QCOMPARE(storedCount(QStringLiteral("museri_bilgileri")), 0);
        QCOMPARE(storedCount(QStringLiteral("museri_cek")), 1);
    }

    void f7RegistersShownTexts_data()
    {
        // Empty or blank holders must add nothing and show no message.
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("rows");
        QTest::newRow("new holder") << QStringLiteral("Kemal Er") << 1;
        QTest::newRow("empty holder") << QString() << 0;
        QTest::newRow("blank holder") << QStringLiteral("   ") << 0;
    }

    void f7RegistersShownTexts()
    {
        QFETCH(QString, holder);
        QFETCH(int, rows);
        openNew();
        type(QStringLiteral("bankNameEdit"), QStringLiteral("Garanti"));
        key(Qt::Key_Escape);
        // An empty holder only moves the focus into the holder edit.
        type(QStringLiteral("holderEdit"), holder);
        key(Qt::Key_Escape);
        // F7 from the holder edit itself: the typed text counts before it reaches the row.
        key(Qt::Key_F7);
        QCOMPARE(storedCount(QStringLiteral("museri_bilgileri")), rows);
        QVERIFY(m_msgs->shown.isEmpty());
        if (rows) {
            // The new info row carries the holder and the bank name typed before.
            QVERIFY(g_testDataModule->customers->locate(QStringLiteral("ADI_SOYADI"), holder));
            QCOMPARE(g_testDataModule->customers->fieldValue(QStringLiteral("BANKA_ADI")).toString(),
                     QStringLiteral("Garanti"));
        }
    }

    void menuButtonPopsUpMenu()
    {
        openNew();
        auto *grid = find<LookupGrid>(QStringLiteral("lookupGrid"));
        // Typing into the holder opens the look-up grid.
        type(QStringLiteral("holderEdit"), QStringLiteral("a"));
        QVERIFY(grid->isVisible());
        auto *button = find<QPushButton>(QStringLiteral("bankMenuButton"));
        QCOMPARE(button->text(), QStringLiteral("Banka Bilgi Seçimi"));
        // Opening the bank menu hides the grid first.
        m_form->showBankMenu();
        QVERIFY(!grid->isVisible());
        QVERIFY(m_form->bankMenu()->isVisible());
        const QList<QAction *> actions = m_form->bankMenu()->actions();
        // The menu holds exactly two actions; only the second is checkable.
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions.at(0)->text().startsWith(QStringLiteral("Aktif Banka Bilgilerini Otomatik Tanıt")));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Çek kayıt sonrası banka tanımını otomatik yap"));
        QVERIFY(actions.at(1)->isCheckable());
        // Hidden again so the popup menu does not stay open into cleanup.
        m_form->bankMenu()->hide();
    }

    // The bottom panel and the labels move the window like its caption bar.
    void dragFromPanelsAndLabels_data()
    {
        // handle is an objectName, or the word label for the label found by its text.
        QTest::addColumn<QString>("handle");
        QTest::newRow("bottom panel") << "buttonPanel";
        QTest::newRow("label") << "label";
    }

    void dragFromPanelsAndLabels()
    {
        QFETCH(QString, handle);
        openNew();
        QWidget *h = nullptr;
        // The label has no objectName, so it is found by its text.
        if (handle == QStringLiteral("label")) {
            for (QLabel *l : m_form->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("VADE TARİHİ"))
                    h = l;
        } else {
            h = find<QWidget>(handle);
        }
        QVERIFY(h);
        const QPoint start = m_form->pos();
        const QPoint local(5, 5);
        const QPoint global = h->mapToGlobal(local);
        // Events are built by hand to carry global positions along with local ones.
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(h, &press);
        // Move by (30, 20) with the left button held, then release there.
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPoint(30, 20), global + QPoint(30, 20),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h, &release);
        // The form must move by the same delta, from (457, 200) to (487, 220) for the designed
        // place; QTRY_COMPARE waits because the window system may apply the move later.
        QTRY_COMPARE(m_form->pos(), start + QPoint(30, 20));
    }

    // ---- focus colours ---------------------------------------------------------------------------

    void focusColourLeavesAfterPicksAndNewCheque_data()
    {
        // path names how the focus leaves start; focusAfter is where the focus must land.
        QTest::addColumn<QString>("start");       // the control holding the focus before
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("status picked by F1") << "statusEdit" << "status F1" << "endorseeEdit";
        QTest::newRow("status picked by button") << "chequeNumberEdit" << "status button" << "collectionBankEdit";
        QTest::newRow("holder picked from the look-up list") << "holderEdit" << "holder list" << "holderEdit";
        QTest::newRow("holder picked by its list button") << "memoEdit" << "holder button" << "holderEdit";
        QTest::newRow("Yeni Çek Girişi after a save") << "amountEdit" << "save new" << "endorsedCheck";
    }

    // The control that had the focus goes back to its resting colour once the focus has left it
    // by way of the status choice, a look-up list or the next new cheque; only the control that
    // holds the focus then is white.
    void focusColourLeavesAfterPicksAndNewCheque()
    {
        QFETCH(QString, start);
        QFETCH(QString, path);
        QFETCH(QString, focusAfter);
        // The base colour of a control without the focus; the focused control is white.
        const QColor restColour(231, 224, 209);
        // Two customers, so the look-up list has at least two rows to pick from.
        m_db->addCustomerInfo(QStringLiteral("Ahmet"), QStringLiteral("Akbank"), QStringLiteral("Merkez"), QStringLiteral("11"));
        m_db->addCustomerInfo(QStringLiteral("Ayşe"), QStringLiteral("Ziraat"), QStringLiteral("Kadıköy"), QStringLiteral("22"));
        openNew();
        // The controls whose base colour follows the focus.
        const QStringList coloured{"endorserEdit", "dueDateEdit", "amountEdit", "chequeNumberEdit", "statusEdit",
                                   "endorseeEdit", "collectionBankEdit", "collectionBranchEdit", "holderEdit",
                                   "bankNameEdit", "branchEdit", "accountNumberEdit", "drawerEdit",
                                   "trackingNumberEdit", "memoEdit"};
        auto *startControl = find<QWidget>(start);
        startControl->setFocus(Qt::OtherFocusReason);
        // Gaining the focus turns the start control white.
        QCOMPARE(startControl->palette().color(QPalette::Base), QColor(Qt::white));

        // F1 picks the endorsed status, so the focus moves to the endorsee edit.
        if (path == QLatin1String("status F1")) {
            pickStatus(Endorsed);
            key(Qt::Key_F1);
        } else if (path == QLatin1String("status button")) {
            pickStatus(AtBankForCollection);
            find<QToolButton>(QStringLiteral("statusPickButton"))->click();
        } else if (path == QLatin1String("holder list")) {
            typeText(startControl, QStringLiteral("a"));
            key(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("lookupGrid")));
            key(Qt::Key_Return);
            QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("Ahmet"));
        } else if (path == QLatin1String("holder button")) {
            find<QToolButton>(QStringLiteral("holderListButton"))->click();
            auto *grid = find<LookupGrid>(QStringLiteral("lookupGrid"));
            QVERIFY(grid->isVisible());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
            QCOMPARE(ds()->fieldValue(QStringLiteral("HESAPSAHIBI")).toString(), QStringLiteral("Ayşe"));
        } else {
            typeText(startControl, QStringLiteral("250"));
            answerAfterSave(QLatin1Char('1'));
            key(Qt::Key_F5);
            QCOMPARE(storedCount(QStringLiteral("museri_cek")), 1);
        }

        reactivate();
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // Only when the focus ended elsewhere must the start control be back at the resting
        // colour.
        if (focusAfter != start)
            QCOMPARE(startControl->palette().color(QPalette::Base), restColour);
        // The result lists the coloured controls whose colour disagrees; an empty list passes and
        // the names appear in the failure text.
        const QStringList wrong = wrongFocusColours(m_form, coloured, restColour);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    void modeLetterShown()
    {
        openNew();
        // Clicking the status label shows the letter Y in new mode.
        QTest::mouseClick(find<QLabel>(QStringLiteral("statusLabel")), Qt::LeftButton);
        QCOMPARE(m_msgs->texts(), QStringList{QStringLiteral("Y")});
        // A plain message: the application title, no icon, one OK button.
        QCOMPARE(m_msgs->shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
        // The message uses the application caption, no icon and only an OK button.
        QCOMPARE(m_msgs->shown.first().icon, MessageService::Icon::None);
        QCOMPARE(m_msgs->shown.first().buttons, int(MessageService::Ok));
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCustomerEntry)
#include "tst_customer_entry.moc"
