/*
 * Defines the report-command entry point declared in the header, with an empty body.
 */
#include "report_commands.h"

namespace ReportCommands {
void run(Tcekformu *, const QString &, Command) {}
} // namespace ReportCommands
