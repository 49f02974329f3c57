#!/usr/bin/env bash
# Sets up (installs what is missing, builds the window and what it loads, nothing else) and launches Kodra
# Wizard.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --wizard
exec build/src/shell/kodra-wizard "$@"
