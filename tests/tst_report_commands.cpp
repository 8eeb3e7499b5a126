/*
 * Drives the report commands of both cheque registers against a test database and checks the SQL
 * they build, the messages they show and what reaches the report preview. Each test slot seeds
 * cheques through m_db, often points the register dataset at its table with openRegister, then
 * calls run or runCustom. init stubs the preview launcher and installs a ready hook that copies
 * the preview's caption, modality and texts into m_shown and closes the window, so a blocking
 * preview still lets run return. Scripted answers and the messages shown go through m_msg. cleanup
 * tears down what init set up, so no slot sees another slot's clock, titles or hooks.
 */
#include "config/app_error.h"
#include "config/clock.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/reports/report_criteria_dialog.h"
#include "ui/reports/report_commands.h"
#include "reports/report_document.h"
#include "reports/report_layout.h"
#include "ui/reports/report_preview.h"
#include "ui/reports/company_report_criteria_dialog.h"
#include "ui/reports/customer_report_criteria_dialog.h"
#include "register_metatype.h"
#include "scripted_message_service.h"
#include "test_database.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

using ReportCommands::Command;
// Lets Command be a QTest data column and be read back with QFETCH in the data-driven slots.
Q_DECLARE_METATYPE(ReportCommands::Command)

namespace {
// A fixed current day, handed to Clock::setToday in init, so every expected SQL date and due-date
// boundary below is computed from this one value.
const QDate Today(2026, 12, 13);

// A control of the criteria dialog by its object name; a missing one ends the run.
template <class T>
T *child(QObject *parent, const char *name)
{
    // The name is looked up recursively among all descendants, so controls inside group boxes are
    // found as well.
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// What a report command put on the screen.
struct Shown
{
    // Counts each preview that reached the ready hook; tests that expect a refusal check that it
    // stays 0.
    int previews = 0;
    // True only when the preview was the active modal widget at the moment it became ready, which
    // separates the customer side (modal) from the company side (modeless) in the checks below.
    bool modal = false;
    QString caption;
    // Every text of the preview's document, checked by whole-string equality through
    // shownContains.
    QStringList texts;
};
} // namespace

// QTest runs each private slot in declaration order and calls init before and cleanup after every
// one, including every data row of the data-driven slots.
class TestReportCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sqlTexts_data();
    void sqlTexts();
    void allRecords();
    void nothingVisibleNothingReported_data();
    void nothingVisibleNothingReported();
    void visibleRecordsFollowRegisterFilter();
    void visibleRecordsWithoutQueryListEverything();
    void dueTodayOnlyExactDate();
    void dueMessages_data();
    void dueMessages();
    void dayCountInput_data();
    void dayCountInput();
    void dayCountOutOfRange();
    void engineErrorLeavesReportClosed();
    void exportHandsRegisterDataset();
    void totalTooLargeRefused_data();
    void totalTooLargeRefused();
    void storedAmountBeyondAnyTotalRefused_data();
    void storedAmountBeyondAnyTotalRefused();
    void menus_data();
    void menus();
    void customFirstShowing();
    void customTitleStaysForLaterReports();
    void customNothingFound();
    void customSecondLayoutCustomer();
    void customExport();
    void customDialogLists();
    void customDialogDateCheck();
    void customDialogRestoredKeepsChoices();
    void customChoicesRememberedByMenu();
    void customDialogTwoDigitYears_data();
    void customDialogTwoDigitYears();
    void customDialogCancel_data();
    void customDialogCancel();

private:
    // Builds the context a report command receives; it is also passed as a factory to createMenu,
    // so menu items get a fresh context at the time they are triggered.
    ReportCommands::Context context(Register reg) const;
    void run(Register reg, Command command);
    // Runs the custom report, acting on the dialog while it is shown.
    void runCustom(Register reg, const std::function<void(ReportCriteriaDialog *)> &act);
    // Starts something that shows the criteria dialog, acting on it while it is shown.
    void actOnCriteriaDialog(const std::function<void()> &start, const std::function<void(ReportCriteriaDialog *)> &act);
    // Leaves the register dataset open on the whole table, filtered only when a filter is given.
    void openRegister(Dataset *reg, const QString &table, const QString &filter = QString());
    // QStringList::contains compares whole entries, so a label such as the record count must match
    // its full printed text, not a substring.
    bool shownContains(const QString &text) const { return m_shown.texts.contains(text); }

    // Owned by the test: created in init and deleted in cleanup, so every slot starts from freshly
    // seeded tables.
    TestDatabase *m_db = nullptr;
    // Holds the queued input answers and records the prompts and messages; created and deleted
    // together with m_db.
    ScriptedMessageService *m_msg = nullptr;
    Shown m_shown;
};

void TestReportCommands::init()
{
    // Turkish formatting gives a decimal comma and dotted thousands, as in the expected
    // "1.500,75", and the day.month.year dates in the expected SQL.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    Clock::setToday(Today);
    // Custom reports store their title in the layouts, and that title outlives the report, so it
    // is reset here and in cleanup to keep slots independent.
    ReportLayouts::resetTitles();
    m_db = new TestDatabase;
    m_msg = new ScriptedMessageService;
    m_shown = Shown();
    ReportPreview::setLauncher(
        [](const QString &, const QStringList &, const ReportPreview::Finished &) { return true; });
    ReportPreview::setReadyHook([this](ReportPreview *p) {
        ++m_shown.previews;
        // Read before closing, while the preview is still up, so modal reflects how the command
        // showed it.
        m_shown.modal = QApplication::activeModalWidget() == p;
        m_shown.caption = p->windowTitle();
        m_shown.texts = p->document().texts();
        // The close is queued rather than done inside the hook, so the preview finishes its
        // showing and a modal preview's own event loop ends afterwards, letting the command
        // return.
        QTimer::singleShot(0, p, &QWidget::close);
    });
}

void TestReportCommands::cleanup()
{
    // Hooks are cleared first because their lambdas capture this and write into m_shown.
    ReportPreview::setReadyHook(nullptr);
    ReportPreview::setLauncher(nullptr);
    delete m_msg;
    m_msg = nullptr;
    delete m_db;
    m_db = nullptr;
    // A null date hands the clock back to its normal source.
    Clock::setToday(QDate());
    ReportLayouts::resetTitles();
}

