/*
 * The editing half of Dataset: append, edit, post, cancel and deleteRecord move it between Browse,
 * Edit and Insert. append and edit fill `buffer`, which holds the current row's values while
 * editing. post writes the buffer's table columns to `writeTable` through the engine, then copies
 * the buffer into the row store; cancel drops it. An appended row sits at the end of `order` and
 * `visible` as the kInsertRow marker until post swaps in its new store row or cancel removes it.
 */
#include "data/dataset.h"

#include "data/dataset_private.h"
#include "data/engine.h"

#include <algorithm>

using namespace DatasetDetail;

// ---- editing ----------------------------------------------------------------------------------

Dataset::State Dataset::state() const { return d->state; }
bool Dataset::isEditing() const { return d->state == State::Edit || d->state == State::Insert; }
bool Dataset::isModified() const { return d->modified; }

static void requireWritable(const Dataset *ds)
{
    if (ds->isReadOnly())
        throw DatabaseError(QStringLiteral("%1: salt okunur veri kümesi değiştirilemez.").arg(ds->name()));
}

void Dataset::append()
{
    if (!d->active)
        notActive(d->name);
    requireWritable(this);
    // Pending changes on another row are posted and an untouched one dropped first, so only one
    // row is ever buffered.
    leaveEditing(this);
    d->buffer.assign(d->fields.size(), QVariant());
    // Defaults naming no field of the dataset are skipped; the rest are converted to their field's
    // type.
    for (const auto &entry : std::as_const(d->defaults)) {
        const int index = fieldIndex(entry.first);
        if (index >= 0)
            d->buffer[index] = FieldValue::convert(d->fields.at(index), entry.second);
    }
    // Remembered so that cancel can return to the row that was current before the append.
    d->currentBeforeInsert = d->current;
    d->order.push_back(kInsertRow);
    d->visible.push_back(kInsertRow);
    d->current = int(d->visible.size()) - 1;
    d->modified = false;
    d->state = State::Insert;
    d->bof = d->eof = false;
    emit rowsReset();
    emit currentRowChanged(d->current);
    emit stateChanged(d->state);
}

void Dataset::edit()
{
    if (!d->active)
        notActive(d->name);
    // A second edit keeps the buffer as it is rather than rereading the stored values.
    if (isEditing())
        return;
    requireWritable(this);
    // Editing an empty dataset starts a new row, as the entry forms expect.
    if (d->visible.empty()) {
        append();
        return;
    }
    const int r = d->storeRow(d->current);
    d->buffer.resize(d->fields.size());
    for (int c = 0; c < d->fields.size(); ++c)
        d->buffer[c] = d->store.value(r, c);
    d->modified = false;
    d->state = State::Edit;
    emit stateChanged(d->state);
}

