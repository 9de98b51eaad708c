#!/usr/bin/env bash
# Installs what the sanitizer build needs (Debian 12) and builds the tests and the fuzz targets
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/. Sourced by
# test-sanitize.sh and fuzz.sh; sets SANITIZE_BUILD and the sanitizers' run-time options.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/tools/install-packages.sh"
install_packages cmake ninja-build clang libclang-rt-14-dev qt6-base-dev libgl-dev libgtest-dev \
  libgmock-dev ccache

SANITIZE_BUILD="$ROOT/build-sanitize"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
cmake -S "$ROOT" -B "$SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DVANTOR_SANITIZE=ON -DVANTOR_BUILD_FUZZ=ON -DVANTOR_BUILD_BENCH=OFF >/dev/null
rm -f "$SANITIZE_BUILD"/*_autogen/timestamp "$SANITIZE_BUILD"/tests/*_autogen/timestamp
cmake --build "$SANITIZE_BUILD" -j2

# Any report ends the program with an error, leaks included. The one suppression is fontconfig's
# cache, left behind when the program itself ends with exit() (see tools/lsan.supp).
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
