/*
 * Holds a dataset's rows column by column in typed vectors and converts user or database values to
 * and from field types. A store is set up with reset(), sized with reserve(), filled row by row
 * through appendRow() and the typed setters or setValue(), and read through value(), the typed
 * readers, sorted() and compareCells(). Text goes to each column's byte buffer, either through the
 * column's table of distinct values while it is interned or as one entry per write once interning
 * has stopped; storeText() decides which, and compactText() reclaims overwritten bytes. Every
 * write bumps m_revision, and permuted() and takeColumns() build new stores with a revision range
 * of their own.
 */
#include "data/row_store.h"

#include "config/app_error.h"
#include "config/number_format.h"
#include "config/product.h"
#include "data/turkish_text.h"
#include "domain/money.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Each reset store starts its revisions in a range of its own, so that two stores never show
// the same revision for different rows.
std::atomic<quint64> g_storeSerial{0};

// Offsets into a column's bytes are 32 bits.
constexpr quint64 kMaxTextBytes = 0xFFFFFFFFull;
// A column is compacted once its waste passes half its bytes and this much.
constexpr qint64 kCompactAfter = 1 << 20;
// Returned by internedIndex() when the column's table is full; it cannot be a real index, because
// the table is capped at internLimit(), which is an int.
constexpr quint32 kNotInterned = 0xFFFFFFFFu;

// memcmp is skipped for empty views because their data() may be null, and passing a null pointer
// to memcmp is undefined even for a zero count.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

bool startsWithByteOrderMark(QByteArrayView v)
{
    return v.size() >= 3 && quint8(v[0]) == 0xEF && quint8(v[1]) == 0xBB && quint8(v[2]) == 0xBF;
}

// Bytes the length prefix of an entry takes, seven bits per byte: for a length of 200, 200 >= 0x80
// shifts to 1 and the loop stops, giving 2.
int lengthBytes(quint32 length)
{
    int n = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++n;
    }
    return n;
}

} // namespace

// For 100,000 expected rows this is max(16384, 25000) = 25,000 distinct values; for 10,000 rows
// the floor of 16,384 applies.
int RowStore::internLimit(int expectedRows)
{
    return std::max(kInternFloor, expectedRows / kInternRowsPerValue);
}

void RowStore::reset(const FieldList &fields)
{
    m_fields = fields;
    m_columns.clear();
    m_columns.resize(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        Column &c = m_columns[i];
        c.type = fields.at(i).type;
        if (usesText(c.type)) {
            // Offset 0 (and so index 0) is the empty text: an empty cell reads as empty text.
            c.bytes.push_back(0);
            // Index 0 of the distinct table points at offset 0, so a row whose cell is 0 reads as
            // empty text whether the column is interned or not.
            c.distinct.push_back(0);
            // The hash table's size stays a power of two, so a hash is reduced to a slot by
            // masking; a slot holds index + 1, and 0 marks a free slot.
            c.hashSlots.assign(16, 0);
            // Registers the empty text as index 0 with the same hash and seed that internedIndex()
            // and setText() use, so a later empty value finds it instead of adding a copy.
            c.hashSlots[qHash(QByteArrayView(), 0) & 15] = 1;
        }
    }
    m_rowIds.clear();
    m_rowCount = 0;
    m_expectedRows = 0;
    // Each reset takes a fresh serial in the high 32 bits; the low 32 bits count the writes made
    // since.
    m_revision = (++g_storeSerial) << 32;
}

void RowStore::reserve(int rows)
{
    // The expected count only grows, so a smaller reserve after a larger one does not lower the
    // interning limit.
    m_expectedRows = std::max(m_expectedRows, rows);
    for (Column &c : m_columns) {
        c.null.reserve(rows);
        if (usesText(c.type))
            c.cells.reserve(rows);
        else if (usesReal(c.type))
            c.real.reserve(rows);
        else
            c.integer.reserve(rows);
    }
    m_rowIds.reserve(rows);
}

