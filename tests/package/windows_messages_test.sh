#!/usr/bin/env bash
# windows_messages_test.sh WINE PROGRAM: kodra-wizard.exe, a program of the GUI subsystem, still writes
# Qt's messages to the standard error it was given (a redirection here): a copy of the program in a folder
# of its own (its settings stay there) started with a style that doesn't exist, whose warning Qt writes
# while the window is made. The program is ended once the warning is there; one that ends without it
# fails the test. No time limit of its own: the test's timeout is the bound.
set -uo pipefail
wine=$1 program=$2
source "$(dirname "$(realpath "$0")")/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$(dirname "$program")/libkodramtr.dll" "$work/"
: >"$work/errors"
"$wine" "$work/$(basename "$program")" -style kodra-no-such-style >/dev/null 2>"$work/errors" &
pid=$!
until grep -q 'kodra-no-such-style' "$work/errors"; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if grep -q "invalid style override 'kodra-no-such-style'" "$work/errors"; then
    pass "Qt's warning reached standard error: $(grep -m1 'kodra-no-such-style' "$work/errors")"
else
    fail "no warning on standard error: $(head -c 2000 "$work/errors")"
fi
finish
