#!/usr/bin/env bash
# windows-round-trip.sh VANTOR_EXE DEMO WORK: the command line built for Windows, run under Wine
# on a copy of the demo installation in WORK: list, get, set (its timed copy, an accented value,
# a file with the read-only attribute), check and diff. Wine's variables come from the caller.
set -euo pipefail
EXE="$1"
DEMO="$2"
WORK="$3"

rm -rf "$WORK"
mkdir -p "$WORK"
cp -r "$DEMO" "$WORK/demo"
INST="$WORK/demo"
# The installation as a Windows program names it: drive Z: is the root of this machine.
WIN_INST="Z:${INST//\//\\}"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# run EXPECTED_CODE ARGS...: runs vantor.exe; its output in $OUT and $ERR.
run() {
  local expected="$1" code=0
  shift
  OUT="$(wine "$EXE" "$@" 2>"$WORK/err")" || code=$?
  ERR="$(cat "$WORK/err")"
  # Wine's console hands the text over with CR LF line ends.
  OUT="${OUT//$'\r'/}"
  ERR="${ERR//$'\r'/}"
  [ "$code" -eq "$expected" ] || fail "vantor $* exited with $code, not $expected: $ERR"
}

contains() { # contains TEXT PART LABEL
  [[ "$1" == *"$2"* ]] || fail "$3: \"$2\" not in: $1"
}

mode_of() { stat -c %A "$1"; }

# list: every machine of MAC\, with its files.
run 0 list --install "$WIN_INST"
for m in LASER1 PLASMA PUNZONATRICE; do contains "$OUT" "$m" "list"; done
contains "$OUT" "PPRPUNZ.TXT" "list"

# check on the demo as it comes: its one error and its warnings, in every file of every machine.
run 1 check --install "$WIN_INST"
contains "$OUT" 'PPRPUNZ.TXT:14: errore VAN003: PATHTABPROD' "check"
contains "$OUT" "1 errore, 5 avvisi in 9 file di 3 macchine" "check"
run 1 check --install "$WIN_INST" --json
contains "$OUT" '"files": 9' "check --json"

# get, set, get: only the line changes, a timed copy holds the file as it was.
run 0 get --install "$WIN_INST" PUNZONATRICE PINZE
before_pinze="$OUT"
run 0 set --install "$WIN_INST" PUNZONATRICE PINZE 4 80 25 100 30 200
contains "$OUT" "copia: MAC" "set"
copies=("$INST"/MAC/PUNZONATRICE.MAC.OLD[0-2][0-9]_[0-5][0-9]_[0-5][0-9])
if [ ${#copies[@]} -ne 1 ] || [ ! -f "${copies[0]}" ]; then
  fail "set: no single timed copy PUNZONATRICE.MAC.OLDhh_mm_ss (${copies[*]})"
else
  cmp -s "${copies[0]}" "$DEMO/MAC/PUNZONATRICE.MAC" || fail "set: the timed copy is not the file as it was"
fi
changed=$(diff "$DEMO/MAC/PUNZONATRICE.MAC" "$INST/MAC/PUNZONATRICE.MAC" | grep -c '^[<>]' || true)
[ "$changed" -eq 2 ] || fail "set: $changed lines differ, not one line changed"
run 0 get --install "$WIN_INST" PUNZONATRICE PINZE
[ "$OUT" = $'4\t80\t25\t100\t30\t200' ] || fail "get after set: $OUT (before: $before_pinze)"

# diff: the saved file against its timed copy names the parameter changed (before the next save of
# the file, which within the same second would take the same copy's name); a file against itself
# has no difference.
WIN_COPY="Z:${copies[0]//\//\\}"
run 1 diff "$WIN_INST\\MAC\\PUNZONATRICE.MAC" "$WIN_COPY"
contains "$OUT" "PINZE" "diff"
run 0 diff "$WIN_INST\\MAC\\PUNZONATRICE.MAC" "$WIN_INST\\MAC\\punzonatrice.mac"

# An accented value: the argument comes in UTF-16, the file holds Windows-1252.
run 0 set --install "$WIN_INST" PUNZONATRICE DESCRIZIONE "Punzonatrice è nuova"
grep -q $'DESCRIZIONE|Punzonatrice \xe8 nuova' "$INST/MAC/PUNZONATRICE.MAC" ||
  fail "set: the accented value is not in the file in Windows-1252"
run 0 get --install "$WIN_INST" PUNZONATRICE DESCRIZIONE
[ "$OUT" = "Punzonatrice è nuova" ] || fail "get of the accented value: $OUT"

# A file with the read-only attribute: the notice, then the attribute cleared and the file saved.
wine attrib +r "$WIN_INST\\PPRPUNZ.TXT" >/dev/null
[[ "$(mode_of "$INST/PPRPUNZ.TXT")" != *w* ]] || fail "attrib +r did not make PPRPUNZ.TXT read-only"
run 0 set --install "$WIN_INST" PUNZONATRICE PRECISION 4
contains "$ERR" "Il file è sola lettura, cambio il parametro in normal per modificarlo" "set read-only"
[[ "$(mode_of "$INST/PPRPUNZ.TXT")" == *w* ]] || fail "set: PPRPUNZ.TXT is still read-only"
grep -q $'^PRECISION|4\r$' "$INST/PPRPUNZ.TXT" || fail "set: PRECISION not written over the read-only file"
ls "$INST"/PPRPUNZ.TXT.OLD* >/dev/null 2>&1 || fail "set: no timed copy of PPRPUNZ.TXT"

# No temporary of the layer is left anywhere.
if find "$INST" -name '.*.vantor-tmp-*' | grep -q .; then fail "temporaries left behind"; fi

if [ "$failures" -ne 0 ]; then
  echo "round trip: $failures failed" >&2
  exit 1
fi
echo "round trip: list, get, set, check, diff passed"
