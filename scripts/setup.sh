#!/usr/bin/env bash
# Installs with apt whatever the build, the tests and the wizard need and is missing (Debian 12, as root
# or through sudo), then configures and builds into build/.
#   scripts/setup.sh            build the program
#   scripts/setup.sh --wizard   build only what the window needs to start (the window, its reader library,
#                               its translations), configuring only a build folder that has never been
#                               configured: a configured one configures itself again when a CMakeLists.txt
#                               changed, at the build
#   scripts/setup.sh --tests    also everything the tests need (clang and libFuzzer, clang-format, locales,
#                               Xvfb, the checkers of the package and a driver of the installed window, the
#                               file systems of the disk tests, strace to kill a job in the middle of a step,
#                               shared-mime-info for the types the desktop entry names)
set -euo pipefail
cd "$(dirname "$0")/.."

# qt6-l10n-tools: lupdate and lrelease for the translations; qt6-translations-l10n: Qt's own texts in those
# languages (its dialogs and buttons), for the window and its tests; unicode-data and python3: the Unicode
# tables by which output names are told apart, made during the build; rapidjson-dev: the JSON of
# kodra-inspect --json and kodra-extract --json (header only).
packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
          libgl-dev libgtest-dev libgmock-dev mkvtoolnix fonts-dejavu-core librsvg2-bin dpkg-dev file unicode-data
          python3 rapidjson-dev)
if [[ "${1:-}" == "--tests" ]]; then
    # python3-jsonschema and jq: the JSON checked against its schema and read in a pipeline.
    packages+=(clang libclang-rt-14-dev clang-format ffmpeg locales xvfb xauth procps
               desktop-file-utils appstream mandoc lintian xdotool x11-utils util-linux exfat-fuse exfatprogs
               xfsprogs strace shared-mime-info python3-jsonschema jq)
fi

scripts/apt-install.sh "${packages[@]}"

jobs=$(nproc)
if [[ "${1:-}" == "--wizard" ]]; then
    [[ -f build/CMakeCache.txt ]] ||
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KODRA_CMAKE_ARGS:-} >/dev/null
    cmake --build build -j"$jobs" --target kodra-wizard kodra_translations
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KODRA_CMAKE_ARGS:-} >/dev/null
    cmake --build build -j"$jobs"
fi