void RowStore::squeeze()
{
    // Too much room is given back, and too little is made: the first cheque saved after a
    // register of a million is read must not move a million cells of every column.
    auto fit = [](auto &v) {
        // A vector is left alone when its spare room lies between size/64 + 64 and size/8 + that:
        // for 1,000 elements it keeps any capacity from 1,079 to 1,204, and otherwise is rebuilt
        // with a capacity of 1,079.
        const size_t spare = v.size() / 64 + 64;
        if (v.capacity() >= v.size() + spare && v.capacity() <= v.size() + v.size() / 8 + spare)
            return;
        // A copy reserved to the chosen size is swapped in, because shrink_to_fit cannot ask for a
        // particular capacity and reserve cannot lower one.
        std::remove_reference_t<decltype(v)> resized;
        resized.reserve(v.size() + spare);
        resized.assign(v.begin(), v.end());
        v.swap(resized);
    };
    for (Column &c : m_columns) {
        fit(c.null);
        fit(c.real);
        fit(c.integer);
        fit(c.cells);
        fit(c.bytes);
        fit(c.distinct);
    }
    fit(m_rowIds);
}

int RowStore::appendRow()
{
    for (Column &c : m_columns) {
        // A new row is empty in every column; its text cell 0 is the empty text and its row id is
        // 0 until setRowId().
        c.null.push_back(1);
        if (usesText(c.type))
            c.cells.push_back(0);
        else if (usesReal(c.type))
            c.real.push_back(0);
        else
            c.integer.push_back(0);
    }
    m_rowIds.push_back(0);
    ++m_revision;
    // Returns the index before the increment, so the first row appended after reset() is 0.
    return m_rowCount++;
}

