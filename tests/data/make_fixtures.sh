#!/bin/sh
# Regenerates the small Matroska fixtures in this folder, and next to each FILE its ground truth:
# FILE.json (mkvmerge -J), FILE.mkvinfo.txt (mkvinfo) and FILE.tags.xml (mkvextract tags; the per-track
# "BPS" statistics live there). Needs mkvmerge, mkvinfo, mkvextract and ffmpeg.
# Output is reproducible: mkvmerge runs with --deterministic, ffmpeg with bitexact flags and one thread.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1 "$@"; }
mm() { mkvmerge --quiet --deterministic 20240601 "$@"; }
bitexact="-fflags +bitexact -flags:v +bitexact -flags:a +bitexact"

# Sources: a tiny test picture, a tone, a subtitle file, chapters, two attachments and a cue sheet.
# shellcheck disable=SC2086
ff -f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4 -q:v 20 $bitexact "$work/video.avi"
# shellcheck disable=SC2086
ff -f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -ac 2 -c:a aac -b:a 24k $bitexact "$work/audio.m4a"
# shellcheck disable=SC2086
ff -f lavfi -i sine=frequency=330:sample_rate=8000:duration=2 -ac 1 -c:a flac -sample_fmt s16 $bitexact \
    "$work/tone.flac"
# shellcheck disable=SC2086
ff -f lavfi -i testsrc=size=16x16:rate=1 -frames:v 1 $bitexact "$work/cover.png"

cat >"$work/subs.srt" <<'SRT'
1
00:00:00,100 --> 00:00:00,400
Hello

2
00:00:00,500 --> 00:00:00,900
World
SRT

cat >"$work/chapters.txt" <<'CHAP'
CHAPTER01=00:00:00.000
CHAPTER01NAME=Intro
CHAPTER02=00:00:00.500
CHAPTER02NAME=Main
CHAP

printf 'Kodra fixture notes.\n' >"$work/notes.txt"

cat >"$work/tone.cue" <<'CUE'
PERFORMER "Kodra Test"
TITLE "Fixture Album"
FILE "tone.flac" WAVE
  TRACK 01 AUDIO
    TITLE "First Tone"
    PERFORMER "Kodra Test"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    TITLE "Second Tone"
    PERFORMER "Kodra Test"
    INDEX 01 00:01:00
CUE

# (1) video + audio + subtitles, chapters, two attachments (the second without a description).
mm -o "$here/av_sub_chap_att.mkv" --title "Fixture One" \
    "$work/video.avi" "$work/audio.m4a" "$work/subs.srt" \
    --chapters "$work/chapters.txt" \
    --attachment-description "Release notes" --attachment-mime-type text/plain --attach-file "$work/notes.txt" \
    --attachment-mime-type image/png --attach-file "$work/cover.png"

# (2) FLAC audio with chapters and tags imported from a cue sheet.
mm -o "$here/flac_cue.mka" --chapters "$work/tone.cue" "$work/tone.flac"

# (3) one video track, no chapters, no attachments, no statistics tags.
mm -o "$here/plain.mkv" --disable-track-statistics-tags "$work/video.avi"

# (4) ffmpeg's own muxer: Tags and Cues after the clusters, the SeekHead pointing there.
# shellcheck disable=SC2086
ff -i "$work/video.avi" -i "$work/audio.m4a" -i "$work/subs.srt" -map 0 -map 1 -map 2 -c copy $bitexact \
    -f matroska "$here/ffmpeg_layout.mkv"

# (5) live-style: written to a pipe, so the Segment (and the Clusters) have unknown sizes.
# shellcheck disable=SC2086
ff -i "$work/video.avi" -i "$work/audio.m4a" -map 0 -map 1 -c copy $bitexact -live 1 -f matroska pipe:1 \
    >"$here/live_unknown_size.mkv"

# (6) track languages as mkvmerge writes them today (3-letter Language plus LanguageBCP47; for English
# only LanguageBCP47 "en", the legacy element being the default), names with non-ASCII text, the default
# flag cleared and the forced flag set on some tracks (absent elsewhere), NUMBER_OF_BYTES statistics.
mm -o "$here/languages_bcp47.mkv" \
    --language 0:ger --track-name 0:Hauptfilm "$work/video.avi" \
    --language 0:pt-BR --track-name "0:Comentário do diretor" --default-track-flag 0:0 "$work/audio.m4a" \
    --language 0:und --forced-display-flag 0:1 "$work/subs.srt" \
    --language 0:en --track-name 0:English "$work/subs.srt" \
    --language 0:zh-Hans-CN --default-track-flag 0:0 --forced-display-flag 0:1 "$work/subs.srt"

# (7) the legacy 3-letter Language element alone (no LanguageBCP47), no statistics tags, no names.
mm -o "$here/languages_legacy.mkv" --disable-language-ietf --disable-track-statistics-tags \
    --language 0:fre "$work/tone.flac" \
    --language 0:jpn --default-track-flag 0:0 "$work/subs.srt" \
    --language 0:und --forced-display-flag 0:1 "$work/subs.srt"

# (8) no seek index at all: Cues and the statistics Tags after the Clusters can only be found from the end.
mm -o "$here/no_seek_index.mkv" --engage no_meta_seek --chapters "$work/chapters.txt" \
    --attachment-mime-type text/plain --attach-file "$work/notes.txt" "$work/video.avi" "$work/audio.m4a"

# (9) live, no seek index: written to a pipe with more than ffmpeg keeps of a header (a 34 KB
# attachment), so no SeekHead is written; the Segment's size is unknown, the Clusters run to the end.
awk 'BEGIN { for (i = 0; i < 700; i++) printf "Kodra fixture line %04d, padding the attachment.\n", i }' \
    >"$work/long.txt"
# shellcheck disable=SC2086
ff -i "$work/video.avi" -i "$work/audio.m4a" -attach "$work/long.txt" -metadata:s:2 mimetype=text/plain \
    -map 0 -map 1 -c copy $bitexact -live 1 -f matroska pipe:1 >"$here/live_no_index.mkv"

# (10) WebM as browsers and video sites give it: VP9 and Opus, by ffmpeg's webm muxer (DocType "webm").
# shellcheck disable=SC2086
ff -f lavfi -i testsrc=size=64x48:rate=10:duration=1 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=1 \
    -c:v libvpx-vp9 -b:v 40k -deadline good -cpu-used 8 -c:a libopus -b:a 24k $bitexact "$here/vp9_opus.webm"

# (11) stereo 3D Matroska: the video track's StereoMode set (side by side, left first).
mm -o "$here/stereo.mk3d" --stereo-mode 0:side_by_side_left_first "$work/video.avi"

for f in av_sub_chap_att.mkv flac_cue.mka plain.mkv ffmpeg_layout.mkv live_unknown_size.mkv languages_bcp47.mkv \
    languages_legacy.mkv no_seek_index.mkv live_no_index.mkv vp9_opus.webm stereo.mk3d; do
    mkvmerge -J "$here/$f" | sed "s|$here/||g" >"$here/$f.json"
    mkvinfo "$here/$f" | sed "s|$here/||g" >"$here/$f.mkvinfo.txt"
    mkvextract "$here/$f" tags - >"$here/$f.tags.xml"
done