ReportCommands::Context TestReportCommands::context(Register reg) const
{
    ReportCommands::Context c;
    c.reg = reg;
    c.dataModule = &m_db->dataModule();
    // Three days ahead matches dayCount, so the warning date and the preset day count point at the
    // same day; dayCountInput's cancelled row relies on this.
    c.warningDate = Today.addDays(3);
    c.dayCount = 3;
    return c;
}

void TestReportCommands::run(Register reg, Command command)
{
    ReportCommands::run(context(reg), command);
}

void TestReportCommands::runCustom(Register reg, const std::function<void(ReportCriteriaDialog *)> &act)
{
    // Command::Custom opens the criteria dialog modally, so run only returns once act has accepted
    // or rejected it.
    actOnCriteriaDialog([this, reg] { run(reg, Command::Custom); }, act);
}

void TestReportCommands::actOnCriteriaDialog(const std::function<void()> &start,
                                             const std::function<void(ReportCriteriaDialog *)> &act)
{
    bool acted = false;
    // Acts once the dialog is up and has loaded its lists.
    QTimer poll;
    // A short interval catches the dialog soon after it appears; the timer fires inside the
    // dialog's own event loop while start is blocked.
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<ReportCriteriaDialog *>(QApplication::activeModalWidget());
        // Waits while the dialog is still loading its lists, so act never sees half-filled
        // controls; acted keeps act from running twice if events are processed inside act.
        if (!d || d->isLoading() || acted)
            return;
        acted = true;
        // Stopped before act because act may spin the event loop itself, as
        // customDialogRestoredKeepsChoices does.
        poll.stop();
        act(d);
        // Whatever the test did, never leave the dialog up.
        if (d->isVisible())
            QTimer::singleShot(0, d, &QDialog::reject);
    });
    poll.start();
    start();
    // Fails the slot when start returned without ever showing a criteria dialog.
    QVERIFY(acted);
}

void TestReportCommands::openRegister(Dataset *reg, const QString &table, const QString &filter)
{
    // The dataset is closed before its SQL and filter change so the new query takes effect on
    // open.
    reg->close();
    reg->setSql(QStringLiteral("select * from ") + table);
    reg->setFilter(filter);
    // An empty filter leaves the dataset unfiltered, so the register shows every row of the table.
    reg->setFiltered(!filter.isEmpty());
    reg->open();
}

void TestReportCommands::sqlTexts_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("sql");
    // One set of five rows per register, each row name prefixed with that register's code.
    for (const Register page : Registers::all) {
        const QString table = page == Register::Company ? "firma_cek" : "museri_cek";
        const QByteArray p = Registers::code(page).toLatin1();
        // The expected text is uppercase while openRegister sets a lowercase query, so these rows
        // show that the report builds its own SQL rather than copying the register's.
        QTest::newRow(p + " all") << page << Command::All << QString() << "SELECT * FROM " + table;
        QTest::newRow(p + " visible") << page << Command::Visible << QString() << "SELECT * FROM " + table;
        // Due today compares VADE_TARIHI with Today itself; the warning-date row below uses Today
        // plus the three days from context.
        QTest::newRow(p + " today") << page << Command::DueToday << QString()
                                    << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '13.12.2026'";
        QTest::newRow(p + " warning date") << page << Command::DueOnWarningDate << QString()
                                           << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '16.12.2026'";
        // Typing "20" moves the due date twenty days past Today, which crosses into the following
        // year in the expected text.
        QTest::newRow(p + " in 20 days") << page << Command::DueInDays << "20"
                                         << "SELECT * FROM " + table + " WHERE VADE_TARIHI = '02.01.2027'";
    }
}

void TestReportCommands::sqlTexts()
{
    QFETCH(Register, reg);
    QFETCH(Command, command);
    QFETCH(QString, input);
    QFETCH(QString, sql);
    // Both tables get a cheque so that every row's query has something to find, whichever register
    // it uses.
    m_db->addCompanyCheque();
    m_db->addCustomerCheque();
    const bool isCompany = reg == Register::Company;
    openRegister(isCompany ? g_testDataModule->companyCheques : g_testDataModule->customerCheques, Registers::table(reg));
    // Only the day-count row queues an answer; the other commands do not prompt, so no answer is
    // queued for them.
    if (!input.isNull())
        m_msg->inputs << input;
    run(reg, command);
    Dataset *report = isCompany ? g_testDataModule->companyReport : g_testDataModule->customerReport;
    QCOMPARE(report->sqlText(), sql);
}

void TestReportCommands::allRecords()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-1"}, {"CEK_TUTARI", 1500.25}});
    // The second cheque is thirty days overdue, yet All still lists it: All applies no date
    // condition.
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-2"}, {"CEK_TUTARI", 0.5}, {"VADE_TARIHI", Today.addDays(-30)}});
    m_db->addCustomerCheque({{"CEK_NUMARASI", "M-1"}});
    openRegister(g_testDataModule->companyCheques, "firma_cek");
    run(Register::Company, Command::All);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(!m_shown.modal);
    // The company side shows its preview modeless and under the register's caption.
    QCOMPARE(m_shown.caption, QString("Report Preview : FİRMA ÇEKLERİ"));
    QVERIFY(shownContains("A-1"));
    QVERIFY(shownContains("A-2"));
    QVERIFY(!shownContains("M-1"));
    QVERIFY(shownContains("FİRMA ÇEK RAPORU"));
    QVERIFY(shownContains("Rapor Tarihi :13.12.2026"));
    // 1500.25 plus 0.5 gives 1500.75, printed with Turkish separators as "1.500,75".
    QVERIFY(shownContains("1.500,75"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
    // After All, the company report dataset is expected to stay open; due-date commands on the
    // same side close it.
    QVERIFY(g_testDataModule->companyReport->isActive());   // left open
    QVERIFY(m_msg->shown.isEmpty());
}

void TestReportCommands::nothingVisibleNothingReported_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<Command>("command");
    QTest::newRow("company all") << Register::Company << Command::All;
    QTest::newRow("company visible") << Register::Company << Command::Visible;
    QTest::newRow("customer all") << Register::Customer << Command::All;
    QTest::newRow("customer visible") << Register::Customer << Command::Visible;
}

