#!/usr/bin/env bash
# Configures (once) and builds everything with the "ci" preset into build/ci.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/ci/build.ninja ] || cmake --preset ci >/dev/null
cmake --build --preset ci
