#!/bin/sh
# The big benchmark files, made once in $out (bench/out, not committed) and reused. Sourced by the run.sh
# scripts: `out=DIR; . bench/files.sh; bench_file NAME` prints the path of file NAME, making it first if
# needed:
#   mkvmerge_20mb      ~20 MB mkvmerge file: MPEG-4 video, AAC, subtitles, chapters, a 200 KB attachment;
#                      SeekHead in front, Cues and Tags after the Clusters
#   mkvmerge_1gb       the same appended 50 times (~1 GB, the same metadata)
#   live_no_index_1gb  mkvmerge_1gb through ffmpeg's live mode to a pipe: Segment of unknown size, no
#                      SeekHead (the header with the attachment outgrows what ffmpeg keeps to write one),
#                      ~25,000 small Clusters to the end
#   no_seek_index_1gb  mkvmerge_1gb remuxed with mkvmerge --engage no_meta_seek: no SeekHead, Cues and
#                      Tags after the Clusters
#   attachments_10k    10,000 small attachments (description, name, MIME type) and one subtitle track
# Needs ffmpeg, mkvmerge and python3.

: "${out:?set out to the folder of the benchmark files}"

bench_ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

bench_file() {
    case $1 in
        mkvmerge_20mb) bench_path=$out/bench_20mb.mkv ;;
        mkvmerge_1gb) bench_path=$out/bench_1gb.mkv ;;
        live_no_index_1gb) bench_path=$out/live_no_index_1gb.mkv ;;
        no_seek_index_1gb) bench_path=$out/no_seek_index_1gb.mkv ;;
        attachments_10k) bench_path=$out/attachments_10k.mkv ;;
        *) echo "no benchmark file $1" >&2; return 2 ;;
    esac
    if [ ! -s "$bench_path" ]; then
        (bench_make "$1" "$bench_path") >&2 || return 1
    fi
    echo "$bench_path"
}

# Runs in a subshell of its own (bench_file): its variables and temporary folder stay there.
bench_make() {
    echo "making $2 ..."
    mkdir -p "$out"
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    case $1 in
        mkvmerge_20mb)
            bench_ff -f lavfi -i testsrc2=size=640x360:rate=25:duration=40 -f lavfi -i sine=frequency=440:duration=40 \
                -c:v mpeg4 -b:v 4M -c:a aac -b:a 128k "$tmp/src.mkv" || return 1
            printf '1\n00:00:01,000 --> 00:00:02,000\nHello\n' >"$tmp/subs.srt"
            printf 'CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:00:20.000\nCHAPTER02NAME=Two\n' >"$tmp/ch.txt"
            head -c 200000 /dev/urandom >"$tmp/font.bin"
            mkvmerge -q -o "$2.part" "$tmp/src.mkv" "$tmp/subs.srt" --chapters "$tmp/ch.txt" \
                --attachment-mime-type application/octet-stream --attach-file "$tmp/font.bin" || return 1
            ;;
        mkvmerge_1gb)
            # Appending the same file 50 times gives ~1 GB with the same metadata.
            small=$(bench_file mkvmerge_20mb) || return 1
            python3 -c 'import json, sys; print(json.dumps([sys.argv[1]] + ["+", sys.argv[1]] * 49))' "$small" \
                >"$tmp/options.json"
            mkvmerge -q -o "$2.part" "@$tmp/options.json" || return 1
            ;;
        live_no_index_1gb)
            big=$(bench_file mkvmerge_1gb) || return 1
            bench_ff -i "$big" -map 0 -c copy -live 1 -f matroska pipe:1 >"$2.part" || return 1
            ;;
        no_seek_index_1gb)
            big=$(bench_file mkvmerge_1gb) || return 1
            mkvmerge -q --engage no_meta_seek -o "$2.part" "$big" || return 1
            ;;
        attachments_10k)
            printf '1\n00:00:01,000 --> 00:00:02,000\nHello\n' >"$tmp/subs.srt"
            # mkvmerge takes the 30,000 arguments from an option file.
            python3 - "$tmp" >"$tmp/options.json" <<'PY'
import json, os, sys
tmp = sys.argv[1]
args = []
for i in range(10000):
    path = os.path.join(tmp, "font%05d.ttf" % i)
    with open(path, "wb") as f:
        f.write(os.urandom(64 + i % 200))
    args += ["--attachment-description", "font %d" % i, "--attachment-mime-type", "font/ttf", "--attach-file", path]
args.append(os.path.join(tmp, "subs.srt"))
print(json.dumps(args))
PY
            mkvmerge -q -o "$2.part" "@$tmp/options.json" || return 1
            ;;
    esac
    mv "$2.part" "$2"
}

# bench_library KIND: the folder of a library of files (made once and kept in $out), echoed:
#   mixed    20 files of about 20 MB (mkvmerge_20mb) and, named last, two of about 1 GB (mkvmerge_1gb)
#   uniform  30 files of about 20 MB
#   small    1,000 files of a few kB (a second of audio, subtitles, an attachment)
bench_library() {
    library=$out/library-$1
    if [ ! -f "$library/.made" ]; then
        rm -rf "$library"
        mkdir -p "$library"
        case $1 in
            mixed | uniform)
                small=$(bench_file mkvmerge_20mb) || return 1
                count=30
                [ "$1" = mixed ] && count=20
                for i in $(seq -w 1 $count); do cp "$small" "$library/ep$i.mkv"; done
                if [ "$1" = mixed ]; then
                    big=$(bench_file mkvmerge_1gb) || return 1
                    cp "$big" "$library/ep21.mkv"
                    cp "$big" "$library/ep22.mkv"
                fi
                ;;
            small)
                tmp=$(mktemp -d)
                bench_ff -f lavfi -i sine=frequency=440:duration=1 -c:a aac -b:a 32k "$tmp/a.m4a" || return 1
                printf '1\n00:00:00,100 --> 00:00:00,900\nHello\n' >"$tmp/s.srt"
                printf 'notes\n' >"$tmp/notes.txt"
                mkvmerge -q -o "$tmp/tiny.mkv" "$tmp/a.m4a" "$tmp/s.srt" --attach-file "$tmp/notes.txt" || return 1
                for i in $(seq -w 1 1000); do cp "$tmp/tiny.mkv" "$library/ep$i.mkv"; done
                rm -rf "$tmp"
                ;;
            *) echo "no library $1" >&2; return 2 ;;
        esac
        touch "$library/.made"
    fi
    echo "$library"
}
