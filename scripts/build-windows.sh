#!/usr/bin/env bash
# Builds the whole program for 64-bit Windows with its tests, into build-win/ (KODRA_WIN_BUILD), with
# KODRA_JOBS parallel jobs: Qt first (scripts/build-qt-windows.sh, cached outside the tree, once per
# machine), GoogleTest from Debian's source package with the same compiler (once per version), then every
# target with warnings as errors. Runs nothing under wine: the tests are listed when ctest runs them.
# Installs what is missing (Debian 12, as root or through sudo). scripts/test-windows.sh and
# scripts/package-windows.sh start with it.
#
# Exit status 75 when the packages it needs can't be installed, 0 when everything built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${KODRA_WIN_BUILD:-build-win}
jobs=${KODRA_JOBS:-$(nproc)}

# qt6-l10n-tools (lrelease, lupdate), qt6-translations-l10n (Qt's qtbase_*.qm, shipped beside the
# program), unicode-data and python3 (the name key's tables) run and are read on this machine;
# rapidjson-dev is header only, so the Windows build includes the same headers.
packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest locales nsis fonts-dejavu-core xvfb xauth xdotool
          x11-utils qt6-l10n-tools qt6-translations-l10n unicode-data python3 rapidjson-dev)
scripts/apt-install.sh "${packages[@]}" || { echo "could not install what the Windows build needs" >&2; exit 75; }

mkdir -p "$out"
# Qt for Windows, built once per machine (and per version of the script); its folder is the last line.
qt=$(KODRA_JOBS="$jobs" scripts/build-qt-windows.sh | tail -n 1)
[[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ]] || { echo "no Qt for Windows in '$qt'" >&2; exit 1; }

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

echo "== Windows build (mingw-w64, Qt $(basename "$qt"))"
# Qt's toolchain file finds Qt (it adds Qt's folder to the find roots) and chain-loads ours.
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKODRA_BUILD_GUI=ON -DKODRA_WERROR=ON -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DKODRA_WINE_LOCPATH="$root/$out/locale" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$out" -j"$jobs"

