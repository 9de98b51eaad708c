#!/usr/bin/env bash
# The tests and the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer (clang, in
# build-sanitize/): core_tests and gui_tests (window tests on Qt's offscreen platform), then each
# fuzz target for about 15 seconds. Fails on any sanitizer report, failed test or broken property.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup-sanitize.sh"
export QT_QPA_PLATFORM=offscreen
"$SANITIZE_BUILD/tests/core_tests" --gtest_brief=1
"$SANITIZE_BUILD/tests/gui_tests" --gtest_brief=1
VANTOR_SANITIZE_BUILT=1 "$ROOT/fuzz.sh" 15
