// Times the register dataset over generated cheques: opening the register query, a prefix
// filter, a locate and a re-sort, for 10,000 and 100,000 cheques; and, for comparison, how long
// the sqlite3 command-line shell takes to read the same rows. Prints the figures.
//
// `bench_dataset memory N` instead fills both registers with N cheques each and opens them in a
// fresh process, printing that process's resident memory (VmRSS) before and after; then once
// more in a process that shows the main window (offscreen) on them.
#include "config/program_paths.h"
#include "data/engine.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/main/main_window.h"

#include "bench_support.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include "data/row_store.h"
#include "data/sql_syntax.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using BenchSupport::cpuNowMs;

// Fourteen names, some in lowercase and several with the Turkish letters İ, ı and Ş. Each pick
// gets a number from 0 to 499 appended, so a name column holds at most 14 × 500 = 7,000 different
// values.
const QStringList kNames = {"AHMET YILMAZ", "AYŞE KAYA", "İSMAİL DEMİR", "ÖZLEM ÇELİK", "ŞÜKRÜ ŞAHİN",
                            "IŞIL YILDIZ", "ÇAĞLAR ARSLAN", "GÜLŞEN DOĞAN", "UĞUR KILIÇ", "ZEYNEP ASLAN",
                            "MERKEZ İNŞAAT LTD", "ÖZTÜRK GIDA AŞ", "ıhlamur kafe", "istanbul tekstil"};
const QStringList kBanks = {"ZİRAAT", "İŞ BANKASI", "GARANTİ", "YAPI KREDİ", "HALKBANK", "VAKIFBANK", "AKBANK"};
const QStringList kStatus = {"ÖDENMEDİ", "ÖDENDİ", "İADE ALINDI"};

// Inserts `count` rows into firma_cek through the Engine inside one transaction. The field list
// and each value list must stay in the same order, eleven entries each. The generator has a fixed
// seed, so the same `count` gives the same rows on every run.
void generate(Engine *engine, int count)
{
    QRandomGenerator rng(20161203);
    const QStringList fields = {"VADE_TARIHI", "CEK_TUTARI", "BANKA_ADI", "BANKA_SUBESI", "HESAP_NUMARASI",
                                "CEK_NUMARASI", "CEKI_ALAN", "CEK_DURUMU", "ACIKLAMA", "PARATURU", "KAYIT_TARIHI"};
    const QDate base(2015, 1, 1);
    engine->beginTransaction();
    for (int i = 0; i < count; ++i) {
        // The due date falls 0 to 3,649 days after `base`, and the entry date falls 30 days before
        // it.
        const QDate due = base.addDays(rng.bounded(3650));
        // The amount is a whole number of kuruş from 0.00 to 9,999.99. The cheque number is
        // 1000000 + i, which is unique, so the last row carries 1000000 + count − 1, the number
        // run() locates. Only every fifth row (i % 5 == 0) has a description; the others get a
        // null QVariant.
        const QVariantList values = {
            due,
            rng.bounded(1000000) / 100.0,
            kBanks.at(rng.bounded(kBanks.size())),
            QStringLiteral("ŞUBE %1").arg(rng.bounded(300)),
            QStringLiteral("TR%1").arg(rng.bounded(1000000000)),
            QStringLiteral("%1").arg(1000000 + i),
            kNames.at(rng.bounded(kNames.size())) + QStringLiteral(" %1").arg(rng.bounded(500)),
            kStatus.at(rng.bounded(kStatus.size())),
            (i % 5 == 0) ? QVariant(QStringLiteral("Açıklama satırı %1").arg(i)) : QVariant(),
            QStringLiteral("TL"),
            due.addDays(-30),
        };
        engine->insertRow(QStringLiteral("firma_cek"), fields, values);
    }
    engine->commit();
}

// Set by every timeMs call, so each caller copies it straight after its own call, before the next
// timeMs overwrites it.
double g_lastCpuMs = 0;