QString RowStore::text(int row, int column) const
{
    const QByteArrayView bytes = utf8(row, column);
    // Most texts take the plain path; only bytes that begin with EF BB BF need the decoder below.
    if (!startsWithByteOrderMark(bytes))
        return QString::fromUtf8(bytes);
    // QString::fromUtf8 would drop a leading byte-order mark the text really holds.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

quint32 RowStore::addEntry(int column, QByteArrayView utf8)
{
    Column &c = m_columns[column];
    const quint32 length = quint32(utf8.size());
    const quint64 offset = c.bytes.size();
    // A length prefix takes at most 5 bytes, since 5 × 7 bits cover any 32-bit length, so the new
    // entry's end is checked to stay within 32-bit offsets.
    if (offset + quint64(utf8.size()) + 5 > kMaxTextBytes)
        throw DatabaseError(QStringLiteral("%1 alanının metinleri belleğe sığmıyor (4 GB'tan büyük).")
                                .arg(m_fields.at(column).name));
    // The length goes out low seven bits first, with the high bit set on every byte but the last:
    // 200 becomes 0xC8 then 0x01, which entry() reads back as 0x48 + (1 << 7) = 200.
    quint32 rest = length;
    while (rest >= 0x80) {
        c.bytes.push_back(char(0x80 | (rest & 0x7F)));
        rest >>= 7;
    }
    c.bytes.push_back(char(rest));
    c.bytes.insert(c.bytes.end(), utf8.data(), utf8.data() + utf8.size());
    // The offset is the entry's start, at its length prefix and not at its text bytes.
    return quint32(offset);
}

quint32 RowStore::internedIndex(int column, QByteArrayView utf8)
{
    Column &c = m_columns[column];
    // Linear probing: a lookup walks from the hash slot to the next free slot, and the table is
    // never full, so the walk ends.
    const size_t mask = c.hashSlots.size() - 1;
    size_t slot = qHash(utf8, 0) & mask;
    while (c.hashSlots[slot] != 0) {
        const quint32 index = c.hashSlots[slot] - 1;
        if (sameBytes(entry(c, c.distinct[index]), utf8))
            return index;
        slot = (slot + 1) & mask;
    }
    // The limit is checked only for a value not yet held, so values already interned are still
    // found once the table is full; the larger of rows held and rows expected sets it.
    if (c.distinct.size() >= size_t(internLimit(std::max(m_rowCount, m_expectedRows))))
        return kNotInterned;
    const quint32 index = quint32(c.distinct.size());
    c.distinct.push_back(addEntry(column, utf8));
    // With 16 slots, the ninth distinct value makes 9 × 2 > 16, and the table is rebuilt with 32
    // slots instead of storing into the probed slot.
    if (c.distinct.size() * 2 <= c.hashSlots.size()) {
        c.hashSlots[slot] = index + 1;
        return index;
    }
    // Keep the table at most half full.
    std::vector<quint32> hashSlots(c.hashSlots.size() * 2, 0);
    const size_t wider = hashSlots.size() - 1;
    // Every value is hashed again, because masking with the wider mask sends it to a different
    // slot.
    for (quint32 i = 0; i < quint32(c.distinct.size()); ++i) {
        size_t s = qHash(entry(c, c.distinct[i]), 0) & wider;
        while (hashSlots[s] != 0)
            s = (s + 1) & wider;
        hashSlots[s] = i + 1;
    }
    c.hashSlots = std::move(hashSlots);
    return index;
}

void RowStore::stopInterning(int column)
{
    Column &c = m_columns[column];
    // Each cell's distinct index is replaced by that value's offset in `bytes`, so rows that
    // shared a value now share an offset and nothing is copied; an empty cell's 0 maps to offset
    // 0.
    for (quint32 &cell : c.cells)
        cell = c.distinct[cell];
    c.distinct = {};
    c.hashSlots = {};
    c.interned = false;
}

void RowStore::storeText(int row, int column, QByteArrayView wellFormed)
{
    Column &c = m_columns[column];
    if (c.interned) {
        // A value already held, or one the table still has room for, costs the row only its index.
        const quint32 index = internedIndex(column, wellFormed);
        if (index != kNotInterned) {
            c.cells[row] = index;
            c.null[row] = 0;
            return;
        }
        // The table is full: the column turns plain and this value is stored below as an entry of
        // its own.
        stopInterning(column);
    }
    const quint32 old = c.cells[row];
    // The entry the row held is counted as waste; offset 0, the empty text, is never counted.
    if (old != 0) {
        const QByteArrayView was = entry(c, old);
        c.waste += lengthBytes(quint32(was.size())) + was.size();
    }
    // An empty text points at offset 0 instead of appending a zero-length entry.
    c.cells[row] = wellFormed.isEmpty() ? 0 : addEntry(column, wellFormed);
    c.null[row] = 0;
    // Compaction waits for more than 1 MiB of waste that is also more than half the buffer: 3 MiB
    // of waste in a 5 MiB buffer compacts, but 3 MiB in a 7 MiB buffer does not.
    if (c.waste > kCompactAfter && c.waste * 2 > qint64(c.bytes.size()))
        compactText(column);
}

void RowStore::compactText(int column)
{
    // Rows may share a value (a column that stopped being interned): copy each value once.
    Column &c = m_columns[column];
    // Pairs of (offset, row) for every row with a non-empty value; null and empty cells stay at 0.
    std::vector<std::pair<quint32, int>> byOffset;
    byOffset.reserve(c.cells.size());
    for (int r = 0; r < m_rowCount; ++r) {
        if (c.cells[r] != 0)
            byOffset.emplace_back(c.cells[r], r);
    }
    // Sorting by offset keeps the values in buffer order and puts rows that share an offset next
    // to each other, so each shared value is copied once.
    std::sort(byOffset.begin(), byOffset.end());
    std::vector<char> bytes;
    // Room for the bytes still referred to, taken as the buffer's size minus the counted waste.
    bytes.reserve(c.bytes.size() > size_t(c.waste) ? c.bytes.size() - size_t(c.waste) : 0);
    // The new buffer begins with the same zero byte: offset 0 still reads as the empty text.
    bytes.push_back(0);
    quint32 previous = 0, moved = 0;
    for (const auto &[offset, row] : byOffset) {
        if (offset != previous) {
            const QByteArrayView value = entry(c, offset);
            const char *from = c.bytes.data() + offset;
            // The copy runs from the entry's length prefix to the end of its text, so prefix and
            // bytes move together.
            const char *to = value.data() + value.size();
            moved = quint32(bytes.size());
            bytes.insert(bytes.end(), from, to);
            previous = offset;
        }
        // Each row gets the new offset of the last value copied, which is its own value because
        // equal offsets are adjacent.
        c.cells[row] = moved;
    }
    c.bytes = std::move(bytes);
    c.waste = 0;
}

void RowStore::setText(int row, int column, QByteArrayView utf8)
{
    ++m_revision;
    // A value with a leading mark goes through QString so that it is stored as QString::fromUtf8
    // reads it.
    if (startsWithByteOrderMark(utf8)) {
        // Read as QString::fromUtf8 reads it, without the mark; a value held may begin with a
        // mark of its own.
        storeText(row, column, QString::fromUtf8(utf8).toUtf8());
        return;
    }
    Column &c = m_columns[column];
    // This lookup runs before the well-formed check: a value found in the table was stored
    // well-formed, so a repeated value needs neither the check nor a conversion.
    if (c.interned) {
        // Most cells of an interned column repeat a value already held: look the bytes up
        // before anything else.
        const size_t mask = c.hashSlots.size() - 1;
        for (size_t slot = qHash(utf8, 0) & mask; c.hashSlots[slot] != 0; slot = (slot + 1) & mask) {
            const quint32 index = c.hashSlots[slot] - 1;
            if (sameBytes(entry(c, c.distinct[index]), utf8)) {
                c.cells[row] = index;
                c.null[row] = 0;
                return;
            }
        }
    }
    // A well-formed value is stored as given; storeText() interns it or appends it.
    if (TurkishText::isWellFormedUtf8(utf8)) {
        storeText(row, column, utf8);
        return;
    }
    // A malformed value is decoded and encoded again, so its bytes are replaced by U+FFFD and what
    // is stored is always well-formed.
    storeText(row, column, QString::fromUtf8(utf8).toUtf8());
}

void RowStore::setText(int row, int column, const QString &text)
{
    ++m_revision;
    // A QString's UTF-8 encoding is well-formed, so it needs no check.
    storeText(row, column, text.toUtf8());
}

QVariant RowStore::value(int row, int column) const
{
    const Column &c = m_columns[column];
    // A null cell reads as a null QVariant, whatever its array holds.
    if (c.null[row])
        return QVariant();
    switch (c.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return text(row, column);
    case FieldType::Money:
    case FieldType::Number:
        return c.real[row];
    case FieldType::Date:
        // Dates are stored as Julian day numbers and turned back into a QDate on each read.
        return QDate::fromJulianDay(c.integer[row]);
    case FieldType::Boolean:
        return c.integer[row] != 0;
    case FieldType::Serial:
    case FieldType::Integer:
        return c.integer[row];
    }
    return QVariant();
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    ++m_revision;
    Column &c = m_columns[column];
    // Both an invalid and a null QVariant make the cell empty.
    if (!value.isValid() || value.isNull()) {
        // A plain text column counts the dropped entry as waste; an interned column only drops the
        // row's index, since other rows may hold the same value.
        if (usesText(c.type) && !c.interned && c.cells[row] != 0) {
            const QByteArrayView was = entry(c, c.cells[row]);
            c.waste += lengthBytes(quint32(was.size())) + was.size();
        }
        c.null[row] = 1;
        // Text cells go back to 0, the empty text, so utf8() on a null cell still reads a valid
        // entry.
        if (usesText(c.type))
            c.cells[row] = 0;
        return;
    }
    switch (c.type) {
    case FieldType::Text:
    case FieldType::Memo:
        // Text goes through storeText(), which interns the value or appends it and may compact the
        // column.
        storeText(row, column, value.toString().toUtf8());
        break;
    case FieldType::Money:
    case FieldType::Number:
        c.real[row] = value.toDouble();
        break;
    case FieldType::Date:
        c.integer[row] = value.toDate().toJulianDay();
        break;
    case FieldType::Boolean:
        c.integer[row] = value.toBool() ? 1 : 0;
        break;
    case FieldType::Serial:
    case FieldType::Integer:
        c.integer[row] = value.toLongLong();
        break;
    }
    c.null[row] = 0;
}

template <typename Compare>
std::vector<int> RowStore::sortRows(std::vector<int> rows, const Column &c, bool descending,
                                    Compare compareValues) const
{
    // Ties fall through from the cells to the row ids and then to the row indexes, so no two
    // distinct rows compare equal; std::sort is not stable, and this total order makes a repeated
    // sort of the same rows give the same result.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const bool na = c.null[a], nb = c.null[b];
        // Null cells are compared here, before compareValues, so it only ever sees two non-empty
        // cells.
        const int cmp = (na || nb) ? (na == nb ? 0 : (na ? -1 : 1)) : compareValues(a, b);
        if (cmp != 0)
            return descending ? cmp > 0 : cmp < 0;
        if (m_rowIds[a] != m_rowIds[b])
            return m_rowIds[a] < m_rowIds[b];
        return a < b;
    });
    return rows;
}

