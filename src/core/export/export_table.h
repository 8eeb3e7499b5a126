#pragma once

#include "data/field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Dataset;

namespace Export {

// One exported column: the field's name, its label for header rows and its type, which decides
// whether a value is written as a date, a number or text.
struct Column
{
    QString name;
    QString label;
    FieldType type = FieldType::Text;
    int size = 0;          // characters, for Text
    int displayWidth = 10; // characters
};

// What the writers read: a fixed list of columns and rows of values. Keeping the writers on this
// small interface lets them run without a database (tests, benchmarks) and lets one adapter map
// a Dataset onto it.
class TableSource
{
public:
    virtual ~TableSource() = default;
    virtual QList<Column> columns() const = 0;
    virtual int rowCount() const = 0;
    // A null QVariant is an empty field.
    virtual QVariant value(int row, int column) const = 0;
};

// Rows held in memory.
class MemoryTable : public TableSource
{
public:
    MemoryTable() = default;
    explicit MemoryTable(QList<Column> columns) : m_columns(std::move(columns)) {}

    void addRow(const QVariantList &values) { m_rows.append(values); }
    void reserve(int rows) { m_rows.reserve(rows); }

    QList<Column> columns() const override { return m_columns; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    QList<Column> m_columns;
    QVector<QVariantList> m_rows;
};

// A dataset as it stands: only its visible fields, only the rows that pass its filter, in its
// current order. The dataset must stay alive and unchanged while the adapter is read.
class DatasetTable : public TableSource
{
public:
    explicit DatasetTable(const Dataset *dataset);

    bool isActive() const;
    QList<Column> columns() const override { return m_columns; }
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    const Dataset *m_dataset;
    QList<Column> m_columns;
    QVector<int> m_fieldIndex;
};

// A view of another source with the chosen columns in the chosen order. Names not found in the
// source are skipped; an empty list keeps every column.
class SelectedColumns : public TableSource
{
public:
    SelectedColumns(const TableSource &source, const QStringList &names);

    QList<Column> columns() const override { return m_columns; }
    int rowCount() const override { return m_source.rowCount(); }
    QVariant value(int row, int column) const override
    {
        return m_source.value(row, m_map.at(column));
    }

private:
    const TableSource &m_source;
    QList<Column> m_columns;
    QVector<int> m_map;
};

} // namespace Export
