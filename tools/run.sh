#!/usr/bin/env bash
# Installs the dependencies, builds the application and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_BUILD_DIR:-$root/build}"

bash "$root/tools/install-deps.sh"
VELTRIN_BUILD_DIR="$build" bash "$root/tools/build.sh"
exec "$build/application/veltrin" "$@"
