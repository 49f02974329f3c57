#!/bin/sh
# kodra-inspect --json of a library against its listing: 1,000 files (the fixtures of tests/data copied
# round and round, each a file of its own), both runs of the row alternating (bench/paired.py), warm cache;
# medians and the ratio. Bar: --json at most 1.2x the listing, and the document of all 1,000 validates
# against docs/kodra-inspect.schema.json (Debian's python3-jsonschema).
#
#   bench/inspect/json.sh [BUILD_DIR]   (default: build)   env: RUNS (default 31), OUT (default bench/out)
#
# Exit status 1 when the bar is missed.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
inspect=$build/src/inspection/kodra-inspect
runs=${RUNS:-31}
out=${OUT:-$root/bench/out}
library=$out/library_1000

cmake --build "$build" -j6 --target kodra-inspect >/dev/null
if [ "$(ls "$library" 2>/dev/null | wc -l)" -ne 1000 ]; then
    rm -rf "$library"
    mkdir -p "$library"
    set -- "$root"/tests/data/*.mkv "$root"/tests/data/*.mka
    i=0
    while [ $i -lt 1000 ]; do
        for f in "$@"; do
            [ $i -lt 1000 ] || break
            cp "$f" "$library/$(printf '%04d' $i)_$(basename "$f")"
            i=$((i + 1))
        done
    done
fi

echo "== 1,000 files ($(du -sh "$library" | cut -f1)), $runs runs"
# The shell expands the names once per run, in both rows alike.
result=$(python3 "$root/bench/paired.py" "$runs" -- listing sh -c "exec '$inspect' '$library'/*" \
    -- json sh -c "exec '$inspect' --json '$library'/*")
echo "$result"
ratio=$(echo "$result" | sed -n 's/^json .*ratio=\([0-9.]*\).*/\1/p')

failed=0
if awk -v r="$ratio" 'BEGIN { exit !(r <= 1.2) }'; then
    echo "PASS --json / listing: ${ratio}x (bar: at most 1.2x)"
else
    echo "FAIL --json / listing: ${ratio}x (bar: at most 1.2x)"
    failed=1
fi
if "$inspect" --json "$library"/* | /usr/bin/python3 -c '
import json, sys, jsonschema
document = json.load(sys.stdin)
jsonschema.Draft202012Validator(json.load(open(sys.argv[1]))).validate(document)
assert len(document) == 1000 and all(entry["error"] is None for entry in document)
' "$root/docs/kodra-inspect.schema.json"; then
    echo "PASS the document of 1,000 files validates"
else
    echo "FAIL the document of 1,000 files does not validate"
    failed=1
fi
exit $failed
