#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The SQL texts of the report commands and of the custom reports, built as plain text from the
// user's choices. The engine parses these texts and runs them with bound parameters, so quoting
// here only has to give the dialect's literals.
namespace ReportSql {

enum class Register { Firma, Musteri };

// "FIRMA" -> Firma, anything else -> Musteri.
Register registerFromCekTuru(const QString &cekTuru);
QString tableName(Register reg);            // firma_cek / museri_cek

// A text literal: single quotes, embedded quotes doubled.
QString quoted(const QString &text);
// A date literal: 'dd.mm.yyyy'.
QString quotedDate(const QDate &date);

// "SELECT * FROM <table>"
QString allRecords(Register reg);
// "SELECT * FROM <table> WHERE VADE_TARIHI = '<date>'"
QString dueOn(Register reg, const QDate &date);

// The answer of the day-count input as a signed 32-bit whole number; anything that is not one
// (empty, letters, fractions, out of range) counts as 0.
int parseDayCount(const QString &text);

// What the custom report dialog hands to the builder.
struct CustomChoices
{
    bool dateRange = true;          // Label4
    bool byEntryDate = false;       // SECX2: false = due date, true = entry date
    QDate start;                    // BA
    QDate end;                      // BI
    QStringList statuses;           // checked items of secim, in list order
    QStringList names;              // checked items of secim2, in list order
    int currencyIndex = -1;         // PARATUR: -1 none, 0 empty, 1 TL, 2 €, 3 $
    int sortIndex = -1;             // ComboBox1: -1 none, 0 "(yok)", 1.. a sort field
    bool descending = false;        // RadioButton2
};

// Sort fields of ComboBox1's items 1 onwards.
QStringList sortFields(Register reg);
QString statusField(Register reg);          // CEK_DURUMU / CEK_DURUM
QString nameField(Register reg);            // BANKA_ADI / HESAPSAHIBI

// The three lines of a custom report's SQL text: select, where clause, order clause (an empty
// clause is an empty line).
QStringList customReport(Register reg, const CustomChoices &choices);

} // namespace ReportSql
