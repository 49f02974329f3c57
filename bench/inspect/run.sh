#!/bin/sh
# kodra-inspect's benchmarks. Whole-process runs, the commands of each row alternating in the same run
# (bench/paired.py); medians, and ratios to the row's first command:
#   1. start-up: the floor program (opens the file, reads 4 KiB) vs kodra-inspect on the ~20 MB and the
#      ~1 GB mkvmerge file; bar: kodra-inspect at most 1.3x the floor
#   2. a ~1 GB live file without a seek index (25,000 Clusters), cold cache (the file's pages dropped before
#      every run): mkvmerge -J vs kodra-inspect; bar: kodra-inspect at most 1.0x mkvmerge -J
#   3. the same for a ~1 GB mkvmerge file without a seek index (Tags after the Clusters); bar: 1.0x
#   4. 10,000 attachments: the floor program, kodra-inspect, mkvmerge -J (figures only)
#   5. mkvinfo vs kodra-inspect on a ~1 GB PCM file; bar: kodra-inspect at least 12x faster
#
#   bench/inspect/run.sh [BUILD_DIR]   (default: build)   env: RUNS (default 101), COLD_RUNS (default 11),
#                                                              OUT (default bench/out)
#
# The big files are made once and kept in OUT (bench/files.sh). Exit status 1 when a bar is missed.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
inspect=$build/src/inspection/kodra-inspect
floor=$build/bench/inspect/kodra_floor_read
runs=${RUNS:-101}
cold_runs=${COLD_RUNS:-11}
out=${OUT:-$root/bench/out}
big=$out/inspect_1g.mkv
paired="python3 $root/bench/paired.py"

command -v mkvinfo >/dev/null && command -v mkvmerge >/dev/null || { echo "needs mkvinfo and mkvmerge" >&2; exit 2; }
cmake --build "$build" -j6 --target kodra-inspect kodra_floor_read >/dev/null
mkdir -p "$out"
. "$root/bench/files.sh"

failed=0
# bar NAME RATIO LIMIT: the ratio must be at most the limit.
bar() {
    if awk -v r="$2" -v l="$3" 'BEGIN { exit !(r <= l) }'; then
        echo "PASS $1: $2x (bar: at most $3x)"
    else
        echo "FAIL $1: $2x (bar: at most $3x)"
        failed=1
    fi
}
ratio_of() { sed -n "s/^$1 .*ratio=\([0-9.]*\).*/\1/p"; }

for name in mkvmerge_20mb mkvmerge_1gb; do
    f=$(bench_file $name)
    echo "== start-up, $name ($(du -h "$f" | cut -f1)), $runs runs"
    result=$($paired "$runs" -- floor "$floor" "$f" -- kodra-inspect "$inspect" "$f")
    echo "$result"
    bar "kodra-inspect / floor, $name" "$(echo "$result" | ratio_of kodra-inspect)" 1.3
done

for name in live_no_index_1gb no_seek_index_1gb; do
    f=$(bench_file $name)
    echo "== cold cache, $name ($(du -h "$f" | cut -f1)), $cold_runs runs"
    result=$($paired "$cold_runs" --cold "$f" -- mkvmerge-J mkvmerge -J "$f" -- kodra-inspect "$inspect" "$f")
    echo "$result"
    bar "kodra-inspect / mkvmerge -J, cold, $name" "$(echo "$result" | ratio_of kodra-inspect)" 1.0
done

f=$(bench_file attachments_10k)
echo "== 10,000 attachments ($(du -h "$f" | cut -f1)), $cold_runs runs"
$paired "$cold_runs" -- floor "$floor" "$f" -- kodra-inspect "$inspect" "$f" -- mkvmerge-J mkvmerge -J "$f"

if [ ! -s "$big" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT INT TERM
    # 1 GiB of 16-bit stereo PCM at 48 kHz (about 93 minutes) behind a plain WAV header.
    python3 - "$work/pcm.wav" <<'PY'
import struct, sys
size = 1 << 30
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 2, 48000, 48000 * 4, 4, 16) + b"data" + struct.pack("<I", size))
    f.truncate(44 + size)
PY
    printf '1\n00:00:01,000 --> 00:00:02,000\nbench\n' >"$work/subs.srt"
    printf 'CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:30:00.000\nCHAPTER02NAME=Two\n' \
        >"$work/chapters.txt"
    printf 'bench notes\n' >"$work/notes.txt"
    echo "making $big ..." >&2
    mkvmerge --quiet -o "$big" --chapters "$work/chapters.txt" --attach-file "$work/notes.txt" \
        "$work/pcm.wav" "$work/subs.srt"
fi
echo "== against mkvinfo, $(basename "$big") ($(du -h "$big" | cut -f1)), $runs runs"
result=$($paired "$runs" -- kodra-inspect "$inspect" "$big" -- mkvinfo mkvinfo "$big")
echo "$result"
speedup=$(echo "$result" | ratio_of mkvinfo)
if awk -v r="$speedup" 'BEGIN { exit !(r >= 12) }'; then
    echo "PASS kodra-inspect speed-up over mkvinfo: ${speedup}x (bar: at least 12x)"
else
    echo "FAIL kodra-inspect speed-up over mkvinfo: ${speedup}x (bar: at least 12x)"
    failed=1
fi
exit $failed
