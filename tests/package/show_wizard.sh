#!/usr/bin/env bash
# show_wizard.sh WIZARD OUT [NAME OTHER [ARGUMENT...]]: (under an X server) starts WIZARD with the
# ARGUMENTs, waits for its first window named NAME (a regular expression, "Kodra" unless given), writes
# that window's name and icon sizes to OUT, and ends the program. A window named OTHER (when not empty)
# showing first ends the wait, with only its name in OUT and "instead" on the line after it.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/common.sh"
wizard=$1 out=$2 name=${3:-Kodra} other=${4:-}
shift $(( $# < 4 ? $# : 4 ))
"$wizard" "$@" &
pid=$!
if window=$(wait_window "$pid" "$name" "$other"); then
    { xdotool getwindowname "$window"; window_icon_sizes "$window"; } >"$out"
elif [[ -n $window ]]; then
    printf '%s\ninstead\n' "$window" >"$out"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
