#!/usr/bin/env bash
# Builds the whole program for 64-bit Windows (mingw-w64, runtime linked in, into build-win/bin/): the
# reader DLL, kodra-inspect.exe and kodra-wizard.exe, the window on a static Qt built from Debian's own
# source (scripts/build-qt-windows.sh, cached outside the tree), with every test, and runs them under wine
# through CMake's cross-compiling emulator: the unit tests, the window tests (offscreen), the end-to-end
# tests with the stand-in for mkvextract.exe (tests/standin/); then the installer and the portable zip
# (scripts/package-windows.sh), installed, started and uninstalled under wine. Tests that need /bin/sh
# or the real mkvextract are Linux's only and skip themselves here, saying so. Installs what is missing
# (Debian 12, as root or through sudo).
#
#   scripts/test-windows.sh     build into build-win/ (KODRA_WIN_BUILD), KODRA_JOBS parallel jobs
#
# Exit status 0 when every test passed, or when the run is skipped because what it needs can't be had
# on this machine (the packages can't be installed, wine can't start): said on standard error.
# Anything else, a build error or a failing test, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${KODRA_WIN_BUILD:-build-win}
jobs=${KODRA_JOBS:-$(nproc)}
started=$SECONDS

skip() {
    echo "== Windows tests skipped: $*" >&2
    exit 0
}

status=0
KODRA_WIN_BUILD="$out" KODRA_JOBS="$jobs" scripts/build-windows.sh || status=$?
(( status != 75 )) || skip "the packages it needs can't be installed"
(( status == 0 )) || exit "$status"

wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
[[ -x "$wine" ]] || skip "no wine64 found"
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[[ -x "$wineserver" ]] || wineserver=$(command -v wineserver)

# A wine prefix of the build's own; no window system and none of the prefix's optional downloads.
export WINEPREFIX="$root/$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
# Can wine start at all (it may not, in some containers)? The first start makes the prefix.
if ! timeout 300 "$wine" cmd /c exit 0 >"$out/wine-start.log" 2>&1; then
    skip "wine can't start here ($out/wine-start.log)"
fi
# One server for the whole run, with wine's services (services.exe, winedevice.exe, rpcss.exe, ...) up before
# the first test. Whichever program has to start them hands them its standard error, and they keep it open
# for as long as the server runs: a test that did would leave ctest waiting for the end of its output until
# the run's end, or its timeout. A server that is up (the first start's) can't be made persistent: it is
# ended, a persistent one started with no output of ours, and another start brings the services up, their
# output going into the log.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wineserver" -p </dev/null >/dev/null 2>&1 || { echo "no persistent wine server could be started" >&2; exit 1; }
if ! timeout 300 "$wine" cmd /c exit 0 >>"$out/wine-start.log" 2>&1; then
    echo "wine did not start again under a persistent server ($out/wine-start.log)" >&2
    exit 1
fi

echo "== Windows tests under wine"
# Now and then, with many programs starting at once, wine ends one within milliseconds, before it has run
# (no output at all). A test that fails is run once more, alone, and named; one that fails again fails.
if ! (cd "$out" && ctest --output-on-failure -j"$jobs" --timeout 300 -LE package); then
    failed=$(cut -d: -f2- "$out/Testing/Temporary/LastTestsFailed.log" | paste -sd ';' | sed 's/;/; /g')
    echo "== Windows tests that failed, once more: $failed"
    (cd "$out" && ctest --output-on-failure --timeout 300 --rerun-failed)
    echo "== passed when run again under wine: $failed" >&2
fi

echo "== Windows installer and portable zip, under wine"
KODRA_WIN_BUILD="$out" KODRA_WIN_BUILT=1 scripts/package-windows.sh
(cd "$out" && ctest --output-on-failure --timeout 900 -L package)
echo "== Windows build and tests: $((SECONDS - started)) s"
