#!/usr/bin/env bash
# Configures and builds into ./build (or $VORLEN_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VORLEN_BUILD_DIR:-build}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
