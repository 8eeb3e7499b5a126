#pragma once

class Dataset;
class QWidget;

// The export dialog bound to one dataset: the user picks a format, fields and options and
// writes the dataset's visible fields and rows to a file or the clipboard.
namespace Export {
void showExportDialog(Dataset *dataset, QWidget *parent = nullptr);
} // namespace Export
