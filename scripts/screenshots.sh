#!/usr/bin/env bash
# Renders the README's pictures offscreen into docs/ (velmora-screenshots: a read of the simulated
# transmitter, in virtual time).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
QT_QPA_PLATFORM=offscreen build/ci/tools/velmora-screenshots docs
