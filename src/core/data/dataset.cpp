/*
 * Implements a dataset: a named query or table over an Engine, whose rows open() loads into a
 * RowStore, with a cursor, an edit buffer and a client-side filter on top. Three index layers are
 * kept: the store's rows; `order`, the store rows in sort order (deleted rows dropped after a
 * sort); and `visible`, the rows of `order` that the filter passes. The cursor `current` is an
 * index into `visible`. Setters such as setSql and setTableName refuse changes while the dataset
 * is open, so a new text needs close, set and open. Signals announce opening, closing, row resets,
 * cursor moves and field writes.
 */
#include "data/dataset.h"

#include "data/dataset_private.h"
#include "data/engine.h"
#include "data/filter_matcher.h"
#include "data/row_store.h"
#include "data/schema.h"
#include "data/sql_syntax.h"
#include "data/turkish_text.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <optional>

using namespace DatasetDetail;

// The object name mirrors the dataset name, and the engine stays unset until setEngine; open() and
// execSql() refuse to run without it.
Dataset::Dataset(const QString &name, Kind kind, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->name = name;
    d->kind = kind;
    setObjectName(name);
}

Dataset::~Dataset() = default;

// ---- configuration ------------------------------------------------------------------------

QString Dataset::name() const { return d->name; }
Dataset::Kind Dataset::kind() const { return d->kind; }
void Dataset::setEngine(Engine *engine) { d->engine = engine; }
Engine *Dataset::engine() const { return d->engine; }

// Refused while open because the store and the write table came from the old table; close first.
void Dataset::setTableName(const QString &table)
{
    if (d->active)
        throw DatabaseError(QStringLiteral("%1 açıkken tablo adı değiştirilemez.").arg(d->name));
    d->table = table;
}

QString Dataset::tableName() const { return d->table; }

// Kept as a list of lines so that sortBy can replace a last ORDER BY line in place.
void Dataset::setSql(const QStringList &lines)
{
    if (d->active)
        throw DatabaseError(QStringLiteral("%1 açıkken SQL metni değiştirilemez.").arg(d->name));
    d->sql = lines;
}

// Split on '\n' only, so a '\r' before it stays at the end of each line.
void Dataset::setSql(const QString &text)
{
    setSql(text.split(u'\n'));
}

QStringList Dataset::sql() const { return d->sql; }
QString Dataset::sqlText() const { return d->sql.join(u'\n'); }
void Dataset::setLive(bool live) { d->live = live; }
bool Dataset::isLive() const { return d->live; }

// Tables are always writable. Once open, the answer is whether open() found a write table. Before
// that it is predicted from the text: a non-live query is read-only, a live one is writable only
// when its SQL is a SELECT *, and unparsable text counts as read-only instead of throwing.
bool Dataset::isReadOnly() const
{
    if (d->kind == Kind::Table)
        return false;
    if (d->active)
        return d->writeTable.isEmpty();
    if (!d->live)
        return true;
    try {
        return !Sql::parseStatement(sqlText()).isSelectAll();
    } catch (const DatabaseError &) {
        return true;
    }
}

void Dataset::setCaseInsensitiveFilter(bool on) { d->caseInsensitive = on; }
bool Dataset::caseInsensitiveFilter() const { return d->caseInsensitive; }

// The fixed list is always stored, but the fields in use change only while closed, because the
// open store's columns were arranged by the old list; the new list takes effect at the next open.
void Dataset::setFieldDefs(const FieldList &fields)
{
    d->fixedFields = fields;
    if (!d->active)
        d->fields = fields;
}

