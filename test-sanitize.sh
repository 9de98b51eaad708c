#!/usr/bin/env bash
# The tests and the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer (clang, in
# build-sanitize/): core_tests and gui_tests (window tests on Qt's offscreen platform), then each
# fuzz target for about 15 seconds. Fails on any sanitizer report, failed test or broken property.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/setup-sanitize.sh"
export QT_QPA_PLATFORM=offscreen
# LeakSanitizer stops the world with ptrace to look for leaks; on a loaded machine that attach can
# fail ("LeakSanitizer has encountered a fatal error"), which says nothing about the program. Such a
# run, and only such a run, is tried once more; a leak, a sanitizer report or a failed test fails.
run_tests() {
  local log
  log="$(mktemp)"
  if "$@" --gtest_brief=1 >"$log" 2>&1; then
    tail -n 3 "$log"; rm -f "$log"; return 0
  fi
  if grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    ! grep -q "ERROR: \|FAILED  \]" "$log"; then
    echo "$(basename "$1"): LeakSanitizer could not stop the process; once more"
    rm -f "$log"
    "$@" --gtest_brief=1
    return
  fi
  cat "$log"; rm -f "$log"; return 1
}
run_tests "$SANITIZE_BUILD/tests/core_tests"
run_tests "$SANITIZE_BUILD/tests/gui_tests"
VANTOR_SANITIZE_BUILT=1 "$ROOT/fuzz.sh" 15
