#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the whole test suite under Xvfb; it fails
# on any failing test and on any sanitizer report, also one written by a child
# process whose exit code a test does not read. CI runs it after the normal
# suite (.ci/run); docs/layout.md gives its time and the room it takes.
#
# VELTRIN_SANITIZE_BUILD_DIR: the build folder (default build-sanitize);
# VELTRIN_JOBS: parallel compile and test jobs (default: as many as the free
# memory allows, see below). Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
suppressions="$root/tools/sanitizer-suppressions"

# Instrumented, the largest compiles (unity units of the engine's templates)
# take up to 2.2 GB each, and the heaviest tests (the main window with its
# Python interpreter and a simulation) up to 1.5 GB: the jobs follow the memory
# the machine has free, with room to spare (docs/layout.md).
compile_jobs=$(bash "$root/tools/memory-jobs.sh" 2.5)
test_jobs=$(bash "$root/tools/memory-jobs.sh" 2)
link_jobs=$(bash "$root/tools/memory-jobs.sh" 4)
echo "sanitized build: $compile_jobs compile jobs ($link_jobs of them links), $test_jobs test jobs"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# The sanitized programs run several times slower: a test under a display
# gets more than its usual 120 s.
cmake -S "$root" -B "$build" -G Ninja -DVELTRIN_BUILD_TESTS=ON -DVELTRIN_SANITIZE=ON \
  -DVELTRIN_DISPLAY_TEST_TIMEOUT=600 -DCMAKE_JOB_POOLS="link=$link_jobs" -DCMAKE_JOB_POOL_LINK=link "$@"
start=$(date +%s)
cmake --build "$build" -j "$compile_jobs"
echo "sanitized build: $(( $(date +%s) - start )) s"

# A memory error's report goes to a file of its own (asan.pid) as well as
# ending its program; a use of a stack variable after its function returned
# (a callback that captured it by reference) is one too. An undefined-behaviour
# report ends its program with SIGABRT, which no test mistakes for an exit
# code it expects; GCC's runtime writes it to standard error whatever log_path
# says, so the tests' whole output (CTest's LastTest.log, passing tests too)
# is searched for it as well.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1:log_path=$reports/asan:suppressions=$suppressions/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1:suppressions=$suppressions/ubsan.supp"

start=$(date +%s)
status=0
(cd "$build" && xvfb-run -a -s '-screen 0 1280x800x24' \
  ctest --output-on-failure --timeout 1800 -j "$test_jobs") || status=$?
echo "sanitized test run: $(( $(date +%s) - start )) s"

shopt -s nullglob
found=("$reports"/*)
failed=0
if (( ${#found[@]} > 0 )); then
  echo "memory error reports (${#found[@]}):" >&2
  for report in "${found[@]}"; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  failed=1
fi
output="$build/Testing/Temporary/LastTest.log"
if grep -q -E "runtime error: |ERROR: AddressSanitizer" "$output"; then
  echo "sanitizer reports in the tests' output ($output):" >&2
  grep -n -E -A12 "runtime error: |ERROR: AddressSanitizer" "$output" >&2
  failed=1
fi
(( failed == 0 )) || exit 1
exit "$status"
