/*
 * Implements the memory table's cell lookup and the column-selection view, which keeps each chosen
 * column's index in the source and reads values through it on demand.
 */
#include "export/export_table.h"

namespace Export {

QVariant MemoryTable::value(int row, int column) const
{
    const QVariantList &r = m_rows.at(row);
    // A row shorter than the column list reads as null, that is, as empty fields.
    return column < r.size() ? r.at(column) : QVariant();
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
            // Names match case-insensitively and each source column is taken at most once. For
            // example, names b, B, z over columns a, b select b alone.
            if (all.at(i).name.compare(name, Qt::CaseInsensitive) == 0 && !m_map.contains(i)) {
                m_columns.append(all.at(i));
                m_map.append(i);
                break;
            }
        }
    }
}

} // namespace Export
