#!/bin/sh
# Seeds the fuzz corpus from the fixtures in tests/data and the malformed inputs in tests/data/invalid:
# the first 64 KiB of each.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/corpus"
for f in "$here"/../data/*.mkv "$here"/../data/*.mka; do
    head -c 65536 "$f" >"$here/corpus/$(basename "$f")"
done
for f in "$here"/../data/invalid/*.mkv; do
    head -c 65536 "$f" >"$here/corpus/invalid_$(basename "$f")"
done
