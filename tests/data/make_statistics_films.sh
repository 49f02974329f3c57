#!/bin/sh
# Makes in OUT the films whose track statistics the output check must read right; the end-to-end tests
# run it into a temporary folder (the films are too large to keep here):
#   film.mkv      20 s of H.264 video (a key frame a second) and AAC audio, by mkvmerge: its statistics
#                 are current (written with the Segment, in the same second)
#   cut.mkv       its first 5 s cut by ffmpeg (-t 5 -map 0 -c copy): the whole film's statistics kept,
#                 the Segment now written by Lavf
#   retagged.mkv  its first 5 s by mkvmerge (--split), then given the whole film's tags by mkvpropedit
#                 with their statistics naming an older mkvmerge
#   vobsub.mkv    the film and a VobSub track of 300 pictures (make_vobsub.py), by mkvmerge: the track's
#                 NUMBER_OF_BYTES is many times its .idx, most of it is the .sub
# Needs ffmpeg (libx264), mkvmerge, mkvextract, mkvpropedit and python3.
#   make_statistics_films.sh OUT
set -eu
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1 \
    -f lavfi -i testsrc=size=160x120:rate=25:duration=20 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 \
    -c:v libx264 -preset ultrafast -g 25 -c:a aac -b:a 64k "$work/source.mp4"
mkvmerge --quiet -o "$out/film.mkv" "$work/source.mp4"

ffmpeg -nostdin -hide_banner -loglevel error -y -i "$out/film.mkv" -t 5 -map 0 -c copy "$out/cut.mkv"

mkvmerge --quiet -o "$out/retagged.mkv" --split parts:00:00:00-00:00:05 "$out/film.mkv"
mkvextract "$out/film.mkv" tags "$work/tags.xml"
writer=$(mkvmerge --version | head -n 1)
python3 - "$work/tags.xml" "$writer" <<'PY'
import sys
path, writer = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8-sig").read()
assert writer in text, "the statistics name " + writer
open(path, "w", encoding="utf-8").write(text.replace(writer, "mkvmerge v70.0.0 ('Caught In The Light') 64-bit"))
PY
mkvpropedit --quiet "$out/retagged.mkv" --tags "all:$work/tags.xml"

python3 "$here/make_vobsub.py" "$work/subs"
mkvmerge --quiet -o "$out/vobsub.mkv" "$out/film.mkv" "$work/subs.idx"
