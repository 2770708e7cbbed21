#!/usr/bin/env bash
# Instructions of headless runs (valgrind's callgrind), for comparing builds on a busy
# machine where wall-clock figures drift: unlike time, the count does not depend on what
# else runs. Same scripts as measure-runs.sh's fast-forward, on a fresh data folder each:
#   start-up   an empty script
#   wait 120   two minutes of game without input
#   300 shots  tap, a short wait and a dump per shot
# Usage: scripts/measure-instructions.sh path/to/blendrix   (needs valgrind)
set -euo pipefail

BIN=$(realpath "$1")
command -v valgrind >/dev/null || { echo "measure-instructions: valgrind is missing" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

{
    for i in $(seq 0 299); do
        echo "tap $(( (i * 7 + i / 4) % 4 ))"
        echo "wait 0.5"
        echo "dump"
    done
} > "$WORK/shots.script"
echo "wait 120" > "$WORK/wait.script"
: > "$WORK/empty.script"

count() {
    rm -rf "$WORK/d" && mkdir "$WORK/d"
    "$BIN" prefs set finishTutorial 1 --data-dir "$WORK/d" >/dev/null
    valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.out" "$BIN" --headless --seed 5 \
        --data-dir "$WORK/d" --script "$1" 2>&1 >/dev/null |
        awk '/Collected/ { printf "%.1f", $4 / 1e6 }'
}
e=$(count "$WORK/empty.script")
w=$(count "$WORK/wait.script")
s=$(count "$WORK/shots.script")
echo "instr     start-up: ${e} M   wait 120: ${w} M   300 shots: ${s} M (millions, start-up included)"
