#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (window tests on Qt's offscreen platform).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$ROOT/build"
ctest --output-on-failure --timeout 600 "$@"
