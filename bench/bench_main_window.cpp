// Times the main window over a register of 10,000 and 100,000 cheques: from creating the
// window to the first painted grid, one keystroke of the live query, and one title sort.
#include "config/clock.h"
#include "config/program_paths.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/main/query_bar.h"
#include "ui/main/main_window.h"
#include "ui/main/register_page.h"

#include "bench_support.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Writes `count` cheques straight into firma_cek over a separate SQLite connection, so the
// register is on disk before DataModule reads it. The values cycle by row number. For example, i =
// 1501 gives a due date of 2016-01-02 (1501 % 1500 = 1), an amount of 100 + 524 × 13.25 = 7043,
// the holder "VELİ 1501" and the status "ÖDENDİ".
void fillRegister(const QString &dir, int count)
{
    const QString connection = QStringLiteral("bench_fill");
    {
        // A named connection leaves the default connection alone. The inner block ends `db`'s
        // scope before removeDatabase, which Qt requires so that no handle is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(Schema::databaseFile(dir));
        if (!db.open())
            qFatal("cannot open the bench database");
        // One transaction commits every row at once at the end. Without it, SQLite would commit
        // each insert on its own, and filling 100,000 rows would take far longer.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO firma_cek (VADE_TARIHI, CEK_TUTARI, BANKA_ADI, BANKA_SUBESI, "
                                 "HESAP_NUMARASI, CEK_NUMARASI, CEKI_ALAN, CEK_DURUMU, ACIKLAMA, PARATURU, "
                                 "KAYIT_TARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        const QStringList names = {QStringLiteral("ALİ"), QStringLiteral("VELİ"), QStringLiteral("AYŞE"),
                                   QStringLiteral("ÇAĞRI"), QStringLiteral("İLKER"), QStringLiteral("ÖMER")};
        const QStringList statuses = {QStringLiteral("ÖDENMEDİ"), QStringLiteral("ÖDENDİ"),
                                      QStringLiteral("İADE ALINDI")};
        const QDate base(2016, 1, 1);
        for (int i = 0; i < count; ++i) {
            q.addBindValue(base.addDays(i % 1500).toString(Qt::ISODate));
            q.addBindValue(100.0 + (i % 977) * 13.25);
            q.addBindValue(QStringLiteral("BANKA %1").arg(i % 40));
            q.addBindValue(QStringLiteral("ŞUBE %1").arg(i % 200));
            // The account and cheque numbers are unique per row because they are offset by the row
            // number.
            q.addBindValue(QString::number(100000 + i));
            q.addBindValue(QString::number(900000 + i));
            q.addBindValue(names[i % names.size()] + QLatin1Char(' ') + QString::number(i));
            q.addBindValue(statuses[i % statuses.size()]);
            q.addBindValue(QStringLiteral("not %1").arg(i));
            q.addBindValue(QStringLiteral("TL"));
            q.addBindValue(base.addDays(i % 1400).toString(Qt::ISODate));
            if (!q.exec())
                qFatal("insert failed: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
}

using BenchSupport::PaintWatch;

// Clears the flag on every call, so only a paint that arrives while waiting ends the wait. The
// limit passed is 60000.
void waitForPaint(PaintWatch &watch)
{
    watch.painted = false;
    BenchSupport::waitUntil([&] { return watch.painted; }, 60000);
}

// Each count gets a fresh temporary program folder and database. Clock's today is fixed at
// 2017-06-01, so every run sees the same date against due dates that start in 2016.
void run(int count)
{
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    fillRegister(programDir(), count);
    Clock::setToday(QDate(2017, 6, 1));

    DataModule dataMod;

    // For comparison: opening the two registers alone, without any window.
    QElapsedTimer t;
    // Both registers are opened and closed once without a window. This gives a baseline for how
    // much of the first-paint time is spent only reading the data; closing them lets the window
    // open them itself.
    dataMod.setDatabasePaths(programDir());
    t.start();
    dataMod.companyCheques->open();
    dataMod.customerCheques->open();
    const qint64 openOnly = t.elapsed();
    dataMod.companyCheques->close();
    dataMod.customerCheques->close();

    t.restart();
    // The timer covers the window's constructor, show() and the wait until the company grid first
    // paints.
    auto *window = new MainWindow(dataMod);
    PaintWatch watch;
    QTableView *grid = window->grid(Register::Company);
    // The filter goes on the viewport because a QTableView paints its cells there, not on the view
    // widget itself.
    grid->viewport()->installEventFilter(&watch);
    window->show();
    waitForPaint(watch);
    const qint64 firstPaint = t.elapsed();

    // One keystroke with the live query on.
    window->queryBar(Register::Company)->setLiveQuery(true);
    auto *text = window->page(Register::Company)->findChild<QLineEdit *>(QLatin1String(QueryBar::TextEditName));
    window->queryBar(Register::Company)->setFieldIndex(1);   // "Çeki Alan"
    text->setFocus();
    // Handles the focus change and any pending events before the timer starts, so they are not
    // counted in the keystroke.
    QApplication::processEvents();
    t.restart();
    // Press and release are sent synchronously to the query text edit. The timed span ends only
    // when the grid has repainted.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(text, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(text, &release);
    waitForPaint(watch);
    const qint64 keystroke = t.elapsed();
    // The number of rows the grid shows after the one letter.
    const int filtered = grid->model()->rowCount();

    // One title sort over the filtered rows, then over all rows.
    t.restart();
    window->page(Register::Company)->sortBy(QStringLiteral("CEKI_ALAN"));
    waitForPaint(watch);
    const qint64 sortFiltered = t.elapsed();

    // Turns the filter off so that the second sort runs over every row. processEvents lets the
    // resulting repaint finish before the timer restarts.
    dataMod.companyCheques->setFiltered(false);
    QApplication::processEvents();
    t.restart();
    window->page(Register::Company)->sortBy(QStringLiteral("VADE_TARIHI"));
    waitForPaint(watch);
    const qint64 sortAll = t.elapsed();

    // elapsed() returns qint64, which is cast to long long so it matches %lld on every platform.
    std::printf("%7d cheques: registers open alone %6lld ms | first painted grid %6lld ms | filter keystroke %5lld ms (%d rows left) | "
                "title sort filtered %5lld ms | title sort all %5lld ms\n",
                count, static_cast<long long>(openOnly), static_cast<long long>(firstPaint), static_cast<long long>(keystroke), filtered,
                static_cast<long long>(sortFiltered), static_cast<long long>(sortAll));
    std::fflush(stdout);

    // The window is deleted here, while dataMod and the temporary folder declared before it still
    // exist.
    window->close();
    delete window;
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen is set only when no platform is given, so a platform chosen in the environment
    // still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int count : {10000, 100000})
        run(count);
    return 0;
}
