#!/usr/bin/env bash
# Builds the Debian package into build/ci/package and checks it (packaging/check-package.sh).
# Install it with: sudo apt install ./build/ci/package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
packaging/check-package.sh build/ci build/ci/package
