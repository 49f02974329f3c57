#!/usr/bin/env bash
# package_test.sh BUILD SOURCE LIBDIR: the Debian package, as a user gets it. Builds it from BUILD with cpack
# (or takes $KODRA_DEB, the one scripts/package.sh made), checks its name, fields and file list, validates
# its desktop entry, metainfo and manual pages, runs lintian, unpacks it into a scratch root and runs its
# programs from there: kodra-inspect, and the wizard as a non-root user with a home of its own, started from
# the desktop entry's command line with two Matroska files, going through the three pages with the keyboard
# to one job of both files with the real mkvextract (and a second wizard, started meanwhile, in a window of
# its own).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
build=$1 source=$2 libdir=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kodra-package.XXXXXX")
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

# --- the package file
deb=${KODRA_DEB:-}
if [[ -z $deb ]]; then
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log" >&2
        fail "cpack"
        finish
    fi
    deb=$(echo "$scratch"/cpack/kodra-wizard_*.deb)
fi
[[ -f $deb ]] || { fail "no package: $deb"; finish; }
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version) arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "kodra-wizard_${version}_${arch}.deb" ]] || fail "package file name $(basename "$deb")"
[[ $version == "$(sed -n 's/^project(KodraWizard VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ]] ||
    fail "package version $version is not the project's"
[[ $(field Package) == kodra-wizard && $(field Architecture) == "$arch" ]] || fail "Package/Architecture fields"
[[ $(field Recommends) == *mkvtoolnix* ]] || fail "Recommends: '$(field Recommends)' (mkvtoolnix expected)"
# Qt's own translations, for the standard dialogs of a translated window.
[[ $(field Recommends) == *qt6-translations-l10n* ]] ||
    fail "Recommends: '$(field Recommends)' (qt6-translations-l10n expected)"
# Depends comes from the shared libraries the programs load: Qt's widgets, C and C++ runtimes, and no
# package for the reader, which the package carries itself.
depends=$(field Depends)
for needed in libc6 libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    [[ ", $depends" == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $depends != *kodramtr* ]] || fail "Depends names the reader: $depends"
pass "package $(basename "$deb"): Depends: $depends"

# Owner root and the usual modes: programs 755, everything else 644.
odd=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && ($2 != "root/root" || ($6 ~ /\/bin\// ? $1 != "-rwxr-xr-x" : $1 != "-rw-r--r--"))')
[[ -z $odd ]] && pass "owners and modes" || fail "owners or modes: $odd"

# lintian: no error (warnings and notes are listed for the reader of the log).
if lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1; then
    pass "lintian: no error"
else
    fail "lintian: $(cat "$scratch/lintian.log")"
fi
grep -v 'running with root' "$scratch/lintian.log" || true

# --- unpacked
root=$scratch/root
dpkg-deb -x "$deb" "$root"
chmod -R a-w "$root"  # as installed: the program's folders are not the user's, whoever runs the test
check_file_list "$root/usr" "$libdir"
check_runpath "$root/usr" "$libdir"
check_inspect "$root/usr" "$source/tests/data" "$build/src/inspection/kodra-inspect"
check_extract "$root/usr" "$source/tests/data"

desktop=$root/usr/share/applications/io.github.kodrawizard.KodraWizard.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] && pass "desktop-file-validate" || fail "desktop-file-validate: $out"
# %F: the files chosen together in Open With go to one wizard.
grep -qx 'Exec=kodra-wizard %F' "$desktop" || fail "Exec line: $(grep ^Exec= "$desktop")"
# The types it opens: each one shared-mime-info knows, every extension the wizard takes among them as the
# desktop names files by their globs, and the metainfo's media types the same.
mime_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
for type in $mime_types; do
    [[ -f /usr/share/mime/$type.xml ]] || fail "MimeType $type: shared-mime-info doesn't know it"
done
for extension in mkv mka webm mk3d; do
    globbed=$(awk -F: -v glob="*.$extension" '$3 == glob { print $2 }' /usr/share/mime/globs2)
    [[ -n $globbed ]] && grep -qx "$globbed" <<<"$mime_types" ||
        fail ".$extension is $globbed to shared-mime-info, not among the desktop entry's types: $mime_types"
done
grep -qx 'audio/webm' <<<"$mime_types" || fail "MimeType lacks audio/webm: $mime_types"
pass "MimeType:" $mime_types
icon=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/s/^Icon=//p' "$desktop")  # the entry's own, not its action's
for size in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "icon $png: $(file -b "$png")"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon $icon.svg"

metainfo=$root/usr/share/metainfo/io.github.kodrawizard.KodraWizard.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) && pass "appstreamcli validate" || fail "appstreamcli validate: $out"
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) && pass "appstreamcli validate-tree" || fail "appstreamcli validate-tree: $out"
media_types=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)
[[ $media_types == "$mime_types" ]] || fail "metainfo media types $media_types, desktop entry's $mime_types"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $root/usr/share/applications/$launchable ]] || fail "the metainfo launches '$launchable', which isn't installed"
# The metainfo shows the README's screenshots, all of them and no other.
readme_shots=$(grep -o 'docs/screenshots/[^)]*\.png' "$source/README.md" | xargs -n1 basename | sort -u)
meta_shots=$(sed -n 's|.*<image>.*/\([^/]*\.png\)</image>.*|\1|p' "$metainfo" | sort -u)
[[ $readme_shots == "$meta_shots" ]] && pass "screenshots" || fail "screenshots: README has $readme_shots; metainfo has $meta_shots"
grep -q '<project_license>MIT</project_license>' "$metainfo" && grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
    fail "metainfo licences"

