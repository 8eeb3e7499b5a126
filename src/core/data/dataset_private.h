#pragma once

// The inside of Dataset, shared by the files that implement it; no other file includes it.

#include "config/app_error.h"
#include "data/dataset.h"
#include "data/row_store.h"
#include "data/sql_syntax.h"

#include <QPair>
#include <memory>
#include <optional>
#include <vector>

class FilterMatcher;

namespace DatasetDetail {
// Position marker of the appended, not yet posted row in the row order.
inline constexpr int kInsertRow = -1;

[[noreturn]] inline void notActive(const QString &name)
{
    throw DatabaseError(QStringLiteral("%1: veri kümesi kapalı, bu işlem yapılamaz.").arg(name));
}

// The place of the field called `name` (in any case) in `fields`, or -1.
inline int indexOfField(const FieldList &fields, const QString &name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The place of the dataset's field `field`; throws when it has none of that name.
inline int requireField(const Dataset *ds, const QString &field)
{
    const int index = ds->fieldIndex(field);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: alan bulunamadı: %2").arg(ds->name(), field));
    return index;
}

// Leaves the edit states the way a move to another row does: pending changes are posted,
// an untouched appended row or edit is dropped.
inline void leaveEditing(Dataset *ds)
{
    if (!ds->isEditing())
        return;
    ds->updateRecord();
    if (ds->isModified())
        ds->post();
    else
        ds->cancel();
}
} // namespace DatasetDetail

struct Dataset::Private
{
    QString name;
    Kind kind = Kind::Query;
    Engine *engine = nullptr;

    QString table;
    QStringList sql;
    bool live = false;
    bool caseInsensitive = false;
    FieldList fixedFields;
    QList<QPair<QString, QVariant>> defaults;
    bool flushOnWrite = false;

    bool active = false;
    FieldList fields;
    RowStore store;
    std::vector<quint8> deleted;   // per store row
    QString writeTable;            // table that posts and deletes reach; empty: read-only
    std::vector<int> order;        // store rows in the dataset's order (kInsertRow while inserting)
    std::vector<int> visible;      // the rows of `order` that pass the filter
    int current = -1;
    int currentBeforeInsert = -1;
    bool bof = true;
    bool eof = true;
    State state = State::Inactive;
    std::vector<QVariant> buffer;
    bool modified = false;

    QString filterText;
    std::optional<Sql::Condition> filterCondition;
    bool filtered = false;
    // The filter that made `visible` and the store's revision then: a filter narrowing it
    // looks only at the visible rows.
    std::shared_ptr<const FilterMatcher> appliedFilter;
    quint64 appliedFilterRevision = 0;

    qint64 tag = 0;

    Sql::Statement readStatement;  // what the rows were read with
    QString wholeTable;            // the table held whole, if any
    int sortColumn = -1;           // store column the order follows; -1: as read
    bool sortDescending = false;
    bool openWithoutRows = false;  // the next open reads no rows
    int ascendingRowIds = 0;       // leading store rows whose row ids ascend (found by halving)
    // The last countEqual(), kept right as rows are brought up to date, so that counting again
    // after a save reads no rows.
    struct CountMemo
    {
        bool valid = false;
        int column = -1;
        QVariant value;
        int count = 0;
    } countMemo;

    int storeRow(int visibleRow) const { return visible[visibleRow]; }
};
