#!/usr/bin/env bash
# Pictures of the main window's layout themed in the dark and in the light
# colour scheme, rendered under Xvfb by the themed-form test, written as
# main-window-dark.png and main-window-light.png into the folder given
# (default: ./screenshots). Needs a configured build in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/screenshots}" && cd "${1:-$root/screenshots}" && pwd)
cmake --build "$root/build" --target AuiArt_tests
VELTRIN_SCREENSHOT_DIR="$out" xvfb-run -a -s '-screen 0 1280x800x24' \
  "$root/build/tests/AuiArt/AuiArt_tests" --gtest_filter='Schemes/ThemedFormTest.Screenshot*'
echo "written: $out/main-window-dark.png $out/main-window-light.png"
