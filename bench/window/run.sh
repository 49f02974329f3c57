#!/bin/sh
# The window with big lists (offscreen): one tick and Check All with 10,000 attachments, and the chapters
# preview of 10,000 chapters against mkvextract's own listing of them; prints the medians and the bars.
#
#   bench/window/run.sh [BUILD_DIR]      (default: build)   env: RUNS (default 7), OUT (default bench/out)
#
# The two files are made once with mkvmerge and kept in OUT.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${OUT:-$root/bench/out}
mkdir -p "$out"
cmake --build "$build" -j6 --target bench_window
attachments=$out/attachments_10000.mkv
chapters=$out/chapters_10000.mkv
if [ ! -s "$attachments" ] || [ ! -s "$chapters" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=2 -c:a flac "$work/tone.flac"
    python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
args = ["--quiet", "-o", work + "/attachments.mkv"]
for i in range(10000):
    name = "%s/a%05d.txt" % (work, i)
    open(name, "w").write("attachment %d\n" % i)
    args += ["--attachment-mime-type", "text/plain", "--attach-file", name]
args.append(work + "/tone.flac")
json.dump(args, open(work + "/attachments.json", "w"))
with open(work + "/chapters.txt", "w") as c:
    for i in range(1, 10001):
        ms = i * 100
        c.write("CHAPTER%05d=%02d:%02d:%02d.%03d\nCHAPTER%05dNAME=Chapter %d\n"
                % (i, ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000, i, i))
PY
    mkvmerge "@$work/attachments.json"
    mv "$work/attachments.mkv" "$attachments"
    mkvmerge --quiet -o "$chapters" --chapters "$work/chapters.txt" "$work/tone.flac"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/window/bench_window" "$attachments" "$chapters" "${RUNS:-7}"
