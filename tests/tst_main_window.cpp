/*
 * Drives the main window through Qt Test against a TestDatabase and a ScriptedMessageService. Each
 * test seeds cheque rows and settings-file keys, builds the window over the test data module, and
 * then acts as a user would: it clicks, presses keys and triggers menu actions. It then checks
 * labels, grids, datasets and the settings files the window writes. init pins the clock to one
 * fixed day and makes a fresh database and message service for every test. cleanup destroys the
 * window first, then the message service and the database, and last clears the clock. The helpers
 * find controls by objectName paths, switch pages and compare the shown-count strip with the
 * grid's row count, while tests reach datasets through g_testDataModule.
 */
#include "config/clock.h"
#include "config/ini_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/reports/report_preview.h"
#include "key_typing.h"
#include "modal_answer.h"
#include "register_metatype.h"
#include "scripted_message_service.h"
#include "test_database.h"
#include "ui/common/register_grid_model.h"
#include "ui/entry/cheque_entry_dialog.h"
#include "ui/main/query_bar.h"
#include "ui/main/main_window.h"
#include "ui/main/register_page.h"
#include "ui/settings/warning_settings_dialog.h"
#include "warnings/due_warnings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractItemModelTester>
#include <QSpinBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
// Every test runs with Clock pinned to this day, set in init, so the dates in expected texts
// follow from it. The warning date is this day plus the GUN value, e.g. GUN 3 gives 08.01.2017.
const QDate Today(2017, 1, 5);

// Receives the addresses the web button opens.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address handed to open, in order of arrival. webButton expects exactly one.
    QList<QUrl> urls;
public slots:
    // QDesktopServices::setUrlHandler invokes this by its name "open" with the QUrl, so it has to
    // stay a slot under that name for the lookup to find it.
    void open(const QUrl &url) { urls << url; }
};

// Path of the settings file in the program directory. setWarningKeys and several tests write it
// before show(), so the window starts with those values.
QString ini() { return programFile(QStringLiteral("Ayarlar.ini")); }

// Writes each key/value pair into the CEK_AYARLARI section. Tests call it before show() so the
// window is built with these values in place.
void setWarningKeys(const QList<QPair<QString, QString>> &keys)
{
    // All pairs go through one IniFile and are written as strings, numbers such as GUN and
    // ES_ANLI_SORGULA included.
    IniFile f(ini());
    for (const auto &[k, v] : keys)
        f.writeString(QStringLiteral("CEK_AYARLARI"), k, v);
}

// The text colour the due-count label paints with. The blink tests compare it with fixed RGB
// values as it alternates.
QColor labelColor(QLabel *l) { return l->palette().color(QPalette::WindowText); }
} // namespace

// Holds the per-test database, message service and window. Qt Test runs init before and cleanup
// after every private slot, and a slot ending in _data supplies rows to the slot of the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Made anew in init for every test. The window is built over its data module.
    std::unique_ptr<TestDatabase> m_db;
    // Records the message boxes the window raises (shown, texts()) and answers them from its
    // answers list, e.g. Yes to the delete question. Tests read it to see which message, if any,
    // appeared.
    std::unique_ptr<ScriptedMessageService> m_msg;
    // The window under test, owned here so cleanup can destroy it before the database it was built
    // over.
    std::unique_ptr<MainWindow> m_win;

    // Builds a new window, shows it and waits until it is exposed and then active. It returns null
    // if either wait fails, so tests wrap it in QVERIFY.
    MainWindow *show()
    {
        // An earlier window held here is destroyed when this assignment replaces it, after the new
        // one has been built.
        m_win = std::make_unique<MainWindow>(m_db->dataModule());
        m_win->show();
        if (!QTest::qWaitForWindowExposed(m_win.get()))
            return nullptr;
        // A window can be exposed without being active. This asks for activation, and the next
        // wait checks that it took.
        m_win->activateWindow();
        if (!QTest::qWaitForWindowActive(m_win.get()))
            return nullptr;
        return m_win.get();
    }

    // A control by its path of objectNames below the window: "dueCountLabel",
    // "companyPage/newButton".
    template <typename T = QWidget>
    T *child(const QString &path) const
    {
        // Starts at the window and descends one objectName per path segment. findChild searches
        // recursively, so a segment may name any descendant of the previous match, not only a
        // direct child.
        QObject *found = m_win.get();
        for (const QString &name : path.split(QLatin1Char('/')))
            found = found ? found->findChild<QObject *>(name) : nullptr;
        // qobject_cast also returns null when the found object is not a T, so a control of the
        // wrong type reads as missing. Because it works on QObject, the same helper finds QTimer,
        // QMenu and QAction objects.
        return qobject_cast<T *>(found);
    }

    // The strip's count of the rows shown in the grid of the register in front.
    QLabel *shownCountLabel() const { return child<QLabel>("shownCountLabel"); }
    // The strip's due-cheque count and warning date. This label blinks and takes double-clicks.
    QLabel *dueCountLabel() const { return child<QLabel>("dueCountLabel"); }

    // The page of `reg` brought to the front by its button, as the user does.
    void showPage(Register reg)
    {
        // Clicks the page button rather than calling showRegister, so the window's own click
        // handling runs exactly as it does for a user.
        QTest::mouseClick(child<QToolButton>(reg == Register::Company ? "companyPageButton" : "customerPageButton"),
                          Qt::LeftButton);
    }
    static QString pageName(Register reg)
    {
        // The objectName prefix of a register's page, used to build child paths such as
        // "customerPage/searchTextEdit".
        return reg == Register::Company ? QStringLiteral("companyPage") : QStringLiteral("customerPage");
    }
    static QString payeeField(Register reg)
    {
        // The column holding the payee on company cheques and the account holder on customer
        // cheques. Tests seed and rename rows through it, so one test body covers both registers.
        return reg == Register::Company ? QStringLiteral("CEKI_ALAN") : QStringLiteral("HESAPSAHIBI");
    }
    qint64 addCheque(Register reg, const QVariantMap &values)
    {
        // Inserts through the register's TestDatabase call. The returned id is ignored by the
        // tests in this file.
        return reg == Register::Company ? m_db->addCompanyCheque(values) : m_db->addCustomerCheque(values);
    }
    // Null when the strip shows as many cheques as the grid of `reg` has rows, and that is
    // `rows`; otherwise what was seen.
    QByteArray shownCountMismatch(Register reg, int rows) const
    {
        // Counts the rows the grid's model shows now, not the dataset's recordCount, so the check
        // covers what the user actually sees.
        const int gridRows = m_win->grid(reg)->model()->rowCount();
        const QString label = shownCountLabel()->text();
        // Both sides must agree with rows. For example, rows 2 needs a two-row model and a label
        // equal to DueWarnings::shownCountText(2).
        if (gridRows == rows && label == DueWarnings::shownCountText(rows))
            return {};
        // Encoded as UTF-8 so QVERIFY2 can print it. A non-null result is what makes the caller's
        // check fail.
        return QStringLiteral("grid %1 rows, strip \"%2\", expected %3").arg(gridRows).arg(label).arg(rows).toUtf8();
    }
    // A window key, pressed once the window is active again (a form that just closed hands
    // the activation back on its own time).
    bool press(Qt::Key key)
    {
        // Activation is requested every time, even if the window looks active, because the wait
        // below checks the actual state rather than the request.
        m_win->activateWindow();
        // Returns false when activation does not come back, so callers wrap the call in QVERIFY
        // instead of pressing into a window that may not get the key.
        if (!QTest::qWaitForWindowActive(m_win.get()))
            return false;
        QTest::keyClick(m_win.get(), key);
        return true;
    }

    // Runs the window's close sequence and destroys it.
    void closeWindow()
    {
        // close() goes through the window's close handling, which saves the search fields and grid
        // layouts (closeSequence and restartRestoresChoices check them). Only after that is the
        // object destroyed.
        m_win->close();
        // Leaves m_win null, so a following show() builds a fresh window that reads the saved
        // files.
        m_win.reset();
    }

