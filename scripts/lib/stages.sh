# Timed stages of a long run: each stage's wall-clock time and the processor time of what it
# ran, printed as one table at the end, and also when the run stops early, so that a slow or
# failing stage shows where the time went.
# shellcheck shell=bash

STAGE_ROWS=()
STAGE_RUN_START=$(date +%s.%N)
STAGE_CURRENT=""

# read_children_cpu: sets CHILDREN_CPU to the user plus system time, in seconds, of this shell's
# finished children. `times` runs in this shell itself, since a subshell has children of its own.
read_children_cpu() {
    local report
    report=$(mktemp)
    times >"$report"
    CHILDREN_CPU=$(tail -n 1 "$report" | awk '{
        total = 0
        for (i = 1; i <= 2; i++) {
            split($i, part, "m"); sub("s", "", part[2]); total += part[1] * 60 + part[2]
        }
        printf "%.1f", total
    }')
    rm -f "$report"
}

# stage TITLE COMMAND...: runs COMMAND as one stage of the table.
stage() {
    local title="$1"
    shift
    echo "== $title"
    STAGE_CURRENT="$title"
    local start cpu_before
    start=$(date +%s.%N)
    read_children_cpu
    cpu_before=$CHILDREN_CPU
    "$@"
    local wall cpu
    wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}')
    read_children_cpu
    cpu=$(awk -v a="$cpu_before" -v b="$CHILDREN_CPU" 'BEGIN {printf "%.1f", (b - a) / 60}')
    STAGE_ROWS+=("$title|$wall|$cpu")
    STAGE_CURRENT=""
}

# print_stage_table: the stages run so far, with their minutes of wall-clock and processor time.
print_stage_table() {
    read_children_cpu
    local rule='------------------------------------------------------------  ------  ------'
    echo
    printf '%-60s  %6s  %6s\n' "Stage" "Wall" "CPU"
    echo "$rule"
    local row
    for row in "${STAGE_ROWS[@]}"; do
        IFS='|' read -r title wall cpu <<<"$row"
        printf '%-60s  %6s  %6s\n' "$title" "$wall" "$cpu"
    done
    [ -z "$STAGE_CURRENT" ] || printf '%-60s  %6s\n' "$STAGE_CURRENT (stopped here)" "-"
    echo "$rule"
    printf '%-60s  %6s  %6s\n' "Whole run" \
        "$(awk -v a="$STAGE_RUN_START" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}')" \
        "$(awk -v c="$CHILDREN_CPU" 'BEGIN {printf "%.1f", c / 60}')"
    echo "Minutes; CPU is the processor time (user and system) of the stage's programs," \
        "on $(nproc) cores, load average at the end $(cut -d ' ' -f 1-3 /proc/loadavg)."
}
