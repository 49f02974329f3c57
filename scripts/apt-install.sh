#!/usr/bin/env bash
# Installs with apt those of the named packages that are missing (Debian 12, as root or through sudo):
#   scripts/apt-install.sh PACKAGE...
# Exit status 0 when every one is installed, else apt's.
set -uo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
(( ${#missing[@]} )) || exit 0
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq || exit
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
