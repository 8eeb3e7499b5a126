#include "export.h"

namespace Export {
void showExportDialog(Dataset *, QWidget *) {}
} // namespace Export
