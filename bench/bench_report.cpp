// The all-records report of a real program folder written to PDF, the whole way the program goes
// when the user asks for it and saves the preview as PDF: the cheque database opened, the
// report's SQL run on the report dataset, the rows read into report data, the pages laid out and
// painted into the PDF file. One report per process; time the process from outside.
//
// Run: build/bench/bench_report <program-folder> <out.pdf> [company|customer]
//      (bench_generate makes a program folder of any size)
// Prints the time of each step since the process started.
#include "config/clock.h"
#include "config/app_error.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "domain/cheque_register.h"
#include "reports/report_document.h"
#include "reports/report_layout.h"
#include "reports/report_renderer.h"
#include "reports/report_sql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() > 3
        || (args.size() == 3 && args[2] != QLatin1String("company") && args[2] != QLatin1String("customer"))) {
        std::fprintf(stderr, "usage: bench_report <program-folder> <out.pdf> [company|customer]\n");
        return 2;
    }
    const QString folder = QDir(args[0]).absolutePath();
    const QString pdf = args[1];
    const bool company = args.size() < 3 || args[2] == QLatin1String("company");
    const Register reg = company ? Register::Company : Register::Customer;
    const ReportLayouts::Id id = company ? ReportLayouts::Id::CompanyFirst : ReportLayouts::Id::CustomerFirst;
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("cekler.sqlite")))) {
        std::fprintf(stderr, "bench_report: no cekler.sqlite in %s (make one with bench_generate)\n",
                     qPrintable(folder));
        return 1;
    }

    const qint64 started = clock.elapsed();
    try {
        DataModule data;
        data.setDatabasePaths(folder);
        Dataset &report = company ? *data.companyReport : *data.customerReport;
        ReportData::requery(report, {ReportSql::allRecords(reg)});
        report.open();
        const qint64 opened = clock.elapsed();

        const ReportLayout &layout = ReportLayouts::layout(id);
        ReportData rows = ReportData::fromDataset(layout, report);
        if (ReportTotals::of(rows.rows).tooLarge()) {
            std::fprintf(stderr, "bench_report: the total is too large; no report\n");
            return 1;
        }
        const qint64 read = clock.elapsed();
        const int rowCount = int(rows.rows.size());

        const ReportDocument doc =
            ReportBuilder::build(layout, ReportLayouts::title(id), std::move(rows), Clock::today());
        const qint64 built = clock.elapsed();

        QString cause;
        if (!ReportRenderer::writePdf(doc, pdf, &cause)) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(cause));
            return 1;
        }
        const qint64 written = clock.elapsed();
        std::printf("%s rows %d pages %lld | start %lld ms, query %lld, data %lld, layout %lld, pdf %lld, "
                    "total %lld ms, %lld KiB\n",
                    company ? "company" : "customer", rowCount, qlonglong(doc.pages.size()), started,
                    opened - started, read - opened, built - read, written - built, written,
                    QFileInfo(pdf).size() / 1024);
    } catch (const AppError &e) {
        std::fprintf(stderr, "bench_report: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
