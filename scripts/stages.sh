# Sourced by the test scripts. `stage NAME LIMIT CMD...` runs one stage (at most LIMIT
# seconds, 0 for no limit) and stops the script when it fails; the time of each stage
# closes the output under "== $stages_title stages", also when one fails.
names=()
seconds=()
status=0
stages_report() {
    echo
    echo "== $stages_title stages"
    local i total=0
    for i in "${!names[@]}"; do
        printf '   %-10s %5d.%d s\n' "${names[$i]}" $((seconds[i] / 10)) $((seconds[i] % 10))
        total=$((total + seconds[i]))
    done
    printf '   %-10s %5d.%d s\n' total $((total / 10)) $((total % 10))
    [ "$status" -eq 0 ] || echo "   stopped: ${names[-1]} failed (status $status)"
}
trap stages_report EXIT

stage() {
    local name=$1 limit=$2 start
    shift 2
    start=${EPOCHREALTIME/./}
    if [ "$limit" -gt 0 ]; then
        timeout --kill-after=30 "$limit" "$@"
    else
        "$@"
    fi
    status=$?
    names+=("$name")
    seconds+=($(((${EPOCHREALTIME/./} - start) / 100000)))  # tenths
    [ "$limit" -eq 0 ] || [ "$status" -ne 124 ] || echo "$name took longer than $limit s" >&2
    [ "$status" -eq 0 ] || exit "$status"
}
