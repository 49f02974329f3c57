#!/usr/bin/env bash
# drive_wizard.sh ROOT FILE RESULTS: (under an X server, as the user the test stands for) starts the wizard
# of the unpacked package ROOT the way the desktop menu does, with FILE as the argument of the desktop
# entry's Exec line, and goes through it as a user would, with the mouse and the keyboard:
#   the tool dialog of the first start: Ok (the mkvextract it proposes from PATH);
#   page 1 (FILE listed): Save..., and the folder dialog's proposal (FILE's folder) with Enter; Next;
#   page 2: Check All; Next;  page 3: Extract; once the tool's extraction run has ended, Finish and Yes.
# Clicks go to the design positions of the controls (fixed layout, in window coordinates; the bar's
# buttons where the wizard's bar rules put them). A click acts at once, where an access key animates the
# button first and acts later. What it saw is left in RESULTS for the test to check: exit-status,
# icon-sizes, runtime-during (the runtime folder while page 3 is shown).
# The tool stand-in on PATH records each run in $HOME/tool-runs/N/ (args, then status once it has ended).
set -uo pipefail
source "$(dirname "$(realpath "$0")")/common.sh"
root=$1 file=$2 results=$3
mkdir -p "$results"

desktop=$(echo "$root"/usr/share/applications/*.desktop)
read -ra command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
for i in "${!command[@]}"; do [[ ${command[$i]} == %f ]] && command[$i]=$file; done
PATH=$root/usr/bin:$PATH "${command[@]}" &
pid=$!

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
keys() {
    local window=$1
    shift
    xdotool windowfocus "$window" key "$@"
}
gone() { while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do sleep 0.2; done; }
abandon() {
    echo "$1" >"$results/abandoned"
    kill "$pid" 2>/dev/null
    exit 0
}
# The program's message boxes: "Information", "Confirm", and its error boxes, titled "Kodra Wizard" (the
# main window's title begins with two blanks).
boxes='^(Information|Confirm|Kodra Wizard)$'
# await VARIABLE NAME-REGEX WHAT: VARIABLE = the window, once it shows.
await() {
    local id status
    id=$(wait_window "$pid" "$2" "$boxes")
    status=$?
    case $status in
        0) printf -v "$1" %s "$id" ;;
        1) abandon "the wizard ended while waiting for $3" ;;
        *) abandon "a box '$id' showed instead of $3" ;;
    esac
}

await tool '^Kodra$' "the tool dialog"
click "$tool" 352 124  # btnOk
await main '^  Kodra Wizard$' "the main window"
window_icon_sizes "$main" >"$results/icon-sizes"

click "$main" 449 121  # btnSave
await folder '^Select an Output Folder' "the folder dialog"
keys "$folder" Return
gone '^Select an Output Folder'
click "$main" 361 307  # Next

click "$main" 400 108  # rb1, Check All
click "$main" 361 307  # Next
click "$main" 452 89   # btnExtract

# The extraction run is the one that takes tracks (the previews of page 2 take chapters or the cue sheet).
extraction_ended() {
    local run
    for run in "$HOME"/tool-runs/*/; do
        [[ -e $run/status ]] && tr '\0' '\n' <"$run/args" | grep -qx tracks && return 0
    done
    return 1
}
until extraction_ended; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended during the extraction"
    sleep 0.2
done
# Finish is enabled once the wizard has taken the end of the run: press it until the confirmation comes.
while ! confirm=$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -1) || [[ -z $confirm ]]; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended before Finish"
    click "$main" 446 307  # Finish
    sleep 0.5
done
ls -l "$XDG_RUNTIME_DIR" >"$results/runtime-during"
keys "$confirm" Return
wait "$pid"
echo $? >"$results/exit-status"
