#!/usr/bin/env bash
# Builds the Windows installer and the portable zip in build-win/ (KODRA_WIN_BUILD):
#   kodra-wizard-VERSION-win64.exe   installs into Program Files (Start menu entry, uninstaller, "Open with"
#                                    for .mkv, .mka, .mks, .webm, .mk3d); `kodra-wizard-VERSION-win64.exe /S`
#                                    installs silently
#   kodra-wizard-VERSION-win64.zip   the program, the reader DLL, kodra-inspect.exe, kodra-extract.exe,
#                                    README and licence, the translations in a folder beside them, to run
#                                    from any folder
# Builds first (scripts/build-windows.sh: Qt once per machine, then the program); installs what is missing
# (Debian 12, as root or through sudo). With KODRA_WIN_BUILT=1 the build is taken as done and only
# packed (scripts/test-windows.sh has just built it). Prints the two files' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${KODRA_WIN_BUILD:-build-win}
[[ "${KODRA_WIN_BUILT:-}" == 1 ]] || KODRA_WIN_BUILD="$out" scripts/build-windows.sh
rm -f "$out"/kodra-wizard-*-win64.exe "$out"/kodra-wizard-*-win64.zip
(cd "$out" && cpack -G "NSIS;ZIP" >cpack.log) || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/kodra-wizard-*-win64.exe "$out"/kodra-wizard-*-win64.zip