namespace {
template <typename T>
int threeWay(const T &x, const T &y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}
} // namespace

std::vector<int> RowStore::sorted(std::vector<int> rows, int column, bool descending) const
{
    const Column &c = m_columns[column];
    if (usesText(c.type) && c.interned) {
        // Order the distinct values once; rows then compare by their value's place.
        std::vector<quint32> byValue(c.distinct.size());
        for (quint32 i = 0; i < quint32(byValue.size()); ++i)
            byValue[i] = i;
        std::sort(byValue.begin(), byValue.end(), [&c](quint32 a, quint32 b) {
            return TurkishText::compareUtf8(entry(c, c.distinct[a]), entry(c, c.distinct[b])) < 0;
        });
        // place maps a distinct index to its rank: if byValue is {2, 0, 1}, place is {1, 2, 0}.
        std::vector<quint32> place(byValue.size());
        for (quint32 i = 0; i < quint32(byValue.size()); ++i)
            place[byValue[i]] = i;
        return sortRows(std::move(rows), c, descending,
                        [&](int a, int b) { return threeWay(place[c.cells[a]], place[c.cells[b]]); });
    }
    // Plain text, real and integer columns compare cell by cell through compareCells().
    return sortRows(std::move(rows), c, descending, [&](int a, int b) { return compareCells(a, b, column); });
}

