// Times the all-records company report of 10,000 cheques: laying out the pages and writing
// them to a PDF file. Run: build/bench/bench_report [rows] [keep.pdf]
#include "reports/report_document.h"
#include "reports/report_layout.h"
#include "reports/report_renderer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    const ReportLayout &layout = ReportLayouts::layout(ReportLayouts::Id::CompanyFirst);
    const QString currencies[] = {"TL", "TL", "TL", "€", "$"};
    ReportData data;
    for (int i = 0; i < rows; ++i) {
        ReportRow r;
        r.amount = Money::fromCents(1000 + (qint64(i) * 7919) % 10000000);
        r.currency = currencies[i % 5];
        r.texts << QDate(2026, 1, 1).addDays(i % 365).toString("dd.MM.yyyy") << r.amount->format() << r.currency
                << "ÖDENMEDİ" << QString("CK-%1").arg(i, 8, 10, QChar('0'))
                << QString("Alıcı Şirketi %1 Ltd. Şti.").arg(i % 97);
        data.rows << r;
    }

    QTemporaryDir dir;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("bench.pdf");
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        const ReportDocument doc = ReportBuilder::build(layout, "FİRMA ÇEK RAPORU", data, QDate(2026, 12, 13));
        const qint64 built = t.elapsed();
        if (!ReportRenderer::writePdf(doc, path)) {
            std::fprintf(stderr, "PDF could not be written\n");
            return 1;
        }
        const qint64 total = t.elapsed();
        std::printf("rows %d  pages %lld  build %lld ms  pdf %lld ms  total %lld ms  size %lld KiB\n", rows,
                    qlonglong(doc.pages.size()), built, total - built, total,
                    QFileInfo(path).size() / 1024);
    }
    return 0;
}
