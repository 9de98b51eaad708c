#!/usr/bin/env bash
# Builds the Debian package of Vantor (build/vantor_VERSION_ARCH.deb) and prints its path.
# Install it with: apt-get install ./build/vantor_*.deb
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/tools/install-packages.sh"
# rsvg-convert renders the icon's sizes; dpkg-shlibdeps finds the Qt runtime packages.
install_packages librsvg2-bin dpkg-dev
source "$ROOT/tools/setup.sh"
cd "$ROOT/build"
rm -f vantor_*.deb
cpack -G DEB >/dev/null
ls "$ROOT"/build/vantor_*.deb