int RowStore::compareCells(int a, int b, int column) const
{
    const Column &c = m_columns[column];
    const bool na = c.null[a], nb = c.null[b];
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    // Equal cells share an index or offset, so they are equal without reading their text;
    // otherwise utf8() resolves both forms.
    if (usesText(c.type))
        return c.cells[a] == c.cells[b] ? 0 : TurkishText::compareUtf8(utf8(a, column), utf8(b, column));
    if (usesReal(c.type))
        return threeWay(c.real[a], c.real[b]);
    return threeWay(c.integer[a], c.integer[b]);
}

namespace FieldValue {

namespace {
// The label is shown to the user when there is one, the column name otherwise.
QString fieldCaption(const FieldDef &f)
{
    return f.label.isEmpty() ? f.name : f.label;
}

// `value` is neither empty nor an empty text.
QDate toDate(const FieldDef &field, const QVariant &value)
{
    // QDate, QDateTime and text in Product::DateFormat are taken; any other type leaves d invalid
    // and ends in the error below.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    QDate d;
    if (value.typeId() == QMetaType::QDate)
        d = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else if (isText)
        d = QDate::fromString(text.trimmed(), Product::DateFormat);
    // Only years 1 to 9999 have a dd.mm.yyyy text and a stored form ("01.01.-0001" parses,
    // but would be stored as an empty field).
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir tarih değil (%2).")
                                .arg(isText || !d.isValid() ? value.toString()
                                                            : d.toString(Product::DateFormat),
                                     fieldCaption(field)));
    return d;
}

double toNumber(const FieldDef &field, const QVariant &value)
{
    // Three readings of a text are tried in turn: the C locale's, then the grid and form format,
    // then with commas turned to points.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    bool ok = false;
    double v = 0;
    if (isText) {
        QString t = text.trimmed();
        v = t.toDouble(&ok);
        if (!ok) {
            // As the grids and forms write it ("1.234,50" unless the desktop's format is chosen).
            const std::optional<double> typed = NumberFormat::toDouble(t);
            ok = typed.has_value();
            v = typed.value_or(0);
        }
        // Last reading: "12,5" becomes "12.5" and gives 12.5.
        if (!ok) {
            t.replace(u',', u'.');
            v = t.toDouble(&ok);
        }
    } else {
        // Values that are not text are converted by QVariant, which reports through ok whether it
        // could.
        v = value.toDouble(&ok);
    }
    if (!ok)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir sayı değil (%2).")
                                .arg(value.toString(), fieldCaption(field)));
    return v;
}