// Wall time in ms; the CPU time of the same call is left in g_lastCpuMs (the machine may be
// shared, so CPU time is the steadier figure).
template <typename F>
double timeMs(F &&f)
{
    QElapsedTimer t;
    // The CPU reading is taken before the wall clock starts and again after it stops, so both
    // figures span the same call.
    const double cpu0 = cpuNowMs();
    t.start();
    f();
    g_lastCpuMs = cpuNowMs() - cpu0;
    return t.nsecsElapsed() / 1e6;
}

// Returns the user plus system CPU time, in ms, of all children that have ended and been waited
// for. The figure is cumulative, so callers take the difference around one child. For example,
// ru_utime of 1 s and 250,000 µs counts as 1,250 ms.
double childCpuMs()
{
    rusage ru;
    getrusage(RUSAGE_CHILDREN, &ru);
    return ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3 + ru.ru_stime.tv_sec * 1e3
           + ru.ru_stime.tv_usec / 1e3;
}

// Runs the timings for one size on a fresh database. The steps share the single dataset `ds`, and
// their order matters: the second filter replaces the first, filtering is switched off before the
// locates and sorts, and each reopen follows a sortBy.
void run(int count)
{
    // The database lives in this temporary folder and is removed when run() returns.
    QTemporaryDir dir;
    // The program folder must be set before the schema is created and before the DataModule reads
    // programDir().
    setProgramDir(dir.path());
    Schema::ensureDatabase(dir.path());
    DataModule mod;
    mod.setDatabasePaths(programDir());
    // The rows are generated through the DataModule's own engine, so the dataset opened below sees
    // them.
    const double genMs = timeMs([&] { generate(mod.engine(), count); });
    Dataset *ds = mod.companyCheques;

    RowStore raw;
    // Baseline: the engine reads every row straight into a RowStore, with the same ORDER BY OTO_SN
    // that the sqlite3 shell runs later.
    const double engineMs = timeMs([&] {
        mod.engine()->select(Sql::parseStatement(QStringLiteral("select * from firma_cek ORDER BY OTO_SN")), raw);
    });
    const double engineCpu = g_lastCpuMs;
    // The engine's rows are replaced with an empty store before the first resident reading.
    raw = RowStore();
    // Resident memory is read just before and just after the open, and the difference is printed
    // as the open's cost.
    const long before = BenchSupport::residentKiB();
    const double openMs = timeMs([&] { ds->open(); });
    const double openCpu = g_lastCpuMs;
    const long after = BenchSupport::residentKiB();
    // The filter text is set before filtering is switched on; both steps are timed together.
    const double filterMs = timeMs([&] {
        ds->setFilter(QStringLiteral("(CEKI_ALAN = 'ış*')"));
        ds->setFiltered(true);
    });
    const double filterCpu = g_lastCpuMs;
    const int filtered = ds->recordCount();
    // Filtering is still on, so this filter replaces the prefix filter, and recordCount gives the
    // rows matching both conditions.
    const double rangeMs = timeMs([&] {
        ds->setFilter(QStringLiteral("(CEK_DURUMU = 'öden*') and ((VADE_TARIHI >= '01.03.2016') AND (VADE_TARIHI <= '31.03.2017'))"));
    });
    const double rangeCpu = g_lastCpuMs;
    const int ranged = ds->recordCount();
    // Filtering is switched off here so the locates and sorts below cover every row.
    ds->setFiltered(false);
    bool found = false;
    // Looks for the last generated cheque number. With count = 10,000 that is "1009999".
    const double locateMs = timeMs([&] { found = ds->locate(QStringLiteral("CEK_NUMARASI"), QString::number(1000000 + count - 1)); });
    const double locateCpu = g_lastCpuMs;
    // Moves to the last row, then searches ignoring case for a name that no generated row has, so
    // the locate finds nothing.
    const double locateCiMs = timeMs([&] { ds->last(); ds->locate(QStringLiteral("CEKI_ALAN"), QStringLiteral("yok böyle biri"), true); });
    const double locateCiCpu = g_lastCpuMs;
    const double sortMs = timeMs([&] { ds->sortBy(QStringLiteral("CEKI_ALAN")); });
    const double sortCpu = g_lastCpuMs;
    const double sortDateMs = timeMs([&] { ds->sortBy(QStringLiteral("VADE_TARIHI")); });
    const double sortDateCpu = g_lastCpuMs;
    // Closes after sorting by VADE_TARIHI; the reopen is printed as ORDER BY VADE_TARIHI, so the
    // sort order carries over the close.
    ds->close();
    const double reopenSortedMs = timeMs([&] { ds->open(); });
    const double reopenCpu = g_lastCpuMs;
    // The same close and reopen as above, this time with the text column as the sort order.
    ds->sortBy(QStringLiteral("CEKI_ALAN"));
    ds->close();
    const double reopenTextMs = timeMs([&] { ds->open(); });
    const double reopenTextCpu = g_lastCpuMs;
    ds->close();

    // The value −1 marks that no sqlite3 shell was found on PATH; the report checks for it.
    double shellMs = -1;
    double shellCpu = 0;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        // childCpuMs is cumulative, so it is read before and after the shell runs and the
        // difference is that run's CPU time.
        const double c0 = childCpuMs();
        shellMs = timeMs([&] {
            QProcess p;
            // The shell's output is discarded, so writing rows to a terminal is not part of the
            // time.
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(shell, {Schema::databaseFile(dir.path()), QStringLiteral("select * from firma_cek order by OTO_SN")});
            // Waits with no timeout; the timed span includes starting the process.
            p.waitForFinished(-1);
        });
        shellCpu = childCpuMs() - c0;
    }

    // All figures are printed after the timings, so printing takes no part in any measured span.
    std::printf("%d cheques (generated in %.0f ms); times in ms, wall / CPU\n", count, genMs);
    std::printf("  engine reads the rows          %8.1f / %8.1f\n", engineMs, engineCpu);
    std::printf("  open register query            %8.1f / %8.1f   (+%ld kB resident)\n", openMs, openCpu, after - before);
    std::printf("  prefix filter 'ış*'             %8.1f / %8.1f   (%d rows)\n", filterMs, filterCpu, filtered);
    std::printf("  status prefix + date range     %8.1f / %8.1f   (%d rows)\n", rangeMs, rangeCpu, ranged);
    std::printf("  locate exact (last row)        %8.1f / %8.1f   (%s)\n", locateMs, locateCpu, found ? "found" : "not found");
    std::printf("  locate ignoring case (no hit)  %8.1f / %8.1f\n", locateCiMs, locateCiCpu);
    std::printf("  re-sort by CEKI_ALAN (text)    %8.1f / %8.1f\n", sortMs, sortCpu);
    std::printf("  re-sort by VADE_TARIHI         %8.1f / %8.1f\n", sortDateMs, sortDateCpu);
    std::printf("  reopen, ORDER BY VADE_TARIHI   %8.1f / %8.1f\n", reopenSortedMs, reopenCpu);
    std::printf("  reopen, ORDER BY CEKI_ALAN     %8.1f / %8.1f\n", reopenTextMs, reopenTextCpu);
    if (shellMs >= 0)
        std::printf("  sqlite3 shell reads the rows   %8.1f / %8.1f   (process start included)\n", shellMs, shellCpu);
    else
        std::printf("  sqlite3 shell not found (Debian package sqlite3)\n");
}

