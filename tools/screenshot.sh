#!/usr/bin/env bash
# The README's picture of the main window: the two-layer wall of the
# program's end-to-end test, drawn, filled, bounded and simulated through the
# running program under Xvfb, in the isotherm view with the legend. Written to
# docs/images/main-window.png (or the folder given). Needs a configured build
# in ./build (or $VELTRIN_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_BUILD_DIR:-$root/build}"
out=$(mkdir -p "${1:-$root/docs/images}" && cd "${1:-$root/docs/images}" && pwd)
cmake --build "$build" --target veltrin_application_tests
VELTRIN_SCREENSHOT_DIR="$out" xvfb-run -a -s '-screen 0 1280x800x24' \
  "$build/tests/app/application/veltrin_application_tests" \
  --gtest_filter='VeltrinAppWallTest.ATwoLayerWallFromTheEmptyProjectToItsResults'
echo "written: $out/main-window.png"