bool toBoolean(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    if (isText) {
        // After trimming and lower-casing, only these six words are taken; any other text is an
        // error rather than false.
        const QString t = text.trimmed().toLower();
        if (t == u"true" || t == u"1" || t == u"evet")
            return true;
        if (t == u"false" || t == u"0" || t == u"hayır")
            return false;
        throw DatabaseError(QStringLiteral("'%1' geçerli bir mantıksal değer değil (%2).")
                                .arg(text, fieldCaption(field)));
    }
    // Non-text values use QVariant's own conversion and never throw.
    return value.toBool();
}

qint64 toInteger(const FieldDef &field, const QVariant &value)
{
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    bool ok = false;
    // A text is trimmed and read in base 10; any other value is converted by QVariant, and either
    // way a failure throws.
    const qint64 v = isText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("'%1' geçerli bir tamsayı değil (%2).")
                                .arg(value.toString(), fieldCaption(field)));
    return v;
}
} // namespace

QVariant convert(const FieldDef &field, const QVariant &value)
{
    // Empty input passes through as a null value for every field type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // An empty text in a non-text field is a null value and not a parse error.
    if (isText && text.isEmpty() && field.type != FieldType::Text && field.type != FieldType::Memo)
        return QVariant();
    switch (field.type) {
    case FieldType::Text: {
        QString s = value.toString();
        if (s.isEmpty())
            return QVariant();
        // The cut is in UTF-16 code units, the unit of QString::size(); a size of 0 or less means
        // no limit.
        if (field.size > 0 && s.size() > field.size)
            s.truncate(field.size);
        return s;
    }
    case FieldType::Memo: {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Date:
        return toDate(field, value);
    case FieldType::Money:
    case FieldType::Number:
        return toNumber(field, value);
    case FieldType::Boolean:
        return toBoolean(field, value);
    case FieldType::Serial:
    case FieldType::Integer:
        return toInteger(field, value);
    }
    return value;
}

QString display(const FieldDef &field, const QVariant &value)
{
    // An empty value displays as empty text for every type.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Date:
        return value.toDate().toString(Product::DateFormat);
    case FieldType::Money:
        // "#,###0.00", as every other place shows an amount.
        return Money::formatAmount(value.toDouble(), Money::Style::Grouped);
    case FieldType::Number:
        // Up to 15 significant digits in the number locale's own separators.
        return NumberFormat::locale().toString(value.toDouble(), 'g', 15);
    case FieldType::Boolean:
        // The words are fixed and do not follow the locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Serial:
    case FieldType::Integer:
        // Integers and serials are shown without group separators.
        return QString::number(value.toLongLong());
    }
    return value.toString();
}

} // namespace FieldValue
RowStore RowStore::permuted(const std::vector<int> &order) const
{
    // The new store takes its own revision range from the shared serial, so its revisions never
    // match this store's.
    RowStore out;
    out.m_fields = m_fields;
    out.m_rowCount = int(order.size());
    out.m_expectedRows = m_expectedRows;
    out.m_revision = (++g_storeSerial) << 32;
    out.m_rowIds.reserve(order.size());
    for (int r : order)
        out.m_rowIds.push_back(m_rowIds[r]);
    out.m_columns.resize(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column &src = m_columns[c];
        Column &dst = out.m_columns[c];
        dst.type = src.type;
        dst.null.reserve(order.size());
        // Row r of the result is row order[r] of this store; an index may repeat or be left out.
        for (int r : order)
            dst.null.push_back(src.null[r]);
        if (usesText(src.type)) {
            // The values stay where they are; only the rows' references move.
            dst.bytes = src.bytes;
            // The distinct table and its hash table are copied whole, so interned indexes keep
            // their meaning in the result.
            dst.distinct = src.distinct;
            dst.hashSlots = src.hashSlots;
            dst.interned = src.interned;
            dst.waste = src.waste;
            dst.cells.reserve(order.size());
            for (int r : order)
                dst.cells.push_back(src.cells[r]);
        } else if (usesReal(src.type)) {
            dst.real.reserve(order.size());
            for (int r : order)
                dst.real.push_back(src.real[r]);
        } else {
            dst.integer.reserve(order.size());
            for (int r : order)
                dst.integer.push_back(src.integer[r]);
        }
    }
    return out;
}