// Both registers with `count` cheques each, written straight through SQLite (a million rows
// take seconds this way). Names repeat as in a real register: 7,000 different recipients,
// endorsers and drawers, a handful of banks, statuses and currencies; account, cheque and
// tracking numbers are all different; one cheque in five has a description.
void fillBothRegisters(const QString &dir, int count)
{
    // A named connection, so this fill does not touch Qt's default connection.
    const QString connection = QStringLiteral("bench_fill");
    {
        // The database handle and the queries live in this inner block. They are destroyed before
        // removeDatabase, which Qt needs, because the connection must no longer be in use when it
        // is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(Schema::databaseFile(dir));
        // qFatal aborts the process, so no row is written when the file cannot be opened.
        if (!db.open())
            qFatal("cannot open the bench database");
        QRandomGenerator rng(20161203);
        const QDate base(2015, 1, 1);
        // The same name scheme as generate(): at most 7,000 different names. Every call draws from
        // the same generator, so the order of the calls fixes every row.
        auto name = [&rng] { return kNames.at(rng.bounded(kNames.size())) + QStringLiteral(" %1").arg(rng.bounded(500)); };
        auto bank = [&rng] { return kBanks.at(rng.bounded(kBanks.size())); };
        auto branch = [&rng] { return QStringLiteral("ŞUBE %1").arg(rng.bounded(300)); };
        db.transaction();
        QSqlQuery company(db);
        // MODUL_ID and DRM are bound to 0 for every row.
        company.prepare(QStringLiteral("INSERT INTO firma_cek (VADE_TARIHI, CEK_TUTARI, BANKA_ADI, BANKA_SUBESI, "
                                       "HESAP_NUMARASI, CEK_NUMARASI, CEKI_ALAN, CEK_DURUMU, ACIKLAMA, PARATURU, "
                                       "KAYIT_TARIHI, MODUL_ID, DRM) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < count; ++i) {
            const QDate due = base.addDays(rng.bounded(3650));
            // Dates are bound as ISO text.
            company.addBindValue(due.toString(Qt::ISODate));
            company.addBindValue(rng.bounded(1000000) / 100.0);
            company.addBindValue(bank());
            company.addBindValue(branch());
            // Account and cheque numbers are built from i, so no two rows share one.
            company.addBindValue(QStringLiteral("TR%1").arg(100000000 + i));
            company.addBindValue(QString::number(1000000 + i));
            company.addBindValue(name());
            company.addBindValue(kStatus.at(rng.bounded(kStatus.size())));
            company.addBindValue(i % 5 == 0 ? QVariant(QStringLiteral("Açıklama satırı %1").arg(i)) : QVariant());
            company.addBindValue(QStringLiteral("TL"));
            company.addBindValue(due.addDays(-30).toString(Qt::ISODate));
            company.addBindValue(0);
            company.addBindValue(0);
            if (!company.exec())
                qFatal("insert failed: %s", qPrintable(company.lastError().text()));
        }
        QSqlQuery customer(db);
        customer.prepare(QStringLiteral("INSERT INTO museri_cek (CEK_CIROLU, CIRO_EDEN, VADE_TARIHI, CEK_TUTARI, "
                                        "CEK_NUMARASI, HESAPSAHIBI, BANKASI, SUBESI, HESAPNO, CEK_DURUM, TAHSIL_BANKA, "
                                        "TAHSIL_SUBE, KIME_CIRO, ACIKLAMA, PARATURU, KAYIT_TARIHI, KESIDECI, "
                                        "CEK_TAKIP_NO, MODUL_ID, DRM) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < count; ++i) {
            const QDate due = base.addDays(rng.bounded(3650));
            // One cheque in four is endorsed (bounded(4) == 0). Only endorsed cheques get names in
            // CIRO_EDEN and KIME_CIRO; the others get nulls.
            const bool endorsed = rng.bounded(4) == 0;
            customer.addBindValue(endorsed ? 1 : 0);
            customer.addBindValue(endorsed ? QVariant(name()) : QVariant());
            customer.addBindValue(due.toString(Qt::ISODate));
            customer.addBindValue(rng.bounded(1000000) / 100.0);
            customer.addBindValue(QString::number(5000000 + i));
            customer.addBindValue(name());
            customer.addBindValue(bank());
            customer.addBindValue(branch());
            // Customer account numbers start at 200000000 and the cheque numbers at 5000000, so
            // they never overlap the company register's numbers.
            customer.addBindValue(QStringLiteral("%1").arg(200000000 + i));
            customer.addBindValue(kStatus.at(rng.bounded(kStatus.size())));
            customer.addBindValue(bank());
            customer.addBindValue(branch());
            customer.addBindValue(endorsed ? QVariant(name()) : QVariant());
            customer.addBindValue(i % 5 == 0 ? QVariant(QStringLiteral("Açıklama satırı %1").arg(i)) : QVariant());
            customer.addBindValue(QStringLiteral("TL"));
            customer.addBindValue(due.addDays(-20).toString(Qt::ISODate));
            customer.addBindValue(name());
            // The tracking number "V" + i is unique per row.
            customer.addBindValue(QStringLiteral("V%1").arg(i));
            customer.addBindValue(0);
            customer.addBindValue(0);
            if (!customer.exec())
                qFatal("insert failed: %s", qPrintable(customer.lastError().text()));
        }
        // The single commit writes all rows of both tables at once.
        db.commit();
    }
    // Called after the block has closed, once no QSqlDatabase or QSqlQuery holds the connection.
    QSqlDatabase::removeDatabase(connection);
}

// In a fresh process: opens both registers of the database in `dir` and prints the resident
// memory before and after, and the time the opening took.
int openBothRegisters(const QString &dir)
{
    // The program folder must be set before the DataModule is built; the start reading is taken
    // before the DataModule exists.
    setProgramDir(dir);
    const long start = BenchSupport::residentKiB();
    DataModule mod;
    mod.setDatabasePaths(programDir());
    QElapsedTimer t;
    t.start();
    // The timed span covers both opens, one after the other.
    mod.companyCheques->open();
    mod.customerCheques->open();
    const qint64 openMs = t.elapsed();
    std::printf("  %d + %d cheques open in %lld ms; resident %ld kB at start, %ld kB with both registers open\n",
                mod.companyCheques->recordCount(), mod.customerCheques->recordCount(),
                static_cast<long long>(openMs), start, BenchSupport::residentKiB());
    // Flushes so the line reaches the forwarded output before the process ends.
    std::fflush(stdout);
    return 0;
}

// In a fresh process: shows the main window on the database in `dir` and prints the resident
// memory once its grid has painted.
int showMainWindow(const QString &dir)
{
    // The program folder is set before the DataModule and the window are built on it.
    setProgramDir(dir);
    DataModule mod;
    mod.setDatabasePaths(programDir());
    QElapsedTimer t;
    t.start();
    MainWindow window(mod);
    window.show();
    // Keeps handling events for at least 2,000 ms and until the company register is active,
    // waiting up to 50 ms per call.
    while (t.elapsed() < 2000 || !mod.companyCheques->isActive())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("  main window on %d + %d cheques: resident %ld kB\n", mod.companyCheques->recordCount(),
                mod.customerCheques->isActive() ? mod.customerCheques->recordCount() : 0, BenchSupport::residentKiB());
    std::fflush(stdout);
    return 0;
}

// Creates and fills a database in a temporary folder. Then it starts this same program three times
// in open-registers mode and once in main-window mode, waiting for each, so every memory reading
// comes from a fresh process. The folder stays alive until the last child has finished.
int memory(int count)
{
    QTemporaryDir dir;
    // The folder is stored with a trailing slash, and the same programDir() value is handed to the
    // children.
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    QElapsedTimer t;
    t.start();
    fillBothRegisters(programDir(), count);
    std::printf("%d + %d cheques generated in %lld ms\n", count, count, static_cast<long long>(t.elapsed()));
    std::fflush(stdout);
    // Three separate opening runs, so the figures can be compared with each other.
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The children write to this process's own stdout and stderr, so their lines appear in
        // order with the parent's.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("open-registers"), programDir()});
        child.waitForFinished(-1);
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("main-window"), programDir()});
    child.waitForFinished(-1);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The main-window mode needs QApplication for widgets, so it is checked on the raw argv before
    // any application object exists. QT_QPA_PLATFORM has to be set before QApplication is
    // constructed; it defaults to offscreen but is left alone when already set.
    if (argc >= 3 && qstrcmp(argv[1], "main-window") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return showMainWindow(QString::fromLocal8Bit(argv[2]));
    }
    // Every other mode needs no GUI, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("open-registers"))
        return openBothRegisters(args.at(2));
    if (args.size() >= 3 && args.at(1) == QLatin1String("memory"))
        return memory(args.at(2).toInt());
    // With no mode argument, both sizes are timed in turn, each on its own fresh database.
    for (int n : {10000, 100000})
        run(n);
    return 0;
}
