#!/usr/bin/env bash
# Sets up (installs what is missing, builds) and launches Kodra Wizard.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/src/shell/kodra-wizard "$@"
