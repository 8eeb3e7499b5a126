#include "record_commands.h"

namespace RecordCommands {
void newCheque(Tcekformu *, const QString &) {}
void editCheque(Tcekformu *, const QString &) {}
void deleteCheque(Tcekformu *, const QString &) {}
void populateStatusMenu(Tcekformu *, QMenu *, const QString &) {}
} // namespace RecordCommands
