#!/usr/bin/env bash
# show_wizard.sh WIZARD OUT: (under an X server) starts WIZARD, waits for its first window, writes that
# window's name and icon sizes to OUT, and ends the program.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/common.sh"
"$1" &
pid=$!
if window=$(wait_window "$pid" 'Kodra'); then
    { xdotool getwindowname "$window"; window_icon_sizes "$window"; } >"$2"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
