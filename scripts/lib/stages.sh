# Timed stages of a long run. Each stage runs under a time limit; one whose prerequisite did not
# pass is skipped (a failed toolkit build is not tried again by every stage that needs it); a
# failing stage does not stop the others. The table at the end shows each stage's result, its
# wall-clock time and the processor time of what it ran, also when the run is interrupted, so
# that a slow or failing stage shows where the time went. The same table is kept, after every
# stage and at the end, in STAGE_TABLE_FILE (tab-separated; scripts/stage-table.py turns it into
# the README's table).
# shellcheck shell=bash

STAGE_ROWS=()
declare -A STAGE_RESULT=()
STAGE_RUN_START=$(date +%s.%N)
STAGE_CURRENT=""
STAGE_PID=""
STAGE_TABLE_FILE="${STAGE_TABLE_FILE:-$ROOT/build/stages.tsv}"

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

# stage ID TITLE MINUTES PREREQUISITES COMMAND...: runs COMMAND (a program, not a shell
# function: it runs under `timeout`) as the stage ID of the table, ended with its whole process
# group after MINUTES. PREREQUISITES is a space-separated list of IDs of earlier stages that must
# have passed, or "" for none.
stage() {
    local id="$1" title="$2" minutes="$3" prerequisites="$4"
    shift 4
    echo "== $title"
    local prerequisite
    for prerequisite in $prerequisites; do
        if [ "${STAGE_RESULT[$prerequisite]:-}" != passed ]; then
            echo "-- skipped: stage '$prerequisite' ${STAGE_RESULT[$prerequisite]:-did not run}"
            STAGE_RESULT[$id]=skipped
            STAGE_ROWS+=("$id|$title|skipped|-|-|$minutes")
            write_stage_table_file
            return 0
        fi
    done
    STAGE_CURRENT="$id|$title|$minutes"
    local start cpu_before status=0
    start=$(date +%s.%N)
    read_children_cpu
    cpu_before=$CHILDREN_CPU
    # timeout puts the command in a process group of its own and ends all of it: the displays,
    # window managers and Wine servers a stage started go with it. KILL follows a minute after.
    # In the background, so that an interrupted run (stages_interrupted) can end it.
    timeout --kill-after=60 "$((minutes * 60))" "$@" &
    STAGE_PID=$!
    wait "$STAGE_PID" || status=$?
    STAGE_PID=""
STAGE_TABLE_FILE="${STAGE_TABLE_FILE:-$ROOT/build/stages.tsv}"
    local result=passed
    case "$status" in
        0) ;;
        124 | 137) result="timed out" ;;
        *) result=failed ;;
    esac
    [ "$result" = passed ] || echo "-- $title: $result (status $status)" >&2
    STAGE_RESULT[$id]="$result"
    local wall cpu
    wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}')
    read_children_cpu
    cpu=$(awk -v a="$cpu_before" -v b="$CHILDREN_CPU" 'BEGIN {printf "%.1f", (b - a) / 60}')
    STAGE_ROWS+=("$id|$title|$result|$wall|$cpu|$minutes")
    STAGE_CURRENT=""
    write_stage_table_file
}

# stages_interrupted: for a trap on INT and TERM; ends the running stage's process group and
# then the run, after which the EXIT trap can print the table.
stages_interrupted() {
    if [ -n "${STAGE_PID:-}" ]; then
        kill -TERM "$STAGE_PID" 2>/dev/null || true
        wait "$STAGE_PID" || true
    fi
    exit 130
}

# stages_passed: whether every stage that ran or was skipped passed.
stages_passed() {
    local result
    for result in "${STAGE_RESULT[@]}"; do [ "$result" = passed ] || return 1; done
}

# print_stage_table: the stages so far, with their results and minutes of wall-clock and
# processor time.
print_stage_table() {
    read_children_cpu
    local rule='-------------------------------------------------------  ---------  ------  ------'
    local row='%-55s  %-9s  %6s  %6s\n'
    echo
    # shellcheck disable=SC2059  # the format is the one row layout above
    printf "$row" "Stage" "Result" "Wall" "CPU"
    echo "$rule"
    local line id title result wall cpu limit
    for line in "${STAGE_ROWS[@]}"; do
        IFS='|' read -r id title result wall cpu limit <<<"$line"
        # shellcheck disable=SC2059  # as above
        printf "$row" "$title" "$result" "$wall" "$cpu"
    done
    if [ -n "$STAGE_CURRENT" ]; then
        IFS='|' read -r id title limit <<<"$STAGE_CURRENT"
        # shellcheck disable=SC2059  # as above
        printf "$row" "$title" "stopped" "-" "-"
    fi
    echo "$rule"
    # shellcheck disable=SC2059  # as above
    printf "$row" "Whole run" "" "$(run_wall_minutes)" "$(awk -v c="$CHILDREN_CPU" 'BEGIN {printf "%.1f", c / 60}')"
    echo "Minutes; CPU is the processor time (user and system) of the stage's programs," \
        "on $(nproc) cores, load average at the end $(cut -d ' ' -f 1-3 /proc/loadavg)."
    write_stage_table_file
}

run_wall_minutes() {
    awk -v a="$STAGE_RUN_START" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}'
}

# write_stage_table_file: the table so far into STAGE_TABLE_FILE, with what the run ran on: one
# line "run", then one "stage" line per stage (a stage still running is "stopped"), then
# "total". Written to a new file and renamed, so that a reader never sees half a table.
write_stage_table_file() {
    read_children_cpu
    mkdir -p "$(dirname "$STAGE_TABLE_FILE")"
    local commit line id title result wall cpu limit
    commit=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)
    {
        printf 'run\t%s\t%s\t%s\t%s\n' "$(date -u -d "@${STAGE_RUN_START%.*}" +%Y-%m-%dT%H:%MZ)" \
            "$commit" "$(nproc)" "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
        for line in "${STAGE_ROWS[@]}"; do
            IFS='|' read -r id title result wall cpu limit <<<"$line"
            printf 'stage\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$title" "$result" "$wall" "$cpu" "$limit"
        done
        if [ -n "$STAGE_CURRENT" ]; then
            IFS='|' read -r id title limit <<<"$STAGE_CURRENT"
            printf 'stage\t%s\t%s\tstopped\t-\t-\t%s\n' "$id" "$title" "$limit"
        fi
        printf 'total\t%s\t%s\n' "$(run_wall_minutes)" "$(awk -v c="$CHILDREN_CPU" 'BEGIN {printf "%.1f", c / 60}')"
    } >"$STAGE_TABLE_FILE.new"
    mv "$STAGE_TABLE_FILE.new" "$STAGE_TABLE_FILE"
}
