// Times the record commands of the company register as a user meets them in the main window,
// for 10,000, 100,000 and 1,000,000 cheques:
//   - open the entry form of a new cheque: F2 until the form is shown,
//   - save a new cheque: F5 in the entry form until the grid stands on the new row (the after-save
//     question answered at once; the time the question waits on screen is left out),
//   - save an edited cheque: the same from the edit form,
//   - quick status change from the grid's pop-up menu,
//   - delete (the question answered Yes at once),
// each including the status strip's counters. Runs offscreen and prints the median of several
// runs (wall and CPU milliseconds).
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "data/sqlite_engine.h"
#include "ui/common/message_service.h"
#include "ui/entry/after_save_dialog.h"
#include "ui/entry/company_cheque_form.h"
#include "ui/main/main_window.h"
#include "ui/main/register_page.h"

#include "bench_support.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using BenchSupport::cpuNowMs;

double wallNowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1e6;
}

struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

Timing medianOf(std::vector<Timing> runs)
{
    std::vector<double> wall, cpu;
    for (const Timing &t : runs) {
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

// Answers questions with Yes and reports anything else the program says.
class AnsweringMessages : public MessageService
{
public:
    int message(const QString &caption, const QString &text, Icon, int buttons, int) override
    {
        if (buttons & Yes)
            return Yes;
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
        return Ok;
    }
    bool inputQuery(const QString &, const QString &, QString &) override { return false; }
    bool chooseColor(QColor &) override { return false; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
};

// Runs `act` once on the first modal dialog of class T, from inside its modal loop.
template <class T>
void whenModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

void pressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The company register, written straight into the file in one transaction.
void generate(const QString &path, int count)
{
    const QString connection = QStringLiteral("bench-generate");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO firma_cek (VADE_TARIHI, CEK_TUTARI, BANKA_ADI, CEKI_ALAN, "
                                 "CEK_DURUMU, PARATURU, KAYIT_TARIHI) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const QDate base = QDate::currentDate().addDays(-1000);
        for (int i = 0; i < count; ++i) {
            q.addBindValue(base.addDays(i % 2000).toString(Qt::ISODate));
            q.addBindValue(100.0 + i);
            q.addBindValue(QStringLiteral("ZİRAAT"));
            q.addBindValue(QStringLiteral("ALICI %1").arg(i % 7919));
            q.addBindValue(i % 3 ? QStringLiteral("ÖDENMEDİ") : QStringLiteral("ÖDENDİ"));
            q.addBindValue(QStringLiteral("TL"));
            q.addBindValue(base.toString(Qt::ISODate));
            if (!q.exec())
                qFatal("insert: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The median, and the first run apart: the first row a register gains after being read may
// have to grow its arrays.
void print(const char *what, int count, const std::vector<Timing> &runs)
{
    const Timing t = medianOf(runs);
    std::printf("%-44s %8d cheques: %9.2f ms wall %9.2f ms cpu (first run %9.2f ms wall)\n", what,
                count, t.wallMs, t.cpuMs, runs.front().wallMs);
    std::fflush(stdout);
}

struct Bench
{
    MainWindow *window;
    DataModule *data;
    Dataset *reg;
    QTableView *grid;

    // The grid's current row shows the register's current cheque and that is `serial`.
    bool standsOn(qint64 serial) const
    {
        return reg->recNo() >= 0 && grid->currentIndex().row() == reg->recNo()
               && reg->fieldValue(QStringLiteral("OTO_SN")).toLongLong() == serial;
    }

    // One save from the entry form that `command` opens: F5, the after-save question answered
    // "close the form" at once, until the command has returned with the grid on the cheque.
    // The time the question is on screen before its answer is left out.
    Timing saveFromForm(QAction *command, double amount)
    {
        double pressed = 0, asked = 0, answered = 0, cpuPressed = 0, cpuAsked = 0, cpuAnswered = 0;
        whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
            Dataset *entry = data->companyChequeEntry;
            entry->edit();
            entry->setFieldValue(QStringLiteral("CEK_TUTARI"), amount);
            entry->setFieldValue(QStringLiteral("VADE_TARIHI"), QDate::currentDate());
            entry->setFieldValue(QStringLiteral("CEKI_ALAN"), QStringLiteral("BENCH %1").arg(amount));
            whenModal<AfterSaveDialog>([&](AfterSaveDialog *dialog) {
                asked = wallNowMs();
                cpuAsked = cpuNowMs();
                auto *option = dialog->findChild<QAbstractButton *>(QStringLiteral("closeFormOption"));
                auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
                answered = wallNowMs();
                cpuAnswered = cpuNowMs();
                option->setChecked(true);
                ok->click();
            });
            pressed = wallNowMs();
            cpuPressed = cpuNowMs();
            pressKey(form->focusWidget() ? form->focusWidget() : form, Qt::Key_F5);
        });
        command->trigger();
        const double done = wallNowMs();
        const double cpuDone = cpuNowMs();
        if (!standsOn(data->companyChequeEntry->tag()))
            std::fprintf(stderr, "the grid does not stand on the saved cheque\n");
        return {(asked - pressed) + (done - answered), (cpuAsked - cpuPressed) + (cpuDone - cpuAnswered)};
    }
};

// Shows the window and waits until the register not on screen has been read after the first
// paint, so that reading it never falls inside a timed command.
void showSettled(MainWindow &window, DataModule &data)
{
    window.show();
    QApplication::processEvents();
    BenchSupport::waitUntil([&] { return data.customerCheques->isActive(); }, 600000);
}

void run(int count, int runs)
{
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    generate(QDir(programDir()).filePath(SqliteEngine::fileName()), count);

    DataModule data;
    MainWindow window(data);
    showSettled(window, data);

    Bench b{&window, &data, data.companyCheques, window.grid(Register::Company)};
    if (!b.reg->isActive() || b.reg->recordCount() != count)
        qFatal("register not open with %d rows", count);
    QAction *newAction = window.findChild<QAction *>(QStringLiteral("newChequeAction"));
    QAction *editAction = window.findChild<QAction *>(QStringLiteral("editChequeAction"));
    QAction *deleteAction = window.findChild<QAction *>(QStringLiteral("deleteChequeAction"));
    auto *statusMenu = window.page(Register::Company)->findChild<QMenu *>(QStringLiteral("statusMenu"));
    QAction *paid = statusMenu->findChild<QAction *>(QStringLiteral("paidAction"));
    QAction *unpaid = statusMenu->findChild<QAction *>(QStringLiteral("unpaidAction"));

    // "Yeni Çek" until the form is on screen, closed again untouched.
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) {
        Timing t;
        const double w = wallNowMs(), c = cpuNowMs();
        whenModal<CompanyChequeForm>([&](CompanyChequeForm *form) {
            t = {wallNowMs() - w, cpuNowMs() - c};
            form->done(QDialog::Rejected);
        });
        newAction->trigger();
        times.push_back(t);
    }
    print("new cheque: F2 -> entry form shown", count, times);

    times.clear();
    for (int i = 0; i < runs; ++i)
        times.push_back(b.saveFromForm(newAction, 1000.0 + i));
    print("new cheque: F5 -> grid on the new row", count, times);

    times.clear();
    for (int i = 0; i < runs; ++i) {
        b.reg->moveTo(b.reg->recordCount() / 3 + i);
        times.push_back(b.saveFromForm(editAction, 2000.0 + i));
    }
    print("edit cheque: F5 -> grid on the edited row", count, times);

    times.clear();
    for (int i = 0; i < runs; ++i) {
        b.reg->moveTo(b.reg->recordCount() / 2 + i);
        const qint64 serial = b.reg->fieldValue(QStringLiteral("OTO_SN")).toLongLong();
        const double w = wallNowMs(), c = cpuNowMs();
        (i % 2 ? unpaid : paid)->trigger();
        times.push_back({wallNowMs() - w, cpuNowMs() - c});
        if (!b.standsOn(serial))
            std::fprintf(stderr, "quick status: the grid left the cheque\n");
    }
    print("quick status change from the grid menu", count, times);

    times.clear();
    for (int i = 0; i < runs; ++i) {
        b.reg->moveTo(b.reg->recordCount() / 4 + i);
        const int before = b.reg->recordCount();
        const double w = wallNowMs(), c = cpuNowMs();
        deleteAction->trigger();
        times.push_back({wallNowMs() - w, cpuNowMs() - c});
        if (b.reg->recordCount() != before - 1)
            std::fprintf(stderr, "delete: the register did not lose one row\n");
    }
    print("delete cheque (question answered Yes)", count, times);

    // The same new cheque with the register sorted by a text column (a title click).
    window.page(Register::Company)->sortBy(QStringLiteral("CEKI_ALAN"));
    times.clear();
    for (int i = 0; i < runs; ++i)
        times.push_back(b.saveFromForm(newAction, 3000.0 + i));
    print("new cheque, sorted by CEKI_ALAN", count, times);

    window.close();
}

} // namespace

// One save in a fresh process on a copy of a program folder's database (bench/compare.sh):
// prints "save_ms <wall>" for the first new cheque saved after the register is read, the one a
// user who starts the program and saves meets.
int saveOnce(const QString &folder)
{
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    const QString file = SqliteEngine::fileName();
    if (!QFile::copy(QDir(folder).filePath(file), QDir(programDir()).filePath(file)))
        qFatal("cannot copy the database of %s", qPrintable(folder));
    DataModule data;
    MainWindow window(data);
    showSettled(window, data);
    Bench b{&window, &data, data.companyCheques, window.grid(Register::Company)};
    if (!b.reg->isActive())
        qFatal("register not open");
    const Timing t = b.saveFromForm(window.findChild<QAction *>(QStringLiteral("newChequeAction")), 1234.5);
    std::printf("save_ms %.2f\n", t.wallMs);
    std::fflush(stdout);
    window.close();
    return 0;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnsweringMessages messages;
    MessageService::install(&messages);
    if (argc == 3 && QByteArray(argv[2]) == "--save") {
        const int result = saveOnce(QString::fromLocal8Bit(argv[1]));
        MessageService::install(nullptr);
        return result;
    }
    QList<int> sizes = {10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toInt();
    }
    for (int count : sizes)
        run(count, count >= 1000000 ? 3 : 5);
    MessageService::install(nullptr);
    return 0;
}