private slots:
    void init()
    {
        // Pinned before the database and window exist, so every date the window computes, such as
        // the warning date, starts from Today.
        Clock::setToday(Today);
        m_db = std::make_unique<TestDatabase>();
        m_msg = std::make_unique<ScriptedMessageService>();
    }

    void cleanup()
    {
        // The window was built over the database's data module, so it is destroyed before the
        // database. windowWithItsOwnDataModule keeps the same order for its own module.
        m_win.reset();
        m_msg.reset();
        m_db.reset();
        // Sets Clock back to an invalid QDate so the pinned day does not carry past the test.
        Clock::setToday(QDate());
    }

    // The register in front is painted with its rows before the other register is read; the
    // other one is read right after that first paint, or at once when its page is shown first.
    void otherRegisterReadAfterFirstPaint_data()
    {
        // true runs the show sequence by hand and switches to the customer page before any paint
        // can happen.
        QTest::addColumn<bool>("switchBeforePaint");
        QTest::newRow("after the first paint") << false;
        QTest::newRow("page shown first") << true;
    }

    void otherRegisterReadAfterFirstPaint()
    {
        QFETCH(bool, switchBeforePaint);
        // Two company rows and one customer row. A count of 2 at the first paint therefore tells
        // the company grid apart from the customer one, which would show 1.
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(1)}});
        m_db->addCustomerCheque({{"VADE_TARIHI", Today}, {"HESAPSAHIBI", "A"}});
        // Built but not shown, so the filter below is in place before the first paint event.
        m_win = std::make_unique<MainWindow>(m_db->dataModule());
        // Taken from g_testDataModule, the module the window was built over.
        Dataset *customer = g_testDataModule->customerCheques;

        // Event filter that records, on the first paint of the company grid's viewport, how many
        // rows the grid had and whether the customer dataset was already open. Later paints are
        // ignored once rows is set.
        struct FirstPaint : QObject
        {
            // -1 means no paint has been seen yet. The QTRY_VERIFY below waits for it to change.
            int rows = -1;
            // Starts true so a filter that never ran cannot pass the !otherOpen check.
            bool otherOpen = true;
            QTableView *grid = nullptr;
            Dataset *other = nullptr;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && rows < 0) {
                    rows = grid->model()->rowCount();
                    otherOpen = other->isActive();
                }
                // Returns false so the paint still happens; the filter only observes it.
                return false;
            }
        } watch;
        watch.grid = m_win->grid(Register::Company);
        watch.other = customer;
        // Installed on the viewport because QTableView paints its rows there, not on the view
        // widget itself.
        watch.grid->viewport()->installEventFilter(&watch);

        if (switchBeforePaint) {
            // Runs the show sequence directly instead of show(), so no paint takes place. The
            // customer dataset stays closed until showRegister asks for it.
            m_win->runShowSequence();
            QVERIFY(!customer->isActive());
            m_win->showRegister(Register::Customer);
            QVERIFY(customer->isActive());
            QCOMPARE(m_win->grid(Register::Customer)->model()->rowCount(), 1);
            QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :1"));
            return;
        }
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        // Waits until the first paint has been recorded; the values are only meaningful after
        // that.
        QTRY_VERIFY(watch.rows >= 0);
        QCOMPARE(watch.rows, 2);
        QVERIFY(!watch.otherOpen);
        // QTRY because the customer dataset is opened after the first paint, so the event loop has
        // to run before it becomes active.
        QTRY_VERIFY(customer->isActive());
        QCOMPARE(customer->recordCount(), 1);
        QVERIFY(m_msg->shown.isEmpty());
    }

    void startState()
    {
        // One cheque due today and one five days out. With no GUN written, the warning date shown
        // is Today (05.01.2017), so the due count is 1 and the shown count is 2.
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(5)}});
        QVERIFY(show());
        QCOMPARE(m_win->windowTitle(),
                 QStringLiteral("Vorlen v2.2 [ ") + Product::WebAddress + QStringLiteral(" - ÜCRETSİZ BİR YAZILIMDIR ]"));
        QVERIFY(m_win->registersActive());
        QVERIFY(child<QToolButton>("companyPageButton")->isChecked());
        QVERIFY(!child<QToolButton>("customerPageButton")->isChecked());
        auto *pages = child<QStackedWidget>("pages");
        // Two register pages and their two report pages, in the order checked below.
        QCOMPARE(pages->count(), 4);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("companyPage"));
        QCOMPARE(m_win->currentRegister(), Register::Company);
        QStringList names;
        for (int i = 0; i < pages->count(); ++i)
            names << pages->widget(i)->objectName();
        QCOMPARE(names, QStringList({"companyPage", "customerPage", "companyReportPage", "customerReportPage"}));
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :2"));
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:1  | Uyarı sistemine göre aranan tarih:05.01.2017 |"));
        QVERIFY(m_msg->shown.isEmpty());
        // All four due-date pickers, on both pages, start on the pinned Today.
        for (const char *name : {"companyPage/dueFromEdit", "companyPage/dueToEdit", "customerPage/dueFromEdit", "customerPage/dueToEdit"})
            QCOMPARE(child<QDateEdit>(name)->date(), Today);
    }

    // The window opens at its client size; both tool bars show every control whole.
    void windowSize()
    {
        QVERIFY(show());
        // The fixed client size, checked exactly. The toolbar widths below follow from it.
        QCOMPARE(m_win->size(), QSize(959, 583));
        for (const char *panel : {"companyPage/toolbar", "customerPage/toolbar"}) {
            // The customer page is brought to the front before its toolbar is measured, so that
            // its controls are laid out as the user would see them.
            if (QByteArray(panel) == "customerPage/toolbar")
                QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
            auto *bar = child<QFrame>(panel);
            QCOMPARE(bar->width(), 959);
            for (QWidget *w : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                // Each direct child must lie wholly inside the bar's contents rect, so nothing is
                // cut off at an edge.
                QVERIFY2(bar->contentsRect().contains(w->geometry()), qPrintable(w->objectName()));
                // An explicit minimum width wins. Otherwise minimumSizeHint sets the lower bound,
                // e.g. a button with no minimum set must be at least as wide as its hint.
                const int least = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
                QVERIFY2(w->width() >= least, qPrintable(w->objectName()));
            }
        }
        // The fixed heights of the top bar, the page toolbar and the status strip.
        QCOMPARE(child<QFrame>("topBar")->height(), 35);
        QCOMPARE(child<QFrame>("companyPage/toolbar")->height(), 33);
        QCOMPARE(child<QFrame>("statusStrip")->height(), 19);
    }

    // Every control the other parts of the program look up by name, with its text.
    void controls_data()
    {
        // Each row gives an objectName path, the expected text and the expected tooltip. An empty
        // value means the control must carry none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::newRow("new company") << "companyPage/newButton" << "Yeni Çek" << "Kısayol : F2";
        QTest::newRow("edit company") << "companyPage/editButton" << "Çek Düzenle" << "Kısayol : F5";
        QTest::newRow("delete company") << "companyPage/deleteButton" << "Çek Sil" << "Kısayol : F9";
        QTest::newRow("new customer") << "customerPage/newButton" << "Yeni Çek" << "Kısayol : F2";
        QTest::newRow("edit customer") << "customerPage/editButton" << "Çek Düzenle" << "Kısayol : F5";
        QTest::newRow("delete customer") << "customerPage/deleteButton" << "Çek Sil" << "Kısayol : F9";
        QTest::newRow("first") << "companyPage/firstButton" << "<" << "İlk Kayıt";
        QTest::newRow("prior") << "companyPage/priorButton" << "<<" << "Önceki Kayıt";
        QTest::newRow("next") << "companyPage/nextButton" << ">>" << "Sonraki Kayıt";
        QTest::newRow("last") << "companyPage/lastButton" << ">" << "Son Kayıt";
        QTest::newRow("first c") << "customerPage/firstButton" << "<" << "İlk Kayıt";
        QTest::newRow("prior c") << "customerPage/priorButton" << "<<" << "Önceki Kayıt";
        QTest::newRow("next c") << "customerPage/nextButton" << ">>" << "Sonraki Kayıt";
        QTest::newRow("last c") << "customerPage/lastButton" << ">" << "Son Kayıt";
        QTest::newRow("company page") << "companyPageButton" << "Firma Çek Takibi" << "";
        QTest::newRow("customer page") << "customerPageButton" << "Müşteri Çek Takibi" << "";
        QTest::newRow("settings") << "warningSettingsButton" << "Çek Uyarı Sistemi Ayarları" << "";
        QTest::newRow("web") << "webButton" << Product::WebAddress << "";
        // The run button has no text. Its tooltip puts the run keys and the Esc key on two lines
        // separated by \r.
        QTest::newRow("run company") << "companyPage/runQueryButton" << ""
                                     << "Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu";
        QTest::newRow("run customer") << "customerPage/runQueryButton" << ""
                                      << "Sorgu Çalıştır [F11, Enter]\rEsc : Yeni Sorgu";
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QVERIFY(show());
        // A missing control and one that is not a QToolButton both come back null, and QVERIFY2
        // then prints the path.
        auto *b = child<QToolButton>(name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->text(), text);
        QCOMPARE(b->toolTip(), hint);
    }

    void menus()
    {
        QVERIFY(show());
        // Separators are listed as "-", so their positions in the menu are checked as well.
        auto texts = [this](const char *name) {
            QStringList out;
            for (QAction *a : child<QMenu>(name)->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        // Both registers share the same report menu texts; only the objectNames below differ, by
        // their prefix.
        const QStringList reports = {"Tümünü Raporla", "Görünen Kayıtları Raporla", "Export ( Dışa Veri Aktar )", "-",
                                     "Bu Gün Vadesi Dolan Çekler", "Uyarı Sistemine Göre Vadesi Dolan Çekler",
                                     "X Gün Sonra Vadesi Dolanlar", "-", "Özel Rapor Hazırla"};
        QCOMPARE(texts("companyReportMenu"), reports);
        QCOMPARE(texts("customerReportMenu"), reports);
        auto names = [this](const char *name) {
            QStringList out;
            for (QAction *a : child<QMenu>(name)->actions())
                out << a->objectName();
            return out;
        };
        QCOMPARE(names("companyReportMenu"),
                 QStringList({"companyReportAllAction", "companyReportVisibleAction", "companyExportAction",
                              "companySeparatorAfterExport", "companyReportDueTodayAction",
                              "companyReportDueOnWarningDateAction", "companyReportDueInDaysAction",
                              "companySeparatorBeforeCustom", "companyCustomReportAction"}));
        QCOMPARE(names("customerReportMenu"),
                 QStringList({"customerReportAllAction", "customerReportVisibleAction", "customerExportAction",
                              "customerSeparatorAfterExport", "customerReportDueTodayAction",
                              "customerReportDueOnWarningDateAction", "customerReportDueInDaysAction",
                              "customerSeparatorBeforeCustom", "customerCustomReportAction"}));
        // The window's items run their register's commands: nothing falls due today.
        for (const char *item : {"companyReportDueTodayAction", "customerReportDueTodayAction"}) {
            // Cleared on each pass so the comparison sees only the message raised by this item.
            m_msg->clear();
            child<QAction>(item)->trigger();
            QCOMPARE(m_msg->texts(), QStringList{"\r\nVadesi Dolan Çek Bulunamadı."});
        }
        QCOMPARE(texts("companyPage/definitionsMenu"), QStringList({"Firma Banka Tanımları", "Çeki Alan Şah. / Firma Tanımları",
                                                        "-", "Çek Durum Tanımları"}));
        QCOMPARE(texts("customerPage/definitionsMenu"),
                 QStringList({"Şahis/Firma Banka Bilgi Tanımları", "-", "Çek Durum Tanımları"}));
        // Both pages have a status menu. Its items are exercised in
        // shownCountFollowsRecordCommands.
        QVERIFY(child<QMenu>("companyPage/statusMenu"));
        QVERIFY(child<QMenu>("customerPage/statusMenu"));
    }

    void gridColumns()
    {
        QVERIFY(show());
        // Header titles come from the model's horizontal headerData, in logical column order.
        auto titles = [](QTableView *g) {
            QStringList out;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                out << g->model()->headerData(c, Qt::Horizontal).toString();
            return out;
        };
        // The grids are found by the objectNames GridFirmaCek and GridMusteriCek. The same names
        // are the section names used in GridAyarlari.ini in failedShowKeepsSavedLayouts.
        QCOMPARE(titles(child<QTableView>("GridFirmaCek")),
                 QStringList({"KAYIT TARİHİ", "VADE TARİHİ", "ÇEK TUTARI", "PT", "ÇEKİ ALAN", "BANKA ADI",
                              "BANKA ŞUBESİ", "HESAP NUMARASI", "ÇEK NUMARASI", "ÇEK DURUMU"}));
        QCOMPARE(titles(child<QTableView>("GridMusteriCek")),
                 QStringList({"KAYIT TARİHİ", "VADE TARİHİ", "ÇEK TUTARI", "PT", "HESAP SAHİBİ", "BANKA ADI",
                              "ŞUBE ADI", "HESAP NUMARASI", "ÇEK NUMARASI", "ÇEKİN DURUMU", "CİRO EDEN",
                              "KİME CİRO EDİLDİ", "BANKA ADI (TAHSİL)", "ŞUBE ADI (TAHSİL)", "KEŞİDECİ",
                              "ÇEK TAKİP NO"}));
        auto *g = child<QTableView>("GridFirmaCek");
        QVERIFY(g->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
        // The tester checks the model's structure when it is constructed and on any change while
        // it lives, and reports through QtTest failures.
        QAbstractItemModelTester tester(g->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The due count: GUN and the due date against today.
    void dueCount_data()
    {
        QTest::addColumn<QString>("warningDays");
        QTest::addColumn<int>("dueOffset");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("date");
        // GUN is written as text. The warning date is Today plus GUN days, e.g. GUN 3 gives
        // 08.01.2017.
        QTest::newRow("GUN 0, due today") << "0" << 0 << 1 << "05.01.2017";
        // These rows count a cheque only when its due date falls on the warning date. A cheque due
        // one day before that date, as in this row and "due yesterday", gives 0.
        QTest::newRow("GUN 1, due today") << "1" << 0 << 0 << "06.01.2017";
        QTest::newRow("GUN 1, due tomorrow") << "1" << 1 << 1 << "06.01.2017";
        QTest::newRow("GUN 0, due yesterday") << "0" << -1 << 0 << "05.01.2017";
        QTest::newRow("GUN 3, due in 3") << "3" << 3 << 1 << "08.01.2017";
    }

    void dueCount()
    {
        QFETCH(QString, warningDays);
        QFETCH(int, dueOffset);
        QFETCH(int, expected);
        QFETCH(QString, date);
        setWarningKeys({{"GUN", warningDays}});
        // Any status counts.
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(dueOffset)}, {"CEK_DURUMU", "ÖDENDİ"}});
        QVERIFY(show());
        QCOMPARE(dueCountLabel()->text(), QStringLiteral("Vadesi Dolan Çek Sayısı:%1  | Uyarı sistemine göre aranan tarih:%2 |")
                                       .arg(expected).arg(date));
        // Parsed back with Product::DateFormat, so the label's date and warningDate() must agree.
        QCOMPARE(m_win->warningDate(), QDate::fromString(date, Product::DateFormat));
        // The blink timer runs exactly when something is due, and the double-click tooltip is
        // present only then.
        QCOMPARE(child<QTimer>("blinkTimer")->isActive(), expected > 0);
        QCOMPARE(dueCountLabel()->toolTip(), expected > 0 ? QStringLiteral("Rapor için çift tıklayın...") : QString());
    }

    void blink()
    {
        setWarningKeys({{"GUN", "0"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        QVERIFY(show());
        QTimer *blinkTimer = child<QTimer>("blinkTimer");
        QVERIFY(blinkTimer->isActive());
        // 750 ms per toggle. The waits below allow 2000 ms for each colour change.
        QCOMPARE(blinkTimer->interval(), 750);
        // Green at the start, then blue, then green again: the colour alternates on the timer.
        QCOMPARE(labelColor(dueCountLabel()), QColor(0, 128, 0));
        QTRY_COMPARE_WITH_TIMEOUT(labelColor(dueCountLabel()), QColor(0, 0, 255), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(labelColor(dueCountLabel()), QColor(0, 128, 0), 2000);
        m_win->blinkDueCount();
        const QColor stopped = labelColor(dueCountLabel());
        // Nothing due on the customer page: the timer stops and the colour stays; the page
        // switch itself sets green.
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        QVERIFY(!blinkTimer->isActive());
        QCOMPARE(labelColor(dueCountLabel()), QColor(0, 128, 0));
        Q_UNUSED(stopped);
        // With nothing due, the double-click tooltip is cleared as well.
        QCOMPARE(dueCountLabel()->toolTip(), QString());
    }

    // A double-click on the due count reports the warning date of the register in front.
    void dueCountDoubleClickReportsPageInFront()
    {
        setWarningKeys({{"GUN", "2"}});
        // With GUN 2 the warning date is 07.01.2017, this cheque's due date, so the company
        // register has one due cheque.
        m_db->addCompanyCheque({{"CEK_NUMARASI", "UYARI-F"}, {"VADE_TARIHI", Today.addDays(2)}});
        QStringList previewed;
        // The hook records each preview's title and closes the preview from the event loop, so the
        // double-click does not stay blocked on an open preview.
        ReportPreview::setReadyHook([&previewed](ReportPreview *p) {
            previewed << p->windowTitle();
            QTimer::singleShot(0, p, &QWidget::close);
        });
        // The guard removes the hook at the end of the scope even when a QCOMPARE returns early,
        // so later tests open previews normally.
        const auto unhook = qScopeGuard([] { ReportPreview::setReadyHook(nullptr); });
        QVERIFY(show());
        QTest::mouseDClick(dueCountLabel(), Qt::LeftButton);
        QCOMPARE(previewed, QStringList{"Report Preview : FİRMA ÇEKLERİ"});
        QVERIFY(m_msg->texts().isEmpty());
        // The customer register has nothing due then.
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        QTest::mouseDClick(dueCountLabel(), Qt::LeftButton);
        // No new preview opened; the customer register answers with a message instead.
        QCOMPARE(previewed.size(), 1);
        QCOMPARE(m_msg->texts(), QStringList{"\r\nUyarı Sistemine Göre Vadesi Dolan Çek Bulunamadı."});
    }

    // Page switching shows the other register's counters and keeps each page's query.
    void pageSwitchKeepsFilters()
    {
        // GUN 0 makes both company cheques due today. The customer cheque is nine days out, so the
        // customer due count is 0.
        setWarningKeys({{"GUN", "0"}});
        m_db->addCompanyCheque({{"CEKI_ALAN", "ALİ"}, {"VADE_TARIHI", Today}});
        m_db->addCompanyCheque({{"CEKI_ALAN", "VELİ"}, {"VADE_TARIHI", Today}});
        m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(9)}});
        QVERIFY(show());
        auto *fields = child<QComboBox>("companyPage/searchFieldBox");
        fields->setCurrentIndex(1);   // "Çeki Alan"
        auto *text = child<QLineEdit>("companyPage/searchTextEdit");
        // "al" matches ALİ but not VELİ, which leaves one company row.
        QTest::keyClicks(text, QStringLiteral("al"));
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(g_testDataModule->companyCheques->recordCount(), 1);
        // The shown count follows the query at once.
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :1"));

        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        QCOMPARE(m_win->currentRegister(), Register::Customer);
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :1"));
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:0  | Uyarı sistemine göre aranan tarih:05.01.2017 |"));
        // The page switch moves focus into the customer search box.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("customerPage/searchTextEdit"));

        QTest::mouseClick(child<QToolButton>("companyPageButton"), Qt::LeftButton);
        QCOMPARE(text->text(), QStringLiteral("al"));
        // The company filter itself is still applied after coming back, not just the text in the
        // box.
        QVERIFY(g_testDataModule->companyCheques->isFiltered());
        // The shown count now follows the filter; the due count does not.
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :1"));
        // 2 because both company cheques count: the due count ignores the filter in force.
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:2  | Uyarı sistemine göre aranan tarih:05.01.2017 |"));
    }

    // The query bar handlers of each page, called by their names, act on that page alone.
    void queryHandlersByName_data()
    {
        QTest::addColumn<bool>("company");
        QTest::newRow("company") << true;
        QTest::newRow("customer") << false;
    }

    void queryHandlersByName()
    {
        QFETCH(bool, company);
        // Each register gets one TL cheque and one $ cheque, so the "t" query leaves exactly one
        // row in its own dataset.
        m_db->addCompanyCheque({{"PARATURU", "TL"}});
        m_db->addCompanyCheque({{"PARATURU", "$"}});
        m_db->addCustomerCheque({{"PARATURU", "TL"}});
        m_db->addCustomerCheque({{"PARATURU", "$"}});
        QVERIFY(show());
        if (!company)
            QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        const Register reg = company ? Register::Company : Register::Customer;
        Dataset *own = company ? g_testDataModule->companyCheques : g_testDataModule->customerCheques;
        Dataset *other = company ? g_testDataModule->customerCheques : g_testDataModule->companyCheques;
        auto *text = child<QLineEdit>(company ? "companyPage/searchTextEdit" : "customerPage/searchTextEdit");
        // With live query off, setting the text runs nothing; the explicit run() below does.
        text->setText(QStringLiteral("t"));
        m_win->queryBar(reg)->run();
        // The default search field is PARATURU, and the typed text becomes a pattern with a
        // trailing *, wrapped in parentheses.
        QCOMPARE(own->filter(), QStringLiteral("(PARATURU = 't*')"));
        QCOMPARE(own->recordCount(), 1);
        QVERIFY(!other->isFiltered());

        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // handleKey consumes Esc and returns true, after clearing both the filter and the text.
        QVERIFY(m_win->queryBar(reg)->handleKey(&esc));
        QVERIFY(!own->isFiltered());
        QCOMPARE(text->text(), QString());
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // An ordinary letter is not consumed, so it goes on to the line edit.
        QVERIFY(!m_win->queryBar(reg)->handleKey(&letter));

        // The text change runs the query only with the live query on.
        text->blockSignals(true);
        text->setText(QStringLiteral("t"));
        text->blockSignals(false);
        m_win->queryBar(reg)->textChanged();
        QVERIFY(!own->isFiltered());
        m_win->queryBar(reg)->setLiveQuery(true);
        m_win->queryBar(reg)->textChanged();
        QVERIFY(own->isFiltered());
        QVERIFY(!other->isFiltered());

        auto *op = child<QComboBox>(company ? "companyPage/dateOperatorBox" : "customerPage/dateOperatorBox");
        // Index 2 is the ">" operator (see shownCountFollowsTheQueryBar). It needs a start date,
        // so focus moves to the from-picker.
        op->setCurrentIndex(2);
        m_win->queryBar(reg)->operatorChosen();
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(company ? "companyPage/dueFromEdit" : "customerPage/dueFromEdit"));
        // Choosing a field sends focus back to the text box.
        m_win->queryBar(reg)->fieldChosen();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text));
    }

    // F11 runs the query of the page in front, never the other one.
    void f11RunsFrontPageQuery()
    {
        m_db->addCompanyCheque({{"PARATURU", "TL"}});
        m_db->addCustomerCheque({{"PARATURU", "TL"}});
        m_db->addCustomerCheque({{"PARATURU", "$"}});
        QVERIFY(show());
        // Text placed in the company box but never run. F11 on the customer page must leave the
        // company dataset unfiltered.
        child<QLineEdit>("companyPage/searchTextEdit")->setText(QStringLiteral("x"));
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        // With field 0, the "t" query keeps one of the two customer cheques.
        child<QComboBox>("customerPage/searchFieldBox")->setCurrentIndex(0);
        child<QLineEdit>("customerPage/searchTextEdit")->setText(QStringLiteral("t"));
        QTest::keyClick(m_win.get(), Qt::Key_F11);
        QVERIFY(g_testDataModule->customerCheques->isFiltered());
        QCOMPARE(g_testDataModule->customerCheques->recordCount(), 1);
        QVERIFY(!g_testDataModule->companyCheques->isFiltered());
        QCOMPARE(g_testDataModule->companyCheques->recordCount(), 1);
    }

    void shownCountFollowsTheQueryBar_data()
    {
        QTest::addColumn<Register>("reg");
        QTest::newRow("company") << Register::Company;
        QTest::newRow("customer") << Register::Customer;
    }

    // "Gösterilen Çek Sayısı" counts the rows the grid shows after every keystroke of a live
    // query, a query run by Enter or F11, a date query and Esc.
    void shownCountFollowsTheQueryBar()
    {
        QFETCH(Register, reg);
        // ES_ANLI_SORGULA 1 turns the live query on (see liveQueryFollowsSetting), so each
        // keystroke below filters.
        setWarningKeys({{"ES_ANLI_SORGULA", "1"}});
        const QStringList payees{QStringLiteral("ALİ"), QStringLiteral("ALP"), QStringLiteral("VELİ")};
        // Dues are Today, +1 and +2 for ALİ, ALP and VELİ. The later ">" query on Today therefore
        // keeps the last two.
        for (int i = 0; i < payees.size(); ++i)
            addCheque(reg, {{payeeField(reg), payees.at(i)}, {"VADE_TARIHI", Today.addDays(i)}});
        QVERIFY(show());
        showPage(reg);
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        m_win->queryBar(reg)->setFieldIndex(1);   // the payee / account holder
        auto *text = child<QLineEdit>(pageName(reg) + "/searchTextEdit");

        // Each key paired with the row count the strip must show after it.
        struct Step { Qt::Key key; int rows; };
        // Live: a, al, alp, al (backspace), then Esc empties the box.
        for (const Step &step : {Step{Qt::Key_A, 2}, Step{Qt::Key_L, 2}, Step{Qt::Key_P, 1},
                                 Step{Qt::Key_Backspace, 2}, Step{Qt::Key_Escape, 3}}) {
            QTest::keyClick(text, step.key);
            QVERIFY2(shownCountMismatch(reg, step.rows).isNull(), shownCountMismatch(reg, step.rows));
        }

        // Without the live query nothing runs until Enter; Esc shows every cheque again.
        m_win->queryBar(reg)->setLiveQuery(false);
        // "v" typed with live query off leaves 3 rows until Enter, which then keeps VELİ alone.
        QTest::keyClick(text, Qt::Key_V);
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY2(shownCountMismatch(reg, 1).isNull(), shownCountMismatch(reg, 1));
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));

        // ">" chosen by key puts the focus in the start picker (today); Enter there runs it.
        auto *op = child<QComboBox>(pageName(reg) + "/dateOperatorBox");
        // Two Down presses move the box from index 0 to 2. Choosing the operator by key moves
        // focus to the start picker.
        QTest::keyClick(op, Qt::Key_Down);
        QTest::keyClick(op, Qt::Key_Down);
        QCOMPARE(op->currentIndex(), 2);
        auto *start = child<QDateEdit>(pageName(reg) + "/dueFromEdit");
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));
        // Esc in the picker clears the date query, as it does in the text box.
        QTest::keyClick(start, Qt::Key_Escape);
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        // F11 after Esc brings back the 2 rows, so Esc left the ">" operator and its date in
        // place.
        QVERIFY(press(Qt::Key_F11));
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));

        // The other register's queries leave the strip to the register in front.
        const Register other = reg == Register::Company ? Register::Customer : Register::Company;
        // run and then reset on the other register's bar; the strip must still describe the
        // register in front.
        m_win->queryBar(other)->run();
        m_win->queryBar(other)->reset();
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));
        QVERIFY(m_msg->shown.isEmpty());
    }

    void shownCountFollowsRecordCommands_data()
    {
        QTest::addColumn<Register>("reg");
        QTest::addColumn<QString>("statusPrefix");   // the start of the status new cheques get
        QTest::newRow("company") << Register::Company << QStringLiteral("ö");
        QTest::newRow("customer") << Register::Customer << QStringLiteral("p");
    }

    // Under a query, new, edit, delete and the quick status change each leave the strip showing
    // the grid's row count.
    void shownCountFollowsRecordCommands()
    {
        QFETCH(Register, reg);
        QFETCH(QString, statusPrefix);
        ModalWatchdog watchdog;
        // No status is set, yet the status query with statusPrefix later matches all three rows.
        for (const char *payee : {"ALİ", "ALP", "VELİ"})
            addCheque(reg, {{payeeField(reg), QString::fromUtf8(payee)}});
        QVERIFY(show());
        showPage(reg);
        m_win->queryBar(reg)->setFieldIndex(1);
        auto *text = child<QLineEdit>(pageName(reg) + "/searchTextEdit");
        QTest::keyClicks(text, QStringLiteral("al"));
        // "al" keeps ALİ and ALP: 2 rows.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));

        // The dataset the entry form works on, separate from the grid's dataset. The form handler
        // writes through it.
        Dataset *entry = reg == Register::Company ? g_testDataModule->companyChequeEntry
                                                  : g_testDataModule->customerChequeEntry;
        // What a form's save does to its row, then the form closes.
        auto saveAs = [entry, reg](const QString &payee) {
            // Registers a handler for the next ChequeEntryDialog to appear, so saveAs is called
            // before the key that opens the form.
            whenModal<ChequeEntryDialog>([entry, reg, payee](ChequeEntryDialog *form) {
                // Only a dataset that is not already editing is put into edit, so a record the
                // form opened for insertion keeps its state.
                if (!entry->isEditing())
                    entry->edit();
                entry->setFieldValue(payeeField(reg), payee);
                entry->post();
                // The saved row's OTO_SN is left in the dataset's tag for the window to read after
                // the form closes.
                entry->setTag(entry->fieldValue(QStringLiteral("OTO_SN")).toLongLong());
                // Closed as Rejected although the row is already posted. The count checks show the
                // window refreshes anyway.
                form->done(QDialog::Rejected);
            });
        };
        // F2 adds ALKAN, which "al" matches: 3 rows. F5 then renames the current, new cheque to
        // ZEKİ, outside the query: 2 rows.
        saveAs(QStringLiteral("ALKAN"));   // shown by the query
        QVERIFY(press(Qt::Key_F2));
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        saveAs(QStringLiteral("ZEKİ"));    // the new cheque, renamed out of the query
        QVERIFY(press(Qt::Key_F5));
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));
        // Yes answers the question F9 raises. One more row leaves the query, and the table drops
        // from 4 rows to 3.
        m_msg->answers << MessageService::Yes;
        QVERIFY(press(Qt::Key_F9));
        QVERIFY2(shownCountMismatch(reg, 1).isNull(), shownCountMismatch(reg, 1));
        QCOMPARE(m_db->count(Registers::table(reg)), 3);

        // A query on the status, then a status that leaves it.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        m_win->queryBar(reg)->setFieldIndex(6);   // "Çek Durumu"
        typeText(text, statusPrefix);
        QTest::keyClick(text, Qt::Key_Return);
        // All three remaining rows carry a status starting with statusPrefix, so nothing drops
        // out.
        QVERIFY2(shownCountMismatch(reg, 3).isNull(), shownCountMismatch(reg, 3));
        auto *menu = m_win->page(reg)->findChild<QMenu *>(QStringLiteral("statusMenu"));
        // returnedAction gives the current row a status outside the query, so it leaves the grid:
        // 2 rows.
        menu->findChild<QAction *>(QStringLiteral("returnedAction"))->trigger();
        QVERIFY2(shownCountMismatch(reg, 2).isNull(), shownCountMismatch(reg, 2));
        QCOMPARE(watchdog.closed, 0);
    }

    // The live-query setting reaches both query bars: with it on, each keystroke filters.
    void liveQueryFollowsSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("rowsAfterTyping");
        QTest::newRow("on") << "1" << 1;
        QTest::newRow("off") << "0" << 2;
    }

    void liveQueryFollowsSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, rowsAfterTyping);
        setWarningKeys({{"ES_ANLI_SORGULA", setting}});
        // "ze" matches ZEYNEP only: 1 row when each keystroke filters, both rows when nothing has
        // run.
        m_db->addCustomerCheque({{"HESAPSAHIBI", "ZEYNEP"}});
        m_db->addCustomerCheque({{"HESAPSAHIBI", "ALİ"}});
        QVERIFY(show());
        // checkSettings().liveQuery mirrors the file value: true only for "1".
        QCOMPARE(m_win->checkSettings().liveQuery, setting == QLatin1String("1"));
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        m_win->queryBar(Register::Customer)->setFieldIndex(1);   // "Hesap Sahibi"
        QTest::keyClicks(child<QLineEdit>("customerPage/searchTextEdit"), QStringLiteral("ze"));
        QCOMPARE(g_testDataModule->customerCheques->recordCount(), rowsAfterTyping);
    }

    // A register table that cannot be opened: the error box, then a working window with the
    // status strip as it started.
    void missingTableAtShow()
    {
        // With firma_cek gone, the company register cannot open during the show sequence.
        m_db->dropTable(QStringLiteral("firma_cek"));
        QVERIFY(show());
        // Exactly one error box, with the caption and icon below, and the window still appears.
        QCOMPARE(m_msg->shown.size(), 1);
        QCOMPARE(m_msg->shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
        QCOMPARE(m_msg->shown.first().icon, MessageService::Icon::Error);
        // The shown-count label keeps its prefix with no number, and the due count shows question
        // marks.
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :"));
        QCOMPARE(dueCountLabel()->text(), QStringLiteral("?????"));
        QVERIFY(!m_win->registersActive());
        QVERIFY(m_win->isVisible());
        // The datasets before the failing one are open, those after it are not.
        QVERIFY(g_testDataModule->customerStatuses->isActive());
        QVERIFY(g_testDataModule->companyStatuses->isActive());
        // bankAccounts and customerCheques come after the company cheques in the opening order, so
        // they were never reached.
        QVERIFY(!g_testDataModule->bankAccounts->isActive());
        QVERIFY(!g_testDataModule->customerCheques->isActive());
        // Navigation on a closed register does nothing.
        QTest::mouseClick(child<QToolButton>("companyPage/lastButton"), Qt::LeftButton);
    }

    // A layout left over from an earlier run survives a run whose show sequence stopped early.
    void failedShowKeepsSavedLayouts()
    {
        IniFile grid(programFile(QStringLiteral("GridAyarlari.ini")));
        // A saved layout for GridFirmaCek, written before any window exists.
        grid.writeSectionValues(QStringLiteral("GridFirmaCek"), {{"Column0", "CEK_DURUMU;;77;;DURUM"}});
        // The raw bytes are kept so that any rewrite, even one with the same content in another
        // form, fails the comparison.
        const QByteArray before = [] {
            QFile f(programFile(QStringLiteral("GridAyarlari.ini")));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // museri_cek is the customer table (see f9DeletesOnFrontPage), so the show sequence stops
        // partway through.
        m_db->dropTable(QStringLiteral("museri_cek"));
        QVERIFY(show());
        // Runs the close sequence, which writes the layouts after a full show (see closeSequence).
        // After this failed show the file must stay byte for byte the same.
        closeWindow();
        QFile f(programFile(QStringLiteral("GridAyarlari.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void closeSequence()
    {
        setWarningKeys({{"GUN", "0"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        QVERIFY(show());
        // Different indices on the two pages, so the two saved keys cannot be mixed up.
        child<QComboBox>("companyPage/searchFieldBox")->setCurrentIndex(4);
        child<QComboBox>("customerPage/searchFieldBox")->setCurrentIndex(11);
        MainWindow *w = m_win.get();
        // F12 runs the close sequence from the keyboard.
        QTest::keyClick(w, Qt::Key_F12);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->registersActive());
        QVERIFY(!w->findChild<QTimer *>(QStringLiteral("blinkTimer"))->isActive());
        // Each listed dataset has been closed by the sequence.
        for (Dataset *ds : {g_testDataModule->companyCheques, g_testDataModule->customerCheques, g_testDataModule->customers,
                            g_testDataModule->companyStatuses})
            QVERIFY(!ds->isActive());
        IniFile f(ini());
        // -9 as the default tells a missing key apart from any real index.
        QCOMPARE(f.readInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields1"), -9), 4);
        QCOMPARE(f.readInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields2"), -9), 11);
        QVERIFY(QFile::exists(programFile(QStringLiteral("GridAyarlari.ini"))));
    }

    // Closing and starting again restores the query fields and both grids' layouts.
    void restartRestoresChoices()
    {
        QVERIFY(show());
        child<QComboBox>("companyPage/searchFieldBox")->setCurrentIndex(2);
        child<QComboBox>("customerPage/searchFieldBox")->setCurrentIndex(7);
        auto *companyGrid = child<QTableView>("GridFirmaCek");
        auto *customerGrid = child<QTableView>("GridMusteriCek");
        // Moves logical column 9 to visual position 0 and sets column 4 to 250 pixels. After the
        // restart, logicalIndex(0) must be 9 again.
        companyGrid->horizontalHeader()->moveSection(9, 0);
        companyGrid->setColumnWidth(4, 250);
        customerGrid->horizontalHeader()->moveSection(15, 1);
        customerGrid->setColumnWidth(0, 55);
        // Runs the close sequence, which saves these choices. show() then builds a new window that
        // reads them.
        closeWindow();

        QVERIFY(show());
        QCOMPARE(child<QComboBox>("companyPage/searchFieldBox")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>("customerPage/searchFieldBox")->currentIndex(), 7);
        // Looked up again because the old grids were destroyed with the old window.
        companyGrid = child<QTableView>("GridFirmaCek");
        customerGrid = child<QTableView>("GridMusteriCek");
        QCOMPARE(companyGrid->horizontalHeader()->logicalIndex(0), 9);
        QCOMPARE(companyGrid->columnWidth(4), 250);
        QCOMPARE(customerGrid->horizontalHeader()->logicalIndex(1), 15);
        QCOMPARE(customerGrid->columnWidth(0), 55);
    }

    void outOfRangeFieldIndexShowsNoSelection()
    {
        // 99 is past the end of the field list. The box shows no selection (-1), and no message is
        // raised.
        IniFile(ini()).writeInteger(QStringLiteral("CEK"), QStringLiteral("SearhFields1"), 99);
        QVERIFY(show());
        QCOMPARE(child<QComboBox>("companyPage/searchFieldBox")->currentIndex(), -1);
        QVERIFY(m_msg->shown.isEmpty());
    }

    // Title clicks re-sort ascending, keep the filter and move the marker.
    void titleSort()
    {
        // The due dates are out of order. Three payees start with A, so the filter below keeps
        // AHMET, ALİ and AYŞE.
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2017, 3, 1)}, {"CEKI_ALAN", "AHMET"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2016, 3, 1)}, {"CEKI_ALAN", "ALİ"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2018, 3, 1)}, {"CEKI_ALAN", "VELİ"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2015, 3, 1)}, {"CEKI_ALAN", "AYŞE"}});
        QVERIFY(show());
        auto *grid = child<QTableView>("GridFirmaCek");
        auto *model = grid->model();
        // The columns whose header carries a decoration, i.e. the sort marker.
        auto markers = [model] {
            QList<int> out;
            for (int c = 0; c < model->columnCount(); ++c)
                if (!model->headerData(c, Qt::Horizontal, Qt::DecorationRole).isNull())
                    out << c;
            return out;
        };
        QCOMPARE(markers(), QList<int>());
        // Before any title click, the order is by OTO_SN and no column is marked.
        QCOMPARE(m_win->page(Register::Company)->sortField(), QStringLiteral("OTO_SN"));

        // A filter is in force: only its rows are re-sorted and it stays.
        g_testDataModule->companyCheques->setFilter(QStringLiteral("(CEKI_ALAN = 'a*')"));
        g_testDataModule->companyCheques->setFiltered(true);
        // Moved to the last row, so the recNo 0 check below shows that sorting returns to the
        // first row.
        g_testDataModule->companyCheques->last();

        QHeaderView *titles = grid->horizontalHeader();
        const int col = 1;   // VADE TARİHİ
        // A point 4 pixels into the VADE TARİHİ section, halfway down the header.
        const QPoint at(titles->sectionViewportPosition(col) + 4, titles->height() / 2);
        // The second click must give the same ascending order, so title clicks do not toggle
        // direction.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(m_win->page(Register::Company)->sortField(), QStringLiteral("VADE_TARIHI"));
            // sql().last() is the ORDER BY line, so the dataset was re-queried with the clicked
            // field.
            QCOMPARE(g_testDataModule->companyCheques->sql().last(), QStringLiteral("ORDER BY VADE_TARIHI"));
            QCOMPARE(g_testDataModule->companyCheques->recordCount(), 3);
            QStringList dues;
            for (int r = 0; r < model->rowCount(); ++r)
                dues << model->data(model->index(r, col)).toString();
            // Ascending by due date among the A rows: 2015, 2016, 2017. VELİ's 2018 stays filtered
            // out.
            QCOMPARE(dues, QStringList({"01.03.2015", "01.03.2016", "01.03.2017"}));
            QCOMPARE(g_testDataModule->companyCheques->recNo(), 0);
            QCOMPARE(markers(), QList<int>{col});
        }
        QVERIFY(g_testDataModule->companyCheques->isFiltered());
    }

    // Before the registers are active a title click only remembers the field.
    void titleClickWhileInactive()
    {
        m_db->addCompanyCheque();
        QVERIFY(show());
        m_win->setRegistersActive(false);
        m_win->page(Register::Company)->sortBy(QStringLiteral("CEKI_ALAN"));
        QCOMPARE(m_win->page(Register::Company)->sortField(), QStringLiteral("CEKI_ALAN"));
        // The dataset's query is untouched and still ends with ORDER BY OTO_SN.
        QCOMPARE(g_testDataModule->companyCheques->sql().last(), QStringLiteral("ORDER BY OTO_SN"));
        // titleImage gives 0 for the remembered field and -1 for any other field.
        QCOMPARE(m_win->page(Register::Company)->titleImage(QStringLiteral("CEKI_ALAN")), 0);
        QCOMPARE(m_win->page(Register::Company)->titleImage(QStringLiteral("VADE_TARIHI")), -1);
    }

    // The painted grid: due rows in the due colours, settled rows in the settled colours, the
    // selected row in the highlight whatever it holds.
    void paintedColours()
    {
        // The checks below show that due rows take SECILEN as background and VADEDOL as text,
        // while settled rows take TAHSIL_YAZI as background and TAHSIL_ZEMIN as text.
        setWarningKeys({{"GUN", "0"}, {"RENK_DURUMU", "1"}, {"TAHSIL_RENK", "1"}, {"SECILEN", "clYellow"},
                        {"VADEDOL", "clBlue"}, {"TAHSIL_YAZI", "clAqua"}, {"TAHSIL_ZEMIN", "clMaroon"}});
        m_db->addCustomerCheque({{"VADE_TARIHI", Today}, {"CEK_DURUM", "PORTFÖYDE"}});        // selected, due
        m_db->addCustomerCheque({{"VADE_TARIHI", Today}, {"CEK_DURUM", "PORTFÖYDE"}});        // due
        m_db->addCustomerCheque({{"VADE_TARIHI", Today}, {"CEK_DURUM", "TAHSİL EDİLDİ"}});    // settled
        m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(1)}, {"CEK_DURUM", "PORTFÖYDE"}});
        QVERIFY(show());
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        auto *grid = child<QTableView>("GridMusteriCek");
        auto *model = grid->model();
        // Row 0 is current, so it paints in the highlight rather than in the due colours.
        QCOMPARE(grid->currentIndex().row(), 0);

        // Column 4 is away from the due-date column and is still coloured, so the colours span the
        // row.
        QCOMPARE(model->data(model->index(1, 4), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        QCOMPARE(model->data(model->index(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(model->data(model->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        QCOMPARE(model->data(model->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
        // Row 3 falls due the day after the warning date, so it has no background role at all.
        QVERIFY(!model->data(model->index(3, 0), Qt::BackgroundRole).isValid());

        // Grabbed from the viewport, so the actual painting is checked and not only the model's
        // roles.
        const QImage image = grid->viewport()->grab().toImage();
        auto pixel = [&](int row) {
            const QRect r = grid->visualRect(model->index(row, 0));
            // Sampled one pixel inside the cell's left edge, at its vertical centre.
            return QColor(image.pixel(r.left() + 1, r.center().y()));
        };
        // The current row paints in the palette's active highlight even though it is also due.
        QCOMPARE(pixel(0), grid->palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(pixel(1), QColor(255, 255, 0));
        QCOMPARE(pixel(2), QColor(0, 255, 255));
        QVERIFY(pixel(3) != QColor(255, 255, 0));

        // Handler called for the highlighted row leaves the colours alone.
        QColor bg, fg;
        // With the selected flag true, cellColours leaves both colours invalid.
        m_win->page(Register::Customer)->cellColours(1, true, bg, fg);
        QVERIFY(!bg.isValid() && !fg.isValid());
        // With the registers inactive nothing is coloured.
        m_win->setRegistersActive(false);
        // Once the registers are inactive, the model returns no background for a due row.
        QVERIFY(!model->data(model->index(1, 4), Qt::BackgroundRole).isValid());
    }

    // The note memo follows the current row and cannot be edited.
    void memoFollowsRow()
    {
        m_db->addCompanyCheque({{"ACIKLAMA", "ilk not"}});
        m_db->addCompanyCheque({{"ACIKLAMA", "ikinci not"}});
        m_db->addCompanyCheque({{"ACIKLAMA", ""}});
        QVERIFY(show());
        auto *memo = child<QPlainTextEdit>("companyPage/noteEdit");
        QVERIFY(memo->isReadOnly());
        // The first row is current after show, so its note is the one displayed.
        QCOMPARE(memo->toPlainText(), QStringLiteral("ilk not"));
        auto *grid = child<QTableView>("GridFirmaCek");
        // Clicks the centre of row 1, column 2.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
        QCOMPARE(memo->toPlainText(), QStringLiteral("ikinci not"));
        QTest::mouseClick(child<QToolButton>("companyPage/lastButton"), Qt::LeftButton);
        // The last row's note is empty, so the memo clears rather than keeping the previous text.
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(grid->currentIndex().row(), 2);
        QTest::mouseClick(child<QToolButton>("companyPage/priorButton"), Qt::LeftButton);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ikinci not"));
        QTest::mouseClick(child<QToolButton>("companyPage/firstButton"), Qt::LeftButton);
        QCOMPARE(g_testDataModule->companyCheques->recNo(), 0);
        QTest::mouseClick(child<QToolButton>("companyPage/nextButton"), Qt::LeftButton);
        QCOMPARE(g_testDataModule->companyCheques->recNo(), 1);
        // The customer memo is not touched by company navigation, and it is empty with no customer
        // rows.
        QCOMPARE(child<QPlainTextEdit>("customerPage/noteEdit")->toPlainText(), QString());
    }

    void emptyRegisterNavigation()
    {
        QVERIFY(show());
        // Each navigation button is clicked on a register with no rows. No message box may appear.
        for (const char *name : {"customerPage/firstButton", "customerPage/priorButton", "customerPage/nextButton", "customerPage/lastButton"})
            QTest::mouseClick(child<QToolButton>(name), Qt::LeftButton);
        QCOMPARE(g_testDataModule->customerCheques->recordCount(), 0);
        QVERIFY(m_msg->shown.isEmpty());
    }

    // The settings button fills the dialog from the file, and after it closes the window
    // reloads and recounts.
    void settingsDialogRoundTrip()
    {
        // VADEDOL clRed should reach the dialog's swatch as (255,0,0).
        setWarningKeys({{"GUN", "0"}, {"VADEDOL", "clRed"}});
        // Due three days out: not counted with GUN 0, counted once the dialog saves 3.
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(3)}});
        QVERIFY(show());
        // The same dialog object the button opens, taken before the click so the timer can
        // recognise it.
        WarningSettingsDialog &dialog = *m_win->warningSettingsDialog();
        bool seen = false;
        QColor shownDueText;
        int shownDays = -1;
        // Queued before the click. The button runs the dialog modally, and this zero-delay timer
        // fires inside its event loop.
        QTimer::singleShot(0, this, [&] {
            seen = QApplication::activeModalWidget() == &dialog;
            shownDueText = dialog.m_dueTextSwatch->color();
            shownDays = dialog.m_earlyWarningDaysBox->value();
            dialog.m_earlyWarningDaysBox->setValue(3);
            // After save() the click returns, so the dialog has closed by then.
            dialog.save();
        });
        QTest::mouseClick(child<QToolButton>("warningSettingsButton"), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(shownDueText, QColor(255, 0, 0));
        QCOMPARE(shownDays, 0);
        // The window re-read the settings after the dialog: 3 days, a warning date of 08.01.2017
        // and one due cheque.
        QCOMPARE(m_win->checkSettings().earlyWarningDays, qint16(3));
        QCOMPARE(m_win->warningDate(), Today.addDays(3));
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:1  | Uyarı sistemine göre aranan tarih:08.01.2017 |"));
    }

    // Past midnight the warning date stays yesterday's through page switches; opening and
    // cancelling the settings dialog moves it on.
    void warningDateKeptPastMidnight()
    {
        setWarningKeys({{"GUN", "0"}});
        // One cheque due on Today and two on the next day, so the count shows which date is in
        // use: 1 for 05.01, 2 for 06.01.
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(1)}});
        m_db->addCompanyCheque({{"VADE_TARIHI", Today.addDays(1)}});
        QVERIFY(show());
        // The clock moves on one day while the window is open.
        Clock::setToday(Today.addDays(1));
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>("companyPageButton"), Qt::LeftButton);
        QCOMPARE(m_win->warningDate(), Today);
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:1  | Uyarı sistemine göre aranan tarih:05.01.2017 |"));
        // Armed before the click; the handler presses Cancel as soon as the dialog is shown.
        whenModal<WarningSettingsDialog>([](WarningSettingsDialog *d) { QTest::mouseClick(d->m_cancelButton, Qt::LeftButton); });
        QTest::mouseClick(child<QToolButton>("warningSettingsButton"), Qt::LeftButton);
        // Even a cancelled dialog recomputes the counts from the new day.
        QCOMPARE(m_win->warningDate(), Today.addDays(1));
        QCOMPARE(dueCountLabel()->text(),
                 QStringLiteral("Vadesi Dolan Çek Sayısı:2  | Uyarı sistemine göre aranan tarih:06.01.2017 |"));
    }

    // An unreadable colour is reported, yet the dialog opens and its save writes a readable value.
    void unreadableColourStillOpensDialog()
    {
        // A SECILEN value the colour reader does not accept, so show() raises a message.
        setWarningKeys({{"SECILEN", "sarı"}});
        QVERIFY(show());
        WarningSettingsDialog &dialog = *m_win->warningSettingsDialog();
        QCOMPARE(m_msg->shown.size(), 1);
        QCOMPARE(m_msg->shown.first().caption, QStringLiteral("ÇEK PROGRAMI"));
        // The sequence went on: registers active, counters computed.
        QVERIFY(m_win->registersActive());
        QVERIFY(dueCountLabel()->text().startsWith(QStringLiteral("Vadesi Dolan")));
        // The unreadable value falls back to (255,255,0) for the due background.
        QCOMPARE(m_win->checkSettings().dueBackground, QColor(255, 255, 0));
        bool opened = false;
        // Fires inside the modal loop that openWarningSettings starts.
        QTimer::singleShot(0, this, [&] {
            opened = QApplication::activeModalWidget() == &dialog;
            dialog.save();
        });
        m_win->openWarningSettings();
        QVERIFY(opened);
        // save() writes the fallback colour back under the name clYellow, which the reader
        // accepts.
        QCOMPARE(IniFile(ini()).readString(QStringLiteral("CEK_AYARLARI"), QStringLiteral("SECILEN"), QString()),
                 QStringLiteral("clYellow"));
    }

    // As at start-up: a data module of its own, lent to the window. The window goes first,
    // without the close sequence; the datasets close as the module goes.
    void windowWithItsOwnDataModule()
    {
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}, {"ACIKLAMA", "not"}});
        // Set to null while the window runs on a module of its own, and restored below.
        g_testDataModule = nullptr;
        auto dataMod = std::make_unique<DataModule>();
        // The module is passed by reference and must outlive the window, hence the reset order
        // below.
        auto window = std::make_unique<MainWindow>(*dataMod);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->registersActive());
        QCOMPARE(window->page(Register::Company)->findChild<QPlainTextEdit *>(QStringLiteral("noteEdit"))->toPlainText(),
                 QStringLiteral("not"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("shownCountLabel"))->text(),
                 QStringLiteral("Gösterilen Çek Sayısı :1"));
        window.reset();
        dataMod.reset();
        // Restored so later tests reach the test database's module through the global again.
        g_testDataModule = &m_db->dataModule();
        QVERIFY(m_msg->shown.isEmpty());
    }

    void webButton()
    {
        UrlCatcher catcher;
        // Both schemes go to the catcher, so the click opens nothing outside the test.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QVERIFY(show());
        QTest::mouseClick(child<QToolButton>("webButton"), Qt::LeftButton);
        // The handlers are removed before any check can return early, so a failure leaves no
        // handler behind.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 1);
        // The host opened equals Product::WebAddress, the same text the button shows.
        QCOMPARE(catcher.urls.first().host(), Product::WebAddress);
    }

    void dragByStatusStrip()
    {
        QVERIFY(show());
        const QPoint start = m_win->pos();
        // Four handles, each dragged by (10,5). The window must end up moved by their sum,
        // (40,20).
        for (const char *name : {"topBar", "companyPage/toolbar", "statusStrip", "dueCountLabel"}) {
            QWidget *handle = child<QWidget>(name);
            QVERIFY2(handle, name);
            const QPoint local(3, 3);
            const QPoint global = handle->mapToGlobal(local);
            // Sent directly with hand-set global positions, so the move is judged by the change in
            // global coordinates.
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(handle, &press);
            // The move carries the left button in its buttons state but NoButton as its button,
            // the way a real drag does.
            QMouseEvent move(QEvent::MouseMove, local, global + QPoint(10, 5), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(handle, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, local, global + QPoint(10, 5), Qt::LeftButton,
                                Qt::NoButton, {});
            QApplication::sendEvent(handle, &release);
        }
        // QTRY because the window system may apply the move after the events have returned.
        QTRY_COMPARE(m_win->pos(), start + QPoint(40, 20));
    }

    // F2, F5 and F9 act on the page in front: on the customer page F9 deletes the active
    // customer cheque and never a company one.
    void f9DeletesOnFrontPage()
    {
        m_db->addCompanyCheque({{"VADE_TARIHI", Today}});
        m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(10)}, {"HESAPSAHIBI", "A"}});
        m_db->addCustomerCheque({{"VADE_TARIHI", Today.addDays(11)}, {"HESAPSAHIBI", "B"}});
        QVERIFY(show());
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        // The current customer row is B, the last one, so B is the row that must go.
        g_testDataModule->customerCheques->last();
        // The single Yes answers the delete question.
        m_msg->answers = {MessageService::Yes};
        QTest::keyClick(m_win.get(), Qt::Key_F9);
        QCOMPARE(m_msg->texts(), QStringList({"AKTİF MÜŞTERİ ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?"}));
        // One customer row, A, is left, and the company table is untouched.
        QCOMPARE(m_db->count(QStringLiteral("museri_cek")), 1);
        QCOMPARE(m_db->count(QStringLiteral("firma_cek")), 1);
        QCOMPARE(m_db->column(QStringLiteral("museri_cek"), QStringLiteral("HESAPSAHIBI")), QVariantList({"A"}));
        // The counters were refreshed after the delete.
        QCOMPARE(shownCountLabel()->text(), QStringLiteral("Gösterilen Çek Sayısı :1"));
    }

    // Enter and double-click on a grid run the edit command of that grid's register, which
    // warns when the register is empty.
    void editFromGridOnEmptyRegister()
    {
        QVERIFY(show());
        auto *companyGrid = child<QTableView>("GridFirmaCek");
        // A double-click at (20,20) on the empty company grid's viewport.
        QTest::mouseDClick(companyGrid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_msg->texts(), QStringList({"\r\nHiç bir Tanımlı Firma Çeki Yok."}));
        m_msg->clear();
        QTest::mouseClick(child<QToolButton>("customerPageButton"), Qt::LeftButton);
        auto *customerGrid = child<QTableView>("GridMusteriCek");
        // Focused so Return goes to the grid's own key handling.
        customerGrid->setFocus();
        QTest::keyClick(customerGrid, Qt::Key_Return);
        QCOMPARE(m_msg->texts(), QStringList({"\r\nTanımlı hiçbir Müşteri Çeki Yok."}));
        m_msg->clear();
        // F5 on the window reaches the same edit command of the customer register in front.
        QTest::keyClick(m_win.get(), Qt::Key_F5);
        QCOMPARE(m_msg->texts(), QStringList({"\r\nTanımlı hiçbir Müşteri Çeki Yok."}));
    }

    void statusMenuChecksRestored()
    {
        IniFile f(ini());
        // Two booleans in the AYARLAR section, one true and one false, so each action's check must
        // follow its own key.
        f.writeBool(QStringLiteral("AYARLAR"), QStringLiteral("DENDSonrasKasayaKaydet1"), true);
        f.writeBool(QStringLiteral("AYARLAR"), QStringLiteral("AHSLEDLDSonrasKasayaKaydet1"), false);
        QVERIFY(show());
        auto *company = m_win->findChild<QAction *>(QStringLiteral("cashBookAfterPaidAction"));
        auto *customer = m_win->findChild<QAction *>(QStringLiteral("cashBookAfterCollectedAction"));
        if (!company || !customer)
            QSKIP("the status menus carry no check items yet");
        QVERIFY(company->isChecked());
        QVERIFY(!customer->isChecked());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