// Field names match case-insensitively, so a second default for the same field replaces the first
// instead of adding another entry.
void Dataset::setFieldDefault(const QString &field, const QVariant &value)
{
    for (auto &entry : d->defaults) {
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    d->defaults.append({field, value});
}

void Dataset::setFlushOnWrite(bool on) { d->flushOnWrite = on; }

// Filters the rows of the order into the visible rows. With `narrowing`, a filter that narrows
// the one last applied (a prefix typed on, see FilterMatcher::narrows) looks only at the rows it
// left visible, if the store has not changed since. The appended, not yet posted row stays.
template <typename P>
static void applyFilterTo(P &p, bool narrowing = false)
{
    // The matcher is built against the store's fields, not d->fields, so a filter may name the
    // hidden columns that arrangeByFixedFields keeps behind the fixed ones.
    if (p.filtered && p.filterCondition) {
        auto matcher = std::make_shared<const FilterMatcher>(*p.filterCondition, p.store.fields(), p.caseInsensitive);
        // Narrowing reuses the current visible rows only when the store's revision still equals
        // the one recorded with the last filter; any change to the store forces a full pass over
        // `order`.
        const bool narrow = narrowing && p.appliedFilter && p.appliedFilterRevision == p.store.revision()
                            && matcher->narrows(*p.appliedFilter);
        p.visible = matcher->select(p.store, narrow ? p.visible : p.order);
        p.appliedFilter = std::move(matcher);
        p.appliedFilterRevision = p.store.revision();
    } else {
        // With filtering off or no condition, visible is a copy of order, and the remembered
        // filter is dropped so that the next filter cannot narrow from it.
        p.visible = p.order;
        p.appliedFilter.reset();
    }
}

// ---- open / close ---------------------------------------------------------------------------

namespace {

// SELECT * of a table dataset's table.
Sql::Statement selectAllStatement(const QString &datasetName, const QString &table)
{
    // A blank table name fails here, before the engine is asked for anything.
    if (table.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("%1: tablo adı verilmemiş.").arg(datasetName));
    Sql::Statement statement;
    statement.kind = Sql::Statement::Kind::Select;
    statement.table = Sql::normalizedTableName(table);
    Sql::SelectItem all;
    all.kind = Sql::SelectItem::Kind::AllColumns;
    statement.items << all;
    return statement;
}

// A query dataset's text, which must be a select.
Sql::Statement selectStatement(const QString &datasetName, const QString &sqlText)
{
    // parseStatement may itself throw on bad text; valid non-select text (an update or delete) is
    // refused, and the message points to execSql.
    Sql::Statement statement = Sql::parseStatement(sqlText);
    if (statement.kind != Sql::Statement::Kind::Select)
        throw DatabaseError(QStringLiteral("%1: bu ifade bir sonuç kümesi vermez; "
                                           "çalıştırılmalıdır.").arg(datasetName));
    return statement;
}

// Takes labels and widths from the table's known columns.
void applyKnownColumns(FieldList &resultFields, const QString &table)
{
    // Names match case-insensitively; result columns the schema does not know keep what the engine
    // gave, and type and size are never touched.
    const FieldList known = Schema::tableFields(table);
    for (FieldDef &f : resultFields) {
        for (const FieldDef &k : known) {
            if (k.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                f.label = k.label;
                f.displayWidth = k.displayWidth;
                f.visible = k.visible;
                break;
            }
        }
    }
}

// The result's columns in the order of the fixed field list. The result's other columns stay
// behind the fixed ones, unseen, so that a filter may still name them (the visible-records
// report filters on any column of the register).
RowStore arrangeByFixedFields(RowStore &raw, const FieldList &resultFields, const FieldList &fixedFields)
{
    // Example: with result columns A,B,C,D and fixed fields C,A, sources starts as 2,0; B and D
    // follow, giving storeFields C,A,B,D and sources 2,0,1,3.
    std::vector<int> sources;
    for (const FieldDef &f : fixedFields)
        sources.push_back(indexOfField(resultFields, f.name));
    FieldList storeFields = fixedFields;
    for (int i = 0; i < resultFields.size(); ++i) {
        if (std::find(sources.begin(), sources.end(), i) == sources.end()) {
            storeFields << resultFields.at(i);
            sources.push_back(i);
        }
    }
    return raw.takeColumns(storeFields, sources);
}

} // namespace

// Opening a dataset that is already open does nothing, so its rows are not re-read; use refresh()
// for that.
void Dataset::open()
{
    if (d->active)
        return;
    if (!d->engine)
        throw DatabaseError(QStringLiteral("%1: veritabanına bağlı değil.").arg(d->name));

    Sql::Statement statement;
    QString writeTable;
    // A table is always writable to its own table. A query gets a write table only when it is live
    // and its statement isSelectAll; otherwise writeTable stays empty and isReadOnly reports true.
    if (d->kind == Kind::Table) {
        statement = selectAllStatement(d->name, d->table);
        writeTable = statement.table;
    } else {
        statement = selectStatement(d->name, sqlText());
        if (d->live && statement.isSelectAll())
            writeTable = statement.table;
    }

    RowStore raw;
    // With openWithoutRows, the engine is asked through selectRows with an empty list instead of
    // select.
    if (d->openWithoutRows)
        d->engine->selectRows(statement, {}, raw);
    else
        d->engine->select(statement, raw);

    // Take labels and widths from the table's known columns, then the fixed field list.
    FieldList resultFields = raw.fields();
    applyKnownColumns(resultFields, statement.table);
    // With a fixed list, the store is rearranged so that its first columns line up by index with
    // d->fields; without one, the fields are the result's own, relabelled from the schema.
    if (!d->fixedFields.isEmpty()) {
        d->store = arrangeByFixedFields(raw, resultFields, d->fixedFields);
        d->fields = d->fixedFields;
    } else {
        raw.setFields(resultFields);
        d->store = std::move(raw);
        d->fields = resultFields;
    }
    d->writeTable = writeTable;
    rememberRead(statement, d->openWithoutRows);
    // Every row starts undeleted and in read order; sortBy reorders `order` later.
    d->deleted.assign(d->store.rowCount(), 0);
    d->order.resize(d->store.rowCount());
    for (int i = 0; i < d->store.rowCount(); ++i)
        d->order[i] = i;
    d->buffer.clear();
    d->modified = false;
    d->state = State::Browse;
    d->active = true;
    // A filter that does not fit this result can throw here; the dataset is then put back to
    // closed before the exception goes on, and no signal has been sent.
    try {
        applyFilterTo(*d);
    } catch (...) {
        d->active = false;
        d->state = State::Inactive;
        d->store = RowStore();
        d->order.clear();
        d->visible.clear();
        throw;
    }
    // The cursor starts on the first visible row, or at -1 with eof set when no row passes the
    // filter.
    d->current = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    emit opened();
    emit rowsReset();
    emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

// Rows, cursor and write table are cleared, but the SQL, fields, filter and defaults stay, so a
// later open rebuilds the same view.
void Dataset::close()
{
    if (!d->active)
        return;
    d->active = false;
    d->state = State::Inactive;
    d->store = RowStore();
    d->deleted.clear();
    d->order.clear();
    d->visible.clear();
    d->buffer.clear();
    d->modified = false;
    d->current = -1;
    d->bof = d->eof = true;
    d->writeTable.clear();
    emit closed();
    emit rowsReset();
    emit stateChanged(d->state);
    emit currentRowChanged(-1);
}

bool Dataset::isActive() const { return d->active; }

// Re-reads the rows and tries to keep the cursor on the same record.
void Dataset::refresh()
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    // The cursor row's store rowId is remembered before the store is dropped; 0 means there is
    // none to follow.
    const qint64 rowId = d->current >= 0 ? d->store.rowId(d->storeRow(d->current)) : 0;
    const int oldRow = d->current;
    {
        // Blocked signals hide the closed/opened pair, so listeners see only the single reset sent
        // below.
        const QSignalBlocker blocker(this);
        close();
        open();
    }
    int row = -1;
    if (rowId != 0) {
        for (int i = 0; i < int(d->visible.size()); ++i) {
            if (d->store.rowId(d->visible[i]) == rowId) {
                row = i;
                break;
            }
        }
    }
    // When the record is gone, the old index is kept, clamped: old row 7 with 5 visible rows lands
    // on row 4.
    if (row < 0 && !d->visible.empty())
        row = std::clamp(oldRow, 0, int(d->visible.size()) - 1);
    d->current = row;
    emit rowsReset();
    emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

// Runs non-select text without opening; this dataset's loaded rows are not reloaded, and the
// result is whatever the engine's execute returns.
int Dataset::execSql()
{
    if (!d->engine)
        throw DatabaseError(QStringLiteral("%1: veritabanına bağlı değil.").arg(d->name));
    const Sql::Statement statement = Sql::parseStatement(sqlText());
    if (statement.kind == Sql::Statement::Kind::Select)
        throw DatabaseError(QStringLiteral("%1: SELECT ifadesi çalıştırılamaz; açılmalıdır.").arg(d->name));
    return d->engine->execute(statement);
}

// An unknown field throws only when the dataset is open; while closed, the name goes into the SQL
// as given.
void Dataset::sortBy(const QString &field)
{
    const int column = fieldIndex(field);
    if (d->active && column < 0)
        throw DatabaseError(QStringLiteral("%1: alan bulunamadı: %2").arg(d->name, field));
    if (d->kind == Kind::Query) {
        // For a query, the sort is also written into the SQL, replacing a last ORDER BY line or
        // adding one, so that the next open sorts the same way.
        const QString clause = QStringLiteral("ORDER BY ") + (column >= 0 ? d->fields.at(column).name : field);
        QStringList lines = d->sql;
        if (!lines.isEmpty() && lines.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            lines.last() = clause;
        else
            lines << clause;
        d->sql = lines;
    }
    if (!d->active)
        return;
    leaveEditing(this);
    // keep is a store row, so after the reorder the cursor can stay on the same record; otherwise
    // it goes to the first visible row.
    const int keep = d->current >= 0 ? d->storeRow(d->current) : -1;
    std::vector<int> rows;
    rows.reserve(d->store.rowCount());
    // Deleted rows are left out of the new order, so the filter can never bring them back.
    for (int r = 0; r < d->store.rowCount(); ++r) {
        if (!d->deleted[r])
            rows.push_back(r);
    }
    d->order = d->store.sorted(std::move(rows), column, false);
    rememberSort(column);
    applyFilterTo(*d);
    d->current = d->visible.empty() ? -1 : 0;
    if (keep >= 0) {
        const auto it = std::find(d->visible.begin(), d->visible.end(), keep);
        if (it != d->visible.end())
            d->current = int(it - d->visible.begin());
    }
    emit rowsReset();
    emit currentRowChanged(d->current);
}

// ---- fields -----------------------------------------------------------------------------------

const FieldList &Dataset::fields() const { return d->fields; }
int Dataset::fieldCount() const { return d->fields.size(); }

int Dataset::fieldIndex(const QString &name) const
{
    return indexOfField(d->fields, name);
}

const FieldDef &Dataset::field(int index) const { return d->fields.at(index); }

// ---- rows and navigation ----------------------------------------------------------------------

int Dataset::recordCount() const { return d->active ? int(d->visible.size()) : 0; }
int Dataset::recNo() const { return d->current; }
bool Dataset::isEmpty() const { return recordCount() == 0; }
bool Dataset::bof() const { return d->bof; }
bool Dataset::eof() const { return d->eof; }

// Emits only on a real change, so calling first() again on row 0 sends nothing; the callers set
// bof and eof.
template <typename P>
static void moveCurrent(Dataset *ds, P &p, int row)
{
    if (row == p.current)
        return;
    p.current = row;
    emit ds->currentRowChanged(row);
}

// On an empty dataset, both bof and eof end true and the cursor is -1.
void Dataset::first()
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    moveCurrent(this, *d, d->visible.empty() ? -1 : 0);
    d->bof = true;
    d->eof = d->visible.empty();
}

// On an empty dataset, size() - 1 puts the cursor at -1.
void Dataset::last()
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    moveCurrent(this, *d, int(d->visible.size()) - 1);
    d->eof = true;
    d->bof = d->visible.empty();
}

// At the last row the cursor stays put and only eof is set, which ends the usual while (!eof())
// next() loop.
void Dataset::next()
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    if (d->current + 1 >= int(d->visible.size())) {
        d->eof = true;
        return;
    }
    moveCurrent(this, *d, d->current + 1);
    d->bof = false;
    d->eof = false;
}

