#!/usr/bin/env bash
# windows_imports_test.sh OBJDUMP PROGRAM...: every DLL a Windows program imports is Windows' own (in the
# wine prefix's system32, which holds Windows' DLLs and no others, or an API set of Windows, api-ms-win-*,
# which the loader maps to them) or beside the program: no mingw runtime, no Qt DLL, nothing a machine
# without them lacks.
set -uo pipefail
objdump=$1
shift
system32="${WINEPREFIX:?the wine prefix of the run}/drive_c/windows/system32"
source "$(dirname "$(realpath "$0")")/common.sh"
for program in "$@"; do
    folder=$(dirname "$program")
    dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
    before=$failures
    [[ -n $dlls ]] || fail "$(basename "$program") imports nothing readable"
    while read -r dll; do
        [[ -n $dll ]] || continue
        [[ ${dll,,} == api-ms-win-* ]] && continue
        if [[ -n $(find "$system32" -maxdepth 1 -iname "$dll" -print -quit) ]]; then continue; fi
        if [[ -n $(find "$folder" -maxdepth 1 -iname "$dll" -print -quit) && $dll != lib*stdc* && $dll != libgcc* &&
              $dll != libwinpthread* && $dll != Qt6* ]]; then
            continue
        fi
        fail "$(basename "$program") imports $dll, neither Windows' own nor beside it"
    done <<<"$dlls"
    ((failures > before)) || pass "$(basename "$program") imports $(echo $dlls | tr ' ' ',')"
done
finish
