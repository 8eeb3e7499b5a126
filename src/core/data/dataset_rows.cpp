#include "data/dataset.h"

#include "data/dataset_private.h"
#include "data/engine.h"
#include "data/filter_matcher.h"
#include "data/turkish_text.h"

#include <algorithm>
#include <optional>

using namespace DatasetDetail;

namespace {

// The order RowStore::sorted gives, between two rows of one store: the column's cells as the
// store compares them, ties by row identity and then by store position.
class RowOrder
{
public:
    RowOrder(const RowStore &store, int column, bool descending)
        : m_store(store), m_column(column), m_descending(descending)
    {
    }

    // True when row `a` comes before row `b`.
    bool operator()(int a, int b) const
    {
        if (m_column >= 0) {
            const int cmp = m_store.compareCells(a, b, m_column);
            if (cmp != 0)
                return m_descending ? cmp > 0 : cmp < 0;
        }
        const qint64 ia = m_store.rowId(a), ib = m_store.rowId(b);
        if (ia != ib)
            return ia < ib;
        return a < b;
    }

private:
    const RowStore &m_store;
    int m_column;
    bool m_descending;
};

// Index of the first row of `rows` (skipping index `skip`, -1 for none) that does not come
// before `row`: where `row` stands, or would stand, in the sorted sequence.
int lowerBound(const std::vector<int> &rows, int skip, int row, const RowOrder &before)
{
    const int size = int(rows.size()) - (skip >= 0 ? 1 : 0);
    auto at = [&](int i) { return rows[skip >= 0 && i >= skip ? i + 1 : i]; };
    int low = 0, high = size;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (before(at(mid), row))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Index of `row` in the sorted sequence `rows`; -1 when absent.
int indexOf(const std::vector<int> &rows, int row, const RowOrder &before)
{
    const int i = lowerBound(rows, -1, row, before);
    if (i < int(rows.size()) && rows[i] == row)
        return i;
    // Values the database and this program compare differently may leave the rows out of
    // this order; look the slow way rather than lose the row.
    const auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() ? -1 : int(it - rows.begin());
}

} // namespace

// ---- remembering what was read ----------------------------------------------------------------

void Dataset::rememberRead(const Sql::Statement &statement, bool withoutRows)
{
    d->readStatement = statement;
    d->countMemo.valid = false;
    d->ascendingRowIds = 0;
    for (int r = 0; r < d->store.rowCount(); ++r) {
        if (r > 0 && d->store.rowId(r) <= d->store.rowId(r - 1))
            break;
        d->ascendingRowIds = r + 1;
    }
    d->wholeTable.clear();
    if (!withoutRows && statement.isSelectAll() && !statement.where)
        d->wholeTable = statement.table;
    d->sortColumn = -1;
    d->sortDescending = statement.orderDescending;
    if (!statement.orderBy.isEmpty()) {
        const FieldList &stored = d->store.fields();
        for (int c = 0; c < stored.size(); ++c) {
            if (stored.at(c).name.compare(statement.orderBy, Qt::CaseInsensitive) == 0) {
                d->sortColumn = c;
                break;
            }
        }
    }
}

void Dataset::rememberSort(int column)
{
    d->sortColumn = column;
    d->sortDescending = false;
}

void Dataset::openEmpty()
{
    if (d->active)
        return;
    d->openWithoutRows = true;
    try {
        open();
    } catch (...) {
        d->openWithoutRows = false;
        throw;
    }
    d->openWithoutRows = false;
}

// ---- one row brought up to date --------------------------------------------------------------

int Dataset::reloadRow(qint64 rowId)
{
    if (!d->active)
        return -1;
    leaveEditing(this);

    RowStore fresh;
    d->engine->selectRows(d->readStatement, {rowId}, fresh);
    const bool inDatabase = fresh.rowCount() > 0;

    int r = storeRowOf(rowId);
    if (r < 0 && !inDatabase)
        return -1;

    std::optional<FilterMatcher> matcher;
    if (d->filtered && d->filterCondition)
        matcher.emplace(*d->filterCondition, d->store.fields(), d->caseInsensitive);
    auto passes = [&](int row) { return !matcher || matcher->matches(d->store, row); };

    // Where the row stands now, by its values as they are.
    const int keep = d->current >= 0 ? d->visible[d->current] : -1;
    int oldOrder = -1;
    int oldVisible = -1;
    Private::CountMemo &memo = d->countMemo;
    if (memo.valid && r >= 0 && cellEquals(r, memo.column, memo.value))
        --memo.count;
    if (r >= 0) {
        const RowOrder before(d->store, d->sortColumn, d->sortDescending);
        oldOrder = indexOf(d->order, r, before);
        if (oldOrder >= 0)
            d->order.erase(d->order.begin() + oldOrder);
        if (passes(r))
            oldVisible = indexOf(d->visible, r, before);
    }

    if (!inDatabase) {
        d->deleted[r] = 1;
    } else {
        if (r < 0) {
            r = d->store.appendRow();
            d->store.setRowId(r, rowId);
            d->deleted.push_back(0);
            if (d->ascendingRowIds == r && (r == 0 || d->store.rowId(r - 1) < rowId))
                ++d->ascendingRowIds;
        }
        storeFreshValues(fresh, r);
        if (memo.valid && cellEquals(r, memo.column, memo.value))
            ++memo.count;
    }

    // Where its new values put it.
    int newVisible = -1;
    if (inDatabase && d->sortColumn >= 0) {
        const RowOrder after(d->store, d->sortColumn, d->sortDescending);
        d->order.insert(d->order.begin() + lowerBound(d->order, -1, r, after), r);
        if (passes(r))
            newVisible = lowerBound(d->visible, oldVisible, r, after);
    } else if (inDatabase) {
        // Rows read in no particular order keep their place; a new one goes last.
        const int at = oldOrder >= 0 ? oldOrder : int(d->order.size());
        d->order.insert(d->order.begin() + at, r);
        if (oldVisible >= 0) {
            newVisible = passes(r) ? oldVisible : -1;
        } else if (passes(r)) {
            // The shown rows are those of the order that pass the filter, in its order.
            newVisible = 0;
            for (int i = 0; i < at && newVisible < int(d->visible.size()); ++i) {
                if (d->order[i] == d->visible[newVisible])
                    ++newVisible;
            }
        }
    }
    if (oldVisible < 0 && newVisible < 0)
        return -1;
    if (oldVisible == newVisible) {
        emit rowChanged(newVisible);
        return newVisible;
    }

    if (oldVisible >= 0) {
        emit rowAboutToBeRemoved(oldVisible);
        d->visible.erase(d->visible.begin() + oldVisible);
        if (keep == r)
            d->current = std::min(oldVisible, int(d->visible.size()) - 1);
        else if (oldVisible < d->current)
            --d->current;
        emit rowRemoved(oldVisible);
    }
    if (newVisible >= 0) {
        emit rowAboutToBeInserted(newVisible);
        d->visible.insert(d->visible.begin() + newVisible, r);
        if (keep == r || d->current < 0)
            d->current = newVisible;
        else if (newVisible <= d->current)
            ++d->current;
        emit rowInserted(newVisible);
    }
    if (d->visible.empty()) {
        d->current = -1;
        d->bof = d->eof = true;
    } else if (oldVisible < 0 && d->visible.size() == 1) {
        d->bof = true;
        d->eof = false;
    }
    emit currentRowChanged(d->current);
    return newVisible;
}

// Copies the one row of `fresh` (as the database gave it) into store row `r`, column by name and
// in the store's types, as opening the dataset arranges its columns.
void Dataset::storeFreshValues(const RowStore &fresh, int r)
{
    const FieldList &target = d->store.fields();
    const FieldList &source = fresh.fields();
    for (int c = 0; c < target.size(); ++c) {
        const FieldDef &field = target.at(c);
        const int src = indexOfField(source, field.name);
        QVariant value = src >= 0 ? fresh.value(0, src) : QVariant();
        if (value.isValid() && !value.isNull() && src >= 0) {
            const bool sameType = source.at(src).type == field.type;
            const bool cut = (field.type == FieldType::Text) && field.size > 0
                             && value.toString().size() > field.size;
            if (!sameType || cut) {
                try {
                    value = FieldValue::convert(field, value);
                } catch (const DatabaseError &) {
                    value = QVariant();
                }
            }
        }
        d->store.setValue(r, c, value);
    }
}

// The store row holding this identity (rows taken out not counted); -1 when none does. Rows read
// in the order of their identities (a register sorted by serial) are found by halving.
int Dataset::storeRowOf(qint64 rowId) const
{
    const RowStore &store = d->store;
    int low = 0, high = d->ascendingRowIds;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (store.rowId(mid) < rowId)
            low = mid + 1;
        else
            high = mid;
    }
    if (low < d->ascendingRowIds && store.rowId(low) == rowId)
        return d->deleted[low] ? -1 : low;
    for (int r = store.rowCount() - 1; r >= d->ascendingRowIds; --r) {
        if (!d->deleted[r] && store.rowId(r) == rowId)
            return r;
    }
    return -1;
}

