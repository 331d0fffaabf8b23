#!/usr/bin/env bash
# Builds the libFuzzer targets of the readers of outside files (clang-14 with
# AddressSanitizer and UndefinedBehaviorSanitizer, a build folder of its own)
# and runs each one for a few seconds from its seeds; it fails when a target
# does not build, finds a crash or writes a sanitizer report. CI runs it after
# the sanitized suite (.ci/run). Longer runs: docs/layout.md.
#
# VELTRIN_FUZZ_BUILD_DIR: the build folder (default build-fuzz);
# VELTRIN_FUZZ_SECONDS: the time of each target (default 10);
# VELTRIN_JOBS: parallel compile jobs (default: as many as the free memory
# allows). Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${VELTRIN_FUZZ_SECONDS:-10}"
jobs=$(bash "$root/tools/memory-jobs.sh" 2.5)

# Each target and where its corpus starts: "seeds" for the targets that write
# their seeds from our own writers (VELTRIN_FUZZ_SEEDS), else a folder of
# fixtures.
targets=(
  ox1_stream_fuzz:seeds
  px1_archive_fuzz:seeds
  label_library_fuzz:seeds
  view_library_fuzz:seeds
  therm_import_fuzz:tests/data/therm
  dxf_import_fuzz:tests/data/dxf
  edilclima_import_fuzz:tests/data/edilclima
)
names=()
for entry in "${targets[@]}"; do
  names+=("${entry%%:*}")
done

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

cmake -S "$root" -B "$build" -G Ninja -DVELTRIN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "$@"
start=$(date +%s)
cmake --build "$build" -j "$jobs" --target "${names[@]}"
echo "fuzz build: $(( $(date +%s) - start )) s"

reports="$build/fuzz-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  seeds="${entry#*:}"
  corpus="$build/fuzz-corpus/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  folders=("$corpus")
  if [[ "$seeds" == seeds ]]; then
    export VELTRIN_FUZZ_SEEDS="$corpus"
  else
    unset VELTRIN_FUZZ_SEEDS
    folders+=("$root/$seeds")
  fi
  # A crash leaves its input in the reports folder; the log says which.
  if (cd "$reports" && xvfb-run -a -s '-screen 0 1280x800x24' \
      "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
      -artifact_prefix="$reports/$name-" "${folders[@]}" > "$reports/$name.log" 2>&1); then
    echo "$name: $(grep -o 'Done [0-9]* runs' "$reports/$name.log" | tail -1)"
  else
    status=1
    echo "$name: FAILED" >&2
    tail -n 60 "$reports/$name.log" >&2
  fi
done
exit "$status"
