#!/bin/sh
# A library through kodra-extract with its automatic --jobs, taking every audio track and the attachments,
# against the same runs of the tool made directly by xargs -P N for several N (bench.py); checks the bars
# (kodra-extract at most 1.10 times the best xargs -P N, and at most 1.10 times the bound max(work / cores,
# longest file)). The libraries (mixed: 20 files of about 20 MB and, named last, two of about 1 GB; uniform;
# small: 1,000 files of a few kB) are bench/files.sh's bench_library, made once and kept in OUT.
#
#   bench/library/run.sh [BUILD_DIR]      (default: build)
#   env: LIBRARY (mixed), RUNS (default 11), OUT (default bench/out), INPUTS=disk|memory (default disk: the
#        library read where OUT is; memory: copied to a memory file system first), COLD=1 (the inputs dropped
#        from the page cache before every run), NS=N,N... (the N of xargs -P to compare with; bench.py --ns)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}
kind=${LIBRARY:-mixed}
cmake --build "$build" -j6 --target kodra-extract kodra-inspect >/dev/null
. "$root/bench/files.sh"
library=$(bench_library "$kind")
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
set --
[ "${COLD:-0}" = 1 ] && set -- --cold
[ -n "${NS:-}" ] && set -- "$@" --ns "$NS"
python3 "$root/bench/library/bench.py" "${RUNS:-11}" "$work/out" "$work/lines" "$@" -- \
    "$build/src/extract/kodra-extract" "$work/out" --tracks 'audio:*' --attachments "$from"
