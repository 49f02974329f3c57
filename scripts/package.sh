#!/usr/bin/env bash
# Builds the Debian package build/kodra-wizard_VERSION_ARCH.deb (installs what is missing and builds first,
# as scripts/setup.sh does). Install it with: apt install ./build/kodra-wizard_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -f build/kodra-wizard_*.deb  # one package in build/, so that the install command names it
(cd build && cpack -G DEB >/dev/null)
ls build/kodra-wizard_*.deb
