#!/bin/sh
# Times the job of a ~1 GB file with 20 chapters and 20 attachments, everything ticked, driven through the
# wizard (offscreen window, real mkvextract: outputs written into the job's work folder and renamed into
# place) against the same mkvextract line writing in place run directly, and against one run of the tool
# per kind of item, in turns in the same run; prints the medians and checks the bars (the wizard at most
# 1.02 times the line in place, at most 0.95 times the runs per kind; medians of the ratios of each round).
#
#   bench/extract/run.sh [BUILD_DIR]      (default: build)   env: RUNS (default 5), OUT (default bench/out)
#
# The big file (8-channel 192 kHz 32-bit PCM, about 1 GB) is made once with ffmpeg and kept in OUT.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${RUNS:-5}
out=${OUT:-$root/bench/out}
pcm=$out/extract_1g.mkv
big=$out/extract_1g_chapters_attachments.mkv

command -v ffmpeg >/dev/null && [ -x /usr/bin/mkvextract ] || { echo "needs ffmpeg and /usr/bin/mkvextract" >&2; exit 2; }
cmake --build "$build" -j6 --target bench_extract
mkdir -p "$out"
if [ ! -s "$pcm" ]; then
    ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=192000:duration=170" \
        -ac 8 -c:a pcm_s32be -f matroska "$pcm.part"
    mv "$pcm.part" "$pcm"
fi
if [ ! -s "$big" ]; then
    extras=$(mktemp -d)
    set --
    for i in $(seq 1 20); do
        t=$(( (i - 1) * 8 ))
        printf 'CHAPTER%02d=00:%02d:%02d.000\nCHAPTER%02dNAME=Chapter %d\n' "$i" $((t / 60)) $((t % 60)) "$i" "$i" \
            >>"$extras/chapters.txt"
        head -c 200000 /dev/urandom >"$extras/attachment$i.bin"
        set -- "$@" --attachment-mime-type application/octet-stream --attach-file "$extras/attachment$i.bin"
    done
    mkvmerge --quiet -o "$big.part" --chapters "$extras/chapters.txt" "$@" "$pcm"
    mv "$big.part" "$big"
    rm -rf "$extras"
fi
[ -d /dev/shm ] && [ -w /dev/shm ] && : "${BENCH_TMP:=/dev/shm}"
BENCH_TMP=${BENCH_TMP:-${TMPDIR:-/tmp}} QT_QPA_PLATFORM=offscreen "$build/bench/extract/bench_extract" "$big" "$runs"
