#!/bin/bash
# Times one inspection by the reader (kodra_reader_bench: the six operations through libkodramtr, from
# C) against mkvinfo, mkvmerge -J and ffprobe, whole process each, alternating in the same run
# (bench/paired.py, medians), and checks the reader's bars:
#   1 GB mkvmerge file: >= 12x faster than mkvinfo, 20x than mkvmerge -J, 40x than ffprobe;
#   1 GB time within 20% of the 20 MB time; bytes read <= 64 KiB + metadata; peak RSS <= 8 MiB;
#   1 GB live file without a seek index, cold cache (its pages dropped before every run): at most the
#   time of mkvmerge -J;
#   a file of 10,000 small attachments: at most 2 read calls per 100 attachments, and at most 1.5x the time
#   of the floor program (the median of the runs' ratios). Neither side prints there: the floor program
#   (bench/inspect/FloorRead.c) opens the file, reads 4 KiB and prints nothing; kodra_reader_bench -q
#   loads the reader, opens the file, makes the walk's calls (every attachment's record and size) and prints
#   no answer. Against mkvinfo, mkvmerge -J and ffprobe, which print theirs, it prints its answers.
# Usage: bench/reader/run.sh [BUILD_DIR]   (default build-reader; builds kodra_reader_bench there)
#        env: RUNS (default 11), OUT (default bench/out)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-reader}
runs=${RUNS:-11}
out=${OUT:-$root/bench/out}
bench=$build/bench/reader/kodra_reader_bench
floor=$build/bench/inspect/kodra_floor_read
paired="python3 $root/bench/paired.py"
mkdir -p "$out"

if [ ! -d "$build" ]; then
    cmake -S "$root" -B "$build" -DKODRA_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build" --target kodra_reader_bench kodra_floor_read -j6 >/dev/null
. "$root/bench/files.sh"
small=$(bench_file mkvmerge_20mb)
big=$(bench_file mkvmerge_1gb)
live=$(bench_file live_no_index_1gb)
many=$(bench_file attachments_10k)

