#pragma once

#include "data/field.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

// Rows of a dataset held column by column in typed arrays: a register of a million cheques stays
// compact and fast to filter and sort, with no QVariant or QString per cell.
//
// Text is kept as UTF-8. A text column whose values repeat (banks, statuses, currencies, names)
// is "interned": each row holds a 32-bit index into the column's table of distinct values, which
// the filter and the sort use to look at each distinct value once. A column with too many
// distinct values for that (see internLimit) holds each row's bytes in one buffer per column and
// a 32-bit offset per row. Overwriting a text cell appends the new bytes; the old ones stay as
// waste until it passes half of the column's buffer, when the column is compacted.
class RowStore
{
public:
    // Interning stops once a column's distinct values would pass
    // max(kInternFloor, expected rows / kInternRowsPerValue). Measured with both registers of
    // 100,000 cheques open: 67 MB interning nothing, 57 MB with a floor of 4,096 (columns of
    // 7,000 names left plain), 50 MB with 16,384, 53 MB with 65,536 (columns of all different
    // numbers build a larger table on their way to plain); a prefix filter on 7,000 names runs
    // three times faster interned.
    static constexpr int kInternFloor = 16384;
    static constexpr int kInternRowsPerValue = 4;
    static int internLimit(int expectedRows);

    void reset(const FieldList &fields);
    // Makes room for `rows` rows; also the row count interning plans for.
    void reserve(int rows);
    // Gives back the room reserve() and growth took well beyond the rows held, keeping a little
    // for rows added later.
    void squeeze();
    // Replaces the fields' labels, widths and visibility; the names' count and types must stay.
    void setFields(const FieldList &fields) { m_fields = fields; }

    const FieldList &fields() const { return m_fields; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }

    // Appends a row with every field empty; returns its index.
    int appendRow();

    bool isNull(int row, int column) const { return m_columns[column].null[row] != 0; }
    // Typed access (valid only for the column's type; an empty cell reads as empty text, 0).
    QString text(int row, int column) const;
    // The text's UTF-8 bytes in place (well-formed, see TurkishText::isWellFormedUtf8), valid
    // until the next change to the store.
    QByteArrayView utf8(int row, int column) const
    {
        const Column &c = m_columns[column];
        return entry(c, c.interned ? c.distinct[c.cells[row]] : c.cells[row]);
    }
    double real(int row, int column) const { return m_columns[column].real[row]; }
    qint64 integer(int row, int column) const { return m_columns[column].integer[row]; }

    // The value as a QVariant of the field's type (QString, QDate, double, bool, qint64), or a
    // null QVariant for an empty field. A text cell that holds an empty text is not null.
    QVariant value(int row, int column) const;
    // Stores a value already converted to the field's type (see FieldValue::convert).
    void setValue(int row, int column, const QVariant &value);

    // Typed writes for bulk loading (the column's own type; no conversion).
    // UTF-8 as the engine gives it, stored as QString::fromUtf8 reads it (a malformed sequence
    // becomes U+FFFD, a byte-order mark at the start is dropped).
    void setText(int row, int column, QByteArrayView utf8);
    void setText(int row, int column, const QString &text);
    void setReal(int row, int column, double v)
    {
        m_columns[column].real[row] = v;
        m_columns[column].null[row] = 0;
        ++m_revision;
    }
    void setInteger(int row, int column, qint64 v)   // integers, booleans (0/1), dates (Julian day)
    {
        m_columns[column].integer[row] = v;
        m_columns[column].null[row] = 0;
        ++m_revision;
    }

    // Interned text columns: the number of distinct values, a row's index among them (valid
    // for a non-null cell) and the value at an index. Indexes stay valid while the column
    // stays interned; a column that stops being interned never starts again.
    bool isInterned(int column) const { return m_columns[column].interned; }
    int distinctCount(int column) const { return int(m_columns[column].distinct.size()); }
    quint32 distinctIndex(int row, int column) const { return m_columns[column].cells[row]; }
    QByteArrayView distinctUtf8(int column, quint32 index) const
    {
        const Column &c = m_columns[column];
        return entry(c, c.distinct[index]);
    }
    // Bytes a text column holds, its values' and the waste's.
    qint64 textBytes(int column) const { return qint64(m_columns[column].bytes.size()); }