void Dataset::post()
{
    if (!d->active)
        notActive(d->name);
    if (!isEditing())
        return;
    // Bound controls write their pending typing into the buffer here, before the buffer is read
    // below.
    emit updateRecordRequested();
    if (d->writeTable.isEmpty())
        throw DatabaseError(QStringLiteral("%1: salt okunur veri kümesi değiştirilemez.").arg(d->name));

    // Only fields that are columns of the table are written.
    const FieldList tableFields = d->engine->tableFields(d->writeTable);
    // Serial columns and fields the table lacks return false, so they are never sent to the
    // engine.
    auto isColumn = [&tableFields](const FieldDef &f) {
        for (const FieldDef &t : tableFields) {
            if (t.name.compare(f.name, Qt::CaseInsensitive) == 0)
                return t.type != FieldType::Serial;
        }
        return false;
    };

    if (d->state == State::Insert) {
        QStringList names;
        QVariantList values;
        for (int c = 0; c < d->fields.size(); ++c) {
            // Null cells are left out of the insert altogether.
            if (!d->buffer[c].isNull() && isColumn(d->fields.at(c))) {
                names << d->fields.at(c).name;
                values << d->buffer[c];
            }
        }
        // The engine is written before the store, so if it throws, the store is unchanged and the
        // state stays Insert.
        const qint64 rowId = d->engine->insertRow(d->writeTable, names, values);
        for (int c = 0; c < d->fields.size(); ++c) {
            if (d->fields.at(c).type == FieldType::Serial)
                d->buffer[c] = d->engine->serialOf(d->writeTable, rowId, d->fields.at(c).name);
        }
        // `deleted` grows in step with the store, keeping one flag per store row.
        const int r = d->store.appendRow();
        d->deleted.push_back(0);
        d->store.setRowId(r, rowId);
        for (int c = 0; c < d->fields.size(); ++c)
            d->store.setValue(r, c, d->buffer[c]);
        // The marker's position is kept, so the posted row stays last among the visible rows.
        std::replace(d->order.begin(), d->order.end(), kInsertRow, r);
        std::replace(d->visible.begin(), d->visible.end(), kInsertRow, r);
    } else {
        const int r = d->storeRow(d->current);
        QStringList names;
        QVariantList values;
        for (int c = 0; c < d->fields.size(); ++c) {
            const QVariant stored = d->store.value(r, c);
            // Only changed cells are sent: editing one of ten fields passes one name, and no
            // changes make no engine call.
            const bool same = (stored.isNull() && d->buffer[c].isNull())
                              || (!stored.isNull() && stored == d->buffer[c]);
            if (!same && isColumn(d->fields.at(c))) {
                names << d->fields.at(c).name;
                values << d->buffer[c];
            }
        }
        if (!names.isEmpty())
            d->engine->updateRow(d->writeTable, d->store.rowId(r), names, values);
        // Every field is copied to the store, including those that are not table columns.
        for (int c = 0; c < d->fields.size(); ++c)
            d->store.setValue(r, c, d->buffer[c]);
    }
    // The posted values may change how many rows match the remembered count.
    d->countMemo.valid = false;
    if (d->flushOnWrite)
        d->engine->flush(d->writeTable);
    d->buffer.clear();
    d->modified = false;
    d->state = State::Browse;
    emit rowChanged(d->current);
    emit stateChanged(d->state);
    emit afterPost();
}

void Dataset::cancel()
{
    if (!d->active || !isEditing())
        return;
    const bool wasInsert = d->state == State::Insert;
    d->buffer.clear();
    d->modified = false;
    d->state = State::Browse;
    if (wasInsert) {
        d->order.erase(std::remove(d->order.begin(), d->order.end(), kInsertRow), d->order.end());
        d->visible.erase(std::remove(d->visible.begin(), d->visible.end(), kInsertRow), d->visible.end());
        // Clamped in case the visible rows shrank meanwhile; an empty dataset leaves current at
        // -1.
        int row = d->currentBeforeInsert;
        if (row >= int(d->visible.size()))
            row = int(d->visible.size()) - 1;
        if (row < 0 && !d->visible.empty())
            row = 0;
        d->current = row;
        emit rowsReset();
        emit currentRowChanged(d->current);
    } else {
        emit rowChanged(d->current);
    }
    emit stateChanged(d->state);
}

void Dataset::deleteRecord()
{
    if (!d->active)
        notActive(d->name);
    requireWritable(this);
    // An unposted appended row is only discarded, and an open edit is cancelled without posting
    // before its row is deleted.
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->state == State::Edit)
        cancel();
    if (d->visible.empty())
        throw DatabaseError(QStringLiteral("%1: silinecek kayıt yok.").arg(d->name));
    const int r = d->storeRow(d->current);
    d->engine->deleteRow(d->writeTable, d->store.rowId(r));
    if (d->flushOnWrite)
        d->engine->flush(d->writeTable);
    // The store row is only flagged, so the store indexes held in `order` and `visible` stay
    // valid.
    d->deleted[r] = 1;
    d->countMemo.valid = false;
    d->order.erase(std::remove(d->order.begin(), d->order.end(), r), d->order.end());
    d->visible.erase(d->visible.begin() + d->current);
    // Deleting the last of three rows (current 2) leaves current 1; deleting the only row leaves
    // -1.
    if (d->current >= int(d->visible.size()))
        d->current = int(d->visible.size()) - 1;
    d->bof = d->current <= 0;
    d->eof = d->visible.empty() || d->current == int(d->visible.size()) - 1;
    emit rowsReset();
    emit currentRowChanged(d->current);
    emit afterDelete();
}

void Dataset::updateRecord()
{
    emit updateRecordRequested();
}