# Bytes of the file's metadata: every top-level element of the Segment but Clusters, Cues and Void,
# less the attachments' FileData payloads, plus the EBML header.
metadata_size() {
    python3 - "$1" <<'PY'
import sys
f = open(sys.argv[1], 'rb')
data_len = f.seek(0, 2)
def vint(pos, is_id):
    f.seek(pos); b = f.read(1)[0]; n = 1
    while n <= 8 and not b & (0x80 >> (n - 1)): n += 1
    raw = bytes([b]) + f.read(n - 1)
    v = int.from_bytes(raw, 'big')
    return (v if is_id else v & ((1 << (7 * n)) - 1)), n
def header(pos):
    i, a = vint(pos, True); s, b = vint(pos + a, False); return i, pos + a + b, s
i, d, s = header(0); total = d + s
i, seg, segsize = header(d + s); total += seg - (d + s)
pos, end = seg, min(seg + segsize, data_len)
while pos < end:
    i, d, s = header(pos)
    if i not in (0x1F43B675, 0x1C53BB6B, 0xEC):
        total += d - pos + s
        if i == 0x1941A469:  # Attachments: take the FileData payloads out
            p = d
            while p < d + s:
                j, q, t = header(p)
                r = q
                while r < q + t:
                    k, u, w = header(r)
                    if k == 0x465C: total -= w
                    r = u + w
                p = q + t
    pos = d + s
print(total)
PY
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
check() { if awk -v v="$2" -v lim="$3" "BEGIN {exit !(v $4 lim)}"; then echo "PASS $1 ($2 $4 $3)"; else echo "FAIL $1 ($2 $4 $3)"; failed=1; fi; }
median_of() { sed -n "s/^$1 median_us=\([0-9]*\).*/\1/p"; }
stat_of() { sed -n "s/.*$1=\([0-9]*\).*/\1/p"; }

failed=0
# Both files in one run, so that the 1 GB / 20 MB ratio compares like with like.
result=$($paired "$runs" -- reader-small "$bench" "$small" -- reader-big "$bench" "$big" \
    -- mkvinfo-small mkvinfo "$small" -- mkvinfo-big mkvinfo "$big" \
    -- mkvmerge-J-small mkvmerge -J "$small" -- mkvmerge-J-big mkvmerge -J "$big" \
    -- ffprobe-small ffprobe -v error -show_streams "$small" -- ffprobe-big ffprobe -v error -show_streams "$big")
for which in small big; do
    f=$small
    [ $which = big ] && f=$big
    name=$(basename "$f")
    ours=$(echo "$result" | median_of reader-$which)
    t_info=$(echo "$result" | median_of mkvinfo-$which)
    t_merge=$(echo "$result" | median_of mkvmerge-J-$which)
    t_probe=$(echo "$result" | median_of ffprobe-$which)
    stats=$("$bench" "$f" 2>&1 >/dev/null)
    read_bytes=$(echo "$stats" | stat_of bytes_read)
    rss=$(echo "$stats" | stat_of peak_rss_kib)
    meta=$(metadata_size "$f")
    echo "== $name: $(stat -c %s "$f") bytes, metadata $meta bytes, $runs runs"
    echo "   reader $ours us | mkvinfo $t_info us ($(ratio "$t_info" "$ours")x) |" \
         "mkvmerge -J $t_merge us ($(ratio "$t_merge" "$ours")x) | ffprobe $t_probe us ($(ratio "$t_probe" "$ours")x)"
    echo "   bytes read $read_bytes (limit $((65536 + meta))), read calls $(echo "$stats" | stat_of read_calls)," \
         "peak RSS $rss KiB"
    if [ $which = big ]; then
        check "1 GB vs mkvinfo" "$(ratio "$t_info" "$ours")" 12 ">="
        check "1 GB vs mkvmerge -J" "$(ratio "$t_merge" "$ours")" 20 ">="
        check "1 GB vs ffprobe" "$(ratio "$t_probe" "$ours")" 40 ">="
        check "1 GB time / 20 MB time" "$(awk -v a="$ours" -v b="$(echo "$result" | median_of reader-small)" \
            'BEGIN {printf "%.2f", a / b}')" 1.20 "<="
    fi
    check "$name bytes read" "$read_bytes" $((65536 + meta)) "<="
    check "$name peak RSS KiB" "$rss" 8192 "<="
done

result=$($paired "$runs" --cold "$live" -- mkvmerge-J mkvmerge -J "$live" -- reader "$bench" "$live")
stats=$("$bench" "$live" 2>&1 >/dev/null)
echo "== $(basename "$live"): $(stat -c %s "$live") bytes, no seek index, cold cache, $runs runs"
echo "   reader $(echo "$result" | median_of reader) us | mkvmerge -J $(echo "$result" | median_of mkvmerge-J) us |" \
     "bytes read $(echo "$stats" | stat_of bytes_read), read calls $(echo "$stats" | stat_of read_calls)"
check "live 1 GB, cold: reader / mkvmerge -J" "$(echo "$result" | sed -n 's/^reader .*ratio=\([0-9.]*\)/\1/p')" 1.0 "<="

result=$($paired "$runs" -- floor "$floor" "$many" -- reader "$bench" -q "$many")
stats=$("$bench" "$many" 2>&1 >/dev/null)
count=$("$bench" "$many" 2>/dev/null | grep -c '^attachment ')
calls=$(echo "$stats" | stat_of read_calls)
echo "== $(basename "$many"): $count attachments, $runs runs"
echo "   reader $(echo "$result" | median_of reader) us | floor $(echo "$result" | median_of floor) us |" \
     "read calls $calls ($(awk -v c="$calls" -v n="$count" 'BEGIN {printf "%.2f", c / n}') per attachment)," \
     "bytes read $(echo "$stats" | stat_of bytes_read)"
check "10,000 attachments: read calls per 100 attachments" \
    "$(awk -v c="$calls" -v n="$count" 'BEGIN {printf "%.2f", 100 * c / n}')" 2 "<="
check "10,000 attachments: reader / floor (median of the runs' ratios)" \
    "$(echo "$result" | sed -n 's/^reader .*pairs=\([0-9.]*\).*/\1/p')" 1.5 "<="
exit $failed
