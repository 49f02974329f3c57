#!/usr/bin/env bash
# install_test.sh BUILD SOURCE LIBDIR: `cmake --install` into a scratch prefix, then that prefix moved
# elsewhere: every file is there, and the programs still start from the new place, with the reader and the
# translations of that place.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
build=$1 source=$2 libdir=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kodra-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if ! cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install into $scratch/first"
    finish
fi
check_file_list "$scratch/first" "$libdir"

mv "$scratch/first" "$scratch/moved"
check_file_list "$scratch/moved" "$libdir"
check_runpath "$scratch/moved" "$libdir"
check_inspect "$scratch/moved" "$source/tests/data" "$build/src/inspection/kodra-inspect"
check_extract "$scratch/moved" "$source/tests/data"

# The wizard's first window (the tool dialog of a first start) comes up from the moved prefix, carrying the
# program's icon.
mkdir -m 700 "$scratch/home" "$scratch/run"
env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$here/show_wizard.sh" "$scratch/moved/bin/kodra-wizard" "$scratch/shown"
if [[ -s $scratch/shown ]]; then
    pass "kodra-wizard of the moved prefix shows '$(head -1 "$scratch/shown")'"
    sizes=$(sed -n 2p "$scratch/shown")
    for size in 16x16 32x32 48x48 128x128; do
        [[ " $sizes " == *" $size "* ]] || fail "the window's icon has no $size picture (it has: $sizes)"
    done
else
    fail "kodra-wizard of the moved prefix showed no window"
fi

# Under a German locale it speaks German with the translations of the moved prefix: a file that isn't
# Matroska, given on the command line, brings up its box titled "Fehler" ("Error"). The settings (beside
# the program, whose folder can be written here) name a tool, so that the tool dialog stays away.
printf '[PATH]\nmkvtoolnix_folder=/bin/true\n' >"$scratch/moved/bin/Kodra.ini"
env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 HOME="$scratch/home" \
    XDG_RUNTIME_DIR="$scratch/run" xvfb-run -a -s "-screen 0 1280x1024x24" "$here/show_wizard.sh" \
    "$scratch/moved/bin/kodra-wizard" "$scratch/german" '^Fehler$' '^Error$' "$source/tests/data/README.md"
if [[ -s $scratch/german && $(sed -n 2p "$scratch/german") != instead ]]; then
    pass "kodra-wizard of the moved prefix speaks German: a box '$(head -1 "$scratch/german")'"
else
    fail "kodra-wizard of the moved prefix showed no German box under LANG=de_DE.UTF-8: '$(head -1 "$scratch/german" 2>/dev/null)'"
fi
finish
