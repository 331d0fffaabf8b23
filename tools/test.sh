#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
# Every test that opens windows starts its own Xvfb server (tools/own-display.sh);
# the rest run under one shared Xvfb from here, in case a library touches a display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_BUILD_DIR:-$root/build}"

bash "$root/tools/install-deps.sh"
VELTRIN_BUILD_DIR="$build" bash "$root/tools/build.sh" -DVELTRIN_BUILD_TESTS=ON "$@"

cd "$build"
xvfb-run -a -s '-screen 0 1280x800x24' \
  ctest --output-on-failure --timeout 900 -j "$(nproc)"
