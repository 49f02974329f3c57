#!/usr/bin/env bash
# windows_resources_test.sh OBJDUMP PYTHON ICON VERSION PROGRAM...: each Windows program of the build is what
# a Windows user's program is: kodra-wizard.exe of the GUI subsystem (2: no console opens beside it), the
# others of the console subsystem (3), and every one with a resource section holding the wizard's icon
# (ICON, byte for byte the images of the build's icon file), version information naming the program and
# VERSION, and the manifest (DPI awareness per monitor, long paths, common controls 6, UTF-8 as the 8-bit
# code page), which must be well-formed XML or Windows refuses to start the program.
set -uo pipefail
objdump=$1 python=$2 icon=$3 version=$4
shift 4
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
for program in "$@"; do
    name=$(basename "$program" .exe)
    header=$("$objdump" -p "$program")
    subsystem=$(sed -n 's/^Subsystem\s*0*\([0-9a-f]*\)\s.*/\1/p' <<<"$header")
    expected=3
    [[ $name == kodra-wizard ]] && expected=2
    if [[ $subsystem == "$expected" ]]; then pass "$name: subsystem $subsystem"; else fail "$name: subsystem '$subsystem' ($expected expected)"; fi
    # The resource directory's first level names the types: ICON 3, GROUP_ICON 14, VERSION 16, MANIFEST 24.
    types=$(sed -n '/^The .rsrc Resource Directory section/,/^ String table/p' <<<"$header" |
            sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | sort | paste -sd ' ')
    if [[ $types == "10 18 3 e" ]]; then pass "$name: icon, icon group, version, manifest"; else fail "$name: resource types '$types'"; fi
    check "$name: the wizard's icon" "$python" "$here/pe_resources.py" icon "$program" "$icon"
    info=$("$python" "$here/pe_resources.py" version "$program")
    for line in "$version.0" "FileVersion=$version" "ProductVersion=$version" "ProductName=Kodra Wizard" \
                "OriginalFilename=$name.exe" "InternalName=$name"; do
        grep -qxF "$line" <<<"$info" || fail "$name: no '$line' in its version information: $(paste -sd '|' <<<"$info")"
    done
    manifest=$("$python" "$here/pe_resources.py" manifest "$program")
    "$python" -c 'import sys, xml.dom.minidom; xml.dom.minidom.parseString(sys.stdin.read().encode())' <<<"$manifest" 2>/dev/null ||
        fail "$name: the manifest isn't well-formed"
    for needle in '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' '>true</longPathAware>' \
                  '>UTF-8</activeCodePage>' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
                  'level="asInvoker"'; do
        grep -qF "$needle" <<<"$manifest" || fail "$name: the manifest lacks $needle"
    done
done
finish