void TestReportCommands::nothingVisibleNothingReported()
{
    QFETCH(Register, reg);
    QFETCH(Command, command);
    const bool isCompany = reg == Register::Company;
    m_db->addCompanyCheque();
    m_db->addCustomerCheque();
    // The table holds cheques, but the register's query admits none.
    openRegister(isCompany ? g_testDataModule->companyCheques : g_testDataModule->customerCheques, Registers::table(reg),
                 isCompany ? "CEK_DURUMU = 'YOK'" : "CEK_DURUM = 'YOK'");
    Dataset *report = isCompany ? g_testDataModule->companyReport : g_testDataModule->customerReport;
    run(reg, command);
    // The test expects a warning with exactly this text, no preview, and a closed report dataset.
    QCOMPARE(m_msg->texts(), QStringList{"\r\nRaporlanacak kayıt yok."});
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::Warning);
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!report->isActive());
}

void TestReportCommands::visibleRecordsFollowRegisterFilter()
{
    m_db->addCustomerCheque({{"KESIDECI", "P-1"}, {"CEK_DURUM", "PORTFÖYDE"}});
    m_db->addCustomerCheque({{"KESIDECI", "T-1"}, {"CEK_DURUM", "TAHSİL EDİLDİ"}});
    m_db->addCustomerCheque({{"KESIDECI", "P-2"}, {"CEK_DURUM", "PORTFÖYDE"}});
    // The filter value is lowercase with a trailing asterisk, and the test expects it to admit
    // both PORTFÖYDE rows and reject the collected one.
    openRegister(g_testDataModule->customerCheques, "museri_cek", "(CEK_DURUM = 'portföyde*')");
    run(Register::Customer, Command::Visible);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QCOMPARE(m_shown.caption, QString("Report Preview : ALINAN ÇEKLER"));
    QVERIFY(shownContains("P-1"));
    QVERIFY(shownContains("P-2"));
    QVERIFY(!shownContains("T-1"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
    // Table order, not the grid's.
    QVERIFY(m_shown.texts.indexOf("P-1") < m_shown.texts.indexOf("P-2"));
    // The register's filter is not copied onto the report dataset: it stays unfiltered with all
    // three rows, and only the document lists the visible two.
    Dataset *report = g_testDataModule->customerReport;
    QVERIFY(report->isActive());
    QVERIFY(!report->isFiltered());
    QCOMPARE(report->filter(), QString());
    QCOMPARE(report->recordCount(), 3);
}

void TestReportCommands::visibleRecordsWithoutQueryListEverything()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-1"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "A-2"}});
    openRegister(g_testDataModule->companyCheques, "firma_cek");
    // With no filter on the register, Visible is expected to list every row, as All does.
    run(Register::Company, Command::Visible);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("A-1") && shownContains("A-2"));
    QVERIFY(shownContains("Listelenen Kayıt Sayısı :2"));
}

void TestReportCommands::dueTodayOnlyExactDate()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUGUN"}, {"VADE_TARIHI", Today}, {"CEK_DURUMU", "ÖDENDİ"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "DUN"}, {"VADE_TARIHI", Today.addDays(-1)}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "YARIN"}, {"VADE_TARIHI", Today.addDays(1)}});
    // No openRegister here: due-date commands query the table themselves and do not depend on the
    // register's state.
    run(Register::Company, Command::DueToday);
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("BUGUN"));      // whatever its status
    QVERIFY(!shownContains("DUN"));
    QVERIFY(!shownContains("YARIN"));
    // Unlike All on the same side, the due-today report leaves the company report dataset closed.
    QVERIFY(!g_testDataModule->companyReport->isActive());
}

void TestReportCommands::dueMessages_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");
    for (const Register reg : Registers::all) {
        const QByteArray code = Registers::code(reg).toLatin1();
        const char *page = code.constData();
        QTest::addRow("%s today", page) << reg << Command::DueToday << "\r\nVadesi Dolan Çek Bulunamadı.";
        QTest::addRow("%s warning", page) << reg << Command::DueOnWarningDate
                                          << "\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı.";
        // Cancelled input: the warning day count, but the message of its own command.
        QTest::addRow("%s days", page) << reg << Command::DueInDays << "\r\nVadesi Dolan Çek Bulunamadı.";
    }
}

void TestReportCommands::dueMessages()
{
    QFETCH(Register, reg);
    QFETCH(Command, command);
    QFETCH(QString, message);
    // Every cheque is due yesterday, so nothing is due today, on the warning date or three days
    // from now.
    m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(-1)}});
    m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(-1)}});
    // DueInDays gets no queued answer here, which the data rows treat as a cancelled prompt.
    run(reg, command);
    QCOMPARE(m_msg->texts(), QStringList{message});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_testDataModule->companyReport->isActive());
    QVERIFY(!g_testDataModule->customerReport->isActive());
}

void TestReportCommands::dayCountInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Letters, an empty answer and a fraction all end up at a day count of 0 in these rows, so
    // only the cheque due today is listed.
    QTest::newRow("letters") << "abc" << "BUGUN";
    QTest::newRow("empty") << "" << "BUGUN";
    QTest::newRow("fraction") << "2,5" << "BUGUN";
    QTest::newRow("seven days ago") << "-7" << "GECEN-HAFTA";
    // A null string queues a cancelled answer, so the preset count of three days from context
    // picks the cheque due on the warning date.
    QTest::newRow("cancel takes the preset") << QString() << "UYARI";
    QTest::newRow("ten") << "10" << "ON-GUN";
}