// At the first row the cursor stays put and only bof is set.
void Dataset::prior()
{
    if (!d->active)
        notActive(d->name);
    leaveEditing(this);
    if (d->current <= 0) {
        d->bof = true;
        return;
    }
    moveCurrent(this, *d, d->current - 1);
    d->bof = false;
    d->eof = false;
}

void Dataset::moveTo(int row)
{
    if (!d->active)
        notActive(d->name);
    if (d->visible.empty())
        return;
    // Out-of-range rows are clamped, not refused: moveTo(99) on 10 rows goes to row 9. Unlike
    // first(), row 0 does not set bof.
    row = std::clamp(row, 0, int(d->visible.size()) - 1);
    if (row == d->current)
        return;
    leaveEditing(this);
    // Leaving the edit states may have dropped an appended row.
    if (d->visible.empty())
        return;
    row = std::clamp(row, 0, int(d->visible.size()) - 1);
    moveCurrent(this, *d, row);
    d->bof = false;
    d->eof = false;
}

// A closed dataset or an out-of-range row or field gives an empty QVariant instead of throwing;
// the edited row is read from the buffer.
QVariant Dataset::value(int row, int fieldIndex) const
{
    if (!d->active || row < 0 || row >= int(d->visible.size()) || fieldIndex < 0
        || fieldIndex >= d->fields.size())
        return QVariant();
    if (row == d->current && isEditing())
        return d->buffer[fieldIndex];
    const int r = d->visible[row];
    // The kInsertRow marker in visible stands for the appended row, whose values live only in the
    // buffer.
    if (r == kInsertRow)
        return d->buffer[fieldIndex];
    return d->store.value(r, fieldIndex);
}

