#!/bin/sh
# kodra-inspect --commands of 1,000 files whose attachments share one name (each output then numbered:
# notes.txt, notes (2).txt, ...; bench/files.sh's small library) against 1,000 files of the same making with an
# attachment name of each one's own,
# both rows alternating (bench/paired.py), warm cache; medians and the ratio. Bar: at most 2x.
#
#   bench/inspect/shared_names.sh [BUILD_DIR]   (default: build)   env: RUNS (default 11), OUT (default bench/out)
#
# The libraries are made once and kept in OUT. Exit status 1 when the bar is missed.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
inspect=$build/src/inspection/kodra-inspect
out=${OUT:-$root/bench/out}
cmake --build "$build" -j6 --target kodra-inspect >/dev/null
. "$root/bench/files.sh"
shared=$(bench_library small)
own=$out/library-small-own-names
if [ ! -f "$own/.made" ]; then
    rm -rf "$own"
    mkdir -p "$own"
    tmp=$(mktemp -d)
    bench_ff -f lavfi -i sine=frequency=440:duration=1 -c:a aac -b:a 32k "$tmp/a.m4a"
    printf '1\n00:00:00,100 --> 00:00:00,900\nHello\n' >"$tmp/s.srt"
    for i in $(seq -w 1 1000); do
        printf 'notes\n' >"$tmp/notes-$i.txt"
        mkvmerge -q -o "$own/ep$i.mkv" "$tmp/a.m4a" "$tmp/s.srt" --attach-file "$tmp/notes-$i.txt"
    done
    rm -rf "$tmp"
    touch "$own/.made"
fi
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
result=$(python3 "$root/bench/paired.py" "${RUNS:-11}" -- own-names sh -c "exec '$inspect' --commands '$target' \
    --attachments '$own'/ep*.mkv" -- shared-names sh -c "exec '$inspect' --commands '$target' --attachments \
    '$shared'/ep*.mkv")
echo "$result"
ratio=$(echo "$result" | sed -n 's/^shared-names .*ratio=\([0-9.]*\).*/\1/p')
if awk -v r="$ratio" 'BEGIN { exit !(r <= 2) }'; then
    echo "PASS shared names / own names: ${ratio}x (bar: at most 2x)"
else
    echo "FAIL shared names / own names: ${ratio}x (bar: at most 2x)"
    exit 1
fi