RowStore RowStore::takeColumns(const FieldList &fields, const std::vector<int> &sourceColumns)
{
    // Storage kinds: 0 text, 1 real, 2 integer, 3 date; dates share the integer vector but are
    // told apart, since a Julian day moved as a plain integer would change its meaning.
    auto storage = [](FieldType t) { return usesText(t) ? 0 : (usesReal(t) ? 1 : (t == FieldType::Date ? 3 : 2)); };
    RowStore out;
    out.reset(fields);
    out.m_rowCount = m_rowCount;
    out.m_expectedRows = m_expectedRows;
    out.m_rowIds = m_rowIds;
    // Counts how many result columns draw on each source column, so that the last one can move it
    // and the others copy it.
    std::vector<int> uses(m_columns.size(), 0);
    for (int src : sourceColumns) {
        if (src >= 0)
            ++uses[src];
    }
    for (int c = 0; c < fields.size(); ++c) {
        Column &dst = out.m_columns[c];
        const int src = sourceColumns[c];
        // A boolean column is only taken whole from a boolean source; an integer source goes
        // through the conversion instead.
        const bool sameKind = src >= 0 && storage(m_columns[src].type) == storage(dst.type)
                              && (dst.type != FieldType::Boolean || m_columns[src].type == FieldType::Boolean);
        // A text column moves whole when the new field sets no size, has the same or a larger
        // size, or the source field's size is 0; other text columns go through convert(), which
        // cuts each value to the new size.
        if (sameKind && (dst.type != FieldType::Text || fields.at(c).size <= 0
                         || m_fields.at(src).size == fields.at(c).size || m_fields.at(src).size == 0
                         || m_fields.at(src).size < fields.at(c).size)) {
            const FieldType type = dst.type;
            // Moving takes the column from this store, so those source cells are not to be read
            // afterwards.
            if (--uses[src] == 0)
                dst = std::move(m_columns[src]);
            else
                dst = m_columns[src];
            // The assignment brought the source's type along; the new field's type is put back,
            // since it may differ within the same kind, such as Text and Memo.
            dst.type = type;
            continue;
        }
        // A column built fresh starts with every row empty, in the storage of its own type.
        dst.null.assign(m_rowCount, 1);
        if (usesText(dst.type))
            dst.cells.assign(m_rowCount, 0);
        else if (usesReal(dst.type))
            dst.real.assign(m_rowCount, 0);
        else
            dst.integer.assign(m_rowCount, 0);
        if (src < 0)
            continue;
        for (int r = 0; r < m_rowCount; ++r) {
            if (m_columns[src].null[r])
                continue;
            // A value that does not convert is dropped silently, leaving that row empty.
            try {
                out.setValue(r, c, FieldValue::convert(fields.at(c), value(r, src)));
            } catch (const DatabaseError &) {
            }
        }
        // Counted down here as well, so that a later result column taking the same source whole
        // can move it.
        --uses[src];
    }
    return out;
}