// ---- finding rows by identity -------------------------------------------------------------------

qint64 Dataset::rowId(int row) const
{
    if (!d->active || row < 0 || row >= int(d->visible.size()) || d->visible[row] == kInsertRow)
        return 0;
    return d->store.rowId(d->visible[row]);
}

// The end of a locate: stands on the visible row found, or stays when none was (-1).
bool Dataset::standOnFound(int found)
{
    if (found < 0)
        return false;
    if (found != d->current) {
        d->current = found;
        emit currentRowChanged(found);
    }
    d->bof = d->eof = false;
    return true;
}

bool Dataset::locateRowId(qint64 rowId)
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    int found = -1;
    if (this->rowId(d->current) == rowId) {
        found = d->current;
    } else {
        for (int i = 0; i < int(d->visible.size()); ++i) {
            const int r = d->visible[i];
            if (r != kInsertRow && d->store.rowId(r) == rowId) {
                found = i;
                break;
            }
        }
    }
    return standOnFound(found);
}

bool Dataset::locateInteger(const QString &field, qint64 value, int hint)
{
    if (!d->active)
        notActive(d->name);
    const int column = requireField(this, field);
    const FieldType type = d->fields.at(column).type;
    if (type != FieldType::Serial && type != FieldType::Integer)
        return locate(field, value);
    leaveEditing(this);
    auto hit = [&](int i) {
        const int r = d->visible[i];
        return r != kInsertRow && !d->store.isNull(r, column) && d->store.integer(r, column) == value;
    };
    int found = -1;
    if (hint >= 0 && hint < int(d->visible.size()) && hit(hint)) {
        found = hint;
    } else if (d->current >= 0 && hit(d->current)) {
        found = d->current;
    } else {
        for (int i = 0; i < int(d->visible.size()); ++i) {
            if (hit(i)) {
                found = i;
                break;
            }
        }
    }
    return standOnFound(found);
}

