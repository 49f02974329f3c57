#!/bin/sh
# A library of 30 files of about 20 MB (copies of bench/files.sh's mkvmerge_20mb, made once and kept in OUT)
# through kodra-extract with its automatic --jobs, taking every audio track and the attachments, against
# the same 30 runs of the tool made directly, one after another and as many at once; checks the bars
# (kodra-extract at most 0.30 times the runs one after another, and at most 20 ms above the runs made as
# many at once). Outputs go to a memory file system where there is one.
#
#   bench/library/run.sh [BUILD_DIR]      (default: build)   env: RUNS (default 11), OUT (default bench/out)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}
cmake --build "$build" -j6 --target kodra-extract kodra-inspect
. "$root/bench/files.sh"
small=$(bench_file mkvmerge_20mb)
[ -d /dev/shm ] && [ -w /dev/shm ] && : "${BENCH_TMP:=/dev/shm}"
work=$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/bench_library-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
# The library goes to the memory file system too: a virtual machine's disk often says it is rotating
# (virtio's default), where the automatic --jobs runs one file at a time, as the window's does.
library=$work/library
mkdir "$library"
for i in $(seq -w 1 30); do cp "$small" "$library/ep$i.mkv"; done
"$build/src/inspection/kodra-inspect" --commands "$work/out" --tracks 'audio:*' --attachments "$library"/ep*.mkv \
    | sed 's/$/ >\/dev\/null/' >"$work/lines"
# As many at once as kodra-extract's automatic --jobs: the cores, at most the files (the library is not on a
# disk that seeks, and the memory holds far more runs than that).
cores=$(nproc)
atonce=$((cores < 30 ? cores : 30))
python3 "$root/bench/library/bench.py" "${RUNS:-11}" "$atonce" "$work/out" "$work/lines" -- \
    "$build/src/extract/kodra-extract" "$work/out" --tracks 'audio:*' --attachments "$library"
