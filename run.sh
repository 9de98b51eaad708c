#!/usr/bin/env bash
# Sets up the machine, builds, and opens Vantor on a fresh copy of the demo installation, with
# a fresh copy of the demo system folder (the sibling programs' INI files) as its system folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup.sh"
DEMO="$ROOT/build/demo-run"
rm -rf "$DEMO"
cp -r "$ROOT/examples/demo" "$DEMO"
SYSTEM="$ROOT/build/demo-system-run"
rm -rf "$SYSTEM"
cp -r "$ROOT/examples/demo-system" "$SYSTEM"
exec "$ROOT/build/vantor" --system-dir "$SYSTEM" "$DEMO" "$@"
