/*
 * Opens the export dialog on a dataset once it is open, has rows and has visible columns, and
 * otherwise gives a warning. One ExportOptions object lives for the whole run, so the last
 * settings carry over to the next export. The field choice alone is kept per table: it is loaded
 * before the dialog from a map keyed by the table's column names and stored again after the dialog
 * returns.
 */
#include "ui/export/export_command.h"

#include "data/dataset.h"
#include "ui/export/export_dialog.h"
#include "export/export_table.h"
#include "ui/common/message_service.h"

#include <QHash>

namespace Export {

namespace {
// The field choice is remembered per field list, so that the company and the customer register
// each keep their own.
QHash<QString, QStringList> &fieldChoices()
{
    static QHash<QString, QStringList> choices;
    return choices;
}

// Column names in column order, joined by commas, so tables with the same columns in the same
// order share one field choice; columns NO and TUTAR give "NO,TUTAR".
QString signature(const TableSource &t)
{
    QStringList names;
    for (const Column &c : t.columns())
        names << c.name;
    return names.join(QLatin1Char(','));
}
} // namespace

ExportOptions &sessionOptions()
{
    static ExportOptions options;
    return options;
}

void showExportDialog(Dataset *dataset, QWidget *parent)
{
    if (!dataset || !dataset->isActive()) {
        Msg::warning(QStringLiteral("Aktarılacak veri kümesi açık değil."));
        return;
    }
    const DatasetTable table(dataset);
    if (table.rowCount() == 0) {
        Msg::warning(QStringLiteral("Aktarılacak kayıt yok."));
        return;
    }
    if (table.columns().isEmpty()) {
        Msg::warning(QStringLiteral("Aktarılacak görünür alan yok."));
        return;
    }
    ExportOptions &options = sessionOptions();
    const QString key = signature(table);
    // A signature not seen before gives an empty list, which the dialog's fillFields turns into
    // every field checked.
    options.fields = fieldChoices().value(key);
    ExportDialog dialog(table, options, parent);
    dialog.exec();
    // Stored after exec returns, however the dialog was closed.
    fieldChoices().insert(key, options.fields);
}

} // namespace Export
