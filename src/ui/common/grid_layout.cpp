/*
 * Saves and restores the column layout of a grid whose model is a RegisterGridModel. save walks
 * the header sections in display order and writes one key per visible column, holding field name,
 * width and title joined by Separator. load reads the whole section once and collects the usable
 * entries in key order. It then hides every unlisted column and moves, resizes and retitles the
 * listed ones. Both do nothing when the view's model is not a RegisterGridModel; load then returns
 * false.
 */
#include "ui/common/grid_layout.h"

#include "config/ini_file.h"
#include "ui/common/register_grid_model.h"

#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QTableView>

namespace GridLayout {

namespace {
// Position 2 gives "Column2"; load looks keys up case-folded, so "column2" in the file matches
// too.
QString columnKey(int position)
{
    return QStringLiteral("Column") + QString::number(position);
}

struct Entry
{
    int column;
    int width;
    QString title;
};
} // namespace

void save(const QTableView *view, IniFile &ini, const QString &section)
{
    const auto *model = qobject_cast<const RegisterGridModel *>(view->model());
    if (!model)
        return;
    const QHeaderView *titles = view->horizontalHeader();
    QList<QPair<QString, QString>> values;
    // Counts only the columns that are written, so the keys have no gaps; load stops at the first
    // missing key, and a gap would cut off every later column.
    int position = 0;
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int logical = titles->logicalIndex(visual);
        // A negative logical index or a hidden section is not saved, so load hides that column
        // again.
        if (logical < 0 || titles->isSectionHidden(logical))
            continue;
        const QString title = model->headerData(logical, Qt::Horizontal).toString();
        values.append({columnKey(position++),
                       model->fieldName(logical) + Separator
                           + QString::number(titles->sectionSize(logical)) + Separator + title});
    }
    ini.writeSectionValues(section, values);
}

bool load(QTableView *view, const IniFile &ini, const QString &section)
{
    auto *model = qobject_cast<RegisterGridModel *>(view->model());
    if (!model)
        return false;

    // One read of the file for the whole section: a key-by-key read would read the file again
    // for every entry, which freezes the window on a long section.
    QHash<QString, QString> valueOfKey;
    for (const auto &[key, value] : ini.readSectionValues(section)) {
        // Keys are compared case-folded, and when a key appears twice the first value wins.
        const QString name = key.toCaseFolded();
        if (!valueOfKey.contains(name))
            valueOfKey.insert(name, value);
    }

    QList<Entry> entries;
    QList<int> seen;
    // The loop ends at the first absent key; a malformed entry is only skipped and does not end
    // it.
    for (int position = 0;; ++position) {
        const auto found = valueOfKey.constFind(columnKey(position).toCaseFolded());
        if (found == valueOfKey.cend())
            break;
        // "Tutar;;120;;Toplam" gives ["Tutar", "120", "Toplam"]; a title that itself contains ";;"
        // is joined back from the items after the width.
        const QStringList items = found->split(Separator);
        if (items.size() < 2)
            continue;
        const int column = model->columnOfField(items[0].trimmed());
        bool ok = false;
        const int width = items[1].trimmed().toInt(&ok);
        // A column listed twice keeps only its first entry, so each column is placed exactly once.
        if (column < 0 || !ok || width <= 0 || seen.contains(column))
            continue;
        seen.append(column);
        entries.append({column, width, items.size() > 2 ? items.mid(2).join(Separator) : QString()});
    }
    if (entries.isEmpty())
        return false;

    QHeaderView *titles = view->horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c)
        titles->setSectionHidden(c, !seen.contains(c));
    for (int position = 0; position < entries.size(); ++position) {
        const Entry &e = entries[position];
        // The visual index is looked up afresh on every step because earlier moves shift it;
        // moving entry 0 to 0, entry 1 to 1 and so on leaves the columns in list order.
        titles->moveSection(titles->visualIndex(e.column), position);
        titles->resizeSection(e.column, e.width);
        // An empty title keeps the model's own header text.
        if (!e.title.isEmpty())
            model->setHeaderData(e.column, Qt::Horizontal, e.title);
    }
    return true;
}

} // namespace GridLayout
