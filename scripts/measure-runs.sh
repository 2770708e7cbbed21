#!/usr/bin/env bash
# Screenshot-mode memory and headless fast-forward.
#   shot-mem   peak RSS of --screenshot with --frames 1 and --frames 1200 (offscreen)
#   ff         game seconds per wall second of a long wait, and of a 300-shot script
#              (tap, a short wait and a dump per shot), best of 5; also without the
#              process start-up (the best run of an empty script taken off)
#   pairs      with MEASURE_BEFORE=OTHER_BIN MEASURE_PAIRS=N: N paired runs of the 300-shot
#              script and of the empty one, OTHER_BIN first in each pair, and min/median/max
#              of game s per wall s with start-up for each build and of the pairs' ratios
# Usage: [MEASURE_CPUS=8-11] scripts/measure-runs.sh path/to/blendrix [ff]
#   (ff: only the fast-forward figures; MEASURE_CPUS pins the runs to these cores)
set -euo pipefail

BIN=$(realpath "$1")
BEFORE=${MEASURE_BEFORE:+$(realpath "$MEASURE_BEFORE")}
PAIRS=${MEASURE_PAIRS:-0}
PIN=()
[ -n "${MEASURE_CPUS:-}" ] && PIN=(taskset -c "$MEASURE_CPUS")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

peak_kib() {
    local frames=$1
    rm -rf "$WORK/d" && mkdir "$WORK/d"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f %M "${PIN[@]}" "$BIN" --seed 3 \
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

# once BIN SCRIPT: wall seconds of one headless run on a fresh data folder.
once() {
    local bin=$1 script=$2
    rm -rf "$WORK/d" && mkdir "$WORK/d"
    "$bin" prefs set finishTutorial 1 --data-dir "$WORK/d" >/dev/null
    # The shell's own clock: a `date` run on either side would add its own start to the time.
    local t0 t1
    t0=$EPOCHREALTIME
    "${PIN[@]}" "$bin" --headless --seed 5 --data-dir "$WORK/d" --script "$script" > "$WORK/out.txt"
    t1=$EPOCHREALTIME
    echo "$t1 - $t0" | bc -l
}

rate() {
    local script=$1 best="" w
    for _ in 1 2 3 4 5; do
        w=$(once "$BIN" "$script")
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

if [ -n "$BEFORE" ] && [ "$PAIRS" -gt 0 ]; then
    : > "$WORK/pairs"
    for _ in $(seq "$PAIRS"); do
        eb=$(once "$BEFORE" "$WORK/empty.script")
        ea=$(once "$BIN" "$WORK/empty.script")
        sb=$(once "$BEFORE" "$WORK/shots.script")
        sa=$(once "$BIN" "$WORK/shots.script")
        echo "$eb $ea $sb $sa" >> "$WORK/pairs"
    done
    awk -v g="$shots_game" -v n="$PAIRS" '
        function sorted(v, m,   i, j, t) { for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t } }
        function line(name, v, m, fmt,   med) { sorted(v, m); med = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
            printf "pairs     %-34s min " fmt " median " fmt " max " fmt "\n", name, v[1], med, v[m] }
        { eb[NR] = $1 * 1000; ea[NR] = $2 * 1000; rb[NR] = g / $3; ra[NR] = g / $4; q[NR] = $3 / $4; s[NR] = $1 / $2 }
        END {
            printf "pairs     %d pairs, the other build first in each\n", n
            line("start-up ms, before", eb, n, "%.1f"); line("start-up ms, after", ea, n, "%.1f")
            line("start-up, before/after", s, n, "%.2f")
            line("300 shots game s/s, before", rb, n, "%.0f"); line("300 shots game s/s, after", ra, n, "%.0f")
            line("300 shots, after/before", q, n, "%.2f")
        }' "$WORK/pairs"
fi