    // Changes with every write: two looks at a store with the same revision saw the same rows.
    quint64 revision() const { return m_revision; }

    // The same rows in the order given (indexes into this store).
    RowStore permuted(const std::vector<int> &order) const;
    // A store with the columns `fields`, taking column i from this store's column
    // `sourceColumns[i]` (-1: an empty column). Columns of the same kind are moved over whole;
    // others are converted value by value (unconvertible values become empty).
    RowStore takeColumns(const FieldList &fields, const std::vector<int> &sourceColumns);

    // The engine's identity of each row (the SQLite rowid; 0 when the result has none).
    qint64 rowId(int row) const { return m_rowIds[row]; }
    void setRowId(int row, qint64 id) { m_rowIds[row] = id; }

    // The rows in `rows` ordered by one column: Turkish alphabetical order for text, empty
    // values first, ties kept in row-id then input order. Sorting the same rows again by the
    // same column always gives the same order.
    std::vector<int> sorted(std::vector<int> rows, int column, bool descending) const;
    // Three-way comparison of two rows' cells of one column in the order sorted() gives them
    // (ties between equal cells are left to the caller).
    int compareCells(int a, int b, int column) const;

private:
    struct Column
    {
        FieldType type = FieldType::Text;
        std::vector<quint8> null;
        std::vector<double> real;
        std::vector<qint64> integer;   // integers, booleans, dates (Julian day)
        // Text: `bytes` holds values one after the other, each as its length (7 bits a byte,
        // low bits first) and its UTF-8 bytes. `cells` holds per row an index into `distinct`
        // (interned) or an offset into `bytes`. `hashSlots` is the interned values' hash table
        // (index + 1; 0 is a free slot).
        std::vector<quint32> cells;
        std::vector<char> bytes;
        std::vector<quint32> distinct;
        std::vector<quint32> hashSlots;
        bool interned = true;
        qint64 waste = 0;   // bytes of values no row may refer to any more
    };

    static bool usesText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }
    static bool usesReal(FieldType t) { return t == FieldType::Money || t == FieldType::Number; }

    static QByteArrayView entry(const Column &c, quint32 offset)
    {
        const char *p = c.bytes.data() + offset;
        quint32 length = quint8(*p) & 0x7F;
        int shift = 7;
        while (quint8(*p++) & 0x80) {
            length |= quint32(quint8(*p) & 0x7F) << shift;
            shift += 7;
        }
        return QByteArrayView(p, length);
    }
    quint32 addEntry(int column, QByteArrayView utf8);
    quint32 internedIndex(int column, QByteArrayView utf8);
    void stopInterning(int column);
    void storeText(int row, int column, QByteArrayView wellFormed);
    void compactText(int column);
    // The rows ordered as sorted() orders them, `compareValues` comparing two non-empty cells.
    template <typename Compare>
    std::vector<int> sortRows(std::vector<int> rows, const Column &c, bool descending, Compare compareValues) const;

    FieldList m_fields;
    std::vector<Column> m_columns;
    std::vector<qint64> m_rowIds;
    int m_rowCount = 0;
    int m_expectedRows = 0;
    quint64 m_revision = 0;
};

// Conversions between user or database values and field values.
namespace FieldValue {
// Converts a value to the field's type: QString for text (cut to the field's size), QDate for
// dates (QDate or "dd.mm.yyyy"), double for money and numbers (number or text with '.' or ','),
// bool for booleans, qint64 for integers. An empty text gives a null value. Throws DatabaseError
// with a message for the user when the value does not fit the field.
QVariant convert(const FieldDef &field, const QVariant &value);
// Display text: dates dd.mm.yyyy, money "#,###0.00" with the system locale's separators.
QString display(const FieldDef &field, const QVariant &value);
} // namespace FieldValue