// ---- counting over the held rows ------------------------------------------------------------------

QString Dataset::wholeTable() const
{
    return d->active ? d->wholeTable : QString();
}

int Dataset::countEqual(const QString &field, const QVariant &value) const
{
    if (!d->active)
        notActive(d->name);
    const int column = requireField(this, field);
    const FieldDef &def = d->fields.at(column);
    const QVariant wanted = FieldValue::convert(def, value);
    Private::CountMemo &memo = d->countMemo;
    if (memo.valid && memo.column == column && memo.value == wanted)
        return memo.count;
    memo.valid = true;
    memo.column = column;
    memo.value = wanted;
    memo.count = countHeld(column, wanted);
    return memo.count;
}

int Dataset::countHeld(int column, const QVariant &wanted) const
{
    const int rows = d->store.rowCount();
    int n = 0;
    for (int r = 0; r < rows; ++r)
        n += !d->deleted[r] && cellEquals(r, column, wanted);
    return n;
}

bool Dataset::cellEquals(int row, int column, const QVariant &value) const
{
    const RowStore &store = d->store;
    if (value.isNull())
        return store.isNull(row, column);
    if (store.isNull(row, column))
        return false;
    switch (d->fields.at(column).type) {
    case FieldType::Text:
    case FieldType::Memo:
        return store.value(row, column).toString() == value.toString();
    case FieldType::Money:
    case FieldType::Number:
        return store.real(row, column) == value.toDouble();
    case FieldType::Date:
        return store.integer(row, column) == value.toDate().toJulianDay();
    case FieldType::Boolean:
        return store.integer(row, column) == qint64(value.toBool());
    case FieldType::Serial:
    case FieldType::Integer:
        return store.integer(row, column) == value.toLongLong();
    }
    return false;
}
