#!/usr/bin/env bash
# Renews the pictures of the user's guide: builds, then opens each window offscreen on a copy of
# the demo installation and saves it as docs/NAME.png (the window test that checks every window's
# layout, asked to keep its pictures).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/tools/setup.sh"
mkdir -p "$ROOT/docs"
QT_QPA_PLATFORM=offscreen VANTOR_SCREENSHOTS="$ROOT/docs" \
  "$ROOT/build/tests/gui_tests" --gtest_filter=Scaling.EveryTextFitsAndNothingOverlaps
ls "$ROOT"/docs/*.png
