/*
 * Copies a dataset's records into plain ReportRow values, so laying out and totalling work from
 * memory. fromDataset resolves each layout column's field to a dataset index once, then turns
 * every record into a row of display texts plus its amount and currency code.
 */
#include "reports/report_document.h"

#include "config/product.h"
#include "data/dataset.h"
#include "domain/columns.h"

#include <QLocale>

// Kept apart from the builder so that laying out and painting need no database.

// ---- data -------------------------------------------------------------------------------------

void ReportData::requery(Dataset &report, const QStringList &sql)
{
    report.close();
    report.setSql(QStringList());
    report.setSql(sql);
}

// Row texts line up one-to-one with layout.columns, so the builder can take text c for column c.
ReportData ReportData::fromDataset(const ReportLayout &layout, Dataset &dataset)
{
    ReportData data;
    QList<int> indexes;
    QList<FieldType> types;
    for (const ReportColumn &c : layout.columns) {
        const int i = dataset.fieldIndex(c.field);
        indexes << i;
        // A field the dataset lacks gets index -1 and is treated as Text, though its cells stay
        // empty.
        types << (i >= 0 ? dataset.field(i).type : FieldType::Text);
    }
    const int amountIndex = dataset.fieldIndex(Column::Amount);
    const int currencyIndex = dataset.fieldIndex(Column::Currency);
    // Rows are read in the dataset's own order.
    const int count = dataset.recordCount();
    data.rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        ReportRow row;
        // Amount and currency are read apart from the columns, so totals work even when the layout
        // shows neither field.
        if (amountIndex >= 0)
            row.amount = Money::fromAmount(dataset.value(r, amountIndex).toDouble());
        if (currencyIndex >= 0)
            row.currency = dataset.value(r, currencyIndex).toString();
        for (int c = 0; c < indexes.size(); ++c) {
            const int i = indexes.at(c);
            // An empty string keeps the column count, so later columns do not shift left.
            if (i < 0) {
                row.texts << QString();
                continue;
            }
            const QVariant v = dataset.value(r, i);
            switch (types.at(c)) {
            case FieldType::Date:
                // A null date gives an empty cell rather than the text of an invalid date.
                row.texts << (v.isNull() ? QString() : v.toDate().toString(Product::DateFormat));
                break;
            case FieldType::Money:
                // As the grid shows it; an amount beyond 64 bits of kuruş is still shown as
                // stored, only its total is refused.
                row.texts << dataset.displayText(r, i);
                break;
            default:
                row.texts << v.toString();
            }
        }
        data.rows << row;
    }
    return data;
}

