#!/bin/sh
# What laying the window out costs: opening a film (the ~20 MB mkvmerge file of bench/files.sh) and showing
# page 2, at the size the window opens at, against the same in an earlier tree (BASE; by default the last
# one whose window had the fixed 492 x 327 geometry), both built from bench/window/OpenBench.cpp and run
# offscreen on a 1600x1200 screen (tests/gui/screens.json). Paired runs: each round runs both programs,
# in an order that changes by turns, each timing RUNS openings and giving their median; the figure is the
# median over the rounds of the ratio now / BASE. Bar: at most 1.10. Exits 1 when it is missed.
#
#   bench/window/layout.sh [BUILD_DIR]   (default: build)   env: BASE (default 779c5a8), ROUNDS (default 11),
#                                        RUNS (default 20), OUT (default bench/out)
#
# The earlier tree is exported with git archive once into the build folder (bench-window-BASE), with
# today's OpenBench.cpp, and built there.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}
base=${BASE:-779c5a8}
. "$root/bench/files.sh"
film=$(bench_file mkvmerge_20mb)
cmake --build "$build" -j6 --target bench_window_open
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
earlier=$build/bench-window-$base
if [ ! -f "$earlier/src/bench/window/OpenBench.cmake" ]; then
    rm -rf "$earlier"
    mkdir -p "$earlier/src"
    git -C "$root" archive "$base" | tar -x -C "$earlier/src"
    printf 'if(KODRA_BUILD_GUI)\n    include(OpenBench.cmake)\nendif()\n' >>"$earlier/src/bench/window/CMakeLists.txt"
    cp "$root/bench/window/OpenBench.cpp" "$root/bench/window/OpenBench.cmake" "$earlier/src/bench/window/"
    cmake -S "$earlier/src" -B "$earlier/build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
cp "$root/bench/window/OpenBench.cpp" "$root/bench/window/OpenBench.cmake" "$earlier/src/bench/window/"
cmake --build "$earlier/build" -j6 --target bench_window_open
QT_QPA_PLATFORM="offscreen:configfile=$root/tests/gui/screens.json" python3 - "$earlier/build/bench/window/bench_window_open" \
    "$build/bench/window/bench_window_open" "$film" "${ROUNDS:-11}" "${RUNS:-20}" <<'PY'
import re, statistics, subprocess, sys
earlier, now, film, rounds, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]

def run(program):
    line = subprocess.run([program, film, runs], check=True, capture_output=True, text=True).stdout
    m = re.search(r"median_us=(\d+) size=(\S+)", line)
    return int(m.group(1)), m.group(2)

ratios, times = [], {earlier: [], now: []}
for i in range(rounds):
    order = [earlier, now] if i % 2 == 0 else [now, earlier]
    got = {p: run(p) for p in order}
    for p in order:
        times[p].append(got[p][0])
    ratios.append(got[now][0] / got[earlier][0])
    print("round %2d: earlier %6d us at %s, now %6d us at %s, ratio %.3f"
          % (i + 1, got[earlier][0], got[earlier][1], got[now][0], got[now][1], ratios[-1]))
ratio = statistics.median(ratios)
print("opening a film and showing page 2: earlier %d us, now %d us (medians)"
      % (statistics.median(times[earlier]), statistics.median(times[now])))
print("median ratio now / earlier: %.3f (bar 1.10): %s" % (ratio, "ok" if ratio <= 1.10 else "over the bar"))
sys.exit(0 if ratio <= 1.10 else 1)
PY
