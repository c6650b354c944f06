#!/usr/bin/env bash
# Builds and starts the desktop tool with a simulated transmitter (ConfigID 3) in the Interface menu.
# Without a display it says so and shows the main job headless with the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: reading the simulated transmitter with velmora-cli instead of opening the window."
    exec build/ci/src/velmora-cli --simulate 3 read "$@"
fi
exec build/ci/src/velmora --simulate 3 "$@"
