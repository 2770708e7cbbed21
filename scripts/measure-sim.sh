#!/usr/bin/env bash
# The balance lab's wall time: `blendrix sim --runs N` (every bot, Classic) pinned to the
# cores given, three times; prints each run's line and the min, median and max seconds.
# Usage: scripts/measure-sim.sh path/to/blendrix [CORES (default 0,1)] [RUNS (default 10000)]
set -euo pipefail

BIN=$(realpath "$1")
CORES=${2:-0,1}
RUNS=${3:-10000}
times=()
for _ in 1 2 3; do
    start=$(date +%s.%N)
    taskset -c "$CORES" "$BIN" sim --runs "$RUNS" | head -1
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v cores="$CORES" -v runs="$RUNS" '
    { t[NR] = $1 }
    END { printf "sim --runs %s on cores %s: min %.1f s, median %.1f s, max %.1f s\n", runs, cores, t[1], t[2], t[3] }'
