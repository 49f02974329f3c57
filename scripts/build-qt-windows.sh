#!/usr/bin/env bash
# Builds the Qt for 64-bit Windows that the wizard's Windows build links: Debian's own qt6-base source, of
# the version of this machine's Qt host tools (moc, rcc, uic from qt6-base-dev-tools run in the build),
# cross-compiled with mingw-w64 (posix threads), static and minimal: QtCore, QtGui, QtWidgets, QtTest,
# the Windows and offscreen platform plugins and the Vista style. Installs what is missing (Debian 12, as
# root or through sudo), a source entry for apt included (a file of its own, only when no source entry
# is there).
#
#   scripts/build-qt-windows.sh          prints the folder of the installed Qt as its last line
#
# The result goes into a cache folder outside the tree,
#   ${XDG_CACHE_HOME:-~/.cache}/kodra-wizard/qt-VERSION-mingw-static-HASH
# where HASH is that of this script (configure options included): a change of either builds anew, and a
# complete folder (its stamp file written last) is used as it is. The folder may be moved: what its CMake
# files find, they find relative to themselves (they keep the build's own paths only as defaults that the
# wizard's build overrides, QT_CHAINLOAD_TOOLCHAIN_FILE). KODRA_JOBS parallel jobs (default: nproc). Everything the
# steps print goes to a log beside the folder; the end of the log says where Qt is and how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
script=$PWD/scripts/build-qt-windows.sh
jobs=${KODRA_JOBS:-$(nproc)}
started=$SECONDS

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo
apt_install() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    (( ${#missing[@]} )) || return 0
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
# The host tools and their CMake files come from Debian's Qt; dpkg-dev unpacks the source package.
apt_install qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev perl xz-utils

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)  # e.g. 6.4.2+dfsg-10
upstream=${version%%[+-]*}                                      # 6.4.2

# Everything Qt's configuration gets, apart from the folders. The features left out are those the wizard
# doesn't use, those that need a library Debian has no Windows build of, and these three, which don't
# build here: OpenGL (FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and the platform plugin then
# fails to compile), DirectWrite 3 (an undefined reference at link with mingw-w64's headers) and tablet
# events (Debian's source drops the wintab header). Every third-party library is Qt's bundled copy.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_glib=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_harfbuzz=ON
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_textmarkdownreader=OFF
)

hash=$(sha256sum "$script" | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kodra-wizard
prefix=$cache/qt-$upstream-mingw-static-$hash
stamp=$prefix/kodra-qt-complete
log=$cache/qt-$upstream-mingw-static-$hash.log
if [[ -f "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache"
work=$cache/qt-$upstream-mingw-static-$hash.work
echo "== Qt $upstream for Windows (mingw-w64, static): building, log in $log" >&2
: >"$log"
step() {
    echo "== $*" >>"$log"
    echo "   $*" >&2
}
failed() {
    echo "== Qt for Windows failed after $((SECONDS - started)) s; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}
trap failed ERR

# A source entry for apt: the same archives and suites as the binary entries, in a file of our own,
# written only when apt has no source entry at all.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    step "adding a source entry for apt (/etc/apt/sources.list.d/kodra-wizard-sources.sources)"
    entries=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        # deb822 stanzas of Debian's archives, as they are, but for their type.
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$f" >>"$entries"
    done
    if [[ -f /etc/apt/sources.list ]]; then
        # One-line entries, in deb822 form.
        awk '$1 == "deb" { opts = ""; i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                           uri = $i; suite = $(i + 1); comps = ""
                           for (j = i + 2; j <= NF; j++) comps = comps " " $j
                           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n\n", uri, suite, comps }' \
            /etc/apt/sources.list >>"$entries"
    fi
    [[ -s "$entries" ]] || { echo "no Debian archive found in apt's sources" >>"$log"; false; }
    $SUDO install -m 644 "$entries" /etc/apt/sources.list.d/kodra-wizard-sources.sources
    rm -f "$entries"
    $SUDO apt-get update -qq >>"$log" 2>&1
fi

rm -rf "$work" "$prefix"
mkdir -p "$work"
step "fetching the source of qt6-base $version"
# A source package of exactly the host tools' version: the tools and the library must agree.
if ! (cd "$work" && apt-get source -qq "qt6-base=$version") >>"$log" 2>&1; then
    $SUDO apt-get update -qq >>"$log" 2>&1
    (cd "$work" && apt-get source -qq "qt6-base=$version") >>"$log" 2>&1
fi
source_dir=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base*' | head -n 1)
[[ -n "$source_dir" ]]

# The compilers alone; the find settings of the wizard's toolchain would hide Qt's own folders while it
# builds.
cat >"$work/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
EOF

step "configuring"
cmake -S "$source_dir" -B "$work/build" "${configure_options[@]}" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >>"$log" 2>&1
step "building with $jobs jobs"
cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1
step "installing"
cmake --install "$work/build" >>"$log" 2>&1
rm -rf "$work"
echo "$version" >"$stamp"
trap - ERR
message="Qt $upstream for Windows in $prefix, built in $((SECONDS - started)) s with $jobs jobs"
echo "== $message" >>"$log"
echo "== $message" >&2
echo "$prefix"
