// Times the export of 100,000 cheques to Excel 2007 and to CSV (and the other formats when
// asked with --all) and prints the figures. Usage: bench_export [rows] [--all]
#include "export/export_job.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace Export;

namespace {

// Builds a ten-column register in memory. Every value is derived from the row index, so the same
// `rows` always gives the same table. The recipient column holds a semicolon and double quotes,
// characters that CSV output has to quote.
MemoryTable makeRegister(int rows)
{
    MemoryTable t({
        {"VADE_TARIHI", "VADE TARİHİ", FieldType::Date, 0, 11},
        {"CEK_TUTARI", "ÇEK TUTARI", FieldType::Money, 0, 10},
        {"BANKA_ADI", "BANKA ADI", FieldType::Text, 40, 40},
        {"BANKA_SUBESI", "BANKA ŞUBESİ", FieldType::Text, 40, 40},
        {"HESAP_NUMARASI", "HESAP NUMARASI", FieldType::Text, 30, 30},
        {"CEK_NUMARASI", "ÇEK NUMARASI", FieldType::Text, 30, 30},
        {"CEKI_ALAN", "ÇEKİ ALAN", FieldType::Text, 40, 40},
        {"CEK_DURUMU", "ÇEK DURUMU", FieldType::Text, 15, 15},
        {"PARATURU", "PT", FieldType::Text, 4, 4},
        {"KAYIT_TARIHI", "KAYIT TARİHİ", FieldType::Date, 0, 12},
    });
    // Reserves room for all rows up front, before they are added.
    t.reserve(rows);
    const QStringList banks = {"TÜRKİYE İŞ BANKASI", "GARANTİ", "ZİRAAT", "YAPI KREDİ", "AKBANK"};
    const QStringList states = {"ÖDENDİ", "ÖDENMEDİ", "KARŞILIKSIZ"};
    for (int i = 0; i < rows; ++i) {
        // The due date cycles through 700 days and the entry date through 200. The amount is 100 +
        // (i % 9973) × 1.25; for example, i = 2 gives 102.5.
        t.addRow({QDate(2026, 1, 1).addDays(i % 700), 100.0 + (i % 9973) * 1.25, banks.at(i % banks.size()),
                  QStringLiteral("ŞUBE %1").arg(i % 300), QStringLiteral("TR%1").arg(1000000 + i),
                  QStringLiteral("%1").arg(5000000 + i), QStringLiteral("ÇAĞLAR GIDA; \"ŞÜKRÜ\" %1").arg(i % 1000),
                  states.at(i % states.size()), QStringLiteral("TL"), QDate(2025, 6, 1).addDays(i % 200)});
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed; offscreen is used unless
    // QT_QPA_PLATFORM is already set.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rows = 100000;
    // Only a positive first argument changes the row count. "--all" or "--keep" in first place
    // converts to 0, so the count stays at 100,000.
    if (args.size() > 1 && args.at(1).toInt() > 0)
        rows = args.at(1).toInt();
    const bool all = args.contains(QStringLiteral("--all"));

    QElapsedTimer timer;
    timer.start();
    const MemoryTable table = makeRegister(rows);
    std::printf("register of %d cheques built in %lld ms\n", rows, static_cast<long long>(timer.elapsed()));

    // --keep DIR leaves the written files in DIR, e.g. to time another program on the same CSV.
    QTemporaryDir tmp;
    // Index 0 is the program path, so a real --keep is at 1 or later. Without a folder after it,
    // the temporary folder is used.
    const int keepAt = args.indexOf(QStringLiteral("--keep"));
    const QDir dir(keepAt > 0 && keepAt + 1 < args.size() ? args.at(keepAt + 1) : tmp.path());
    // XLSX and CSV are always timed. With --all, every other format from formats() is appended
    // once, except Clipboard.
    QList<Format> list = {Format::Xlsx, Format::Csv};
    if (all)
        for (const FormatInfo &f : formats())
            if (!list.contains(f.format) && f.format != Format::Clipboard)
                list << f.format;
    std::printf("%-8s %10s %12s %14s\n", "format", "ms", "rows/s", "bytes");
    for (Format format : list) {
        const FormatInfo &info = formatInfo(format);
        ExportOptions o;
        o.format = format;
        // Each format writes "bench" plus its own extension into the chosen folder.
        o.fileName = dir.filePath(QStringLiteral("bench") + info.extension);
        timer.restart();
        try {
            // A failed export throws ExportError; its message is printed and the loop goes on to
            // the next format.
            run(table, o);
        } catch (const ExportError &e) {
            std::printf("%-8s failed: %s\n", qPrintable(info.key), qPrintable(e.message()));
            continue;
        }
        // At least 1 ms is used, so the rows-per-second division never divides by zero.
        const qint64 ms = qMax<qint64>(1, timer.elapsed());
        std::printf("%-8s %10lld %12.0f %14lld\n", qPrintable(info.key), static_cast<long long>(ms),
                    rows * 1000.0 / double(ms), static_cast<long long>(QFileInfo(o.fileName).size()));
    }
    return 0;
}
