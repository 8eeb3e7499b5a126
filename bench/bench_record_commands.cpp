// Times what a user waits for around the company entry form on a large register: creating the
// form with its bindings, a quick status change (UPDATE, reopen, locate) and the reopen-and-locate
// that follows every new or edited cheque, for 10,000 and 50,000 cheques. Runs offscreen and
// prints the figures (wall and CPU milliseconds, median of several runs).
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/engine.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/main/record_commands.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuNowMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

// Median wall and CPU time of `runs` calls.
template <typename F>
Timing median(int runs, F &&f)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = cpuNowMs();
        t.start();
        f();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuNowMs() - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

void generate(Engine *engine, int count)
{
    const QStringList fields = {"VADE_TARIHI", "CEK_TUTARI", "BANKA_ADI", "CEKI_ALAN", "CEK_DURUMU",
                                "PARATURU", "KAYIT_TARIHI"};
    const QDate base(2020, 1, 1);
    engine->beginTransaction();
    for (int i = 0; i < count; ++i)
        engine->insertRow(QStringLiteral("firma_cek"), fields,
                          {base.addDays(i % 2000), 100.0 + i, QStringLiteral("ZİRAAT"),
                           QStringLiteral("ALICI %1").arg(i % 700), QStringLiteral("ÖDENMEDİ"),
                           QStringLiteral("TL"), base});
    engine->commit();
}

void print(const char *what, int count, const Timing &t)
{
    std::printf("%-44s %7d cheques: %9.2f ms wall %9.2f ms cpu\n", what, count, t.wallMs, t.cpuMs);
}

void run(int count)
{
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    DataModule mod;
    mod.setDatabasePaths(programDir());
    generate(mod.engine(), count);
    for (Dataset *d : {mod.companyStatuses, mod.bankAccounts, mod.recipients, mod.companyCheques})
        d->open();

    // The form on a new row of the live entry query (the whole table, as for "Yeni Çek").
    Dataset *ins = mod.companyChequeEntry;
    ins->setSql(QStringLiteral("select * from firma_cek"));
    print("open entry query (whole table) + append", count, median(3, [&] {
        ins->close();
        ins->open();
        ins->append();
    }));
    print("create entry form and bind its controls", count, median(5, [&] {
        CompanyChequeForm form(mod, EntryMode::New);
        form.prepareOnShow();
    }));
    ins->cancel();
    ins->close();

    // Back on the register after the form closed: reopen and locate the saved cheque.
    Dataset *reg = mod.companyCheques;
    const qint64 target = count / 2;
    print("reopen register and locate a cheque", count, median(5, [&] {
        reg->close();
        reg->open();
        reg->locate(QStringLiteral("OTO_SN"), target);
    }));

    QMenu menu;
    RecordCommands::populateStatusMenu(mod, &menu, Register::Company);
    QAction *paid = menu.actions().at(1);
    reg->locate(QStringLiteral("OTO_SN"), target);
    print("quick status change (UPDATE, reopen, locate)", count, median(5, [&] { paid->trigger(); }));

    for (Dataset *d : mod.datasets())
        d->close();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int count : {10000, 50000})
        run(count);
    return 0;
}
