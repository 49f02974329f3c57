#!/usr/bin/env bash
# drive_wizard.sh ROOT RESULTS FILE...: (under an X server, as the user the test stands for) starts the
# wizard of the unpacked package ROOT the way the desktop menu does, with the FILEs in place of the desktop
# entry's %F, and goes through it as a user would, with the keyboard alone, so that nothing depends on
# where the layout puts a control:
#   the tool dialog of the first start: Enter (Ok, on the mkvextract it proposes from PATH);
#   page 1 (the first FILE listed): Alt+F (Folder...), and the folder dialog's proposal (FILE's folder)
#   with Enter; a second wizard started with the last FILE opens a window of its own, and Esc (Cancel)
#   ends it; Enter (Next, though Folder... has the focus);
#   page 2, once its chapters preview has run: Alt+A (Check All); Enter (Next), and on page 3 Enter (Extract,
#   while no job has run on the page) until the job has started; once the tool's extraction runs have ended,
#   Alt+F (Finish: Enter presses nothing once a job has run) and Enter on Yes.
# What it saw is left in RESULTS for the test to check: exit-status, icon-sizes, runtime-during (the
# runtime folder while page 3 is shown), windows-during-second (the main windows while the second wizard
# ran) and second-exit-status.
# The tool stand-in on PATH records each run in $HOME/tool-runs/N/ (args, then status once it has ended).
set -uo pipefail
source "$(dirname "$(realpath "$0")")/common.sh"
root=$1 results=$2
shift 2
files=("$@")
mkdir -p "$results"

desktop=$(echo "$root"/usr/share/applications/*.desktop)
read -ra exec_line <<<"$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/s/^Exec=//p' "$desktop")"  # the entry's own
# command_for FILE...: the Exec line with %F standing for every FILE, as the desktop expands it.
command_for() {
    command=()
    local word
    for word in "${exec_line[@]}"; do
        if [[ $word == %F ]]; then command+=("$@"); else command+=("$word"); fi
    done
}
command_for "${files[@]}"
PATH=$root/usr/bin:$PATH "${command[@]}" &
pid=$!

keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" key --clearmodifiers "$@"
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
main_name='^  Kodra Wizard$'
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
keys "$tool" Return  # Ok
gone '^Kodra$'
await main "$main_name" "the main window"
window_icon_sizes "$main" >"$results/icon-sizes"

keys "$main" alt+f  # Folder...
await folder '^Select an Output Folder' "the folder dialog"
keys "$folder" Return
gone '^Select an Output Folder'

# Another wizard with a file, while this one is open: a window of its own.
command_for "${files[-1]}"
PATH=$root/usr/bin:$PATH "${command[@]}" &
second_pid=$!
second=""
until [[ -n $second ]]; do
    kill -0 "$second_pid" 2>/dev/null || break
    for id in $(xdotool search --onlyvisible --name "$main_name" 2>/dev/null); do [[ $id != "$main" ]] && second=$id; done
    sleep 0.2
done
xdotool search --onlyvisible --name "$main_name" 2>/dev/null | wc -l >"$results/windows-during-second"
[[ -n $second ]] && keys "$second" Escape  # Cancel: it ends without a question
wait "$second_pid"
echo $? >"$results/second-exit-status"

# The runs of the tool: args (NUL-separated) and, once it has ended, status.
runs_with() {
    local run count=0
    for run in "$HOME"/tool-runs/*/; do
        [[ -e $run/args ]] && tr '\0' '\n' <"$run/args" | grep -qx "$1" && { [[ -z ${2:-} || -e $run/status ]]; } &&
            count=$((count + 1))
    done
    echo $count
}
keys "$main" Return                # Next
# Page 2 lists the first file's chapters in its preview: once that run has ended the page is settled.
until [[ $(runs_with chapters ended) -ge 1 ]]; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended on page 2"
    sleep 0.2
done
keys "$main" alt+a                 # Check All
# Enter: Next, then on page 3 Extract (while no job has run there; once one has, Enter presses nothing),
# until the job's first run has started.
until [[ $(runs_with tracks) -ge 1 ]]; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended before its job"
    keys "$main" Return
    sleep 1
done

# The extraction runs are those that take tracks (the previews of page 2 take chapters or the cue sheet),
# one a file.
extraction_ended() { [[ $(runs_with tracks ended) -ge ${#files[@]} ]]; }
until extraction_ended; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended during the extraction"
    sleep 0.2
done
# Once a job has run, Enter presses nothing on the last page: Finish is pressed by its access key, until the
# wizard has taken the end of the job and the confirmation comes.
while ! confirm=$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -1) || [[ -z $confirm ]]; do
    kill -0 "$pid" 2>/dev/null || abandon "the wizard ended before Finish"
    keys "$main" alt+f
    sleep 0.5
done
ls -l "$XDG_RUNTIME_DIR" >"$results/runtime-during"
keys "$confirm" Return
wait "$pid"
echo $? >"$results/exit-status"
