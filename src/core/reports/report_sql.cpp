/*
 * Builds the report queries as plain SQL text, each starting from allRecords. dueOn adds a
 * due-date equality. customReport returns three lines: the select, a where clause made from the
 * date range, status, name and currency choices, and an order clause. Every criteria clause begins
 * with " AND", so it can follow the date range or be trimmed to open the WHERE.
 */
#include "reports/report_sql.h"

#include "domain/columns.h"
#include "domain/sql_literal.h"

namespace ReportSql {

QString allRecords(Register reg)
{
    return QStringLiteral("SELECT * FROM ") + Registers::table(reg);
}

QString dueOn(Register reg, const QDate &date)
{
    return allRecords(reg) + QStringLiteral(" WHERE ") + Column::DueDate + QStringLiteral(" = ")
           + SqlLiteral::date(date);
}

int parseDayCount(const QString &text)
{
    bool ok = false;
    // Base 10 with an ok flag, so "12a" or "3.5" fail whole and give 0 rather than a partial
    // number.
    const int n = text.toInt(&ok, 10);
    return ok ? n : 0;
}

QStringList sortFields(Register reg)
{
    if (reg == Register::Company)
        return {Column::DueDate, Column::Amount, Column::CompanyStatus, Column::ChequeNumber,
                Column::CompanyRecipient, Column::EntryDate};
    return {Column::DueDate, Column::Amount, Column::CustomerStatus, Column::ChequeNumber,
            Column::CustomerAccountHolder, Column::CustomerEndorser, Column::CustomerEndorsedTo,
            Column::EntryDate};
}

QString nameField(Register reg)
{
    return reg == Register::Company ? Column::CompanyBank : Column::CustomerAccountHolder;
}

namespace {
// " AND ((F = 'a') OR (F = 'b'))", or empty without items.
QString orClause(const QString &field, const QStringList &items)
{
    // With nothing checked no clause is added, so an empty status or name list does not filter at
    // all.
    if (items.isEmpty())
        return {};
    QStringList terms;
    for (const QString &item : items)
        terms << QLatin1Char('(') + field + QStringLiteral(" = ") + SqlLiteral::text(item) + QLatin1Char(')');
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
} // namespace

QStringList customReport(Register reg, const CustomChoices &c)
{
    const QString criteria =
        orClause(Registers::statusColumn(reg), c.statuses) + orClause(nameField(reg), c.names);

    static const char *const currencies[] = {"", "TL", "€", "$"};
    QString currency;
    // Only indices 1 to 3 filter by currency; -1 and 0 leave it unrestricted, and index 2, for
    // example, matches the euro sign.
    if (c.currencyIndex >= 1 && c.currencyIndex <= 3)
        currency = QStringLiteral(" AND (") + Column::Currency + QStringLiteral(" = ")
                   + SqlLiteral::text(QString::fromUtf8(currencies[c.currencyIndex])) + QStringLiteral(") ");

    QString where;
    if (c.dateRange) {
        // Both ends of the range are inclusive, and the status, name and currency clauses follow
        // it unchanged.
        const QString &field = c.byEntryDate ? Column::EntryDate : Column::DueDate;
        where = QStringLiteral("WHERE (") + field + QStringLiteral(" >=") + SqlLiteral::date(c.start)
                + QStringLiteral(") AND (") + field + QStringLiteral(" <=") + SqlLiteral::date(c.end)
                + QLatin1Char(')') + criteria + currency;
    } else if (!(criteria + currency).isEmpty()) {
        // Every clause starts with " AND"; dropping it leaves " (" after "WHERE ".
        where = QStringLiteral("WHERE ") + (criteria + currency).mid(4);
    }

    QString order;
    const QStringList fields = sortFields(reg);
    // Item 0 and -1 give no ORDER BY; on the company register index 2 picks fields.at(1), the
    // amount column, ascending unless descending is set.
    if (c.sortIndex >= 1 && c.sortIndex <= fields.size())
        order = QStringLiteral("ORDER BY ") + fields.at(c.sortIndex - 1) + QLatin1Char(' ')
                + (c.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));

    return {allRecords(reg), where, order};
}

} // namespace ReportSql
