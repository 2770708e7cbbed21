#!/usr/bin/env bash
# Measures what a frame costs in the window, with software GL under Xvfb:
#   idle   a still Classic board (after one shot), whole-process CPU in cores
#   play   a shot every 0.25 s, CPU in cores, presents per second
#   1gl    play with single-threaded llvmpipe: CPU ms per presented frame
#   soft   play on SDL's software renderer: CPU ms per presented frame, presents/s
# plus, per presented frame at rest, the fill / geometry calls / texture copies
# (bench/tools/render_counter.c, preloaded).
# Usage: [MEASURE_MODES="idle soft"] scripts/measure-frames.sh path/to/blendrix [seconds]
# Needs Xvfb and xdotool (measuring only; the build does not).
set -euo pipefail

BIN=$(realpath "$1")
SECS=${2:-8}
HERE=$(cd "$(dirname "$0")/.." && pwd)
for tool in Xvfb xdotool gcc; do
    command -v "$tool" >/dev/null || { echo "measure-frames: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done

WORK=$(mktemp -d)
SHIM="$WORK/render_counter.so"
gcc -O2 -shared -fPIC -o "$SHIM" "$HERE/bench/tools/render_counter.c" $(pkg-config --cflags sdl2) -ldl -lm

DISPLAY_NUM=${MEASURE_DISPLAY:-$((90 + RANDOM % 100))}
Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$DISPLAY_NUM"
sleep 1
TICK=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# run NAME MODE [ENV...]: starts the game, plays or idles, prints one line.
run() {
    local name=$1 mode=$2
    shift 2
    local data="$WORK/data-$name"
    mkdir -p "$data"
    "$BIN" prefs set finishTutorial 1 --data-dir "$data" >/dev/null
    env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy RENDER_COUNTER_OUT="$WORK/$name.txt" \
        LD_PRELOAD="$SHIM" "$@" "$BIN" --seed 7 --data-dir "$data" >/dev/null 2>&1 &
    local pid=$!
    local win=""
    for _ in $(seq 50); do
        win=$(xdotool search --name '^Blendrix$' 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "$name: no window"; kill $pid; return; }
    # The launch splash holds the board for 2 s; taps before it are lost.
    sleep 3
    xdotool mousemove --window "$win" 202 600 click 1  # tap to play
    sleep 0.5
    xdotool mousemove --window "$win" 337 600 click 1  # one shot
    sleep 3
    local t0 p0 t1
    kill -USR1 $pid
    t0=$(cpu_ticks $pid)
    local start=$(date +%s.%N)
    if [ "$mode" = play ]; then
        local cols=(67 202 337 472 202 67 472 337)
        local end=$(( $(date +%s) + SECS ))
        local i=0
        while [ "$(date +%s)" -lt $end ]; do
            xdotool mousemove --window "$win" ${cols[$((i % 8))]} 600 click 1
            i=$((i + 1))
            sleep 0.25
        done
    else
        sleep "$SECS"
    fi
    t1=$(cpu_ticks $pid)
    kill -USR1 $pid
    local stop=$(date +%s.%N)
    sleep 0.2
    kill -TERM $pid
    wait $pid 2>/dev/null || true
    # Two snapshots of the totals bracket the measured window.
    grep '^total' "$WORK/$name.txt" | head -2 | tr '\n' ' ' | awk -v n="$name" -v t="$((t1 - t0))" \
        -v hz="$TICK" -v a="$start" -v b="$stop" '{
            w = b - a; cpu = t / hz; f = $7 - $2; d = f > 0 ? f : 1
            printf "%-5s cpu %.3f cores | %5.1f presents/s | %6.2f ms cpu/present | per present: fill %.2f screens, %.1f geometry, %.1f copies\n",
                n, cpu / w, f / w, (f > 0 ? cpu * 1000 / f : 0), ($8 - $3) / d, ($9 - $4) / d, ($10 - $5) / d }'
}

# MEASURE_MODES picks some of them (default: all four).
for mode in ${MEASURE_MODES:-idle play 1gl soft}; do
    case $mode in
        idle) run idle idle ;;
        play) run play play ;;
        1gl) run 1gl play LP_NUM_THREADS=0 ;;
        soft) run soft play SDL_RENDER_DRIVER=software ;;
        *) echo "measure-frames: unknown mode $mode" >&2 ;;
    esac
done
