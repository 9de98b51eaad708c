#!/usr/bin/env bash
# ./run.sh [FOLDER] [OPTION...]
# Sets up the machine, builds, and opens Vantor on FOLDER (a real installation, with the system
# folder of --system-dir, $VANTOR_SYSTEM_DIR or ~/.config/vantor) or, without one, on a fresh copy
# of the demo installation with a fresh copy of the demo system folder (the sibling programs' INI
# files). Every OPTION reaches the program.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup.sh"
if [ $# -gt 0 ] && [ "${1:0:1}" != "-" ]; then
  FOLDER="$1"
  shift
  exec "$ROOT/build/vantor" "$@" "$FOLDER"
fi
DEMO="$ROOT/build/demo-run"
rm -rf "$DEMO"
cp -r "$ROOT/examples/demo" "$DEMO"
SYSTEM="$ROOT/build/demo-system-run"
rm -rf "$SYSTEM"
cp -r "$ROOT/examples/demo-system" "$SYSTEM"
exec "$ROOT/build/vantor" --system-dir "$SYSTEM" "$@" "$DEMO"