QString Dataset::displayText(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= d->fields.size())
        return QString();
    return FieldValue::display(d->fields.at(fieldIndex), value(row, fieldIndex));
}


QVariant Dataset::fieldValue(const QString &field) const
{
    if (!d->active)
        notActive(d->name);
    return value(d->current, requireField(this, field));
}

QString Dataset::fieldText(const QString &field) const
{
    if (!d->active)
        notActive(d->name);
    return displayText(d->current, requireField(this, field));
}

// Writes into the edit buffer of the cursor row; Serial fields are refused.
void Dataset::setFieldValue(const QString &field, const QVariant &value)
{
    if (!d->active)
        notActive(d->name);
    const int index = requireField(this, field);
    if (!isEditing())
        throw DatabaseError(QStringLiteral("%1: kayıt düzenleme durumunda değil.").arg(d->name));
    const FieldDef &def = d->fields.at(index);
    if (def.type == FieldType::Serial)
        throw DatabaseError(QStringLiteral("%1 alanı değiştirilemez.").arg(def.name));
    // Conversion may throw before the buffer is touched, which leaves a failed write without
    // effect.
    const QVariant converted = FieldValue::convert(def, value);
    const QVariant &old = d->buffer[index];
    // Two nulls count as equal and a null never equals a non-null; an unchanged value leaves
    // `modified` alone and sends only fieldWritten, while a change sends fieldChanged and then
    // fieldWritten.
    const bool same = (old.isNull() && converted.isNull())
                      || (!old.isNull() && !converted.isNull() && old == converted);
    if (!same) {
        d->buffer[index] = converted;
        d->modified = true;
        emit fieldChanged(def.name);
    }
    emit fieldWritten(def.name);
}

