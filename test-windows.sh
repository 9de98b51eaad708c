#!/usr/bin/env bash
# The core, the command line and core_tests built for Windows with MinGW-w64 (VANTOR_GUI=OFF, into
# build-windows/) and run under Wine, without a display: core_tests.exe, then the command line's
# round trip on a copy of the demo installation (list, get, set with its timed copy and over a
# read-only file, check, diff).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
BUILD="$ROOT/build-windows"
PACKAGES=(cmake ninja-build ccache googletest g++-mingw-w64-x86-64 wine wine64)

source "$ROOT/tools/install-packages.sh"
install_packages "${PACKAGES[@]}"

TOOLCHAIN="$ROOT/cmake/mingw-w64.cmake"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"

# GoogleTest from the sources Debian ships, built once with the cross compiler.
GTEST="$BUILD/googletest"
if [ ! -f "$GTEST/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$GTEST/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_INSTALL_PREFIX="$GTEST/install" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF \
    >/dev/null
  cmake --build "$GTEST/build" --target install >/dev/null
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DVANTOR_GUI=OFF -DVANTOR_BUILD_BENCH=OFF -DGTest_DIR="$GTEST/install/lib/cmake/GTest" \
  >/dev/null
cmake --build "$BUILD"

# Wine's own folder inside the build; its first start creates it (a few seconds).
export WINEPREFIX="$BUILD/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=""
wine wineboot --init >/dev/null 2>&1 || true

echo "== core_tests.exe under Wine"
wine "$BUILD/tests/core_tests.exe" --gtest_brief=1

echo "== vantor.exe round trip under Wine"
"$ROOT/tools/windows-round-trip.sh" "$BUILD/vantor.exe" "$ROOT/examples/demo" "$BUILD/round-trip"
