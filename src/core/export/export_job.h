#pragma once

#include "export/export_writer.h"

#include <functional>

namespace Export {

struct Result
{
    int rows = 0;
    QString path;    // empty for the clipboard
};

// Writes the chosen columns of every row of `source` in the chosen format. The file is written
// under a temporary name in the target folder and renamed only when complete and on the disk,
// so a failure, a full disk or a stop never leaves a half-written file under the chosen name
// (an older file of that name stays as it was) nor a temporary file. Throws ExportError with a
// message for the user (a refused write: "Dosya yazılamadı:", the file and the cause),
// ExportCancelled when `progress` asked to stop.
Result run(const TableSource &source, const ExportOptions &options, const ProgressFn &progress = {});

// Opens a written file in the program the system associates with it. Tests replace it.
using FileOpener = std::function<bool(const QString &path)>;
void setFileOpener(FileOpener opener);  // an empty function restores the system's
bool openFile(const QString &path);

} // namespace Export
