#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz (or $VORLEN_FUZZ_BUILD_DIR) and runs each for
# the given number of seconds (default 20), from its seed corpus tests/fuzz/corpus/<target>.
#
#   scripts/fuzz.sh            # 20 s per target, as scripts/test.sh runs it
#   scripts/fuzz.sh 600        # ten minutes per target
#   scripts/fuzz.sh 60 ini_file color_text   # only these targets
#
# Inputs that reach new code are kept in build-fuzz/corpus/<target> and used by the next run.
# A crash, a sanitizer report or a failed invariant stops that target: the input is saved in
# build-fuzz/findings/<target>/, the end of the log is shown and the script fails. Replay a
# finding with: build-fuzz/tests/fuzz/fuzz_<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(filter_parser ini_file color_text date_amount stored_value)
build="${VORLEN_FUZZ_BUILD_DIR:-build-fuzz}"

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DVORLEN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  log="$build/fuzz_$t.log"
  mkdir -p "$corpus" "$findings"
  if "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -dict="tests/fuzz/$t.dict" -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$t" \
       >"$log" 2>&1; then
    echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1)s, no findings"
  else
    echo "fuzz_$t: FAILED (log: $log, input saved in $findings/)"
    tail -n 40 "$log"
    failed+=("$t")
  fi
done
echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ] || { echo "Fuzz targets with findings: ${failed[*]}"; exit 1; }