void TestReportCommands::dayCountInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QMap<QString, QDate> due{{"BUGUN", Today}, {"GECEN-HAFTA", Today.addDays(-7)},
                                   {"UYARI", Today.addDays(3)}, {"ON-GUN", Today.addDays(10)}};
    // The drawer name (KESIDECI) doubles as the marker that shows which cheque made it into the
    // preview.
    for (auto it = due.cbegin(); it != due.cend(); ++it)
        m_db->addCustomerCheque({{"KESIDECI", it.key()}, {"VADE_TARIHI", it.value()}});
    m_msg->inputs << typed;
    run(Register::Customer, Command::DueInDays);
    // The prompt uses a carriage return to break its line.
    QCOMPARE(m_msg->prompts, QStringList{"Vadesinin dolmasına kaç gün\rkalan çekleri raporlamak istersiniz."});
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    for (const QString &number : due.keys())
        QCOMPARE(shownContains(number), number == expected);
}

void TestReportCommands::dayCountOutOfRange()
{
    m_db->addCompanyCheque();
    // Adding the largest 32-bit int to Today cannot give a valid date, so the command is expected
    // to refuse with a message instead of building a query.
    m_msg->inputs << "2147483647";
    run(Register::Company, Command::DueInDays);
    QCOMPARE(m_msg->texts(), QStringList{"\r\nGirilen gün sayısı geçerli bir tarih vermiyor."});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_testDataModule->companyReport->isActive());
}

void TestReportCommands::engineErrorLeavesReportClosed()
{
    // With the company table gone, the due-today query fails; the test expects DatabaseError to
    // leave run and the report dataset to stay closed.
    m_db->dropTable("firma_cek");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, run(Register::Company, Command::DueToday));
    QVERIFY(!g_testDataModule->companyReport->isActive());
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::exportHandsRegisterDataset()
{
    // The export dialog is modal: close whatever comes up.
    QTimer closer;
    // Polls for any modal window, which here can only be the export dialog, and closes it so run
    // returns.
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // The timer must run before run is called, because the export dialog blocks inside run.
    closer.start(20);
    // The export reports an empty register in its own words, so give it a row to export.
    m_db->addCompanyCheque();
    openRegister(g_testDataModule->companyCheques, "firma_cek");
    run(Register::Company, Command::Export);
    // Export builds no preview and shows no message of its own when there are rows, and the
    // company report dataset stays closed.
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(m_msg->shown.isEmpty());
    QVERIFY(!g_testDataModule->companyReport->isActive());   // the register itself is exported
}

void TestReportCommands::totalTooLargeRefused_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("all") << Command::All;
    QTest::newRow("visible") << Command::Visible;
    QTest::newRow("due today") << Command::DueToday;
}

void TestReportCommands::totalTooLargeRefused()
{
    // Two amounts whose kuruş each fit in 64 bits but whose sum does not: the total would
    // wrap to a negative number, so no report is shown at all.
    QFETCH(Command, command);
    // 9.0e16 lira is 9.0e18 kuruş, just under the int64 maximum of about 9.22e18; the two together
    // make 1.8e19, which does not fit.
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUYUK-1"}, {"CEK_TUTARI", 9.0e16}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUYUK-2"}, {"CEK_TUTARI", 9.0e16}});
    openRegister(g_testDataModule->companyCheques, "firma_cek");
    run(Register::Company, command);
    // The refusal is expected for All, Visible and DueToday alike, since these cheques carry the
    // fixture's default due date, which the due-today rows elsewhere show to be Today.
    QCOMPARE(m_msg->texts(), QStringList{ReportTotals::tooLargeMessage()});
    QCOMPARE(m_msg->shown[0].icon, MessageService::Icon::Warning);
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::storedAmountBeyondAnyTotalRefused_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("-1e308") << -1e308;
    // 9.3e16 lira is 9.3e18 kuruş, already above the int64 maximum for a single amount; the 1e308
    // rows test both signs at the edge of double.
    QTest::newRow("just beyond kuruş in 64 bits") << 9.3e16;
}

// An amount another tool stored far beyond what kuruş in 64 bits hold never turns into a
// wrapped, negative total: the report is refused with its message.
void TestReportCommands::storedAmountBeyondAnyTotalRefused()
{
    QFETCH(double, amount);
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUYUK"}, {"CEK_TUTARI", amount}});
    // A small second cheque keeps the report from being empty, so the message can only come from
    // the oversized amount.
    m_db->addCompanyCheque({{"CEK_NUMARASI", "KUCUK"}, {"CEK_TUTARI", 1250.0}});
    openRegister(g_testDataModule->companyCheques, "firma_cek");
    run(Register::Company, Command::All);
    QCOMPARE(m_msg->texts(), QStringList{ReportTotals::tooLargeMessage()});
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::menus_data()
{
    QTest::addColumn<Register>("reg");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QStringList>("names");
    const QStringList captions{"Tümünü Raporla", "Görünen Kayıtları Raporla", "Export ( Dışa Veri Aktar )", "",
                               "Bu Gün Vadesi Dolan Çekler", "Uyarı Sistemine Göre Vadesi Dolan Çekler",
                               "X Gün Sonra Vadesi Dolanlar", "", "Özel Rapor Hazırla"};
    // Every item, separators included, carries an object name prefixed by its register, which is
    // what the menu test compares in order.
    QTest::newRow("company") << Register::Company << "companyReportMenu"
                             << QStringList{"companyReportAllAction", "companyReportVisibleAction",
                                            "companyExportAction", "companySeparatorAfterExport",
                                            "companyReportDueTodayAction", "companyReportDueOnWarningDateAction",
                                            "companyReportDueInDaysAction", "companySeparatorBeforeCustom",
                                            "companyCustomReportAction"};
    QTest::newRow("customer") << Register::Customer << "customerReportMenu"
                              << QStringList{"customerReportAllAction", "customerReportVisibleAction",
                                             "customerExportAction", "customerSeparatorAfterExport",
                                             "customerReportDueTodayAction", "customerReportDueOnWarningDateAction",
                                             "customerReportDueInDaysAction", "customerSeparatorBeforeCustom",
                                             "customerCustomReportAction"};
}

void TestReportCommands::menus()
{
    QFETCH(Register, reg);
    QFETCH(QString, menuName);
    QFETCH(QStringList, names);
    // An empty caption marks the position of a separator.
    const QStringList captions{"Tümünü Raporla", "Görünen Kayıtları Raporla", "Export ( Dışa Veri Aktar )", "",
                               "Bu Gün Vadesi Dolan Çekler", "Uyarı Sistemine Göre Vadesi Dolan Çekler",
                               "X Gün Sonra Vadesi Dolanlar", "", "Özel Rapor Hazırla"};
    // With no parent, the menu is owned by the unique_ptr and deleted at the end of the slot; the
    // lambda gives createMenu a way to build a context each time an item is triggered.
    std::unique_ptr<QMenu> menu(ReportCommands::createMenu(reg, [this, reg] { return context(reg); }, nullptr));
    QCOMPARE(menu->objectName(), menuName);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), names.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), names[i]);
        // Positions with an empty caption must be separators and all others must not.
        QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
        if (!captions[i].isEmpty())
            QCOMPARE(actions[i]->text(), captions[i]);
    }
    // An item runs its command: "Bu Gün Vadesi Dolan Çekler" with nothing due.
    actions[4]->trigger();
    QCOMPARE(m_msg->texts(), QStringList{"\r\nVadesi Dolan Çek Bulunamadı."});
}

