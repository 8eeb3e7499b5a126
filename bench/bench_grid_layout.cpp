// Times loading a register grid's column layout from a GridAyarlari.ini whose section has grown
// to thousands of entries (a file edited by hand or by another tool): 5,000, 10,000 and 20,000
// entries, each a layout load into a fresh grid. Run offscreen (QT_QPA_PLATFORM=offscreen).
#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/common/grid_layout.h"
#include "ui/common/register_grid_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QList<GridColumn> kColumns = {
    {QStringLiteral("VADE_TARIHI"), 11, QStringLiteral("VADE TARİHİ")},
    {QStringLiteral("CEK_TUTARI"), 10, QStringLiteral("ÇEK TUTARI")},
    {QStringLiteral("CEKI_ALAN"), 40, QStringLiteral("ÇEKİ ALAN")},
    {QStringLiteral("CEK_DURUMU"), 15, QStringLiteral("ÇEK DURUMU")},
};

// A section of `count` entries: the grid's own columns, then repeats and unknown fields.
void writeLayout(const QString &path, int count)
{
    QByteArray text = "[GridMusteriCek]\r\nColumn0=CEKI_ALAN;;90;;ALAN\r\n\r\n[GridFirmaCek]\r\n";
    for (int i = 0; i < count; ++i) {
        const QString field = i < kColumns.size() ? kColumns[i].field : QStringLiteral("ALAN_%1").arg(i);
        text += QStringLiteral("Column%1=%2;;%3;;BAŞLIK %1\r\n").arg(i).arg(field).arg(60 + i % 50).toUtf8();
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write the bench layout file");
}

void run(DataModule &data, int count)
{
    const QString path = programFile(QStringLiteral("GridAyarlari.ini"));
    writeLayout(path, count);
    const IniFile ini(path);
    double fastest = 1e18;
    const int runs = 3;
    for (int i = 0; i < runs; ++i) {
        RegisterGridModel model(data.companyCheques, kColumns);
        QTableView view;
        configureRegisterGrid(&view, &model);
        QElapsedTimer t;
        t.start();
        if (!GridLayout::load(&view, ini, QStringLiteral("GridFirmaCek")))
            qFatal("the layout was not applied");
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    std::printf("%6d entries: layout load %10.1f ms (fastest of %d)\n", count, fastest, runs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets without a display: the figures must not depend on whether one is at hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    Schema::ensureDatabase(programDir());
    DataModule dataMod;
    dataMod.setDatabasePaths(programDir());
    dataMod.companyCheques->open();
    for (int count : {5000, 10000, 20000})
        run(dataMod, count);
    return 0;
}
