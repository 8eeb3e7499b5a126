/*
 * Counts the cheques of one table due on a given date, either from the rows a held dataset keeps
 * in memory when it covers that table, or otherwise with a count query.
 */
#include "warnings/due_warnings.h"

#include "data/dataset.h"
#include "domain/columns.h"

namespace DueWarnings {

int countDueCheques(Dataset *query, const QString &table, const QDate &date)
{
    query->close();
    query->setSql(countSql(table, date));
    query->open();
    int n = 0;
    // A query with no column or no row leaves the count at 0.
    if (query->fieldCount() > 0 && !query->isEmpty())
        n = query->value(0, 0).toInt();
    query->close();
    return n;
}

int countDueCheques(Dataset *query, const Dataset *held, const QString &table, const QDate &date)
{
    if (held && !held->isEditing() && !held->wholeTable().isEmpty()
        && held->wholeTable().compare(table, Qt::CaseInsensitive) == 0)
        return held->countEqual(Column::DueDate, date);
    return countDueCheques(query, table, date);
}

} // namespace DueWarnings
