#!/usr/bin/env bash
# Installs what is missing, builds, copies the program into its own folder and starts it there.
# The program keeps its database and settings beside its executable, so it runs from
# $VORLEN_HOME (default ~/Vorlen), never from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
home="${VORLEN_HOME:-$HOME/Vorlen}"
mkdir -p "$home"
install -m 755 "${VORLEN_BUILD_DIR:-build}/src/vorlen" "$home/vorlen"
# A menu entry and icon that start this copy; the program runs on without them.
scripts/install-desktop-entry.sh "$home" || echo "run.sh: the menu entry could not be installed" >&2
exec "$home/vorlen"
