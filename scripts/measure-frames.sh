#!/usr/bin/env bash
# Measures what a frame costs in the window, with software GL under Xvfb:
#   sign   the tap-to-play sign after the launch: whole-process CPU in cores, presents/s
#   idle   a still Classic board after one shot
#   gem    a still board with a gem on it (the first gem comes 15 s into play)
#   play   a shot every 0.25 s
#   1gl    play with single-threaded llvmpipe: CPU ms per presented frame
#   soft   play on SDL's software renderer: CPU ms per presented frame, presents/s
# plus, per presented frame, the fill (screens of the window's pixels), geometry calls and
# texture copies (bench/tools/render_counter.c, preloaded).
# Usage: [MEASURE_MODES="idle soft"] [MEASURE_CPUS=8-11] scripts/measure-frames.sh BIN [seconds]
#   MEASURE_CPUS   pins the game to these cores (taskset)
#   MEASURE_BEFORE=OTHER_BIN MEASURE_PAIRS=N
#                  N paired runs of each mode, OTHER_BIN first in each pair; prints the
#                  median of each figure for both and min/median/max of the pairs' ratios
# Needs Xvfb and xdotool (measuring only; the build does not).
set -euo pipefail

BIN=$(realpath "$1")
SECS=${2:-8}
BEFORE=${MEASURE_BEFORE:+$(realpath "$MEASURE_BEFORE")}
PAIRS=${MEASURE_PAIRS:-1}
HERE=$(cd "$(dirname "$0")/.." && pwd)
for tool in Xvfb xdotool gcc; do
    command -v "$tool" >/dev/null || { echo "measure-frames: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done

WORK=$(mktemp -d)
SHIM="$WORK/render_counter.so"
gcc -O2 -shared -fPIC -o "$SHIM" "$HERE/bench/tools/render_counter.c" $(pkg-config --cflags --libs sdl2) -ldl -lm

DISPLAY_NUM=${MEASURE_DISPLAY:-$((90 + RANDOM % 100))}
Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$DISPLAY_NUM"
sleep 1
PIN=()
[ -n "${MEASURE_CPUS:-}" ] && PIN=(taskset -c "$MEASURE_CPUS")

# CPU time of every thread of the process, in nanoseconds (llvmpipe draws on threads of
# its own); a thread that ends between two readings takes its share with it.
cpu_ns() {
    local sum=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ < "$t" 2>/dev/null || continue
        sum=$((sum + ns))
    done
    echo "$sum"
}

# run BIN NAME MODE [ENV...]: starts the game, plays or idles, prints one line of figures:
#   NAME cpu-cores presents/s ms-per-present fill geometry copies
run() {
    local bin=$1 name=$2 mode=$3
    shift 3
    local data="$WORK/data-$name-$RANDOM"
    mkdir -p "$data"
    "$bin" prefs set finishTutorial 1 --data-dir "$data" >/dev/null
    local out="$WORK/$name-$RANDOM.txt"
    env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy RENDER_COUNTER_OUT="$out" \
        LD_PRELOAD="$SHIM" "$@" "${PIN[@]}" "$bin" --seed 7 --data-dir "$data" >"$out.log" 2>&1 &
    local pid=$!
    local win=""
    for _ in $(seq 50); do
        win=$(xdotool search --name '^Blendrix$' 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    if [ -z "$win" ]; then
        echo "$name: no window ($(tail -c 300 "$out.log" 2>/dev/null))" >&2
        kill $pid 2>/dev/null || true
        return 1
    fi
    # The launch splash holds the board for 2 s; taps before it are lost.
    sleep 3
    if [ "$mode" != sign ]; then
        xdotool mousemove --window "$win" 202 600 click 1  # tap to play
        sleep 0.5
        xdotool mousemove --window "$win" 337 600 click 1  # one shot
        sleep 3
        # The gem comes 15 s after the first shot and twinkles as it arrives.
        [ "$mode" = gem ] && sleep 17
    fi
    kill -USR1 $pid
    local t0 t1
    t0=$(cpu_ns $pid)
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
    t1=$(cpu_ns $pid)
    kill -USR1 $pid
    local stop=$(date +%s.%N)
    sleep 0.2
    kill -TERM $pid
    wait $pid 2>/dev/null || true
    # Two snapshots of the totals bracket the measured window.
    grep '^total' "$out" | head -2 | tr '\n' ' ' | awk -v n="$name" -v ns="$((t1 - t0))" \
        -v a="$start" -v b="$stop" '{
            w = b - a; cpu = ns / 1e9; f = $7 - $2; d = f > 0 ? f : 1
            printf "%s %.4f %.2f %.2f %.3f %.1f %.1f\n", n, cpu / w, f / w, (f > 0 ? cpu * 1000 / f : 0),
                ($8 - $3) / d, ($9 - $4) / d, ($10 - $5) / d }'
}

show() {
    awk '{ printf "%-5s cpu %.4f cores | %5.2f presents/s | %6.2f ms cpu/present | per present: fill %.3f screens, %.1f geometry, %.1f copies\n",
        $1, $2, $3, $4, $5, $6, $7 }'
}

run_mode() {
    local bin=$1 mode=$2
    case $mode in
        sign | idle | gem | play) run "$bin" "$mode" "$mode" ;;
        1gl) run "$bin" 1gl play LP_NUM_THREADS=0 ;;
        soft) run "$bin" soft play SDL_RENDER_DRIVER=software ;;
        *) echo "measure-frames: unknown mode $mode" >&2 ;;
    esac
}

# MEASURE_MODES picks some of them (default: all).
for mode in ${MEASURE_MODES:-sign idle gem play 1gl soft}; do
    if [ -z "$BEFORE" ]; then
        run_mode "$BIN" "$mode" | show
        continue
    fi
    : > "$WORK/pairs"
    for _ in $(seq "$PAIRS"); do
        b=$(run_mode "$BEFORE" "$mode")
        a=$(run_mode "$BIN" "$mode")
        echo "$b $a" >> "$WORK/pairs"
    done
    # Per figure: the median before and after, and min/median/max of after/before.
    awk -v mode="$mode" '
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        { for (k = 2; k <= 7; ++k) { b[k, NR] = $k; a[k, NR] = $(k + 7) } n = NR }
        END {
            split("cpu-cores presents/s ms/present fill geometry copies", names, " ")
            printf "%s (%d pairs)\n", mode, n
            for (k = 2; k <= 7; ++k) {
                m = 0
                for (i = 1; i <= n; ++i) { vb[i] = b[k, i]; va[i] = a[k, i]; if (b[k, i] > 0) r[++m] = a[k, i] / b[k, i] }
                lo = hi = (m ? r[1] : 0)
                for (i = 1; i <= m; ++i) { if (r[i] < lo) lo = r[i]; if (r[i] > hi) hi = r[i] }
                printf "  %-11s before %9.4f  after %9.4f  after/before min %.3f median %.3f max %.3f\n",
                    names[k - 1], median(vb, n), median(va, n), lo, (m ? median(r, m) : 0), hi
            }
        }' "$WORK/pairs"
done
