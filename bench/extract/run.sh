#!/bin/sh
# Times an extraction of a ~1 GB file driven through the wizard (offscreen window, real mkvextract)
# against the same mkvextract command run directly, alternating in the same run; prints the medians and
# checks the bar (the wizard at most 1.03 times the direct run).
#
#   bench/extract/run.sh [BUILD_DIR]      (default: build)   env: RUNS (default 5), OUT (default bench/out)
#
# The big file (8-channel 192 kHz 32-bit PCM, about 1 GB) is made once with ffmpeg and kept in OUT.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${RUNS:-5}
out=${OUT:-$root/bench/out}
big=$out/extract_1g.mkv

command -v ffmpeg >/dev/null && [ -x /usr/bin/mkvextract ] || { echo "needs ffmpeg and /usr/bin/mkvextract" >&2; exit 2; }
cmake --build "$build" -j6 --target bench_extract
mkdir -p "$out"
if [ ! -s "$big" ]; then
    ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=192000:duration=170" \
        -ac 8 -c:a pcm_s32be -f matroska "$big.part"
    mv "$big.part" "$big"
fi
[ -d /dev/shm ] && [ -w /dev/shm ] && : "${BENCH_TMP:=/dev/shm}"
BENCH_TMP=${BENCH_TMP:-${TMPDIR:-/tmp}} QT_QPA_PLATFORM=offscreen "$build/bench/extract/bench_extract" "$big" "$runs"
