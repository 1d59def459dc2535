# Timed stages of a long run, in lanes that run side by side. Each stage runs under a time
# limit; one whose prerequisite did not pass is skipped (a failed toolkit build is not tried
# again by every stage that needs it), and one whose prerequisite runs in another lane waits
# for it; a failing stage does not stop the others. The stages of one lane run one after
# another; two lanes keep both cores busy where one lane's stage waits (for Wine, a display, a
# fuzzer's clock) or runs one process at a time. The table at the end shows each stage's
# result, its wall-clock time and the processor time of what it ran, also when the run is
# interrupted, so that a slow or failing stage shows where the time went. The same table is
# kept, after every stage and at the end, in STAGE_TABLE_FILE (tab-separated;
# scripts/stage-table.py turns it into the README's table).
#
# Use: declare every stage with `stage` inside shell functions, one per lane, then
# `run_lanes LANE_FUNCTION...`; `stages_passed` tells the outcome.
# shellcheck shell=bash

STAGE_RUN_START=$(date +%s.%N)
STAGE_TABLE_FILE="${STAGE_TABLE_FILE:-$ROOT/build/stages.tsv}"
# One file per stage, written by its lane: "running" while it runs, then its row.
STAGE_STATE_DIR="$(dirname "$STAGE_TABLE_FILE")/stages"
STAGE_ORDER=()
declare -A STAGE_DECLARED=()
STAGE_LANE=""
STAGE_PID=""
LANE_PIDS=()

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

# stage_result ID: the stage's result once it ended; empty while it runs or before.
stage_result() {
    local state="$STAGE_STATE_DIR/$1"
    [ -f "$state" ] || return 0
    local line
    line=$(cat "$state")
    [ "$line" = running ] || cut -d '|' -f 3 <<<"$line"
}

# stage ID TITLE MINUTES PREREQUISITES COMMAND...: runs COMMAND (a program, not a shell
# function: it runs under `timeout`) as the stage ID of the table, ended with its whole process
# group after MINUTES. PREREQUISITES is a space-separated list of IDs of other stages that must
# have passed, or "" for none; one in another lane is waited for.
stage() {
    local id="$1" title="$2" minutes="$3" prerequisites="$4"
    shift 4
    if [ -z "$STAGE_LANE" ]; then
        # Declaration pass: the table's order and each stage's title and limit.
        STAGE_ORDER+=("$id")
        STAGE_DECLARED[$id]="$title|$minutes"
        return 0
    fi
    local prerequisite result
    for prerequisite in $prerequisites; do
        result="not declared"
        if [ -n "${STAGE_DECLARED[$prerequisite]:-}" ]; then
            while [ -z "$(stage_result "$prerequisite")" ]; do sleep 5; done
            result=$(stage_result "$prerequisite")
        fi
        if [ "$result" != passed ]; then
            echo "== $title"
            echo "-- skipped: stage '$prerequisite' $result"
            echo "$id|$title|skipped|-|-|$minutes|$STAGE_LANE" >"$STAGE_STATE_DIR/$id"
            write_stage_table_file
            return 0
        fi
    done
    echo "== $title ($STAGE_LANE)"
    echo running >"$STAGE_STATE_DIR/$id"
    write_stage_table_file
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
    result=passed
    case "$status" in
        0) ;;
        124 | 137) result="timed out" ;;
        *) result=failed ;;
    esac
    [ "$result" = passed ] || echo "-- $title: $result (status $status)" >&2
    local wall cpu
    wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}')
    read_children_cpu
    cpu=$(awk -v a="$cpu_before" -v b="$CHILDREN_CPU" 'BEGIN {printf "%.1f", (b - a) / 60}')
    echo "$id|$title|$result|$wall|$cpu|$minutes|$STAGE_LANE" >"$STAGE_STATE_DIR/$id"
    write_stage_table_file
}

# lane_interrupted: for a lane's trap on TERM; ends its running stage's process group.
lane_interrupted() {
    if [ -n "${STAGE_PID:-}" ]; then
        kill -TERM "$STAGE_PID" 2>/dev/null || true
        wait "$STAGE_PID" || true
    fi
    exit 130
}

