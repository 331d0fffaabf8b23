#!/usr/bin/env bash
# Configures and builds the project in ./build (or $VELTRIN_BUILD_DIR) with Ninja and ccache.
# Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_BUILD_DIR:-$root/build}"

# ccache hits across fresh clones only with a base folder and without the
# build folder's path in the hash; its cache stays outside the clone.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# As many compile jobs as the free memory allows (the largest unity units of
# the engine take up to 1.5 GB each), at most one per processor; links with
# their debug information take up to 2 GB each and come in bursts once the
# compiles are cached, so they have a pool of their own at 4 GB a link.
link_jobs=$(bash "$root/tools/memory-jobs.sh" 4)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_JOB_POOLS="link=$link_jobs" -DCMAKE_JOB_POOL_LINK=link "$@"
cmake --build "$build" -j "$(bash "$root/tools/memory-jobs.sh" 1.5)"
