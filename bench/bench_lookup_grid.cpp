// Times the look-up grid of the customer entry form over generated customer bank details:
// each keystroke of a holder name re-filters bankLookup and resets the grid's model, and the
// full-list button shows every row. Run offscreen (QT_QPA_PLATFORM=offscreen); prints the
// figures for 1,000, 10,000 and 50,000 holders.
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/engine.h"
#include "data/data_module.h"
#include "data/schema.h"
#include "ui/entry/lookup_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

namespace {

const QStringList kFirst = {"AHMET", "AYŞE", "İSMAİL", "ÖZLEM", "ŞÜKRÜ", "IŞIL", "ÇAĞLAR",
                            "GÜLŞEN", "UĞUR", "ZEYNEP", "ali", "mehmet", "ıhsan", "emine"};
const QStringList kLast = {"YILMAZ", "KAYA", "DEMİR", "ÇELİK", "ŞAHİN", "YILDIZ", "ARSLAN"};
const QStringList kBanks = {"ZİRAAT", "İŞ BANKASI", "GARANTİ", "YAPI KREDİ", "HALKBANK", "AKBANK"};

void generate(Engine *engine, int count)
{
    QRandomGenerator rng(20261213);
    const QStringList fields = {"ADI_SOYADI", "BANKA_ADI", "SUBESI", "HESAP_NO"};
    engine->beginTransaction();
    for (int i = 0; i < count; ++i) {
        const QVariantList values = {
            kFirst.at(rng.bounded(kFirst.size())) + QLatin1Char(' ')
                + kLast.at(rng.bounded(kLast.size())) + QStringLiteral(" %1").arg(i),
            kBanks.at(rng.bounded(kBanks.size())),
            QStringLiteral("ŞUBE %1").arg(rng.bounded(300)),
            QStringLiteral("TR%1").arg(rng.bounded(1000000000)),
        };
        engine->insertRow(QStringLiteral("museri_bilgileri"), fields, values);
    }
    engine->commit();
}

void run(int count)
{
    QTemporaryDir dir;
    setProgramDir(dir.path());
    Schema::ensureDatabase(programDir());
    DataModule dm;
    dm.setDatabasePaths(programDir());
    generate(dm.engine(), count);

    QWidget form;
    form.resize(634, 332);
    auto *holder = new QLineEdit(&form);
    auto *grid = new LookupGrid(&form);
    LookupOwner owner;
    owner.marker = QStringLiteral("holderEdit");
    owner.edit = holder;
    owner.dataset = dm.bankLookup;
    owner.filterPrefix = QStringLiteral("ADI_SOYADI = ");
    owner.columns = {{QStringLiteral("ADI_SOYADI"), QStringLiteral("Adı Soyadı"), 30},
                     {QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), 15}};
    owner.placement = [](bool) { return QRect(318, 72, 302, LookupGrid::GridHeight); };
    grid->addOwner(owner);
    form.show();

    QElapsedTimer t;
    t.start();
    dm.bankLookup->open();
    const double openMs = t.nsecsElapsed() / 1e6;

    // Typing "ayşe y" key by key: one filter and one grid refresh per key.
    const QString typed = QStringLiteral("ayşe y");
    double worstKeyMs = 0;
    t.restart();
    for (int n = 1; n <= typed.size(); ++n) {
        QElapsedTimer k;
        k.start();
        grid->ownerTextChanged(owner.marker, typed.left(n));
        QApplication::processEvents();
        worstKeyMs = std::max(worstKeyMs, k.nsecsElapsed() / 1e6);
    }
    const double typingMs = t.nsecsElapsed() / 1e6;
    const int matched = grid->model()->rowCount();

    grid->hideGrid();
    t.restart();
    grid->toggleFullList(owner.marker);
    QApplication::processEvents();
    const double fullListMs = t.nsecsElapsed() / 1e6;

    std::printf("%7d holders: open %8.1f ms | typing %d keys %8.1f ms (worst key %7.1f ms, %d rows left)"
                " | full list %7.1f ms (%d rows)\n",
                count, openMs, int(typed.size()), typingMs, worstKeyMs, matched, fullListMs,
                grid->model()->rowCount());
    dm.bankLookup->close();
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets without a display: the figures must not depend on whether one is at hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int count : {1000, 10000, 50000})
        run(count);
    return 0;
}
