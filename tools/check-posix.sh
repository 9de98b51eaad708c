#!/usr/bin/env bash
# Fails when a file under src/ includes a header that only one system has outside that system's
# own implementation files: POSIX headers only in *Posix.cpp, Windows headers only in
# *Windows.cpp. Everything else builds on both.
set -euo pipefail
cd "$(dirname "$0")/../src"

posix='unistd\.h|fcntl\.h|sys/[a-z_/]+\.h|dirent\.h|pwd\.h|grp\.h|signal\.h|csignal|poll\.h|spawn\.h|termios\.h|pthread\.h|dlfcn\.h|libgen\.h|utime\.h|glob\.h|fnmatch\.h|syslog\.h|netinet/[a-z_]+\.h|arpa/[a-z_]+\.h'
windows='windows\.h|winbase\.h|shellapi\.h|shlobj\.h|io\.h|direct\.h|process\.h|winsock2?\.h'

status=0
check() { # check PATTERN SUFFIX
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($1)>" --include='*.cpp' --include='*.h' . |
    grep -vE "^\./[^:]*$2\.cpp:" || true)
  if [ -n "$hits" ]; then
    echo "$hits" | sed "s#^\./#system header outside *$2.cpp: src/#" >&2
    status=1
  fi
}
check "$posix" Posix
check "$windows" Windows
[ $status -eq 0 ] && echo "system headers: only in the per-system implementation files"
exit $status
