#!/bin/bash
# Times one inspection by the reader against mkvinfo, mkvmerge -J and ffprobe on a ~20 MB and a ~1 GB
# mkvmerge file (made once in bench/out, not committed), and checks the reader's bars:
#   1 GB: >= 12x faster than mkvinfo, 20x than mkvmerge -J, 40x than ffprobe (whole-process wall time,
#   median of RUNS runs); 1 GB within 20% of 20 MB; bytes read <= 64 KiB + metadata; peak RSS <= 8 MiB.
# Usage: bench/reader/run.sh [BUILD_DIR]   (default build-reader; builds kodra_reader_bench there)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-reader}
runs=${RUNS:-11}
out=$root/bench/out
bench=$build/bench/reader/kodra_reader_bench
mkdir -p "$out"

if [ ! -d "$build" ]; then
    cmake -S "$root" -B "$build" -DKODRA_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build" --target kodra_reader_bench -j6 >/dev/null

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# ~20 MB: 40 s of 640x360 MPEG-4 at a high bit rate, AAC audio, subtitles, chapters and an attachment.
small=$out/bench_20mb.mkv
big=$out/bench_1gb.mkv
if [ ! -f "$small" ]; then
    tmp=$(mktemp -d)
    ff -f lavfi -i testsrc2=size=640x360:rate=25:duration=40 -f lavfi -i sine=frequency=440:duration=40 \
        -c:v mpeg4 -b:v 4M -c:a aac -b:a 128k "$tmp/src.mkv"
    printf '1\n00:00:01,000 --> 00:00:02,000\nHello\n' >"$tmp/subs.srt"
    printf 'CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:00:20.000\nCHAPTER02NAME=Two\n' >"$tmp/ch.txt"
    head -c 200000 /dev/urandom >"$tmp/font.bin"
    mkvmerge -q -o "$small" "$tmp/src.mkv" "$tmp/subs.srt" --chapters "$tmp/ch.txt" \
        --attachment-mime-type application/octet-stream --attach-file "$tmp/font.bin"
    rm -rf "$tmp"
fi
if [ ! -f "$big" ]; then
    # Appending the same file 50 times gives ~1 GB with the same metadata.
    args=("$small")
    for _ in $(seq 2 50); do args+=(+ "$small"); done
    mkvmerge -q -o "$big" "${args[@]}"
fi

# Median whole-process wall time in seconds of "$@" (output discarded). EPOCHREALTIME is read by the
# shell itself, so no timer process adds its own start-up to the figure.
median() {
    local times=()
    for _ in $(seq "$runs"); do
        local t0=$EPOCHREALTIME
        "$@" >/dev/null 2>&1 || true
        local t1=$EPOCHREALTIME
        times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%d", (b - a) * 1e6}')")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.6f", a[int((NR+1)/2)]/1e6}'
}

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
check() { if awk -v v="$2" -v lim="$3" "BEGIN {exit !(v $4 lim)}"; then echo "PASS $1 ($2 $4 $3)"; else echo "FAIL $1 ($2 $4 $3)"; fi; }

declare -A ours
for f in "$small" "$big"; do
    name=$(basename "$f")
    size=$(stat -c %s "$f")
    ours[$f]=$(median "$bench" "$f")
    t_info=$(median mkvinfo "$f")
    t_merge=$(median mkvmerge -J "$f")
    t_probe=$(median ffprobe -v error -show_streams "$f")
    stats=$("$bench" "$f" 2>&1 >/dev/null)
    read_bytes=$(sed -n 's/.*bytes_read=\([0-9]*\).*/\1/p' <<<"$stats")
    rss=$(sed -n 's/.*peak_rss_kib=\([0-9]*\).*/\1/p' <<<"$stats")
    meta=$(metadata_size "$f")
    echo "== $name: $size bytes, metadata $meta bytes"
    echo "   reader ${ours[$f]} s | mkvinfo $t_info s ($(ratio "$t_info" "${ours[$f]}")x) |" \
         "mkvmerge -J $t_merge s ($(ratio "$t_merge" "${ours[$f]}")x) |" \
         "ffprobe $t_probe s ($(ratio "$t_probe" "${ours[$f]}")x)"
    echo "   bytes read $read_bytes (limit $((65536 + meta))), peak RSS $rss KiB"
    if [ "$f" = "$big" ]; then
        check "1 GB vs mkvinfo" "$(ratio "$t_info" "${ours[$f]}")" 12 ">="
        check "1 GB vs mkvmerge -J" "$(ratio "$t_merge" "${ours[$f]}")" 20 ">="
        check "1 GB vs ffprobe" "$(ratio "$t_probe" "${ours[$f]}")" 40 ">="
        check "1 GB time / 20 MB time" "$(awk -v a="${ours[$big]}" -v b="${ours[$small]}" 'BEGIN {printf "%.2f", a / b}')" 1.20 "<="
    fi
    check "$name bytes read" "$read_bytes" $((65536 + meta)) "<="
    check "$name peak RSS KiB" "$rss" 8192 "<="
done
