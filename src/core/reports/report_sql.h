#pragma once

#include "domain/cheque_register.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The SQL texts of the report commands and of the custom reports, built as plain text from the
// user's choices. The engine parses these texts and runs them with bound parameters, so quoting
// (SqlLiteral) only has to give the dialect's literals.
namespace ReportSql {

// "SELECT * FROM <table>"
QString allRecords(Register reg);
// "SELECT * FROM <table> WHERE VADE_TARIHI = '<date>'"
QString dueOn(Register reg, const QDate &date);

// The answer of the day-count input as a signed 32-bit whole number; anything that is not one
// (empty, letters, fractions, out of range) counts as 0.
int parseDayCount(const QString &text);

// What the custom report's criteria dialog hands to the builder.
struct CustomChoices
{
    bool dateRange = true;          // restrict to a date range
    bool byEntryDate = false;       // the range applies to the entry date, not the due date
    QDate start;
    QDate end;
    QStringList statuses;           // checked statuses, in list order
    QStringList names;              // checked banks (company) or account holders (customer)
    int currencyIndex = -1;         // -1 none, 0 empty, 1 TL, 2 €, 3 $
    int sortIndex = -1;             // -1 none, 0 "(yok)", 1.. a sort field
    bool descending = false;
};

// Sort fields of the sort list's items 1 onwards.
QStringList sortFields(Register reg);
QString nameField(Register reg);            // BANKA_ADI / HESAPSAHIBI

// The three lines of a custom report's SQL text: select, where clause, order clause (an empty
// clause is an empty line).
QStringList customReport(Register reg, const CustomChoices &choices);

} // namespace ReportSql
