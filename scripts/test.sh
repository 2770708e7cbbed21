#!/usr/bin/env bash
# make test: configures and builds the sanitizer tree, runs the fuzz targets for
# FUZZ_SECONDS each, then every test through CTest. Ends with the time of each stage,
# also when one fails, so a slowdown shows in every log.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}

stages_title="make test"
source scripts/stages.sh

stage configure 0 cmake --preset asan >/dev/null
stage build 0 cmake --build --preset asan -j "$jobs"
stage fuzz 0 env JOBS="$jobs" bash scripts/run-fuzz.sh "$fuzz_seconds"
stage tests 0 ctest --preset asan -j "$jobs"