# run_lanes LANE_FUNCTION...: declares every lane's stages (for the table's order), then runs
# the lanes side by side, each in a subshell of its own whose output lines start with its name,
# and waits for all of them.
run_lanes() {
    rm -rf "$STAGE_STATE_DIR"
    mkdir -p "$STAGE_STATE_DIR"
    local lane
    for lane in "$@"; do "$lane"; done
    for lane in "$@"; do
        (
            STAGE_LANE="$lane"
            trap lane_interrupted TERM
            "$lane"
        ) > >(sed -u "s/^/[$lane] /") 2>&1 &
        LANE_PIDS+=("$!")
    done
    local pid
    for pid in "${LANE_PIDS[@]}"; do wait "$pid" || true; done
    LANE_PIDS=()
}

# stages_interrupted: for a trap on INT and TERM; ends the lanes' running stages and then the
# run, after which the EXIT trap can print the table.
stages_interrupted() {
    local pid
    for pid in "${LANE_PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${LANE_PIDS[@]}"; do wait "$pid" || true; done
    exit 130
}

# stages_passed: whether every stage passed.
stages_passed() {
    local id
    for id in "${STAGE_ORDER[@]}"; do [ "$(stage_result "$id")" = passed ] || return 1; done
}

# stage_rows: one line per declared stage, in the order of declaration, as
# ID|TITLE|RESULT|WALL|CPU|LIMIT|LANE; a stage still running is "stopped", one never reached
# "not run".
stage_rows() {
    local id line title limit
    for id in "${STAGE_ORDER[@]}"; do
        line=$(cat "$STAGE_STATE_DIR/$id" 2>/dev/null || true)
        IFS='|' read -r title limit <<<"${STAGE_DECLARED[$id]}"
        case "$line" in
            "") echo "$id|$title|not run|-|-|$limit|-" ;;
            running) echo "$id|$title|stopped|-|-|$limit|-" ;;
            *) echo "$line" ;;
        esac
    done
}

# stages_cpu_minutes: the processor time of every stage that ended, in minutes.
stages_cpu_minutes() {
    stage_rows | awk -F '|' '$5 != "-" {total += $5} END {printf "%.1f", total}'
}

# print_stage_table: the stages so far, with their results and minutes of wall-clock and
# processor time.
print_stage_table() {
    local rule='-------------------------------------------------------  ---------  ------  ------  ----------'
    local row='%-55s  %-9s  %6s  %6s  %s\n'
    echo
    # shellcheck disable=SC2059  # the format is the one row layout above
    printf "$row" "Stage" "Result" "Wall" "CPU" "Lane"
    echo "$rule"
    local id title result wall cpu limit lane
    while IFS='|' read -r id title result wall cpu limit lane; do
        # shellcheck disable=SC2059  # as above
        printf "$row" "$title" "$result" "$wall" "$cpu" "$lane"
    done < <(stage_rows)
    echo "$rule"
    # shellcheck disable=SC2059  # as above
    printf "$row" "Whole run" "" "$(run_wall_minutes)" "$(stages_cpu_minutes)" ""
    echo "Minutes; CPU is the processor time (user and system) of the stage's programs," \
        "on $(nproc) cores, load average at the end $(cut -d ' ' -f 1-3 /proc/loadavg)."
    write_stage_table_file
}

run_wall_minutes() {
    awk -v a="$STAGE_RUN_START" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", (b - a) / 60}'
}

# write_stage_table_file: the table so far into STAGE_TABLE_FILE, with what the run ran on: one
# line "run", then one "stage" line per stage, then "total". Written to a new file of the
# writer's own and renamed, so that a reader never sees half a table.
write_stage_table_file() {
    mkdir -p "$(dirname "$STAGE_TABLE_FILE")"
    local commit id title result wall cpu limit lane
    commit=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)
    {
        printf 'run\t%s\t%s\t%s\t%s\n' "$(date -u -d "@${STAGE_RUN_START%.*}" +%Y-%m-%dT%H:%MZ)" \
            "$commit" "$(nproc)" "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
        while IFS='|' read -r id title result wall cpu limit lane; do
            printf 'stage\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$title" "$result" "$wall" "$cpu" \
                "$limit" "$lane"
        done < <(stage_rows)
        printf 'total\t%s\t%s\n' "$(run_wall_minutes)" "$(stages_cpu_minutes)"
    } >"$STAGE_TABLE_FILE.$BASHPID"
    mv "$STAGE_TABLE_FILE.$BASHPID" "$STAGE_TABLE_FILE"
}
