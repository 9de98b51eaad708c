#!/usr/bin/env bash
# Builds the benchmark program in release mode into build-release/ and prints the table: every
# job beside its floor, measured in the same run, and their ratio. Progress goes to the standard
# error; arguments go to the benchmark program (for example --benchmark_filter=save).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libbenchmark-dev ccache)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
# -Wno-restrict: g++ 12 at -O3 warns wrongly on a literal added to a string (its bug 105329).
cmake -S "$ROOT" -B "$ROOT/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVANTOR_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$ROOT/build-release" -j2 --target vantor_bench >&2

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')," \
  "$(awk '/MemTotal/ {printf "%.1f", $2 / 1048576}' /proc/meminfo) GiB of memory"
echo
"$ROOT/build-release/bench/vantor_bench" "$@"
