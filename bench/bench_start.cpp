// The program's own start on a program folder, as a whole process: the same steps as `vorlen`
// (application, settings, database check, data module, main window, show) up to the first
// painted grid of the register in front, then the process ends at once. Timed from outside, one
// fresh process per measurement (bench/compare.sh).
//
//   bench_start <program-folder>              ends at the first painted grid
//   bench_start <program-folder> --keystroke  then types into the company query bar (live query,
//                                             field "Çeki Alan") and prints the milliseconds from
//                                             each key press to the repainted grid
//   bench_start <program-folder> --memory     then waits until both registers are read and prints
//                                             the resident memory in KiB
//
// Prints "rows <n>" with the number of rows the first painted grid showed: a grid painted empty
// and filled later would not be a first painted grid.
#include "app/startup.h"
#include "app/vorlen_application.h"
#include "config/product.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "ui/main/main_window.h"
#include "ui/main/query_bar.h"
#include "ui/main/register_page.h"

#include "bench_support.h"
#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>

namespace {

void waitFor(const std::function<bool()> &done)
{
    BenchSupport::waitUntil(done, 600000);
}

// Ends the process without tearing down a million rows: the user's wait ends at the paint.
[[noreturn]] void finish()
{
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_start <program-folder> [--keystroke|--memory]\n");
        return 2;
    }
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VorlenApplication app(argc, argv);
    QApplication::setApplicationName(Product::ApplicationTitle);
    Startup::installQtTranslations();

    const QString problem = Startup::prepare(QString::fromLocal8Bit(argv[1]));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    Startup::LongLivedObjects objects = Startup::createLongLivedObjects();
    MainWindow *window = objects.mainWindow.get();
    QTableView *grid = window->grid(Register::Company);
    BenchSupport::PaintWatch watch;
    grid->viewport()->installEventFilter(&watch);
    window->show();
    waitFor([&] { return watch.painted; });
    std::printf("rows %d\n", grid->model()->rowCount());

    if (mode == "--memory") {
        DataModule &data = *objects.dataModule;
        waitFor([&] { return data.companyCheques->isActive() && data.customerCheques->isActive(); });
        QApplication::processEvents();
        std::printf("rss_kib %ld\n", BenchSupport::residentKiB());
    } else if (mode == "--keystroke") {
        QueryBar *bar = window->queryBar(Register::Company);
        bar->setLiveQuery(true);
        bar->setFieldIndex(1);   // "Çeki Alan"
        auto *text = window->page(Register::Company)->findChild<QLineEdit *>(QLatin1String(QueryBar::TextEditName));
        text->setFocus();
        QApplication::processEvents();
        // The first key filters the whole register, the next ones narrow what is shown.
        for (const char key : QByteArray("ah")) {
            QElapsedTimer t;
            t.start();
            watch.painted = false;
            const Qt::Key code = Qt::Key(Qt::Key_A + (key - 'a'));
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(QChar(key)));
            QApplication::sendEvent(text, &press);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(QChar(key)));
            QApplication::sendEvent(text, &release);
            waitFor([&] { return watch.painted; });
            std::printf("keystroke_ms %.2f rows %d\n", t.nsecsElapsed() / 1e6, grid->model()->rowCount());
        }
    }
    finish();
}
