# Helpers of the package tests (sourced). Every check that fails says what it saw; the script goes on to
# the next check, so that one run lists every fault, and the test fails at the end.
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

pass() { echo "ok: $*"; }

# check DESCRIPTION COMMAND...: runs COMMAND, a failure when it exits non-zero.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

finish() {
    if ((failures)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# expected_files PREFIX LIBDIR: the files an install holds, relative to its prefix, sorted.
expected_files() {
    local libdir=$2
    {
        echo "bin/kodra-extract"
        echo "bin/kodra-inspect"
        echo "bin/kodra-wizard"
        echo "$libdir/kodra-wizard/libkodramtr.so"
        echo "share/applications/io.github.kodrawizard.KodraWizard.desktop"
        echo "share/doc/kodra-wizard/changelog.gz"
        echo "share/doc/kodra-wizard/copyright"
        for size in 16 22 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/kodra-wizard.png"; done
        echo "share/icons/hicolor/scalable/apps/kodra-wizard.svg"
        echo "share/kio/servicemenus/kodra-wizard-extract.desktop"
        echo "share/man/man1/kodra-extract.1.gz"
        for language in de es fr; do echo "share/kodra-wizard/translations/kodra_$language.qm"; done
        echo "share/kodra-wizard/kodra-inspect.schema.json"
        echo "share/man/man1/kodra-inspect.1.gz"
        echo "share/man/man1/kodra-wizard.1.gz"
        echo "share/metainfo/io.github.kodrawizard.KodraWizard.metainfo.xml"
    } | LC_ALL=C sort
}

# check_file_list PREFIX LIBDIR: the prefix holds exactly the expected files, nothing missing, nothing more.
check_file_list() {
    local prefix=$1 libdir=$2 diff
    diff=$(diff <(expected_files "$prefix" "$libdir") <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort))
    if [[ -z $diff ]]; then pass "file list under $prefix"; else fail "file list under $prefix (< expected, > found):"$'\n'"$diff"; fi
}

# check_runpath PREFIX LIBDIR: the wizard finds the reader beside itself ($ORIGIN), in the prefix it runs
# from, and nothing else; kodra-inspect and kodra-extract have the reader linked in, load no reader at all
# and have no RUNPATH (the loader finds the C library at once).
check_runpath() {
    local prefix=$1 libdir=$2 program runpath resolved
    for program in kodra-inspect kodra-extract kodra-wizard; do
        runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
        if [[ $program == kodra-wizard ]]; then
            [[ $runpath == "\$ORIGIN/../$libdir/kodra-wizard" ]] || fail "$program's RUNPATH is '$runpath'"
        else
            [[ -z $runpath ]] || fail "$program has a RUNPATH, '$runpath', though it loads no library of ours"
        fi
        resolved=$(ldd "$prefix/bin/$program" | sed -n 's/^\s*libkodramtr\.so => \([^ ]*\).*/\1/p')
        if [[ $program != kodra-wizard ]]; then
            if [[ -z $resolved ]]; then pass "$program loads no reader"; else fail "$program loads the reader from '$resolved'"; fi
        elif [[ $(realpath -m "$resolved") == "$(realpath "$prefix/$libdir/kodra-wizard/libkodramtr.so")" ]]; then
            pass "$program loads the reader of $prefix"
        else
            fail "$program loads the reader from '$resolved'"
        fi
        if ldd "$prefix/bin/$program" | grep -q 'not found'; then fail "$program misses libraries: $(ldd "$prefix/bin/$program" | grep 'not found')"; fi
    done
}

# check_inspect PREFIX DATA REFERENCE: the installed kodra-inspect prints what the build's prints, and
# gives the documented exit status for a file that isn't Matroska and for a call without files.
check_inspect() {
    local prefix=$1 data=$2 reference=$3 status
    local file
    for file in "$data/flac_cue.mka" "$data/av_sub_chap_att.mkv"; do
        if cmp -s <("$prefix/bin/kodra-inspect" "$file" 2>&1) <("$reference" "$file" 2>&1); then
            pass "kodra-inspect of $prefix lists $(basename "$file")"
        else
            fail "kodra-inspect of $prefix: $(basename "$file") listed otherwise: $("$prefix/bin/kodra-inspect" "$file" 2>&1 | head -5)"
        fi
    done
    status=0
    "$prefix/bin/kodra-inspect" "$data/README.md" >/dev/null 2>&1 || status=$?
    [[ $status == 1 ]] || fail "kodra-inspect of $prefix: exit status $status for a file that isn't Matroska (1 expected)"
    status=0
    "$prefix/bin/kodra-inspect" >/dev/null 2>&1 || status=$?
    [[ $status == 2 ]] || fail "kodra-inspect of $prefix: exit status $status without a file (2 expected)"
}

# wait_window PID NAME-REGEX [OTHER-REGEX]: prints the id of the first visible window of that name, once
# there is one. Fails (status 1) when the program PID ends first, and (status 2, printing that window's
# name) when a window named OTHER-REGEX shows instead, an error box for example. No time limit of its own:
# the test's timeout is the bound.
wait_window() {
    local pid=$1 name=$2 other=${3:-} id
    while :; do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) || true
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        if [[ -n $other ]]; then
            id=$(xdotool search --onlyvisible --name "$other" 2>/dev/null | head -1) || true
            if [[ -n $id ]]; then
                xdotool getwindowname "$id"
                return 2
            fi
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
}

# window_icon_sizes WINDOW: the sizes of the window's icon as the window manager sees them ("16x16 ...").
window_icon_sizes() {
    xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | uniq | tr '\n' ' '
}

# check_extract PREFIX DATA: the installed kodra-extract extracts a fixture's audio and attachments as the tool
# itself does, and leaves nothing else in the output folder.
check_extract() {
    local prefix=$1 data=$2 work
    work=$(mktemp -d "${TMPDIR:-/tmp}/kodra-extract-check.XXXXXX")
    mkdir "$work/out" "$work/ref" "$work/run"
    if XDG_RUNTIME_DIR="$work/run" "$prefix/bin/kodra-extract" "$work/out" --tracks audio:* --attachments \
        "$data/av_sub_chap_att.mkv" >"$work/log" 2>&1 &&
        mkvextract "$data/av_sub_chap_att.mkv" tracks 1:"$work/ref/av_sub_chap_att_track2.aac" \
            attachments 1:"$work/ref/notes.txt" 2:"$work/ref/cover.png" >/dev/null &&
        diff -r "$work/out" "$work/ref" >/dev/null && [[ -z $(ls -A "$work/run") ]]; then
        pass "kodra-extract of $prefix extracts as the tool does"
    else
        fail "kodra-extract of $prefix: $(cat "$work/log"); $(ls -A "$work/out" "$work/run")"
    fi
    rm -rf "$work"
}
