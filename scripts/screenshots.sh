#!/usr/bin/env bash
# Renders the wizard's pages under Xvfb into docs/screenshots/ (after scripts/setup.sh --tests): at the size
# the window opens at on a 1280x1024 screen, page 2 once more in German, and once more on an 800x600 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j"$(nproc)" --target kodra-screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/gui/kodra-screenshots docs/screenshots "$(command -v mkvextract)"
xvfb-run -a -s "-screen 0 800x600x24" build/tests/gui/kodra-screenshots docs/screenshots "$(command -v mkvextract)" \
    small-screen
xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/gui/kodra-screenshots docs/screenshots "$(command -v mkvextract)" de
