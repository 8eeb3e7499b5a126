// Kept apart from the other table sources so that programs using only those need no database.
#include "export/export_table.h"

#include "data/dataset.h"

namespace Export {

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
    return m_dataset->value(row, m_fieldIndex.at(column));
}

} // namespace Export
