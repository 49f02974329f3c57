#!/usr/bin/env bash
# Cross-builds every part without Qt for 64-bit Windows (mingw-w64: the reader DLL, kodra-inspect.exe,
# the logic libraries, the runner's process tree and their unit tests, runtime linked in) and runs the
# tests under wine through CMake's cross-compiling emulator. Installs what is missing (Debian 12, as
# root or through sudo). The window and the QProcess glue need Qt for Windows: not here (README).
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

packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest locales)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO=sudo
    echo "Installing: ${missing[*]}"
    { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"; } || skip "could not install ${missing[*]}"
fi

wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
[[ -x "$wine" ]] || skip "no wine64 found"
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[[ -x "$wineserver" ]] || wineserver=$(command -v wineserver)

mkdir -p "$out"
# A wine prefix of the build's own; no window system and none of the prefix's optional downloads.
export WINEPREFIX="$root/$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
# Can wine start at all (it may not, in some containers)? The first start makes the prefix.
if ! timeout 300 "$wine" cmd /c exit 0 >"$out/wine-start.log" 2>&1; then
    skip "wine can't start here ($out/wine-start.log)"
fi
"$wineserver" -p 2>/dev/null || true  # one server for the whole run (it may be up already): faster starts
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# GoogleTest from Debian's source package, built once per version with the same toolchain.
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest="$root/$out/googletest"
if [[ "$(cat "$gtest/version" 2>/dev/null)" != "$gtest_version" ]]; then
    echo "== GoogleTest $gtest_version for mingw-w64"
    rm -rf "$gtest" "$out/googletest-build"
    cmake -S /usr/src/googletest -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$out/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$out/googletest-build" >/dev/null
    echo "$gtest_version" >"$gtest/version"
fi

# A locale whose Windows code pages are UTF-8 under wine, for the batch test (cmake/mingw-w64-x86_64.cmake).
if [[ ! -d "$out/locale/hi_IN.UTF-8" ]]; then
    mkdir -p "$out/locale"
    localedef -i hi_IN -f UTF-8 "$out/locale/hi_IN.UTF-8"
fi

echo "== Windows build (mingw-w64)"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKODRA_BUILD_GUI=OFF -DKODRA_WERROR=ON -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DKODRA_WINE_LOCPATH="$root/$out/locale" >/dev/null
cmake --build "$out" -j"$jobs"

# No Qt for Windows here: the runner's Windows glue (the create-process modifier) is at least compiled
# by the Windows compiler against this machine's Qt 6 headers, types only (-fsyntax-only, nothing linked).
qt=/usr/include/x86_64-linux-gnu/qt6
if [[ -f "$qt/QtCore/qt_windows.h" ]]; then
    echo "== The runner's Windows glue against Qt's headers (types only)"
    x86_64-w64-mingw32-g++-posix -std=c++17 -fsyntax-only -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion \
        -Werror -DQT_CORE_LIB -I"$qt" -I"$qt/QtCore" -Isrc src/tool/TDosCommand.cpp
fi

echo "== Windows tests under wine"
(cd "$out" && ctest --output-on-failure -j"$jobs" --timeout 300)
echo "== Windows build and tests: $((SECONDS - started)) s"
