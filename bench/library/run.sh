#!/bin/sh
# A library through kodra-extract with its automatic --jobs, taking every audio track and the attachments,
# against the same runs of the tool made directly by xargs -P N for several N (bench.py); checks the bars
# (kodra-extract at most 1.10 times the best xargs -P N, and at most 1.10 times the bound max(work / cores,
# longest file)). The libraries, made once and kept in OUT:
#   mixed    20 files of about 20 MB (bench/files.sh's mkvmerge_20mb) and, named last, two of about 1 GB
#   uniform  30 files of about 20 MB
#   small    1,000 files of a few kB (a second of audio, subtitles, an attachment)
#
#   bench/library/run.sh [BUILD_DIR]      (default: build)
#   env: LIBRARY (mixed), RUNS (default 11), OUT (default bench/out), INPUTS=disk|memory (default disk: the
#        library read where OUT is; memory: copied to a memory file system first), COLD=1 (the inputs dropped
#        from the page cache before every run)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}
kind=${LIBRARY:-mixed}
cmake --build "$build" -j6 --target kodra-extract kodra-inspect >/dev/null
. "$root/bench/files.sh"
library=$out/library-$kind
if [ ! -f "$library/.made" ]; then
    rm -rf "$library"
    mkdir -p "$library"
    case $kind in
        mixed | uniform)
            small=$(bench_file mkvmerge_20mb)
            count=30
            [ "$kind" = mixed ] && count=20
            for i in $(seq -w 1 $count); do cp "$small" "$library/ep$i.mkv"; done
            if [ "$kind" = mixed ]; then
                big=$(bench_file mkvmerge_1gb)
                cp "$big" "$library/ep21.mkv"
                cp "$big" "$library/ep22.mkv"
            fi
            ;;
        small)
            tmp=$(mktemp -d)
            ffmpeg -nostdin -v error -f lavfi -i sine=frequency=440:duration=1 -c:a aac -b:a 32k "$tmp/a.m4a"
            printf '1\n00:00:00,100 --> 00:00:00,900\nHello\n' >"$tmp/s.srt"
            printf 'notes\n' >"$tmp/notes.txt"
            mkvmerge -q -o "$tmp/tiny.mkv" "$tmp/a.m4a" "$tmp/s.srt" --attach-file "$tmp/notes.txt"
            for i in $(seq -w 1 1000); do cp "$tmp/tiny.mkv" "$library/ep$i.mkv"; done
            rm -rf "$tmp"
            ;;
        *) echo "no library $kind" >&2; exit 2 ;;
    esac
    touch "$library/.made"
fi
[ -d /dev/shm ] && [ -w /dev/shm ] && : "${BENCH_TMP:=/dev/shm}"
work=$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/bench_library-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
from=$library
if [ "${INPUTS:-disk}" = memory ]; then
    from=$work/library
    mkdir "$from"
    cp "$library"/ep*.mkv "$from"/
fi
"$build/src/inspection/kodra-inspect" --commands "$work/out" --tracks 'audio:*' --attachments "$from"/ep*.mkv \
    | sed 's/$/ >\/dev\/null/' >"$work/lines"
cold=
[ "${COLD:-0}" = 1 ] && cold=--cold
python3 "$root/bench/library/bench.py" "${RUNS:-11}" "$work/out" "$work/lines" $cold -- \
    "$build/src/extract/kodra-extract" "$work/out" --tracks 'audio:*' --attachments "$from"
