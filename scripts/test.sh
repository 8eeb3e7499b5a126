#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test offscreen. Then builds the program and the
# tests again with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan (or
# $VORLEN_ASAN_BUILD_DIR) and runs every test there too; any sanitizer report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VORLEN_BUILD_DIR:-build}" --output-on-failure -j 2

# The sanitizer build leaves out the benchmarks: nothing runs them there.
asan="${VORLEN_ASAN_BUILD_DIR:-build-asan}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLEN_SANITIZE=ON \
      -DVORLEN_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$asan" -j "$(nproc)"
source tests/sanitizer/options.sh
ctest --test-dir "$asan" --output-on-failure -j 2

# Then each fuzz target for a short while (clang build in ./build-fuzz).
scripts/fuzz.sh 20