for page in kodra-wizard kodra-inspect kodra-extract; do
    man=$root/usr/share/man/man1/$page.1.gz
    gzip -dc "$man" >"$scratch/$page.1"
    out=$(mandoc -Tlint -Wstyle "$scratch/$page.1" 2>&1) && pass "mandoc -Tlint $page.1" || fail "mandoc -Tlint $page.1: $out"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null) && [[ -z $out ]] || fail "man --warnings $page.1: $out"
    for section in SYNOPSIS OPTIONS "EXIT STATUS" FILES EXAMPLES; do
        grep -q "^\.SH \"\?$section\"\?$" "$scratch/$page.1" || fail "$page.1 has no $section section"
    done
done
# Every option a program's usage names is in its manual page.
for program in kodra-inspect kodra-extract; do
    usage=$("$root/usr/bin/$program" --help 2>&1)
    options=$(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)
    [[ -n $options ]] || fail "$program --help names no option: $usage"
    for option in $options; do
        grep -qF -- "${option//-/\\-}" "$scratch/$program.1" || fail "$program.1 doesn't document $option"
    done
    [[ $("$root/usr/bin/$program" --version 2>&1) == *"$version"* ]] || fail "$program --version doesn't say $version"
done

# --- the wizard of the package, as a non-root user, from the menu's command line
user_run=()
if [[ $(id -u) == 0 ]]; then
    uid=$(id -u nobody) gid=$(id -g nobody)
    user_run=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
