#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer tree (build/asan, built by `make build-asan`)
# side by side for SECONDS (default 60), each on a scratch copy of its seed corpus in
# fuzz/corpus (the skin loader also reads assets/skins). Exits non-zero when a target
# finds something; the input that found it is kept in build/asan/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tree=build/asan
findings=$tree/fuzz/findings
mkdir -p "$findings"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# All targets at once: each is bounded by time, not by work, so the run takes
# SECONDS however many there are. Results are reported in a fixed order.
names=()
for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    names+=("$name")
    seeds=(fuzz/corpus/"${name#fuzz_}")
    [ "$name" = fuzz_skin_loader ] && seeds+=(assets/skins)
    work=$(mktemp -d)
    scratch=$(mktemp -d)
    echo "== $name: ${seconds}s on ${seeds[*]}"
    (
        rc=0
        # The files a target writes for its input go in a folder that leaves with the run.
        TMPDIR="$scratch" "$tree/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" \
            >"$tree/fuzz/$name.log" 2>&1 || rc=$?
        echo "$rc" >"$tree/fuzz/$name.status"
        rm -rf "$work" "$scratch"
    ) &
done
wait

status=0
for name in "${names[@]}"; do
    log="$tree/fuzz/$name.log"
    if [ "$(cat "$tree/fuzz/$name.status")" = 0 ]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "   $name: ${runs:-0} runs, $(( ${runs:-0} / seconds )) execs/s, no findings"
    else
        status=1
        echo "   $name: FINDING (see $log and $findings):"
        grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | head -20 || tail -30 "$log"
    fi
done
exit $status
