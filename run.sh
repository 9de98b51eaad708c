#!/usr/bin/env bash
# Sets up the machine, builds, and opens Vantor on a fresh copy of the demo installation.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup.sh"
DEMO="$ROOT/build/demo-run"
rm -rf "$DEMO"
cp -r "$ROOT/examples/demo" "$DEMO"
mkdir -p "$ROOT/build/system-dir"
exec "$ROOT/build/vantor" --system-dir "$ROOT/build/system-dir" "$DEMO" "$@"
