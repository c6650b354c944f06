#!/usr/bin/env bash
# The whole test suite, headless: checks the format of the sources, installs what is missing, builds and
# runs ctest; then the same suite built with the address and undefined-behaviour sanitizers (any finding
# stops the test that made it; the windows' tests run in the first stage only); then every fuzz target for 30 seconds on its corpus. Arguments go to both
# ctest runs (-R TransferEngine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-format.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset ci "$@"

echo "== The suite under the address and undefined-behaviour sanitizers"
[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"

echo "== Fuzz targets, 30 seconds each"
scripts/fuzz.sh 30
