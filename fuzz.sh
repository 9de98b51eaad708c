#!/usr/bin/env bash
# ./fuzz.sh [SECONDS]: runs every fuzz target of fuzz/ for SECONDS each (default 300), after
# replaying the inputs that once found a fault (fuzz/regressions/<target>/). The inputs a run
# finds are kept in build-sanitize/fuzz-corpus/, not in the tree. An input that crashes or breaks
# a property is left in build-sanitize/fuzz-crashes/<target>/ and the script fails: once the
# fault is mended, copy that input into fuzz/regressions/<target>/ so that every run tries it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
EACH="${1:-300}"
if [ -z "${VANTOR_SANITIZE_BUILT:-}" ]; then
  source "$ROOT/tools/setup-sanitize.sh"
fi
BUILD="$ROOT/build-sanitize"
# Every save the targets make is flushed to the disk; a RAM disk makes that free.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for target in testi ini griglia guidato regole torretta; do
  program="$BUILD/fuzz/fuzz_$target"
  corpus="$BUILD/fuzz-corpus/$target"
  crashes="$BUILD/fuzz-crashes/$target"
  log="$BUILD/fuzz-$target.log"
  mkdir -p "$corpus" "$crashes"
  regressions=()
  if [ -d "$ROOT/fuzz/regressions/$target" ]; then
    mapfile -t regressions < <(find "$ROOT/fuzz/regressions/$target" -type f | sort)
  fi
  if [ ${#regressions[@]} -gt 0 ] && ! "$program" "${regressions[@]}" >"$log" 2>&1; then
    echo "fuzz_$target: an input of fuzz/regressions/$target fails again:"
    tail -n 40 "$log"
    status=1
    continue
  fi
  if "$program" -max_total_time="$EACH" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$ROOT/fuzz/corpus/$target" \
    >"$log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    replayed=""
    [ ${#regressions[@]} -gt 0 ] && replayed=" after ${#regressions[@]} regression inputs"
    echo "fuzz_$target: ${runs:-?} inputs in ${EACH} s${replayed}, no fault"
  else
    echo "fuzz_$target: FAULT; the input is in $crashes/"
    tail -n 60 "$log"
    status=1
  fi
done
# The folders of fuzz processes that ended without cleaning up (a crash, a timeout).
for folder in "${TMPDIR:-/tmp}"/vantor-fuzz-*; do
  [ -d "$folder" ] && ! kill -0 "${folder##*-}" 2>/dev/null && rm -rf "$folder"
done
exit $status
