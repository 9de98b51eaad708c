#!/usr/bin/env bash
# Installs what the build needs (Debian 12) and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev ccache)

source "$ROOT/tools/install-packages.sh"
install_packages "${PACKAGES[@]}"

# ccache keeps rebuilds of a fresh clone short; paths are taken relative to the tree.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
# Qt's moc step keeps a timestamp that does not notice forms added by a merge; drop it so moc
# always looks again (it only re-runs on headers that changed).
rm -f "$ROOT"/build/*_autogen/timestamp "$ROOT"/build/tests/*_autogen/timestamp
cmake --build "$ROOT/build"
