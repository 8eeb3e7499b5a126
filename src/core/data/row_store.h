#pragma once

#include "data/field.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

// Rows of a dataset held column by column in typed arrays: a register of 100,000 cheques stays
// compact and fast to filter and sort, with no QVariant per cell.
class RowStore
{
public:
    void reset(const FieldList &fields);
    void reserve(int rows);
    // Replaces the fields' labels, widths and visibility; the names' count and types must stay.
    void setFields(const FieldList &fields) { m_fields = fields; }

    const FieldList &fields() const { return m_fields; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }

    // Appends a row with every field empty; returns its index.
    int appendRow();

    bool isNull(int row, int column) const { return m_columns[column].null[row] != 0; }
    // Typed access (valid only for the column's type and a non-null cell).
    const QString &text(int row, int column) const { return m_columns[column].text[row]; }
    double real(int row, int column) const { return m_columns[column].real[row]; }
    qint64 integer(int row, int column) const { return m_columns[column].integer[row]; }

    // The value as a QVariant of the field's type (QString, QDate, double, bool, qint64), or a
    // null QVariant for an empty field.
    QVariant value(int row, int column) const;
    // Stores a value already converted to the field's type (see FieldValue::convert).
    void setValue(int row, int column, const QVariant &value);

    // Typed writes for bulk loading (the column's own type; no conversion).
    void setText(int row, int column, QString &&text)
    {
        m_columns[column].text[row] = std::move(text);
        m_columns[column].null[row] = 0;
    }
    void setReal(int row, int column, double v)
    {
        m_columns[column].real[row] = v;
        m_columns[column].null[row] = 0;
    }
    void setInteger(int row, int column, qint64 v)   // integers, booleans (0/1), dates (Julian day)
    {
        m_columns[column].integer[row] = v;
        m_columns[column].null[row] = 0;
    }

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

private:
    struct Column
    {
        FieldType type = FieldType::Text;
        std::vector<QString> text;
        std::vector<double> real;
        std::vector<qint64> integer;   // integers, booleans, dates (Julian day)
        std::vector<quint8> null;
    };

    static bool usesText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }
    static bool usesReal(FieldType t) { return t == FieldType::Money || t == FieldType::Number; }

    FieldList m_fields;
    std::vector<Column> m_columns;
    std::vector<qint64> m_rowIds;
    int m_rowCount = 0;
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

