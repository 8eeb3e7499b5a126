/*
 * Tests a read-only table model over the company cheque register, the grid view set-up around it,
 * saving and loading column layouts through an INI file, and a helper that drags a window by a
 * handle widget. QtTest calls init before each test and cleanup after it, so every test starts on
 * a fresh TestDatabase and rows added in one test never reach the next. Most tests open the
 * register, then build a RegisterGridModel over it with the four columns from columns() and check
 * it directly or through a QTableView. Layout tests write to the same program file, either through
 * IniFile or as raw bytes, then load into a new view and compare the on-screen column order from
 * visibleOrder. On Linux, FileOpenCounter watches that file to prove a load opens it once.
 */
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "test_database.h"
#include "ui/common/grid_layout.h"
#include "ui/common/register_grid_model.h"
#include "ui/common/window_drag.h"

#include <QAbstractItemModelTester>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>
#include <QtTest>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {
// Each entry is field name, width in characters and title. The list order is the model's logical
// column order, so tests can use index 0 for VADE_TARIHI and index 3 for CEK_DURUMU. The 40 given
// to CEKI_ALAN is the width that defaultWidthsFromCharacters expects to see converted to pixels.
QList<GridColumn> columns()
{
    return {
        {QStringLiteral("VADE_TARIHI"), 11, QStringLiteral("VADE TARİHİ")},
        {QStringLiteral("CEK_TUTARI"), 10, QStringLiteral("ÇEK TUTARI")},
        {QStringLiteral("CEKI_ALAN"), 40, QStringLiteral("ÇEKİ ALAN")},
        {QStringLiteral("CEK_DURUMU"), 15, QStringLiteral("ÇEK DURUMU")},
    };
}

#ifdef Q_OS_LINUX
// Counts the opens of one file through the kernel's file notifications, so a test can see how
// often code reads a file without timing it.
class FileOpenCounter
{
public:
    // The descriptor is non-blocking so that count() can drain the queue and stop when nothing is
    // left, instead of waiting for the next event. If inotify_init1 fails, m_fd stays negative and
    // no watch is added.
    explicit FileOpenCounter(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            // Closes are watched too: the kernel merges repeated events that follow each other
            // unread, and a close between two opens keeps them apart.
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    // Closing the inotify descriptor also drops its watch, so no separate inotify_rm_watch is
    // needed.
    ~FileOpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copies are removed because two copies would close the same descriptor twice.
    FileOpenCounter(const FileOpenCounter &) = delete;
    FileOpenCounter &operator=(const FileOpenCounter &) = delete;

    // Check this before trusting count(). On a failed set-up, read on the bad descriptor fails and
    // count() returns 0, which would look like zero opens.
    bool isWatching() const { return m_fd >= 0 && m_watch >= 0; }

    // Opens since the last call; a lost count (the kernel's queue overflowed) reads as INT_MAX.
    int count()
    {
        int opens = 0;
        // The buffer is aligned for inotify_event so that casting a byte position to an event
        // header below is valid.
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            // With IN_NONBLOCK, an empty queue makes read fail with EAGAIN and return -1. That is
            // the normal way out once all events have been taken.
            if (length <= 0)
                return opens;
            for (const char *p = buffer; p < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // On overflow, returning INT_MAX makes any comparison to a small expected count
                // fail, rather than pass on a partial count.
                if (event->mask & IN_Q_OVERFLOW)
                    return std::numeric_limits<int>::max();
                if (event->mask & IN_OPEN)
                    ++opens;
                // Each event is a fixed header followed by len name bytes, so stepping past both
                // reaches the next header. For example, two open/close pairs give four events and
                // a result of 2.
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};
#endif

// Walks the header's visual positions from left to right, maps each one to its logical column, and
// skips hidden columns. For example, after moveSection(3, 0) and hiding column 0, the visual order
// is 3,0,1,2 and the result is CEK_DURUMU, CEK_TUTARI, CEKI_ALAN. The view's model must be a
// RegisterGridModel, because qobject_cast gives null otherwise.
QStringList visibleOrder(const QTableView &view)
{
    auto *model = qobject_cast<RegisterGridModel *>(view.model());
    QStringList out;
    const QHeaderView *h = view.horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            out << model->fieldName(logical);
    }
    return out;
}
} // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the rows for slot X.
class TestRegisterGrid : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so each test gets an empty database.
    std::unique_ptr<TestDatabase> m_db;
    // The dataset is owned by the global test data module and outlives each test, while the
    // database beneath it is replaced between tests.
    Dataset *reg() const { return g_testDataModule->companyCheques; }

