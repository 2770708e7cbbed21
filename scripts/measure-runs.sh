#!/usr/bin/env bash
# Screenshot-mode memory and headless fast-forward.
#   shot-mem   peak RSS of --screenshot with --frames 1 and --frames 1200 (offscreen)
#   ff         game seconds per wall second of a long wait, and of a 300-shot script
#              (tap, a short wait and a dump per shot), best of 5; also without the
#              process start-up (the best run of an empty script taken off)
# Usage: scripts/measure-runs.sh path/to/blendrix [ff]   (ff: only the fast-forward figures)
set -euo pipefail

BIN=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

peak_kib() {
    local frames=$1
    rm -rf "$WORK/d" && mkdir "$WORK/d"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f %M "$BIN" --seed 3 \
        --data-dir "$WORK/d" --screenshot "$WORK/s.png" --frames "$frames" 2>&1 >/dev/null | tail -1
}
if [ "${2:-}" != ff ]; then
    a=$(peak_kib 1)
    b=$(peak_kib 1200)
    awk -v a="$a" -v b="$b" 'BEGIN { printf "shot-mem  frames 1: %.1f MiB  frames 1200: %.1f MiB  growth %.1f MiB\n", a / 1024, b / 1024, (b - a) / 1024 }'
fi

# Shots cycle over the columns; the game plays on after an end (taps restart it).
{
    for i in $(seq 0 299); do
        echo "tap $(( (i * 7 + i / 4) % 4 ))"
        echo "wait 0.5"
        echo "dump"
    done
} > "$WORK/shots.script"
echo "wait 3600" > "$WORK/long.script"
: > "$WORK/empty.script"

rate() {
    local script=$1 best=""
    for _ in 1 2 3 4 5; do
        rm -rf "$WORK/d" && mkdir "$WORK/d"
        "$BIN" prefs set finishTutorial 1 --data-dir "$WORK/d" >/dev/null
        local t0 t1
        t0=$(date +%s.%N)
        "$BIN" --headless --seed 5 --data-dir "$WORK/d" --script "$script" > "$WORK/out.txt"
        t1=$(date +%s.%N)
        local w
        w=$(echo "$t1 - $t0" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$w < $best" | bc -l)" = 1 ]; then best=$w; fi
    done
    echo "$best"
}
# Game seconds: every tap is two frames, every wait its own length.
shots_game=$(awk '/^tap/ { s += 2 / 60 } /^wait/ { s += $2 } END { print s }' "$WORK/shots.script")
w_empty=$(rate "$WORK/empty.script")
w_long=$(rate "$WORK/long.script")
w_shots=$(rate "$WORK/shots.script")
awk -v e="$w_empty" -v a="$w_long" -v b="$w_shots" -v g="$shots_game" 'BEGIN {
    printf "ff        start-up (empty script): %.1f ms\n", e * 1000
    printf "ff        wait 3600: %.0f game s per wall s (%.0f without start-up)\n", 3600 / a, 3600 / (a - e)
    printf "ff        300 shots (%.0f game s): %.0f game s per wall s (%.0f without start-up)\n", g, g / b, g / (b - e) }'
echo "dumps     $(md5sum < "$WORK/out.txt" | cut -c1-12) ($(wc -l < "$WORK/out.txt") lines)"
