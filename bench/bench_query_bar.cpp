// Times the query bar over a company register of 10,000 and 100,000 cheques held in memory:
// a prefix search, a due-date range, both at once, and Esc back to all rows; then, in the main
// window with the live query on, each keystroke of typing a name from the key press to the
// repainted grid: the first letter, letters typed on, and backspaces (medians of five rounds).
#include "config/clock.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/main/main_window.h"
#include "ui/main/query_bar.h"
#include "ui/main/register_page.h"

#include "bench_support.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Fills fewer columns than a full cheque needs: only the ones the query bar searches and shows.
// Every third row (i % 3 == 0) is "ÖDENDİ". For example, i = 3 gives "ÇAĞRI 3", due 2016-01-04,
// status "ÖDENDİ".
void fillRegister(const QString &dir, int count)
{
    const QString connection = QStringLiteral("bench_fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(Schema::databaseFile(dir));
        if (!db.open())
            qFatal("cannot open the bench database");
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO firma_cek (VADE_TARIHI, CEK_TUTARI, BANKA_ADI, CEKI_ALAN, "
                                 "CEK_DURUMU, PARATURU) VALUES (?,?,?,?,?,?)"));
        const QStringList names = {QStringLiteral("ALİ"), QStringLiteral("VELİ"), QStringLiteral("AYŞE"),
                                   QStringLiteral("ÇAĞRI"), QStringLiteral("İLKER"), QStringLiteral("ÖMER")};
        const QDate base(2016, 1, 1);
        for (int i = 0; i < count; ++i) {
            q.addBindValue(base.addDays(i % 1500).toString(Qt::ISODate));
            q.addBindValue(100.0 + (i % 977) * 13.25);
            q.addBindValue(QStringLiteral("BANKA %1").arg(i % 40));
            q.addBindValue(names[i % names.size()] + QLatin1Char(' ') + QString::number(i));
            q.addBindValue(i % 3 ? QStringLiteral("ÖDENMEDİ") : QStringLiteral("ÖDENDİ"));
            q.addBindValue(QStringLiteral("TL"));
            if (!q.exec())
                qFatal("insert failed: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The fastest of five runs, in milliseconds.
double best(const std::function<void()> &step)
{
    // Starting at 1e18 means the first run always replaces the value. Keeping the minimum of five
    // runs drops runs slowed by other work on the machine.
    double fastest = 1e18;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    return fastest;
}

// Notes the paints of a widget.
using BenchSupport::PaintWatch;
using BenchSupport::cpuNowMs;

// Leaves the flag as it is, unlike a plain wait. keystroke clears it just before sending the key;
// the limit here is 10000.
void waitForPaint(PaintWatch &watch)
{
    BenchSupport::waitUntil([&] { return watch.painted; }, 10000);
}

struct Timing
{
    double wall = 0;
    // Wall and CPU times are both in milliseconds and bracket the same span.
    double cpu = 0;   // steadier on a shared machine
};

// One key into the line edit; the time until the grid has painted again, in milliseconds.
Timing keystroke(QWidget *edit, PaintWatch &watch, Qt::Key key, const QString &text)
{
    // Pending events, including a repaint left from the previous key, are handled first. Otherwise
    // a leftover paint could set the flag and end the next wait at once.
    QApplication::processEvents();
    watch.painted = false;
    QElapsedTimer t;
    const double cpu0 = cpuNowMs();
    t.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
    waitForPaint(watch);
    return {t.nsecsElapsed() / 1e6, cpuNowMs() - cpu0};
}

// Wall and CPU are sorted separately, so the two medians may come from different rounds. An empty
// vector gives zeros. With an even count the upper middle is taken; for example, the 10 backspace
// samples use index 5.
Timing median(std::vector<Timing> v)
{
    if (v.empty())
        return {};
    Timing m;
    std::sort(v.begin(), v.end(), [](const Timing &a, const Timing &b) { return a.wall < b.wall; });
    m.wall = v[v.size() / 2].wall;
    std::sort(v.begin(), v.end(), [](const Timing &a, const Timing &b) { return a.cpu < b.cpu; });
    m.cpu = v[v.size() / 2].cpu;
    return m;
}

void typeInTheMainWindow(DataModule &dataMod, int count)
{
    auto *window = new MainWindow(dataMod);
    PaintWatch watch;
    QTableView *grid = window->grid(Register::Company);
    grid->viewport()->installEventFilter(&watch);
    window->show();
    // Waits for the first paint so that window startup never falls inside a timed key.
    waitForPaint(watch);
    QueryBar *bar = window->queryBar(Register::Company);
    bar->setLiveQuery(true);
    bar->setFieldIndex(1);   // "Çeki Alan"
    auto *edit = window->page(Register::Company)->findChild<QLineEdit *>(QLatin1String(QueryBar::TextEditName));
    edit->setFocus();
    // "ali 1": the first letter filters every row, the others narrow the rows shown; then two
    // backspaces widen again.
    const QList<QPair<Qt::Key, QString>> typed = {{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_L, QStringLiteral("l")},
                                                  {Qt::Key_I, QStringLiteral("i")}, {Qt::Key_Space, QStringLiteral(" ")},
                                                  {Qt::Key_1, QStringLiteral("1")}};
    std::vector<Timing> first, typedOn, backspace;
    int rowsFirst = 0, rowsLast = 0, rowsBack = 0;
    for (int round = 0; round < 5; ++round) {
        // Every round starts again from reset, so the first letter always filters the full
        // register.
        bar->reset();
        for (int i = 0; i < typed.size(); ++i) {
            (i == 0 ? first : typedOn).push_back(keystroke(edit, watch, typed[i].first, typed[i].second));
            if (i == 0)
                rowsFirst = grid->model()->rowCount();
        }
        // The row counts are overwritten each round, so the printed ones come from the last round.
        rowsLast = grid->model()->rowCount();
        // The two backspaces remove "1" and the space, leaving "ali".
        for (int i = 0; i < 2; ++i)
            backspace.push_back(keystroke(edit, watch, Qt::Key_Backspace, QString()));
        rowsBack = grid->model()->rowCount();
    }
    const Timing f = median(first), t = median(typedOn), b = median(backspace);
    std::printf("%7d cheques, typing in the main window (ms, wall / CPU): first letter %5.1f / %5.1f (%d rows) | "
                "letter typed on %5.1f / %5.1f (%d rows at the end) | backspace %5.1f / %5.1f (%d rows)\n",
                count, f.wall, f.cpu, rowsFirst, t.wall, t.cpu, rowsLast, b.wall, b.cpu, rowsBack);
    std::fflush(stdout);
    window->close();
    delete window;
}

void run(int count)
{
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    fillRegister(programDir(), count);
    Clock::setToday(QDate(2017, 6, 1));

    DataModule dataMod;
    dataMod.setDatabasePaths(programDir());
    Dataset *ds = dataMod.companyCheques;
    ds->open();

    // The bar is built on a bare page that holds one widget of each kind under QueryBar's
    // object-name constants. This times the query without a main window or grid painting.
    QWidget page;
    auto *fields = new QComboBox(&page);
    fields->setObjectName(QLatin1String(QueryBar::FieldBoxName));
    auto *text = new QLineEdit(&page);
    text->setObjectName(QLatin1String(QueryBar::TextEditName));
    auto *start = new QDateEdit(&page);
    start->setObjectName(QLatin1String(QueryBar::DueFromEditName));
    auto *end = new QDateEdit(&page);
    end->setObjectName(QLatin1String(QueryBar::DueToEditName));
    auto *op = new QComboBox(&page);
    op->setObjectName(QLatin1String(QueryBar::OperatorBoxName));
    auto *button = new QToolButton(&page);
    button->setObjectName(QLatin1String(QueryBar::RunButtonName));
    QueryBar bar(Register::Company, &page, ds);
    // Set once, before the timed cases, so every case below searches the same field.
    bar.setFieldIndex(1);   // "Çeki Alan"

    int rowsText = 0, rowsRange = 0, rowsBoth = 0;
    const double prefix = best([&] {
        bar.reset();
        op->setCurrentIndex(0);
        text->setText(QStringLiteral("ali"));
        bar.run();
        rowsText = ds->recordCount();
    });
    const double range = best([&] {
        bar.reset();
        op->setCurrentIndex(1);
        start->setDate(QDate(2016, 3, 1));
        end->setDate(QDate(2016, 3, 31));
        bar.run();
        rowsRange = ds->recordCount();
    });
    // No dates are set here. The range comes from whatever the date edits hold after bar.reset().
    const double both = best([&] {
        bar.reset();
        text->setText(QStringLiteral("ay"));
        op->setCurrentIndex(1);
        bar.run();
        rowsBoth = ds->recordCount();
    });
    // Each round first runs the query left in the widgets, untimed, so every timed reset starts
    // from a filtered register. The timed span covers the reset and reading the row count.
    double escape = 1e18;
    int rowsAll = 0;
    for (int i = 0; i < 5; ++i) {
        bar.run();
        QElapsedTimer t;
        t.start();
        bar.reset();
        rowsAll = ds->recordCount();
        escape = std::min(escape, t.nsecsElapsed() / 1e6);
    }

    std::printf("%7d cheques: prefix search %7.1f ms (%d rows) | due-date range %7.1f ms (%d rows) | "
                "both %7.1f ms (%d rows) | Esc %7.1f ms (%d rows)\n",
                count, prefix, rowsText, range, rowsRange, both, rowsBoth, escape, rowsAll);
    std::fflush(stdout);
    // Closed before the main-window part, which builds its own window on the same DataModule.
    ds->close();

    typeInTheMainWindow(dataMod, count);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each count runs in its own temporary folder; run() measures the bare query bar first, then
    // typing in the main window.
    for (int count : {10000, 100000})
        run(count);
    return 0;
}
