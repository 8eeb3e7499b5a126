#pragma once

#include "export/export_options.h"

class Dataset;
class QWidget;

// The export dialog bound to one dataset: the user picks a format, fields and options and
// writes the dataset's visible fields and rows to a file or the clipboard.
namespace Export {
// Runs the dialog modally on the rows the dataset holds now (its filter and order included).
// A closed or empty dataset is reported in words and no dialog opens.
void showExportDialog(Dataset *dataset, QWidget *parent = nullptr);

// The settings of the program's one export component: fixed values set once, the rest as the
// user last left them in the dialog during this run.
ExportOptions &sessionOptions();
} // namespace Export
