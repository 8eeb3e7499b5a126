#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VORLEN_BUILD_DIR:-build}" --output-on-failure -j 2
# Then each fuzz target for a short while (clang build in ./build-fuzz).
scripts/fuzz.sh 20
