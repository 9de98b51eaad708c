#!/usr/bin/env bash
# Fails when a core file (no Qt) includes a file of a higher floor or a Qt file.
# Floors, lowest first: common < catalog < paramfile < state < grid, machine, rules, history, app < cli.
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    common) echo 0 ;; catalog) echo 1 ;; paramfile) echo 2 ;; state) echo 3 ;;
    grid|machine|rules|history|app) echo 4 ;; cli) echo 5 ;; *) echo 99 ;;
  esac
}

# A file is a Qt file when it lives in ui/, includes a Qt header, or belongs (by its stem) to a
# source that its folder gives to vantor_gui.
is_gui() {
  local f="$1" dir stem
  dir="${f%%/*}"
  stem="$(basename "${f%.*}")"
  [ "$dir" = ui ] && return 0
  [ "$(basename "$f")" = main.cpp ] && return 0
  grep -qE '^#include <Q|Q_OBJECT' "$f" && return 0
  [ -f "$dir/CMakeLists.txt" ] && awk '/target_sources\(vantor_gui/,/\)/' "$dir/CMakeLists.txt" |
    grep -qE "(^|[ (])$stem\.(cpp|h)([ )]|$)" && return 0
  return 1
}

status=0
while IFS= read -r f; do
  is_gui "$f" && continue
  own=$(rank "${f%%/*}")
  while IFS= read -r inc; do
    [ -f "$inc" ] || continue
    if [ "$(rank "${inc%%/*}")" -gt "$own" ] || is_gui "$inc"; then
      echo "layering: $f includes $inc" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$f")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)
[ $status -eq 0 ] && echo "layering: every core file includes only its own floor and lower ones"
exit $status
