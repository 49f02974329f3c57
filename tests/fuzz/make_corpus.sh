#!/bin/sh
# Makes the fuzz test's seed corpus in OUT from the files of tests/data: the fixtures and the malformed
# inputs of tests/data/invalid (those prefixed invalid_), the first 64 KiB of each. The fuzz test runs it
# each time, so the corpus is never a copy to keep in step.
#   make_corpus.sh OUT
set -eu
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../data
mkdir -p "$1"
count=0
for f in "$data"/*.mkv "$data"/*.mka "$data"/*.webm "$data"/*.mk3d "$data"/invalid/*.mkv; do
    [ -f "$f" ] || continue
    case $f in
        "$data"/invalid/*) name=invalid_$(basename "$f") ;;
        *) name=$(basename "$f") ;;
    esac
    head -c 65536 "$f" >"$1/$name"
    count=$((count + 1))
done
# No seeds is a broken checkout, not a corpus.
[ "$count" -gt 0 ] || { echo "no seed files in $data" >&2; exit 1; }
