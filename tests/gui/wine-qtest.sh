#!/usr/bin/env bash
# wine-qtest.sh WINE PROGRAM [ARGS...]: runs a QtTest program built for Windows under wine and prints its
# report. Under wine 8 a Windows program's standard output to a pipe reaches the pipe empty, so the
# report goes to a file (QtTest's -o) and is printed from there; the exit status is the program's.
# What wine itself prints goes to a file as well, printed after the report: the processes wine starts for
# a program inherit its standard output and error, and the desktop's explorer.exe, which the first program
# that makes a window starts (a Qt program makes one), stays until the last program on the desktop has
# ended: on ctest's pipe it would keep the test going until then, while other tests come and go.
set -uo pipefail
wine=$1
program=$2
shift 2
report=$(mktemp --suffix=.txt)
output=$(mktemp)
"$wine" "$program" -o "$report,txt" "$@" >"$output" 2>&1
status=$?
cat "$report" "$output"
rm -f "$report" "$output"
exit "$status"