// Searches the visible rows from the top, after leaving the edit states, and moves the cursor to
// the first hit; on a miss the cursor stays where it was.
bool Dataset::locate(const QString &field, const QVariant &value, bool caseInsensitive)
{
    if (!d->active)
        notActive(d->name);
    const int column = requireField(this, field);
    leaveEditing(this);
    const FieldDef &def = d->fields.at(column);
    QVariant wanted;
    // A value that cannot be converted to the field's type finds nothing, rather than throwing.
    try {
        wanted = FieldValue::convert(def, value);
    } catch (const DatabaseError &) {
        return false;
    }
    const bool isText = def.type == FieldType::Text || def.type == FieldType::Memo;
    // Locating compares with the whole value, not cut to the field's size: the wanted text
    // folded once, each row's text read in place.
    const QString wantedText = isText ? value.toString() : QString();
    const QString foldedWanted = caseInsensitive && isText ? TurkishText::fold(wantedText) : QString();
    // Exact text with valid UTF-16 is compared as UTF-8 bytes directly; text with broken
    // surrogates falls back to the character comparison.
    const bool byBytes = isText && !caseInsensitive && QStringView(wantedText).isValidUtf16();
    const QByteArray wantedUtf8 = byBytes ? wantedText.toUtf8() : QByteArray();
    for (int i = 0; i < int(d->visible.size()); ++i) {
        const int r = d->visible[i];
        if (r == kInsertRow)
            continue;
        bool hit;
        if (isText) {
            const QByteArrayView text = d->store.isNull(r, column) ? QByteArrayView() : d->store.utf8(r, column);
            if (byBytes)
                hit = text == QByteArrayView(wantedUtf8);
            else if (caseInsensitive)
                hit = TurkishText::equalsUtf8(text, foldedWanted, TurkishText::Case::Folded);
            else
                hit = TurkishText::equalsUtf8(text, wantedText, TurkishText::Case::Exact);
        } else if (wanted.isNull()) {
            // A null wanted value matches only null cells, and otherwise null cells never match.
            hit = d->store.isNull(r, column);
        } else {
            hit = !d->store.isNull(r, column) && d->store.value(r, column) == wanted;
        }
        if (hit) {
            moveCurrent(this, *d, i);
            d->bof = d->eof = false;
            return true;
        }
    }
    return false;
}

