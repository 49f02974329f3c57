#!/bin/sh
# Times kodra-inspect against mkvinfo on a ~1 GB mkvmerge file, whole process each, alternating in the
# same run; prints the median of several runs and checks the bar (kodra-inspect at least 12x faster).
#
#   bench/inspect/run.sh [BUILD_DIR]      (default: build)   env: RUNS (default 9), OUT (default bench/out)
#
# The big file (PCM audio, a subtitle track, chapters, an attachment) is made once and kept in OUT.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
inspect=$build/src/inspection/kodra-inspect
runs=${RUNS:-9}
out=${OUT:-$root/bench/out}
big=$out/inspect_1g.mkv

[ -x "$inspect" ] || { echo "no $inspect: build the kodra-inspect target first" >&2; exit 2; }
command -v mkvinfo >/dev/null && command -v mkvmerge >/dev/null || { echo "needs mkvinfo and mkvmerge" >&2; exit 2; }
mkdir -p "$out"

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

# Whole-process runs, alternating, timed in one python process (a shell's `date` would cost a process
# spawn of its own per reading); each line: "kodra NS" or "mkvinfo NS".
python3 - "$runs" "$inspect" "$big" >"$out/inspect_times.txt" <<'PY'
import subprocess, sys, time
runs, inspect, big = int(sys.argv[1]), sys.argv[2], sys.argv[3]
commands = {"kodra": [inspect, big], "mkvinfo": ["mkvinfo", big]}
for argv in commands.values():  # warm the page cache for both
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(runs):
    for name, argv in commands.items():
        start = time.perf_counter_ns()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(name, time.perf_counter_ns() - start)
PY
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=$(awk '$1 == "kodra" { print $2 }' "$out/inspect_times.txt" | median)
theirs=$(awk '$1 == "mkvinfo" { print $2 }' "$out/inspect_times.txt" | median)

echo "file: $big ($(du -h "$big" | cut -f1))"
echo "kodra-inspect median: $((ours / 1000)) us over $runs runs"
echo "mkvinfo       median: $((theirs / 1000)) us over $runs runs"
awk -v a="$ours" -v b="$theirs" 'BEGIN {
    ratio = b / a
    printf "speed-up: %.1fx (bar: 12x) %s\n", ratio, (ratio >= 12 ? "PASS" : "FAIL")
    exit (ratio >= 12 ? 0 : 1)
}'
