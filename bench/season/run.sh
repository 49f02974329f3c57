#!/bin/sh
# A season of 12 episodes (about 25 MB each: video, two audio tracks, subtitles, chapters, made once with
# ffmpeg and mkvmerge and kept in OUT) in one job through the window (files at once: automatic), against the
# same runs of the tool made directly by xargs -P N for several N, in turns in the same run; prints the
# medians and checks the bars (bench_season: the window at most 0.30 times the runs one after another, at
# most 1.10 times the best xargs -P N and the bound max(work / cores, longest)).
#
#   bench/season/run.sh [BUILD_DIR]      (default: build)
#   env: RUNS (default 5), OUT (default bench/out), INPUTS=disk|memory (default disk: the inputs read where
#        OUT is; memory: copied to a memory file system first), COLD=1 (the inputs dropped from the page
#        cache before every run), LIBRARY=small|mixed (bench/files.sh's bench_library instead of the season),
#        NS=N,N... (the N of xargs -P to compare with)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}/season
mkdir -p "$out"
cmake --build "$build" -j6 --target bench_season
if [ ! -s "$out/ep12.mkv" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    ff() { ffmpeg -nostdin -v error -y "$@"; }
    ff -f lavfi -i testsrc=size=320x240:rate=25:duration=60 -c:v mpeg4 -q:v 5 -vtag XVID "$work/v.avi"
    ff -f lavfi -i sine=frequency=440:sample_rate=48000:duration=60 -ac 2 -c:a pcm_s16le "$work/en.wav"
    ff -f lavfi -i sine=frequency=330:sample_rate=48000:duration=60 -ac 2 -c:a pcm_s16le "$work/de.wav"
    printf '1\n00:00:01,000 --> 00:00:02,000\nHello\n' >"$work/s.srt"
    printf 'CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:00:30.000\nCHAPTER02NAME=Two\n' >"$work/c.txt"
    for i in $(seq 1 12); do
        mkvmerge --quiet -o "$out/ep$i.mkv" --chapters "$work/c.txt" "$work/v.avi" --language 0:eng "$work/en.wav" \
            --language 0:ger "$work/de.wav" --language 0:eng "$work/s.srt"
    done
    rm -rf "$work"
    trap - EXIT
fi
[ -d /dev/shm ] && [ -w /dev/shm ] && : "${BENCH_TMP:=/dev/shm}"
BENCH_TMP=${BENCH_TMP:-${TMPDIR:-/tmp}}
from=$out
if [ -n "${LIBRARY:-}" ]; then
    . "$root/bench/files.sh"
    from=$(out=${OUT:-$root/bench/out}; bench_library "$LIBRARY")
fi
if [ "${INPUTS:-disk}" = memory ]; then
    copy=$(mktemp -d "$BENCH_TMP/kodra-season-XXXXXX")
    trap 'rm -rf "$copy"' EXIT
    cp "$from"/ep*.mkv "$copy"/
    from=$copy
fi
set --
for f in "$from"/ep*.mkv; do set -- "$@" "$f"; done
BENCH_TMP=$BENCH_TMP QT_QPA_PLATFORM=offscreen "$build/bench/season/bench_season" "${RUNS:-5}" "$@"
