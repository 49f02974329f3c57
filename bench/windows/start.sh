#!/bin/bash
# kodra-wizard's start to its first window: the Linux build (its xcb plugin) against kodra-wizard.exe
# under wine (its Windows plugin), both on one Xvfb display, in turns in the same run. Each program is
# started from a copy of its own (an install of the build, the Windows build's install folder) with
# settings beside it that name a tool it can run, so the main window comes up, no question; the time is
# from the start to the window being shown (xdotool finds it visible by its title), then the program is ended.
# The wine server and its services are kept up for the whole run (a Windows program's start is timed, not
# wine's). Prints each round, the medians and the median of the rounds' ratios Windows / Linux; reported,
# no bar.
#
#   bench/windows/start.sh [BUILD_DIR] [WIN_BUILD_DIR]   (default: build, build-win; both built)
#   env: RUNS (default 11)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
win=$(cd "${2:-$root/build-win}" && pwd)
runs=${RUNS:-11}
for tool in Xvfb xwininfo xdotool; do command -v $tool >/dev/null || { echo "needs $tool (xvfb, x11-utils, xdotool)" >&2; exit 2; }; done
[ -x "$build/bin/kodra-wizard" ] || [ -x "$build/src/shell/kodra-wizard" ] || { echo "no Linux build in $build" >&2; exit 2; }
[ -f "$win/bin/kodra-wizard.exe" ] || { echo "no Windows build in $win (scripts/build-windows.sh)" >&2; exit 2; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
    WINEPREFIX="$win/wine" "$wineserver" -k 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The two programs, each in a folder of its own with its settings beside it.
cmake --install "$build" --prefix "$work/linux" >/dev/null
linux=$work/linux/bin/kodra-wizard
printf '[PATH]\nmkvtoolnix_folder=/usr/bin/mkvextract\n' >"$work/linux/bin/Kodra.ini"
mkdir -p "$work/windows"
cp "$win/bin/kodra-wizard.exe" "$win/bin/libkodramtr.dll" "$win/standin/mkvextract.exe" "$work/windows/"
printf '[PATH]\r\nmkvtoolnix_folder=%s\r\n' "$(WINEPREFIX="$win/wine" "$wine" winepath -w "$work/windows/mkvextract.exe" 2>/dev/null)" \
    >"$work/windows/Kodra.ini"

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
export WINEPREFIX="$win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" cmd /c exit 0 >/dev/null 2>&1

python3 - "$linux" "$wine" "$work/windows/kodra-wizard.exe" "$runs" <<'PY'
import os, signal, statistics, subprocess, sys, time
linux, wine, exe, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def mapped():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Kodra Wizard$"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

def start(command):
    begin = time.monotonic()
    p = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    while not mapped():
        if p.poll() is not None:
            sys.exit("%s ended before its window came up" % command[-1])
        if time.monotonic() - begin > 60:
            sys.exit("no window of %s in 60 s" % command[-1])
        time.sleep(0.005)
    seconds = time.monotonic() - begin
    os.killpg(p.pid, signal.SIGTERM)
    p.wait()
    while mapped():
        time.sleep(0.01)
    return seconds

kinds = {"linux": [linux, "-platform", "xcb"], "windows": [wine, exe]}
for command in kinds.values():
    start(command)  # warm-up: the files in the page cache
times = {k: [] for k in kinds}
ratios = []
for i in range(runs):
    order = ["linux", "windows"] if i % 2 == 0 else ["windows", "linux"]
    got = {k: start(kinds[k]) for k in order}
    for k in got:
        times[k].append(got[k])
    ratios.append(got["windows"] / got["linux"])
    print("round %2d: Linux %.3f s, Windows under wine %.3f s, ratio %.2f" % (i + 1, got["linux"], got["windows"], ratios[-1]))
print("medians of %d: Linux %.3f s, Windows under wine %.3f s; median ratio %.2f"
      % (runs, statistics.median(times["linux"]), statistics.median(times["windows"]), statistics.median(ratios)))
PY
