# Options for running the tests of the sanitizer build (cmake -DVORLEN_SANITIZE=ON), sourced by
# scripts/test.sh. By hand: source tests/sanitizer/options.sh; ctest --test-dir build-asan -R <regex>
#
# Every report ends the test program with a non-zero exit, so the test fails. Leaks are looked for
# at exit: the suite runs clean of them, Qt frees or keeps reachable what it allocates once.
# Suppressions are only for code outside the project, each with its reason, in the .supp files here.
_vorlen_sanitizer_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$_vorlen_sanitizer_dir/ubsan.supp"
export LSAN_OPTIONS="suppressions=$_vorlen_sanitizer_dir/lsan.supp:print_suppressions=0"
unset _vorlen_sanitizer_dir
