#!/usr/bin/env bash
# Fails when a tracked *.cpp or *.h differs from what clang-format makes of it with the committed
# .clang-format; installs Debian's clang-format first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: clang-format"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-format >/dev/null
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
