#!/usr/bin/env bash
# Sets up (installs what is missing) and builds, then runs every test:
#   1. the sources' layout against .clang-format;
#   2. the unit, window (offscreen) and end-to-end tests (real mkvextract), warnings as errors;
#   3. the unit tests again in an AddressSanitizer + UndefinedBehaviorSanitizer build;
#   4. the reader's fuzzer for a bounded time (clang, libFuzzer);
#   5. the Debian package of scripts/package.sh, checked and run unpacked, and a moved `cmake --install`;
#   6. the whole program built for Windows (mingw-w64, Qt for Windows built once per machine from Debian's
#      source) with its tests, installer and zip under wine (scripts/test-windows.sh: skipped, and said so,
#      where wine can't start).
set -euo pipefail
cd "$(dirname "$0")/.."
KODRA_CMAKE_ARGS="-DKODRA_WERROR=ON" scripts/setup.sh --tests
jobs=$(nproc)

# A German locale for the progress test under a translated tool; skipped (and said so) where it can't be made.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [[ -w /etc/locale.gen ]]; then
        sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
        locale-gen >/dev/null || true
    fi
fi

echo "== layout of the sources (clang-format)"
find src tests bench \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

echo "== unit, window and end-to-end tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 600 -LE package)

echo "== unit tests with address and undefined-behaviour sanitizers"
cmake -S . -B build-asan -DKODRA_SANITIZE=ON -DKODRA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j"$jobs" -L unit --timeout 600)

echo "== fuzzing the reader"
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKODRA_FUZZ=ON -DKODRA_BUILD_GUI=OFF \
    -DKODRA_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
(cd build-fuzz && ctest --output-on-failure -L fuzz --timeout 900)

echo "== the package and the installed program"
scripts/package.sh
(cd build && KODRA_DEB="$(realpath kodra-wizard_*.deb)" ctest --output-on-failure -L package --timeout 900)
echo "== Windows build (mingw-w64, Qt) and its tests under wine"
windows_started=$SECONDS
KODRA_JOBS="$jobs" scripts/test-windows.sh
echo "== Windows: $((SECONDS - windows_started)) s"
