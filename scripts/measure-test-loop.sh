#!/usr/bin/env bash
# Times the test loop as a newcomer meets it: a fresh clone's `make test`, then
# `make test` again after a change to one game source file (a constant appended: a
# comment would still hit the compiler cache, whose key is the preprocessed source). Each run has a cache of its own
# (ccache starts empty), on the cores given (default 0,1).
#   scripts/measure-test-loop.sh [RUNS] [REV]     RUNS defaults to 3, REV to HEAD
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
rev=${2:-HEAD}
cores=${CORES:-0,1}
jobs=$(( $(echo "$cores" | tr ',' '\n' | wc -l) ))
changed=${CHANGED:-src/game/GameManagerMerge.cpp}
src=$PWD

for i in $(seq "$runs"); do
    work=$(mktemp -d)
    git clone -q "$src" "$work/clone"
    git -C "$work/clone" checkout -q "$rev"
    export CCACHE_DIR="$work/ccache"
    start=${EPOCHREALTIME/./}
    (cd "$work/clone" && CI=true taskset -c "$cores" make test JOBS="$jobs" >"$work/clean.log" 2>&1) ||
        { echo "run $i: clean make test failed, see $work/clean.log"; continue; }
    clean=$(( (${EPOCHREALTIME/./} - start) / 100000 ))
    echo "namespace { [[maybe_unused]] constexpr int changedForTiming = $i; }" >>"$work/clone/$changed"
    start=${EPOCHREALTIME/./}
    (cd "$work/clone" && CI=true taskset -c "$cores" make test JOBS="$jobs" >"$work/changed.log" 2>&1) ||
        { echo "run $i: make test after the change failed, see $work/changed.log"; continue; }
    again=$(( (${EPOCHREALTIME/./} - start) / 100000 ))
    printf 'run %d: clean %d.%d s, after changing %s %d.%d s\n' "$i" \
        $((clean / 10)) $((clean % 10)) "$changed" $((again / 10)) $((again % 10))
    grep -A7 '== make test stages' "$work/clean.log" | sed 's/^/    clean: /' || true
    grep -A7 '== make test stages' "$work/changed.log" | sed 's/^/    changed: /' || true
    rm -rf "$work"
done
