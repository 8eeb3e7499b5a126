/*
 * Adapts rows to the export's table interface. MemoryTable serves rows held in lists. DatasetTable
 * serves only the visible fields of an open dataset, mapping each column to its field index.
 * SelectedColumns narrows any source to the fields the user picked, in the order they were picked.
 */
#include "export_table.h"

#include "data/dataset.h"

namespace Export {

QVariant MemoryTable::value(int row, int column) const
{
    const QVariantList &r = m_rows.at(row);
    // A row shorter than the columns reads as empty values past its end.
    return column < r.size() ? r.at(column) : QVariant();
}

DatasetTable::DatasetTable(const Dataset *dataset) : m_dataset(dataset)
{
    if (!m_dataset || !m_dataset->isActive())
        return;
    for (int i = 0; i < m_dataset->fieldCount(); ++i) {
        const FieldDef &f = m_dataset->field(i);
        // Hidden fields (the note, the serial) never leave the program.
        if (!f.visible)
            continue;
        m_columns.append(Column{f.name, f.label.isEmpty() ? f.name : f.label, f.type, f.size,
                                f.displayWidth});
        m_fieldIndex.append(i);
    }
}

bool DatasetTable::isActive() const
{
    return m_dataset && m_dataset->isActive();
}

int DatasetTable::rowCount() const
{
    return isActive() ? m_dataset->recordCount() : 0;
}

QVariant DatasetTable::value(int row, int column) const
{
    // column counts visible columns only; m_fieldIndex maps it back to the dataset's own field
    // index.
    return m_dataset->value(row, m_fieldIndex.at(column));
}

SelectedColumns::SelectedColumns(const TableSource &source, const QStringList &names)
    : m_source(source)
{
    const QList<Column> all = source.columns();
    if (names.isEmpty()) {
        m_columns = all;
        for (int i = 0; i < all.size(); ++i)
            m_map.append(i);
        return;
    }
    for (const QString &name : names) {
        for (int i = 0; i < all.size(); ++i) {
            // Names match case-insensitively, a column is taken once, and unknown names are
            // skipped: asking for X, x and Y gives two columns.
            if (all.at(i).name.compare(name, Qt::CaseInsensitive) == 0 && !m_map.contains(i)) {
                m_columns.append(all.at(i));
                m_map.append(i);
                break;
            }
        }
    }
}

} // namespace Export