void TestReportCommands::customFirstShowing()
{
    // A cheque without VADE_TARIHI is expected to be due today, so it falls inside the default
    // range that starts and ends on Today.
    m_db->addCompanyCheque({{"CEK_NUMARASI", "BUGUN"}});
    m_db->addCompanyCheque({{"CEK_NUMARASI", "YARIN"}, {"VADE_TARIHI", Today.addDays(1)}});
    runCustom(Register::Company, [](ReportCriteriaDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Firma Çek Raporu"));
        QVERIFY(child<QCheckBox>(d, "dateRangeCheck")->isChecked());
        QCOMPARE(child<QDateEdit>(d, "startDateEdit")->date(), Today);
        QCOMPARE(child<QDateEdit>(d, "endDateEdit")->date(), Today);
        // An index of -1 means nothing is selected: no sort order and no currency condition.
        QCOMPARE(child<QComboBox>(d, "sortFieldCombo")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(d, "currencyCombo")->currentIndex(), -1);
        QVERIFY(child<QRadioButton>(d, "ascendingRadio")->isChecked());
        QCOMPARE(child<QLineEdit>(d, "titleEdit")->text(), QString("FIRMA ÇEK RAPORU"));
        // The OK click happens inside the dialog's event loop; runCustom only returns after the
        // report has been shown.
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    // sql() has three entries: the select, the WHERE clause and an ORDER BY, left empty here
    // because no sort field was chosen.
    QCOMPARE(g_testDataModule->companyReport->sql(),
             (QStringList{"SELECT * FROM firma_cek",
                          "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2026')", ""}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(!m_shown.modal);                        // the company side waits on a modeless preview
    QVERIFY(shownContains("BUGUN"));
    QVERIFY(!shownContains("YARIN"));
    QVERIFY(shownContains("FIRMA ÇEK RAPORU"));
    QVERIFY(g_testDataModule->companyReport->isActive());  // left open on the company side
}

void TestReportCommands::customTitleStaysForLaterReports()
{
    m_db->addCustomerCheque({{"KESIDECI", "M-1"}, {"PARATURU", "€"}, {"VADE_TARIHI", Today.addDays(40)}});
    m_db->addCustomerCheque({{"KESIDECI", "M-2"}, {"PARATURU", "TL"}});
    runCustom(Register::Customer, [](ReportCriteriaDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Müsteri Çek Raporu"));
        // With the date range off, the currency condition is the only one, leaving a double space
        // after WHERE.
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(false);
        // Index 2 of the currency list yields PARATURU = '€', so only the euro cheque is listed.
        child<QComboBox>(d, "currencyCombo")->setCurrentIndex(2);
        child<QLineEdit>(d, "titleEdit")->setText("AVRO ÇEKLERİ");
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(g_testDataModule->customerReport->sql(),
             (QStringList{"SELECT * FROM museri_cek", "WHERE  (PARATURU = '€') ", ""}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(m_shown.modal);
    QVERIFY(shownContains("AVRO ÇEKLERİ"));
    QVERIFY(shownContains("M-1"));
    QVERIFY(!shownContains("M-2"));
    // The customer side shows the preview modally and closes the report dataset afterwards, while
    // the company side leaves it open.
    QVERIFY(!g_testDataModule->customerReport->isActive());   // closed on the customer side

    // A later fixed report of the same register prints the custom title.
    openRegister(g_testDataModule->customerCheques, "museri_cek");
    // The register is opened only now because the custom report does not need it, while All does.
    run(Register::Customer, Command::All);
    QCOMPARE(m_shown.previews, 2);
    QVERIFY(shownContains("AVRO ÇEKLERİ"));
    QVERIFY(!shownContains("MÜŞTERİ ÇEK RAPORU"));
    // The custom title is stored under the customer's second layout, and the company's first title
    // keeps its default.
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::CustomerSecond), QString("AVRO ÇEKLERİ"));
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::CompanyFirst), QString("FİRMA ÇEK RAPORU"));
}

void TestReportCommands::customNothingFound()
{
    // The cheque is five days overdue, outside the default range that starts and ends on Today.
    m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(-5)}});
    runCustom(Register::Company, [](ReportCriteriaDialog *d) {
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(true);
        child<QLineEdit>(d, "titleEdit")->setText("BOŞ");
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(m_msg->texts(), QStringList{"\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı."});
    QCOMPARE(m_shown.previews, 0);
    QVERIFY(!g_testDataModule->companyReport->isActive());
    // With nothing found, the typed title is not stored for later reports.
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::CompanyFirst), QString("FİRMA ÇEK RAPORU"));
}

void TestReportCommands::customSecondLayoutCustomer()
{
    // The status must exist in the status table to appear in statusList; the apostrophe checks
    // that it is quoted as a doubled quote in the SQL.
    m_db->addCustomerStatus("O'NEIL");
    m_db->addCustomerCheque({{"CEK_NUMARASI", "Q-1"}, {"CEK_DURUM", "O'NEIL"}, {"HESAPSAHIBI", "Ayşe"},
                             {"CEK_TAKIP_NO", "TK-9"}});
    m_db->addCustomerCheque({{"CEK_NUMARASI", "Q-2"}, {"CEK_DURUM", "PORTFÖYDE"}});
    runCustom(Register::Customer, [](ReportCriteriaDialog *d) {
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(false);
        // Index 0 of the currency list adds no currency condition, as the expected WHERE shows.
        child<QComboBox>(d, "currencyCombo")->setCurrentIndex(0);
        const QList<QListWidgetItem *> items = child<QListWidget>(d, "statusList")->findItems("O'NEIL", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        items[0]->setCheckState(Qt::Checked);
        d->findChild<QRadioButton *>("secondLayoutRadio")->setChecked(true);
        // On the customer side, sort index 2 becomes CEK_TUTARI, and descendingRadio adds DESC.
        child<QComboBox>(d, "sortFieldCombo")->setCurrentIndex(2);
        child<QRadioButton>(d, "descendingRadio")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(g_testDataModule->customerReport->sql(),
             (QStringList{"SELECT * FROM museri_cek", "WHERE  ((CEK_DURUM = 'O''NEIL'))", "ORDER BY CEK_TUTARI DESC"}));
    QCOMPARE(m_shown.previews, 1);
    // HESAP SAHİBİ and the tracking number only appear in the second layout.
    QVERIFY(shownContains("HESAP SAHİBİ"));   // the second layout's columns
    QVERIFY(shownContains("TK-9"));
    QVERIFY(!shownContains("Q-2"));
}

void TestReportCommands::customExport()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "E-1"}});
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        // The criteria dialog itself is spared, so only the export dialog opened by OK is closed.
        QWidget *w = QApplication::activeModalWidget();
        if (w && !qobject_cast<ReportCriteriaDialog *>(w))
            w->close();
    });
    closer.start(20);
    runCustom(Register::Company, [](ReportCriteriaDialog *d) {
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(false);
        d->findChild<QRadioButton *>("exportRadio")->setChecked(true);
        child<QLineEdit>(d, "titleEdit")->setText("DIŞA");
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(m_shown.previews, 0);
    // Unlike the preview path, custom export leaves the report dataset open with the selected row.
    QVERIFY(g_testDataModule->companyReport->isActive());
    QCOMPARE(g_testDataModule->companyReport->recordCount(), 1);
    // Choosing export stores the typed title under the company's second layout.
    QCOMPARE(ReportLayouts::title(ReportLayouts::Id::CompanySecond), QString("DIŞA"));
}

void TestReportCommands::customDialogLists()
{
    m_db->addBankAccount("Ziraat", "Merkez", "1");
    m_db->addBankAccount("Ziraat", "Şube", "2");
    // Bank names come one per account row, so Ziraat with two branches appears twice.
    m_db->addBankAccount("Garanti");
    QStringList firstStatuses, firstBanks, secondBanks;
    // checkedAfterNone starts at -1 so the check below fails if the lambda never ran.
    int checkedAfterAll = 0, checkedAfterNone = -1;
    runCustom(Register::Company, [&](ReportCriteriaDialog *d) {
        for (int i = 0; i < child<QListWidget>(d, "nameList")->count(); ++i)
            firstBanks << child<QListWidget>(d, "nameList")->item(i)->text();
        for (int i = 0; i < child<QListWidget>(d, "statusList")->count(); ++i) {
            firstStatuses << child<QListWidget>(d, "statusList")->item(i)->text();
            QCOMPARE(child<QListWidget>(d, "statusList")->item(i)->checkState(), Qt::Unchecked);
        }
        QCOMPARE(child<QToolButton>(d, "checkAllStatusesButton")->toolTip(), QString("Tümünü seç"));
        QCOMPARE(child<QToolButton>(d, "uncheckAllStatusesButton")->toolTip(), QString("Tüm seçimi kaldir"));
        QTest::mouseClick(child<QToolButton>(d, "checkAllNamesButton"), Qt::LeftButton);
        for (int i = 0; i < child<QListWidget>(d, "nameList")->count(); ++i)
            checkedAfterAll += child<QListWidget>(d, "nameList")->item(i)->checkState() == Qt::Checked;
        QTest::mouseClick(child<QToolButton>(d, "uncheckAllNamesButton"), Qt::LeftButton);
        checkedAfterNone = 0;
        for (int i = 0; i < child<QListWidget>(d, "nameList")->count(); ++i)
            checkedAfterNone += child<QListWidget>(d, "nameList")->item(i)->checkState() == Qt::Checked;
        // All statuses are checked and then the dialog is rejected, so the second showing can
        // prove that checks are not kept.
        QTest::mouseClick(child<QToolButton>(d, "checkAllStatusesButton"), Qt::LeftButton);
        d->reject();
    });
    QCOMPARE(firstBanks, (QStringList{"Ziraat", "Ziraat", "Garanti"}));
    QStringList tableStatuses;
    // The status list is expected to hold the CEK_ADI column of table fct in table order.
    for (const QVariant &v : m_db->column("fct", "CEK_ADI"))
        tableStatuses << v.toString();
    QCOMPARE(firstStatuses, tableStatuses);
    QVERIFY(!firstStatuses.isEmpty());
    QCOMPARE(checkedAfterAll, 3);
    QCOMPARE(checkedAfterNone, 0);

    // The next showing reloads the lists: new rows appear, checks are gone.
    m_db->addBankAccount("Akbank");
    // The dataset behind the bank list is refreshed so the new account is visible to the dialog.
    g_testDataModule->bankAccounts->refresh();
    bool statusesUnchecked = true;
    runCustom(Register::Company, [&](ReportCriteriaDialog *d) {
        for (int i = 0; i < child<QListWidget>(d, "nameList")->count(); ++i)
            secondBanks << child<QListWidget>(d, "nameList")->item(i)->text();
        for (int i = 0; i < child<QListWidget>(d, "statusList")->count(); ++i)
            statusesUnchecked &= child<QListWidget>(d, "statusList")->item(i)->checkState() == Qt::Unchecked;
        d->reject();
    });
    QCOMPARE(secondBanks, (QStringList{"Ziraat", "Ziraat", "Garanti", "Akbank"}));
    QVERIFY(statusesUnchecked);
    QCOMPARE(m_shown.previews, 0);
}

void TestReportCommands::customDialogDateCheck()
{
    m_db->addCompanyCheque({{"CEK_NUMARASI", "D-1"}, {"VADE_TARIHI", Today.addDays(-2)}});
    runCustom(Register::Company, [this](ReportCriteriaDialog *d) {
        // Set directly, then clicked below, so the click always turns the range off, whatever
        // state an earlier showing left.
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(true);   // as an earlier case may have left it
        // Switching the range off disables the pickers ...
        QTest::mouseClick(child<QCheckBox>(d, "dateRangeCheck"), Qt::LeftButton, {}, QPoint(5, child<QCheckBox>(d, "dateRangeCheck")->height() / 2));
        QVERIFY(!child<QCheckBox>(d, "dateRangeCheck")->isChecked());
        QVERIFY(!child<QDateEdit>(d, "startDateEdit")->isEnabled() && !child<QDateEdit>(d, "endDateEdit")->isEnabled() && !child<QGroupBox>(d, "dateFieldGroup")->isEnabled());
        // ... but the dates are still checked.
        child<QDateEdit>(d, "startDateEdit")->setDate(Today);
        // The start date is three days after the end date, an inverted range.
        child<QDateEdit>(d, "endDateEdit")->setDate(Today.addDays(-3));
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
        // The dates are validated even with the range switched off; the dialog stays open after
        // the message.
        QCOMPARE(m_msg->texts(), QStringList{"\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."});
        QVERIFY(d->isVisible());
        QTest::mouseClick(child<QCheckBox>(d, "dateRangeCheck"), Qt::LeftButton, {}, QPoint(5, child<QCheckBox>(d, "dateRangeCheck")->height() / 2));
        QVERIFY(child<QDateEdit>(d, "startDateEdit")->isEnabled() && child<QDateEdit>(d, "endDateEdit")->isEnabled() && child<QGroupBox>(d, "dateFieldGroup")->isEnabled());
        // With the range back on and the dates in order, OK is expected to run the report, listing
        // the cheque due two days ago.
        child<QDateEdit>(d, "startDateEdit")->setDate(Today.addDays(-3));
        child<QDateEdit>(d, "endDateEdit")->setDate(Today);
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(shownContains("D-1"));
}

void TestReportCommands::customDialogRestoredKeepsChoices()
{
    // Bringing the minimised dialog back is no new showing: checks and dates stay.
    bool kept = false;
    runCustom(Register::Customer, [&](ReportCriteriaDialog *d) {
        // The first status item is checked below, so the list must not be empty.
        QVERIFY(child<QListWidget>(d, "statusList")->count() > 0);
        child<QListWidget>(d, "statusList")->item(0)->setCheckState(Qt::Checked);
        child<QDateEdit>(d, "startDateEdit")->setDate(Today.addDays(-10));
        d->showMinimized();
        // Events are processed after each state change so that any handler reacting to the window
        // being shown again has run before the values are read.
        QCoreApplication::processEvents();
        d->showNormal();
        QCoreApplication::processEvents();
        kept = child<QListWidget>(d, "statusList")->item(0)->checkState() == Qt::Checked && child<QDateEdit>(d, "startDateEdit")->date() == Today.addDays(-10);
        d->reject();
    });
    QVERIFY(kept);
}

void TestReportCommands::customChoicesRememberedByMenu()
{
    // The menu of a register keeps the choices for its next custom report, cancelled or not;
    // the dates and the check lists start afresh on every showing.
    m_db->addCompanyCheque({{"CEK_NUMARASI", "R-1"}, {"PARATURU", "TL"}});
    std::unique_ptr<QMenu> menu(ReportCommands::createMenu(Register::Company,
                                                           [this] { return context(Register::Company); }, nullptr));
    QAction *custom = menu->findChild<QAction *>("companyCustomReportAction");
    QVERIFY(custom);
    // The menu's action is triggered instead of run, so the choices go through the menu's memory
    // of the last use.
    actOnCriteriaDialog([custom] { custom->trigger(); }, [](ReportCriteriaDialog *d) {
        child<QCheckBox>(d, "dateRangeCheck")->click();
        child<QRadioButton>(d, "entryDateRadio")->setChecked(true);
        child<QRadioButton>(d, "secondLayoutRadio")->setChecked(true);
        child<QComboBox>(d, "sortFieldCombo")->setCurrentIndex(4);
        child<QRadioButton>(d, "descendingRadio")->setChecked(true);
        child<QComboBox>(d, "currencyCombo")->setCurrentIndex(1);
        child<QLineEdit>(d, "titleEdit")->setText("HATIRLANAN");
        child<QListWidget>(d, "statusList")->item(0)->setCheckState(Qt::Checked);
        child<QDateEdit>(d, "startDateEdit")->setDate(Today.addDays(-30));
        // The dialog is cancelled; the next showing must still bring back these choices.
        QTest::mouseClick(child<QPushButton>(d, "cancelButton"), Qt::LeftButton);
    });
    QCOMPARE(m_shown.previews, 0);
    actOnCriteriaDialog([custom] { custom->trigger(); }, [](ReportCriteriaDialog *d) {
        QVERIFY(!child<QCheckBox>(d, "dateRangeCheck")->isChecked());
        QVERIFY(!child<QDateEdit>(d, "startDateEdit")->isEnabled());
        QVERIFY(child<QRadioButton>(d, "entryDateRadio")->isChecked());
        QVERIFY(child<QRadioButton>(d, "secondLayoutRadio")->isChecked());
        QCOMPARE(child<QComboBox>(d, "sortFieldCombo")->currentIndex(), 4);
        QVERIFY(child<QRadioButton>(d, "descendingRadio")->isChecked());
        QCOMPARE(child<QComboBox>(d, "currencyCombo")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(d, "titleEdit")->text(), QString("HATIRLANAN"));
        // The status check and the start date are not remembered: the list starts unchecked and
        // the date is back to Today.
        QCOMPARE(child<QListWidget>(d, "statusList")->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(child<QDateEdit>(d, "startDateEdit")->date(), Today);
        QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    // Currency index 1 gives PARATURU = 'TL', and company sort index 4 with descending gives ORDER
    // BY CEK_NUMARASI DESC; the entry date choice adds nothing because the date range is off.
    QCOMPARE(g_testDataModule->companyReport->sql(),
             (QStringList{"SELECT * FROM firma_cek", "WHERE  (PARATURU = 'TL') ", "ORDER BY CEK_NUMARASI DESC"}));
    QCOMPARE(m_shown.previews, 1);
    QVERIFY(shownContains("HATIRLANAN"));

    // A run without the menu's memory starts from the dialog's first state.
    runCustom(Register::Company, [](ReportCriteriaDialog *d) {
        QVERIFY(child<QCheckBox>(d, "dateRangeCheck")->isChecked());
        QCOMPARE(child<QComboBox>(d, "sortFieldCombo")->currentIndex(), -1);
        QCOMPARE(child<QLineEdit>(d, "titleEdit")->text(), QString("FIRMA ÇEK RAPORU"));
        d->reject();
    });
}

void TestReportCommands::customDialogTwoDigitYears_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("year");
    // byFocus set means the year is taken when the focus leaves the picker, not by pressing Enter.
    QTest::addColumn<bool>("byFocus");   // leave the picker by moving the focus, not by Enter
    QTest::addColumn<QString>("where");
    const QString end = " AND (VADE_TARIHI <='13.12.2026')";
    // Two-digit years from 50 to 99 fall in the 1900s, so "75" gives 1975; "00" to "49" fall in
    // the 2000s, as the "49 is 2049" row shows.
    QTest::newRow("75 is 1975") << "startDateEdit" << "75" << false << "WHERE (VADE_TARIHI >='13.12.1975')" + end;
    QTest::newRow("50 is 1950") << "startDateEdit" << "50" << false << "WHERE (VADE_TARIHI >='13.12.1950')" + end;
    QTest::newRow("00 is 2000") << "startDateEdit" << "00" << false << "WHERE (VADE_TARIHI >='13.12.2000')" + end;
    QTest::newRow("10 is 2010") << "startDateEdit" << "10" << false << "WHERE (VADE_TARIHI >='13.12.2010')" + end;
    QTest::newRow("four digits") << "startDateEdit" << "1999" << false << "WHERE (VADE_TARIHI >='13.12.1999')" + end;
    QTest::newRow("49 is 2049") << "endDateEdit" << "49" << false
                                << "WHERE (VADE_TARIHI >='13.12.2026') AND (VADE_TARIHI <='13.12.2049')";
    QTest::newRow("taken when the picker loses the focus")
        << "startDateEdit" << "99" << true << "WHERE (VADE_TARIHI >='13.12.1999')" + end;
}

void TestReportCommands::customDialogTwoDigitYears()
{
    QFETCH(QString, picker);
    QFETCH(QString, year);
    QFETCH(bool, byFocus);
    QFETCH(QString, where);
    m_db->addCompanyCheque({{"CEK_NUMARASI", "Y-1"}});
    runCustom(Register::Company, [&](ReportCriteriaDialog *d) {
        // Unchecking first and then clicking always leaves the range switched on, through a real
        // toggle, whatever an earlier showing left.
        child<QCheckBox>(d, "dateRangeCheck")->setChecked(false);
        child<QCheckBox>(d, "dateRangeCheck")->click();
        child<QGroupBox>(d, "dateFieldGroup")->findChild<QRadioButton *>("dueDateRadio")->setChecked(true);
        // Sort and currency are cleared so the expected SQL holds only the date clause and an
        // empty ORDER BY.
        child<QComboBox>(d, "sortFieldCombo")->setCurrentIndex(-1);
        child<QComboBox>(d, "currencyCombo")->setCurrentIndex(-1);
        auto *edit = d->findChild<QDateEdit *>(picker);
        edit->setFocus();
        // Only the year section is selected, so the typed digits replace the year and keep the day
        // and month of Today.
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, year);
        if (byFocus) {
            // Moving the focus to the title edit commits the typed year before OK is clicked.
            child<QLineEdit>(d, "titleEdit")->setFocus();
            QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton);
        } else {
            // Enter in the picker takes the year and confirms through the default button.
            QTest::keyClick(edit, Qt::Key_Return);
        }
    });
    QCOMPARE(g_testDataModule->companyReport->sql(), (QStringList{"SELECT * FROM firma_cek", where, ""}));
    QCOMPARE(m_shown.previews, 1);
}

void TestReportCommands::customDialogCancel_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Vazgeç") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("F12") << 2;
    QTest::newRow("close box") << 3;
}

void TestReportCommands::customDialogCancel()
{
    QFETCH(int, how);
    m_db->addCompanyCheque();
    // An earlier confirmed use does not make a later cancel run a report.
    runCustom(Register::Company, [](ReportCriteriaDialog *d) { QTest::mouseClick(child<QPushButton>(d, "okButton"), Qt::LeftButton); });
    QCOMPARE(m_shown.previews, 1);
    g_testDataModule->companyReport->close();
    // The report's SQL is set to a marker text; if a cancel rebuilt the query, the text would
    // change.
    g_testDataModule->companyReport->setSql(QString("SELECT * FROM firma_cek WHERE OTO_SN = 0"));
    runCustom(Register::Company, [how](ReportCriteriaDialog *d) {
        switch (how) {
        case 0: QTest::mouseClick(child<QPushButton>(d, "cancelButton"), Qt::LeftButton); break;
        case 1: QTest::keyClick(d, Qt::Key_Escape); break;
        // F12 is expected to cancel the dialog just as Esc, the Vazgeç button and the close box
        // do.
        case 2: QTest::keyClick(d, Qt::Key_F12); break;
        default: d->close(); break;
        }
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(m_shown.previews, 1);
    // The marker SQL is unchanged and no second preview appeared, so no cancel path built or ran a
    // report.
    QCOMPARE(g_testDataModule->companyReport->sqlText(), QString("SELECT * FROM firma_cek WHERE OTO_SN = 0"));
}

// QTEST_MAIN supplies main, creating the application object the widgets need and running every
// private slot; the moc include is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestReportCommands)
#include "tst_report_commands.moc"
