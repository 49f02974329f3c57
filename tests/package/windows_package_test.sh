#!/usr/bin/env bash
# windows_package_test.sh BUILD SOURCE WINE VERSION PYTHON ICON: the Windows installer and zip of
# scripts/package-windows.sh under wine, in a wine prefix of the test's own, with the Windows platform on an
# X server of its own (Xvfb):
#   - the installer carries the wizard's icon (ICON, the build's icon file) and is DPI aware;
#   - the installer, run silently (/S), puts the program into Program Files with its uninstaller, licence,
#     Start menu entry and "Open with" entry; the installed program starts and asks for the tool, and started
#     from the Start menu as Explorer starts it, it opens no console beside its window;
#   - the uninstaller, run silently, leaves nothing of it in Program Files, the Start menu or the registry;
#   - the zip's program, unpacked into a folder with blanks, starts from another folder and asks for the
#     tool;
#   - the installer, run page by page with Enter (every page's default button), ends on a page whose
#     default is to start the wizard: Finish there starts the installed program, which asks for the tool.
# Prints how long each start took to its first window.
set -uo pipefail
build=$1 source=$2 wine=$3 version=$4 python=$5 icon=$6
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

# prefix_wizard: the process id of a kodra-wizard.exe of this prefix (other wine prefixes on the machine
# may run one too), or nothing.
prefix_wizard() {
    local pid
    for pid in $(pgrep -f 'kodra-wizard\.exe'); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
            return
        fi
    done
}

registry_has() { "$wine" reg query "$1" >/dev/null 2>&1; }

echo "== the installer's own look"
check "the installer carries the wizard's icon" "$python" "$source/tests/package/pe_resources.py" icon "$setup" "$icon"
check "the installer is DPI aware" grep -q '<dpiAware[^>]*>true</dpiAware>' \
    <("$python" "$source/tests/package/pe_resources.py" manifest "$setup")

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
# The Start menu entry started as Explorer starts it (ShellExecute from a program without a console): a
# console program would get a console window of its own, titled with its path.
"$wine" rundll32 shell32.dll,ShellExec_RunDLL \
    'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kodra Wizard\Kodra Wizard.lnk' >/dev/null 2>&1
wizard_pid=$(prefix_wizard)
if [[ -z $wizard_pid ]]; then
    fail "the Start menu entry started no kodra-wizard.exe"
elif window=$(wait_window "$wizard_pid" '^Kodra$' 'Error'); then
    consoles=$(for id in $(xdotool search --onlyvisible --name 'kodra-wizard' 2>/dev/null); do xdotool getwindowname "$id"; done)
    if [[ -z $consoles ]]; then
        pass "the Start menu entry starts the wizard with no console beside it"
    else
        fail "the Start menu entry opens a console beside the wizard: $consoles"
    fi
else
    fail "the wizard of the Start menu entry showed no tool question${window:+ (a window '$window' instead)}"
fi
"$wineserver" -k 2>/dev/null
"$wineserver" -p 2>/dev/null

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

echo "== the installer, page by page"
# Enter on each page (Next, I Agree, Install; nothing while it installs) until the installer has ended: its
# last page's Finish, with the option to start the wizard ticked as it comes, starts the program before
# the installer ends.
"$wine" "$setup" >/dev/null 2>&1 &
setup_pid=$!
if installer=$(wait_window "$setup_pid" '^Kodra Wizard Setup$'); then
    while kill -0 "$setup_pid" 2>/dev/null; do
        xdotool windowfocus "$installer" key Return 2>/dev/null
        sleep 0.5
    done
    wait "$setup_pid" 2>/dev/null
    check "installed page by page" test -f "$programs/kodra-wizard.exe"
    wizard_pid=$(prefix_wizard)
    if [[ -z $wizard_pid ]]; then
        fail "Finish on the installer's last page started no kodra-wizard.exe"
    elif window=$(wait_window "$wizard_pid" '^Kodra$' 'Error'); then
        pass "Finish on the installer's last page started the installed wizard, which asks for the tool"
    else
        fail "the wizard the installer started showed no tool question${window:+ (a window '$window' instead)}"
    fi
else
    fail "the installer showed no window"
fi
"$wineserver" -k 2>/dev/null
finish