    // Rows come back in insertion order, so row 0 is the 2017 cheque to ALİ. Leaving different
    // fields out of each cheque gives the grid blank cells. Of the three payees, ALİ and AYŞE
    // begin with A, which is what the filter test relies on.
    void addThree()
    {
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2017, 1, 5)}, {"CEKI_ALAN", "ALİ"}, {"CEK_TUTARI", 1234.5},
                                {"ACIKLAMA", "birinci"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2016, 3, 1)}, {"CEKI_ALAN", "VELİ"}, {"ACIKLAMA", "ikinci"}});
        m_db->addCompanyCheque({{"VADE_TARIHI", QDate(2018, 7, 9)}, {"CEKI_ALAN", "AYŞE"}, {"CEK_DURUMU", "ÖDENDİ"}});
    }

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The model contract holds while the register opens, filters, re-sorts and closes.
    void modelContract()
    {
        addThree();
        // The model is built before open, so it must first report 0 rows and then follow the
        // dataset's changes. The tester checks every signal the model emits along the way.
        RegisterGridModel model(reg(), columns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        reg()->open();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 4);
        // The lowercase pattern 'a*' still keeps ALİ and AYŞE and drops VELİ, so the expected
        // count is 2.
        reg()->setFilter(QStringLiteral("(CEKI_ALAN = 'a*')"));
        reg()->setFiltered(true);
        QCOMPARE(model.rowCount(), 2);
        reg()->sortBy(QStringLiteral("VADE_TARIHI"));
        QCOMPARE(model.rowCount(), 2);
        reg()->close();
        // Closing the register must empty the model, not leave stale rows behind.
        QCOMPARE(model.rowCount(), 0);
    }

    void cellsAndTitles()
    {
        addThree();
        reg()->open();
        RegisterGridModel model(reg(), columns());
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("VADE TARİHİ"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("ÇEK DURUMU"));
        QVERIFY(model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        // The test expects dates as day.month.year and expects the amount text to equal the
        // dataset's own displayText, so the model adds no money formatting of its own.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("05.01.2017"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("ALİ"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), reg()->displayText(0, reg()->fieldIndex("CEK_TUTARI")));
        QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        // The grid is read-only: no cell is editable and setData refuses changes.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
    }

    // The colour hook decides per row; rows it leaves alone carry no colour.
    void colourHook()
    {
        addThree();
        reg()->open();
        RegisterGridModel model(reg(), columns());
        // The hook receives the row and the colours to fill. Returning true applies them;
        // returning false leaves that row with no colour roles at all.
        model.setColourHook([](int row, QColor &bg, QColor &fg) {
            if (row != 1)
                return false;
            bg = Qt::yellow;
            fg = Qt::blue;
            return true;
        });
        QCOMPARE(model.data(model.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
        QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
        // A repaint emits one dataChanged over the whole grid. With 3 rows and 4 columns, its
        // bottom-right index is (2, 3).
        model.repaint();
        QCOMPARE(repaint.count(), 1);
        QCOMPARE(repaint.first().at(1).value<QModelIndex>(), model.index(2, 3));
    }

    // Clicking a row moves the register; moving the register moves the grid.
    void currentRowFollows()
    {
        addThree();
        reg()->open();
        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        view.resize(600, 300);
        view.show();
        // Waiting for the window to show gives visualRect real geometry, so the click lands on the
        // intended cell.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.currentIndex().row(), 0);
        const QRect cell = view.visualRect(model.index(2, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        // Clicking row 2 moves the register to record 2. From here on, moving the register must
        // move the grid's current row and select that whole row.
        QCOMPARE(reg()->recNo(), 2);
        reg()->first();
        QCOMPARE(view.currentIndex().row(), 0);
        reg()->next();
        QCOMPARE(view.currentIndex().row(), 1);
        QVERIFY(view.selectionModel()->isRowSelected(1, {}));
    }

    // A cell shows its text as a hint only when the cell cuts it off.
    void hintOnlyForCutOffText()
    {
        m_db->addCompanyCheque({{"CEKI_ALAN", "ALİ"}});
        m_db->addCompanyCheque({{"CEKI_ALAN", "UZUN BİR ALICI ADI, DAR SÜTUNA SIĞMAZ"}});
        reg()->open();
        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        // At 60 pixels the long payee name no longer fits, while ALİ still does. That makes row 1
        // the only cell that should get a hint.
        view.setColumnWidth(2, 60);
        view.resize(800, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Sends the same ToolTip help event a hover would, at the cell centre, then reads the
        // shown tip. An empty string means no tip appeared.
        auto hintAt = [&](int row) {
            const QRect cell = view.visualRect(model.index(row, 2));
            QHelpEvent help(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(view.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(hintAt(0), QString());
        QCOMPARE(hintAt(1), QStringLiteral("UZUN BİR ALICI ADI, DAR SÜTUNA SIĞMAZ"));
        // The tip is hidden so that it cannot leak into later tests.
        QToolTip::hideText();
    }

    void defaultWidthsFromCharacters()
    {
        reg()->open();
        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        // Default widths come from each column's character count through gridColumnPixels: 40
        // characters for CEKI_ALAN against 11 for VADE_TARIHI.
        QCOMPARE(view.columnWidth(2), gridColumnPixels(&view, 40));
        QVERIFY(view.columnWidth(2) > view.columnWidth(0));
    }

    // Order, widths and titles survive a save and a load into a fresh grid.
    void layoutRoundTrip()
    {
        reg()->open();
        IniFile ini(programFile(QStringLiteral("GridAyarlari.ini")));
        {
            RegisterGridModel model(reg(), columns());
            QTableView view;
            configureRegisterGrid(&view, &model);
            view.horizontalHeader()->moveSection(3, 0);   // CEK_DURUMU first
            view.setColumnWidth(2, 321);
            model.setHeaderData(1, Qt::Horizontal, QStringLiteral("TUTAR"));
            view.horizontalHeader()->hideSection(0);      // VADE_TARIHI hidden
            GridLayout::save(&view, ini, QStringLiteral("GridFirmaCek"));
        }
        // Each entry is stored as field;;width;;title, and Column0 holds the first visual column,
        // which here is the moved CEK_DURUMU.
        QCOMPARE(ini.readString(QStringLiteral("GridFirmaCek"), QStringLiteral("Column0"), QString()).split(";;").first(),
                 QStringLiteral("CEK_DURUMU"));
        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        QVERIFY(GridLayout::load(&view, ini, QStringLiteral("GridFirmaCek")));
        // VADE_TARIHI is left out of the list because it was hidden before saving, and it must
        // stay hidden after the load.
        QCOMPARE(visibleOrder(view), QStringList({"CEK_DURUMU", "CEK_TUTARI", "CEKI_ALAN"}));
        QCOMPARE(view.columnWidth(2), 321);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("TUTAR"));
        QVERIFY(view.isColumnHidden(0));
    }

    // Damaged entries are skipped; a section without one usable entry changes nothing.
    void layoutBadEntries_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QStringList>("order");

        const QStringList all = {"VADE_TARIHI", "CEK_TUTARI", "CEKI_ALAN", "CEK_DURUMU"};
        // NOPE is an unknown field and abc is not a width, so both entries are skipped. An entry
        // with no title is still used. Columns not listed end up hidden, so only two columns
        // remain visible.
        QTest::newRow("unknown field and bad width skipped")
            << QStringList{"NOPE;;80;;X", "CEKI_ALAN;;abc;;Y", "CEK_DURUMU;;90;;Z", "VADE_TARIHI;;70"}
            << true << QStringList{"CEK_DURUMU", "VADE_TARIHI"};
        QTest::newRow("nothing usable") << QStringList{"NOPE;;80;;X", "garbage"} << false << all;
        // A repeated field is applied once, from its first entry.
        QTest::newRow("duplicate column listed once")
            << QStringList{"CEKI_ALAN;;80;;A", "CEKI_ALAN;;90;;B"} << true << QStringList{"CEKI_ALAN"};
        // Only the first two separators split the value; everything after the second one,
        // separators included, is the title.
        QTest::newRow("title containing the separator")
            << QStringList{"CEK_TUTARI;;60;;A;;B"} << true << QStringList{"CEK_TUTARI"};
    }

    void layoutBadEntries()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, applied);
        QFETCH(QStringList, order);
        reg()->open();
        IniFile ini(programFile(QStringLiteral("GridAyarlari.ini")));
        QList<QPair<QString, QString>> section;
        // Keys are numbered from Column0 in list order, the form the loader reads.
        for (int i = 0; i < values.size(); ++i)
            section.append({QStringLiteral("Column") + QString::number(i), values[i]});
        ini.writeSectionValues(QStringLiteral("G"), section);

        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        QCOMPARE(GridLayout::load(&view, ini, QStringLiteral("G")), applied);
        QCOMPARE(visibleOrder(view), order);
        // The title check is needed only for this row. For the others, the order check covers what
        // the row proves.
        if (QTest::currentDataTag() == QByteArray("title containing the separator"))
            QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("A;;B"));
    }

    void missingSectionKeepsBuiltInLayout()
    {
        reg()->open();
        IniFile ini(programFile(QStringLiteral("GridAyarlari.ini")));
        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        // A missing section returns false and leaves all four built-in columns visible.
        QVERIFY(!GridLayout::load(&view, ini, QStringLiteral("GridMusteriCek")));
        QCOMPARE(visibleOrder(view).size(), 4);
    }

    // A layout section as it may stand in the file, and what loading it gives: the visible
    // columns in order, each as "field|width|title".
    void layoutFromFileText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QStringList>("shown");

        // The "-" marks widths that are not compared, because nothing was applied and the built-in
        // widths stand.
        const QStringList unchanged = {"VADE_TARIHI|-|VADE TARİHİ", "CEK_TUTARI|-|ÇEK TUTARI",
                                       "CEKI_ALAN|-|ÇEKİ ALAN", "CEK_DURUMU|-|ÇEK DURUMU"};
        QTest::newRow("plain")
            << QByteArray("[G]\r\nColumn0=CEK_DURUMU;;90;;D\r\nColumn1=CEKI_ALAN;;120;;A\r\n") << true
            << QStringList{"CEK_DURUMU|90|D", "CEKI_ALAN|120|A"};
        QTest::newRow("key and section names in any case")
            << QByteArray("[g]\r\ncolumn0=CEK_DURUMU;;90;;D\r\nCOLUMN1=CEKI_ALAN;;120\r\n") << true
            << QStringList{"CEK_DURUMU|90|D", "CEKI_ALAN|120|ÇEKİ ALAN"};
        QTest::newRow("keys out of order")
            << QByteArray("[G]\r\nColumn1=CEKI_ALAN;;120;;A\r\nColumn0=CEK_DURUMU;;90;;D\r\n") << true
            << QStringList{"CEK_DURUMU|90|D", "CEKI_ALAN|120|A"};
        // Column2 is absent, so the list ends after Column1 and Column3 is never read.
        QTest::newRow("a missing position ends the list")
            << QByteArray("[G]\r\nColumn0=CEK_DURUMU;;90\r\nColumn1=CEKI_ALAN;;120\r\nColumn3=VADE_TARIHI;;70\r\n")
            << true << QStringList{"CEK_DURUMU|90|ÇEK DURUMU", "CEKI_ALAN|120|ÇEKİ ALAN"};
        QTest::newRow("no first position: nothing applied")
            << QByteArray("[G]\r\nColumn1=CEKI_ALAN;;120\r\nColumn2=VADE_TARIHI;;70\r\n") << false << unchanged;
        // Of the three Column0 keys, matched without regard to case, only the first is used.
        QTest::newRow("duplicate key: the first counts")
            << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;80;;A\r\nColumn0=CEK_DURUMU;;90;;B\r\n"
                          "COLUMN0=CEK_TUTARI;;60\r\nColumn1=VADE_TARIHI;;70\r\n")
            << true << QStringList{"CEKI_ALAN|80|A", "VADE_TARIHI|70|VADE TARİHİ"};
        QTest::newRow("duplicate column: the first counts")
            << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;80;;A\r\nColumn1=CEKI_ALAN;;90;;B\r\nColumn2=CEK_TUTARI;;60\r\n")
            << true << QStringList{"CEKI_ALAN|80|A", "CEK_TUTARI|60|ÇEK TUTARI"};
        // The widths 0, -5, abc, empty and 12.5 are all rejected. " 77 " is accepted once its
        // blanks are trimmed. The earlier rejections mean Column5's CEK_DURUMU does not count as a
        // duplicate.
        QTest::newRow("bad widths skipped")
            << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;0\r\nColumn1=CEK_DURUMU;;-5\r\nColumn2=VADE_TARIHI;;abc\r\n"
                          "Column3=CEK_TUTARI;;\r\nColumn4=CEKI_ALAN;;12.5\r\nColumn5=CEK_DURUMU;; 77 ;;X\r\n")
            << true << QStringList{"CEK_DURUMU|77|X"};
        // The field name matches in any case, and an empty title keeps the built-in one. Column1
        // has no width and is skipped, so Column4's CEKI_ALAN is not a duplicate.
        QTest::newRow("unknown fields and entries without a width skipped")
            << QByteArray("[G]\r\nColumn0=NOPE;;80;;X\r\nColumn1=CEKI_ALAN\r\nColumn2=\r\n"
                          "Column3=cek_tutari;;50\r\nColumn4=CEKI_ALAN;;60;;\r\n")
            << true << QStringList{"CEK_TUTARI|50|ÇEK TUTARI", "CEKI_ALAN|60|ÇEKİ ALAN"};
        // The value is trimmed as a whole, and then the field and width are trimmed. The title
        // keeps the blank that follows its separator, so it becomes " TUTAR".
        QTest::newRow("blanks around key, field, width and value")
            << QByteArray("[G]\r\n  Column0 =  CEK_TUTARI ;; 65 ;; TUTAR  \r\n") << true
            << QStringList{"CEK_TUTARI|65| TUTAR"};
        QTest::newRow("title containing the separator")
            << QByteArray("[G]\r\nColumn0=CEK_TUTARI;;60;;A;;B\r\n") << true << QStringList{"CEK_TUTARI|60|A;;B"};
        // Lines starting with a semicolon, lines without an equals sign, and empty lines are
        // passed over between entries.
        QTest::newRow("comments and junk lines between entries")
            << QByteArray("[G]\r\n; yorum\r\nColumn0=CEKI_ALAN;;80\r\n;Column1=VADE_TARIHI;;70\r\njunk\r\n\r\n"
                          "Column1=CEK_DURUMU;;90\r\n")
            << true << QStringList{"CEKI_ALAN|80|ÇEKİ ALAN", "CEK_DURUMU|90|ÇEK DURUMU"};
        QTest::newRow("only the first section of the name counts")
            << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;80\r\n[X]\r\nColumn1=VADE_TARIHI;;70\r\n"
                          "[G]\r\nColumn1=CEK_DURUMU;;90\r\n")
            << true << QStringList{"CEKI_ALAN|80|ÇEKİ ALAN"};
        QTest::newRow("entries of another section are not read")
            << QByteArray("[X]\r\nColumn0=CEKI_ALAN;;80\r\n[G]\r\nColumn0=CEK_DURUMU;;90\r\n") << true
            << QStringList{"CEK_DURUMU|90|ÇEK DURUMU"};
        // The value holds 15 characters before the title, "CEKI_ALAN;;80;;", so a 2047-character
        // cut leaves 2047 - 15 = 2032 Ts in the title.
        QTest::newRow("value cut at 2047 characters")
            << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;80;;" + QByteArray(3000, 'T') + "\r\n") << true
            << QStringList{"CEKI_ALAN|80|" + QString(2047 - 15, QLatin1Char('T'))};
        // The raw bytes in the file must come out as the Unicode title shown.
        QTest::newRow("Turkish title") << QByteArray("[G]\r\nColumn0=CEKI_ALAN;;80;;\xdd\xdeLEM\r\n") << true
                                       << QStringList{"CEKI_ALAN|80|İŞLEM"};
        // A section with no entries counts as missing, and the Column0 entry under [X] is not
        // read.
        QTest::newRow("empty section") << QByteArray("[G]\r\n\r\n[X]\r\nColumn0=CEKI_ALAN;;80\r\n") << false
                                       << unchanged;
        QTest::newRow("missing section") << QByteArray("[X]\r\nColumn0=CEKI_ALAN;;80\r\n") << false << unchanged;
    }

    void layoutFromFileText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, applied);
        QFETCH(QStringList, shown);
        reg()->open();
        const QString path = programFile(QStringLiteral("GridAyarlari.ini"));
        // The bytes are written straight to the file, bypassing IniFile, so that hand-edited forms
        // reach the reader exactly as given.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        QCOMPARE(GridLayout::load(&view, IniFile(path), QStringLiteral("G")), applied);
        QStringList seen;
        // Builds field|width|title for each visible column. The width is printed only when the
        // layout was applied; otherwise "-" is used, matching the expected rows.
        for (const QString &field : visibleOrder(view)) {
            const int column = model.columnOfField(field);
            seen << field + QLatin1Char('|') + (applied ? QString::number(view.columnWidth(column)) : "-")
                        + QLatin1Char('|') + model.headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(seen, shown);
    }

    // A long layout section is read from the file once, not once per entry: a key-by-key read
    // of 20,000 entries kept the window frozen for minutes.
    void layoutLoadReadsTheFileOnce_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("3 entries") << 3;
        QTest::newRow("20,000 entries") << 20000;
    }

    void layoutLoadReadsTheFileOnce()
    {
#ifndef Q_OS_LINUX
        QSKIP("counts file opens through inotify");
#else
        QFETCH(int, entries);
        reg()->open();
        const QString path = programFile(QStringLiteral("GridAyarlari.ini"));
        // A section before GridFirmaCek makes the reader skip another section first. The first
        // three entries are real fields, and every later ALAN_n entry is unknown and skipped.
        QByteArray text = "[GridMusteriCek]\r\nColumn0=CEKI_ALAN;;90\r\n\r\n[GridFirmaCek]\r\n";
        const QStringList fields = {"CEK_DURUMU", "CEKI_ALAN", "VADE_TARIHI"};
        for (int i = 0; i < entries; ++i) {
            const QString field = i < fields.size() ? fields[i] : QStringLiteral("ALAN_%1").arg(i);
            text += QStringLiteral("Column%1=%2;;%3;;B%1\r\n").arg(i).arg(field).arg(60 + i).toLatin1();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        RegisterGridModel model(reg(), columns());
        QTableView view;
        configureRegisterGrid(&view, &model);
        // The watch starts after the file is written and the grid is configured, so only opens
        // made by the load statement below count, including building its IniFile.
        FileOpenCounter opens(path);
        QVERIFY2(opens.isWatching(), "inotify watch could not be set up");
        QVERIFY(GridLayout::load(&view, IniFile(path), QStringLiteral("GridFirmaCek")));
        // Exactly one open is allowed for both 3 and 20,000 entries.
        QCOMPARE(opens.count(), 1);
        QCOMPARE(visibleOrder(view), QStringList(fields));
        // Widths are 60 plus the entry number, so VADE_TARIHI at entry 2 gets 62, and CEKI_ALAN at
        // entry 1 gets title B1.
        QCOMPARE(view.columnWidth(model.columnOfField("VADE_TARIHI")), 62);
        QCOMPARE(model.headerData(model.columnOfField("CEKI_ALAN"), Qt::Horizontal).toString(), QStringLiteral("B1"));
#endif
    }

    // Pressing a mouse button on a handle and moving the mouse moves the whole window.
    void windowDrag()
    {
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *handle = new QLabel(QStringLiteral("tut"), &window);
        row->addWidget(handle);
        window.resize(200, 100);
        window.move(100, 100);
        // The drag helper is installed on the label only, yet the whole top-level window is
        // expected to move.
        WindowDrag::install(handle);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        const QPoint local(5, 5);
        const QPoint global = handle->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &press);
        const QPoint moved = global + QPoint(30, 20);
        // A drag move carries no changed button but reports the left button as held, which is what
        // separates it from the hover below.
        QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(moved), moved, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(moved), moved, Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(handle, &release);
        // QTRY_COMPARE polls because the window system may apply the move after the event returns.
        QTRY_COMPARE(window.pos(), start + QPoint(30, 20));
        // Moving without a pressed button does nothing.
        const QPoint after = window.pos();
        // With no button held after the release, the drag must be over and the window must stay
        // where it is.
        QMouseEvent hover(QEvent::MouseMove, local, global + QPoint(80, 80), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(handle, &hover);
        QCOMPARE(window.pos(), after);
    }
};

// Creates the QApplication that the widget tests need and runs every private slot. The moc include
// below is required because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestRegisterGrid)
#include "tst_register_grid.moc"