fi
home=$scratch/home
mkdir -p "$home/Videos" "$home/bin" "$scratch/run"
film="$home/Videos/my film.mkv"  # a blank in the name, as the desktop hands it over
cp "$source/tests/data/av_sub_chap_att.mkv" "$film"
second="$home/Videos/second.mkv"  # one video track, like the film's: the film's selection takes it
cp "$source/tests/data/plain.mkv" "$second"
# The mkvextract on PATH: the real tool, behind a stand-in that records each run in a folder of its own
# (several files run at the same time).
real_tool=$(command -v mkvextract)
cat >"$home/bin/mkvextract" <<TOOL
#!/bin/sh
mkdir -p "\$HOME/tool-runs"
run=\$(mktemp -d "\$HOME/tool-runs/run.XXXXXX")
printf '%s\0' "\$@" >"\$run/args"
"$real_tool" "\$@"
status=\$?
echo \$status >"\$run/status"
exit \$status
TOOL
chmod 755 "$home/bin/mkvextract"
cp "$here/common.sh" "$here/drive_wizard.sh" "$scratch/"
chmod 700 "$scratch/run"
[[ ${#user_run[@]} == 0 ]] || chown -R "$uid:$gid" "$home" "$scratch/run"
"${user_run[@]}" env -i HOME="$home" PATH="$home/bin:/usr/bin:/bin" XDG_RUNTIME_DIR="$scratch/run" LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$scratch/drive_wizard.sh" "$root" "$home/results" "$film" "$second" \
    >"$scratch/wizard.log" 2>&1
results=$home/results
if [[ -e $results/abandoned ]]; then
    fail "driving the wizard: $(cat "$results/abandoned"); its output: $(tail -20 "$scratch/wizard.log")"
fi
[[ $(cat "$results/exit-status" 2>/dev/null) == 0 ]] || fail "wizard exit status '$(cat "$results/exit-status" 2>/dev/null)'"
# The wizard started while the first was open had a window of its own, and Esc (Cancel) ended it.
[[ $(cat "$results/windows-during-second" 2>/dev/null) == 2 && $(cat "$results/second-exit-status" 2>/dev/null) == 0 ]] &&
    pass "a second wizard in a window of its own" ||
    fail "second wizard: $(cat "$results/windows-during-second" 2>/dev/null) main windows, exit status '$(cat "$results/second-exit-status" 2>/dev/null)'"
sizes=$(cat "$results/icon-sizes" 2>/dev/null)
for size in 16x16 32x32 48x48 128x128; do [[ " $sizes " == *" $size "* ]] || fail "window icon without $size: $sizes"; done

# Settings in the user's configuration folder (the program folder isn't the user's), the tool from PATH.
ini=$home/.config/kodra-wizard/Kodra.ini
if [[ -f $ini ]]; then
    grep -qx "mkvtoolnix_folder=$home/bin/mkvextract" "$ini" && pass "settings in $ini, tool from PATH" ||
        fail "tool in $ini: $(grep mkvtoolnix_folder "$ini")"
else
    fail "no settings file $ini"
fi
check_file_list "$root/usr" "$libdir"  # nothing was written into the program's folders
# The job file: one of this wizard's own while it ran, owner-only, and gone at exit.
jobs=$(grep -c ' kodraX-[0-9]*-[0-9a-f]\{8\}\.bat$' "$results/runtime-during" 2>/dev/null)
[[ $jobs == 1 ]] && grep -q '^-rwx------ .* kodraX-' "$results/runtime-during" && pass "job file in XDG_RUNTIME_DIR" ||
    fail "job file while page 3 showed: $(cat "$results/runtime-during" 2>/dev/null)"
left=$(find "$scratch/run" -name 'kodraX-*')
[[ -z $left ]] || fail "job file left after exit: $left"

# One extraction run of the tool a file (the runs that take tracks), in their order, each with the command
# line kodra-inspect prints for its file (every item ticked; the wizard's default chapters format is the
# simple one; the second file's one video track is the like of the film's), but for the work folder the
# wizard's tool writes into: the files opened together are one job of one wizard, each run once.
extraction_runs=()
for input in "$film" "$second"; do  # in the order of the files, whatever order they ran in
    for run in "$home"/tool-runs/*/; do
        tr '\0' '\n' <"$run/args" | grep -qx tracks && [[ $(tr '\0' '\n' <"$run/args" | head -1) == "$input" ]] &&
            extraction_runs+=("$run")
    done
done
mapfile -t lines < <("$root/usr/bin/kodra-inspect" --commands "$home/Videos/" --simple-chapters --tool "$home/bin/mkvextract" "$film" "$second")
if [[ ${#extraction_runs[@]} != 2 ]]; then
    fail "${#extraction_runs[@]} extraction runs of the tool (two expected): $(for r in "${extraction_runs[@]}"; do tr '\0' ' ' <"$r/args"; echo; done)"
else
    for i in 0 1; do
        line=${lines[$i]:-}
        run=${extraction_runs[$i]}
        if [[ $line != "\"$home/bin/mkvextract\" "* || $line == *[\;\|\&\<\>\`]* || $line == *'$('* ]]; then
            # Only one quoted command line is read back by the shell, nothing that would run something.
            fail "kodra-inspect --commands printed no command line: $line; the wizard ran: $(tr '\0' ' ' <"$run/args")"
            continue
        fi
        eval "set -- $line"
        shift  # the tool
        # The wizard's run writes each output into the file's work folder inside the output folder,
        # kodra-inspect's line in place: the same line but for that folder, which every output goes through.
        videos="$home/Videos"
        work_re="$videos/\.kodra-[0-9]+-[0-9a-f]{8}/[0-9]+/"
        through_work=$(tr '\0' '\n' <"$run/args" | grep -cE "^([0-9]+:)?$work_re")
        outputs=$(printf '%s\n' "${@:2}" | grep -cE "^([0-9]+:)?$videos/")
        if cmp -s <(printf '%s\0' "$@") <(sed -zE "s|$work_re|$videos/|" "$run/args") &&
            [[ $through_work == "$outputs" && $outputs -gt 0 ]]; then
            pass "the wizard ran kodra-inspect's command line of file $((i + 1)), once, its outputs in the work folder"
        else
            fail "the tool ran with: $(tr '\0' ' ' <"$run/args"); kodra-inspect prints: $line"
        fi
        [[ $(cat "$run/status") == 0 ]] || fail "the tool's exit status: $(cat "$run/status")"
    done
fi

# The outputs are what the real tool makes of the file itself.
reference=$scratch/reference
mkdir "$reference"
"$real_tool" "$film" tracks 0:"$reference/1" 1:"$reference/2" 2:"$reference/3" \
    attachments 1:"$reference/notes.txt" 2:"$reference/cover.png" chapters -s "$reference/chapters.txt" >/dev/null
# expect_same NAME-START REFERENCE: the one output whose name starts so has the reference's bytes.
expect_same() {
    local made=("$home/Videos/$1"*)
    if [[ ${#made[@]} == 1 && -f ${made[0]} ]] && cmp -s "${made[0]}" "$2"; then
        pass "extracted $(basename "${made[0]}")"
    else
        fail "output $1*: $(ls "$home/Videos")"
    fi
}
expect_same "my film_track1." "$reference/1"
expect_same "my film_track2." "$reference/2"
expect_same "my film_track3." "$reference/3"
expect_same "notes.txt" "$reference/notes.txt"
expect_same "cover.png" "$reference/cover.png"
expect_same "my film_Chapters.txt" "$reference/chapters.txt"
"$real_tool" "$second" tracks 0:"$reference/second" >/dev/null
expect_same "second_track1." "$reference/second"
finish
