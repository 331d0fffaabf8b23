#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the whole test suite under Xvfb; it fails
# on any failing test and on any sanitizer report, also one written by a child
# process whose exit code a test does not read. Outside CI's run: it takes about
# twice the normal build. docs/layout.md says when to run it.
#
# VELTRIN_SANITIZE_BUILD_DIR: the build folder (default build-sanitize);
# VELTRIN_JOBS: parallel compile and test jobs (default: every processor).
# Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
jobs="${VELTRIN_JOBS:-$(nproc)}"
suppressions="$root/tools/sanitizer-suppressions"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# The sanitized programs run several times slower: a test under a display
# gets more than its usual 120 s.
cmake -S "$root" -B "$build" -G Ninja -DVELTRIN_BUILD_TESTS=ON -DVELTRIN_SANITIZE=ON \
  -DVELTRIN_DISPLAY_TEST_TIMEOUT=600 "$@"
cmake --build "$build" -j "$jobs"

# Every report goes to a file of its own (name.pid) as well as ending its
# program: a report is never lost in a test's output.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=0:log_path=$reports/asan:suppressions=$suppressions/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:suppressions=$suppressions/ubsan.supp"

start=$(date +%s)
status=0
(cd "$build" && xvfb-run -a -s '-screen 0 1280x800x24' \
  ctest --output-on-failure --timeout 1800 -j "$jobs") || status=$?
echo "sanitized test run: $(( $(date +%s) - start )) s"

shopt -s nullglob
found=("$reports"/*)
if (( ${#found[@]} > 0 )); then
  echo "sanitizer reports (${#found[@]}):" >&2
  for report in "${found[@]}"; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  exit 1
fi
exit "$status"
