#!/usr/bin/env bash
# make test: configures and builds the sanitizer tree, runs the fuzz targets for
# FUZZ_SECONDS each, then every test through CTest. Ends with the time of each stage,
# also when one fails, so a slowdown shows in every log.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}

names=()
seconds=()
status=0
report() {
    echo
    echo "== make test stages"
    local i total=0
    for i in "${!names[@]}"; do
        printf '   %-10s %4d.%d s\n' "${names[$i]}" $((seconds[i] / 10)) $((seconds[i] % 10))
        total=$((total + seconds[i]))
    done
    printf '   %-10s %4d.%d s\n' total $((total / 10)) $((total % 10))
    [ "$status" -eq 0 ] || echo "   stopped: ${names[-1]} failed"
}
trap report EXIT

stage() {
    local name=$1 start
    shift
    start=${EPOCHREALTIME/./}
    "$@"
    status=$?
    names+=("$name")
    seconds+=($(((${EPOCHREALTIME/./} - start) / 100000)))  # tenths
    [ "$status" -eq 0 ] || exit "$status"
}

stage configure cmake --preset asan >/dev/null
stage build cmake --build --preset asan -j "$jobs"
stage fuzz env JOBS="$jobs" bash scripts/run-fuzz.sh "$fuzz_seconds"
stage tests ctest --preset asan -j "$jobs"
