#!/usr/bin/env bash
# windows_package_test.sh BUILD SOURCE WINE VERSION: the Windows installer and zip of scripts/package-windows.sh
# under wine, in a wine prefix of the test's own, with the Windows platform on an X server of its own (Xvfb):
#   - the installer, run silently (/S), puts the program into Program Files with its uninstaller, licence,
#     Start menu entry and "Open with" entry; the installed program starts and asks for the tool;
#   - the uninstaller, run silently, leaves nothing of it in Program Files, the Start menu or the registry;
#   - the zip's program, unpacked into a folder with blanks, starts from another folder and asks for the
#     tool.
# Prints how long each start took to its first window.
set -uo pipefail
build=$1 source=$2 wine=$3 version=$4
source "$source/tests/package/common.sh"
setup="$build/kodra-wizard-$version-win64.exe"
zip="$build/kodra-wizard-$version-win64.zip"
[[ -f $setup && -f $zip ]] || { echo "no installer or zip in $build: run scripts/package-windows.sh" >&2; exit 1; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    "$wineserver" -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
while [[ ! -s "$work/display" ]]; do
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=:$(head -n 1 "$work/display")
"$wine" cmd /c exit 0 >/dev/null 2>&1  # makes the prefix
"$wineserver" -p 2>/dev/null

programs="$WINEPREFIX/drive_c/Program Files/Kodra Wizard"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kodra Wizard"
app='HKLM\Software\Classes\Applications\kodra-wizard.exe'

# starts WHAT: the program (a Windows path or a host path for wine) from the folder the caller is in;
# passes when its first window is the tool question ("Kodra"), and prints how long that took.
starts() {
    local what=$1 started=$EPOCHREALTIME pid window
    "$wine" "$what" >/dev/null 2>&1 &
    pid=$!
    if window=$(wait_window "$pid" '^Kodra$' 'Error'); then
        pass "$what starts and asks for the tool ($(awk "BEGIN { printf \"%.2f\", $EPOCHREALTIME - $started }") s to its first window)"
    else
        fail "$what showed no tool question${window:+ (a window '$window' instead)}"
    fi
    kill "$pid" 2>/dev/null
    "$wineserver" -k 2>/dev/null
    wait "$pid" 2>/dev/null
    "$wineserver" -p 2>/dev/null
}

registry_has() { "$wine" reg query "$1" >/dev/null 2>&1; }

echo "== the installer, silently"
"$wine" "$setup" /S >/dev/null 2>&1
check "installed program, reader, kodra-inspect, kodra-extract, licence and uninstaller" \
    test -f "$programs/kodra-wizard.exe" -a -f "$programs/libkodramtr.dll" -a -f "$programs/kodra-inspect.exe" \
        -a -f "$programs/kodra-extract.exe" \
        -a -f "$programs/LICENSE" -a -f "$programs/Uninstall.exe"
check "installed translations" \
    test -f "$programs/translations/kodra_de.qm" -a -f "$programs/translations/qtbase_de.qm"
check "a Start menu entry" test -f "$menu/Kodra Wizard.lnk"
command=$("$wine" reg query "$app\\shell\\open\\command" /ve 2>/dev/null | tr -d '\r')
if [[ $command == *'"C:\Program Files\Kodra Wizard\kodra-wizard.exe" "%1"'* ]]; then
    pass "\"Open with\" runs the installed program with the file"
else
    fail "\"Open with\" command: $command"
fi
for type in mkv mka mks webm mk3d; do
    check ".$type offers the program" registry_has "HKLM\\Software\\Classes\\.$type\\OpenWithList\\kodra-wizard.exe"
done
# verb_key TYPE: the key of the context menu's verb for .TYPE files.
verb_key() { echo "HKLM\\Software\\Classes\\SystemFileAssociations\\.$1\\shell\\KodraWizard.Extract"; }
for type in mkv mka mks webm; do
    key=$(verb_key "$type")
    label=$("$wine" reg query "$key" /v MUIVerb 2>/dev/null | tr -d '\r')
    command=$("$wine" reg query "$key\\command" /ve 2>/dev/null | tr -d '\r')
    if [[ $label == *'Extract streams with Kodra Wizard'* &&
          $command == *'"C:\Program Files\Kodra Wizard\kodra-wizard.exe" "%1"'* ]]; then
        pass ".$type files have \"Extract streams with Kodra Wizard\", which runs the installed program with the file"
    else
        fail ".$type's verb: '$label', command '$command'"
    fi
done
(cd "$work" && starts 'C:\Program Files\Kodra Wizard\kodra-wizard.exe')

echo "== the uninstaller, silently"
# The uninstaller copies itself away and goes on from there, so its start returns at once: a server
# that isn't kept up ends with the last process of the prefix, and waiting for the server waits for that.
"$wineserver" -k 2>/dev/null
"$wine" 'C:\Program Files\Kodra Wizard\Uninstall.exe' /S >/dev/null 2>&1
"$wineserver" -w 2>/dev/null
check "nothing left in Program Files" test ! -e "$programs"
check "nothing left in the Start menu" test ! -e "$menu"
if registry_has "$app"; then fail "the program is still registered under Applications"; else pass "registry entries removed"; fi
for type in mkv mka mks webm mk3d; do
    if registry_has "HKLM\\Software\\Classes\\.$type\\OpenWithList\\kodra-wizard.exe"; then
        fail ".$type still offers the program"
    fi
done
for type in mkv mka mks webm; do
    if registry_has "$(verb_key "$type")"; then fail ".$type still has the verb"; else pass ".$type's verb removed"; fi
done
"$wineserver" -p 2>/dev/null

echo "== the zip, from any folder"
mkdir -p "$work/unpacked here" "$work/elsewhere"
(cd "$work/unpacked here" && cmake -E tar xf "$zip")
unpacked="$work/unpacked here/kodra-wizard-$version-win64"
check "the zip holds the program, the reader, kodra-inspect, kodra-extract, README and licence" \
    test -f "$unpacked/kodra-wizard.exe" -a -f "$unpacked/libkodramtr.dll" -a -f "$unpacked/kodra-inspect.exe" \
        -a -f "$unpacked/kodra-extract.exe" \
        -a -f "$unpacked/README.md" -a -f "$unpacked/LICENSE"
for language in de es fr; do
    check "the zip holds the $language translations, the program's and Qt's" \
        test -f "$unpacked/translations/kodra_$language.qm" -a -f "$unpacked/translations/qtbase_$language.qm"
done
(cd "$work/elsewhere" && starts "$unpacked/kodra-wizard.exe")
finish
