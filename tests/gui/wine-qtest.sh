#!/usr/bin/env bash
# wine-qtest.sh WINE PROGRAM [ARGS...]: runs a QtTest program built for Windows under wine and prints its
# report. Under wine 8 a Windows program's standard output to a pipe reaches the pipe empty, so the
# report goes to a file (QtTest's -o) and is printed from there; the exit status is the program's.
set -uo pipefail
wine=$1
program=$2
shift 2
report=$(mktemp --suffix=.txt)
"$wine" "$program" -o "$report,txt" "$@"
status=$?
cat "$report"
rm -f "$report"
exit "$status"