// ---- client-side filter -------------------------------------------------------------------

void Dataset::setFilter(const QString &expression)
{
    // A blank expression clears the condition; parse errors throw before anything is stored.
    std::optional<Sql::Condition> condition;
    if (!expression.trimmed().isEmpty())
        condition = Sql::parseFilter(expression);
    // Check the fields now when the rows are there, so a bad filter changes nothing.
    if (condition && d->active)
        FilterMatcher(*condition, d->store.fields(), d->caseInsensitive);
    d->filterText = expression;
    d->filterCondition = std::move(condition);
    // The text is stored even while filtering is off, and it takes effect at setFiltered(true) or
    // at the next open.
    if (d->active && d->filtered)
        reapplyFilter();
}

QString Dataset::filter() const { return d->filterText; }

// Setting the same state again does nothing, so the cursor does not move.
void Dataset::setFiltered(bool on)
{
    if (d->filtered == on)
        return;
    d->filtered = on;
    if (d->active)
        reapplyFilter();
}

bool Dataset::isFiltered() const { return d->filtered; }

// setFiltered(false) also comes here, which puts the cursor back on the first row of the whole
// order.
void Dataset::reapplyFilter()
{
    leaveEditing(this);
    // A new filter starts at the first row that passes it.
    applyFilterTo(*d, true);
    d->current = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    emit rowsReset();
    emit currentRowChanged(d->current);
}

// ---- tag ----------------------------------------------------------------------------------

qint64 Dataset::tag() const { return d->tag; }
// The tag is a free number stored for callers; the dataset itself never reads it.
void Dataset::setTag(qint64 tag) { d->tag = tag; }
