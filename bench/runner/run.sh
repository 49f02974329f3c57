#!/bin/sh
# Builds and runs the runner benchmark once: bench/runner/run.sh [build-dir]
set -e
build=${1:-build}
cmake --build "$build" -j6 --target bench_runner
"$build/bench/runner/bench_runner"
