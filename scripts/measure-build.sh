#!/usr/bin/env bash
# Times a clean `make build-release` (what `make play` waits for) of fresh clones of one or
# more revisions, taken in turn (A, B, A, B...) so a busy machine weighs on them alike.
# The compiler cache is off for every run; the clone itself is not timed. Cores default to
# 0,1 (CORES=...), with one job per core. Ends with min/median/max per revision.
#   scripts/measure-build.sh [RUNS] REV...     RUNS defaults to 3, REV to HEAD
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
fi
revs=("$@")
[ ${#revs[@]} -gt 0 ] || revs=(HEAD)
cores=${CORES:-0,1}
jobs=$(($(echo "$cores" | tr ',' '\n' | wc -l)))
src=$PWD
declare -A times

for i in $(seq "$runs"); do
    for rev in "${revs[@]}"; do
        work=$(mktemp -d)
        git clone -q "$src" "$work/clone"
        git -C "$work/clone" checkout -q "$rev"
        start=${EPOCHREALTIME/./}
        if ! (cd "$work/clone" && CCACHE_DISABLE=1 taskset -c "$cores" \
            make build-release JOBS="$jobs" >"$work/build.log" 2>&1); then
            echo "run $i of $rev failed, see $work/build.log"
            continue
        fi
        tenths=$(((${EPOCHREALTIME/./} - start) / 100000))
        printf 'run %d  %-12s %d.%d s\n' "$i" "$rev" $((tenths / 10)) $((tenths % 10))
        times[$rev]+="$tenths "
        rm -rf "$work"
    done
done

echo
for rev in "${revs[@]}"; do
    read -ra t <<<"$(tr ' ' '\n' <<<"${times[$rev]:-}" | sed '/^$/d' | sort -n | tr '\n' ' ')"
    [ ${#t[@]} -gt 0 ] || continue
    n=${#t[@]}
    med=${t[$((n / 2))]}
    [ $((n % 2)) -eq 1 ] || med=$(((t[n / 2 - 1] + t[n / 2]) / 2))
    printf '%-12s min %d.%d  median %d.%d  max %d.%d s  (%d runs)\n' "$rev" \
        $((t[0] / 10)) $((t[0] % 10)) $((med / 10)) $((med % 10)) \
        $((t[n - 1] / 10)) $((t[n - 1] % 10)) "$n"
done
