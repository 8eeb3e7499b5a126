#include "warnings/due_warnings.h"

#include "data/dataset.h"

namespace DueWarnings {

int countDueCheques(Dataset *query, const QString &table, const QDate &date)
{
    query->close();
    query->setSql(countSql(table, date));
    query->open();
    int n = 0;
    if (query->fieldCount() > 0 && !query->isEmpty())
        n = query->value(0, 0).toInt();
    query->close();
    return n;
}

} // namespace DueWarnings
