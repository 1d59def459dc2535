# Starts of the panel as real processes, for the checks of its one running copy
# (tests/scripts/one-copy-test.sh, scripts/lib/check-panel-one-copy.sh). The check defines
# run_panel, which becomes the panel with exec (so that the process id recorded is the panel's),
# sets case_folder, the folder of each start's files and of the card's journal.txt, and calls
# end_started when it ends.
# shellcheck shell=bash
# shellcheck disable=SC2154  # case_folder is the sourcing check's

source "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"

started=()
# end_started: kills every process that start started and waits for each.
end_started() {
    local pid
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# fail MESSAGE: ends the check with 1, after the message and the case's files: each start's
# output and the card's journal.
fail() {
    echo "FAILED: $1" >&2
    local file
    for file in "$case_folder"/*.out "$case_folder/journal.txt"; do
        [ -f "$file" ] || continue
        echo "--- $file:" >&2
        cat "$file" >&2
    done
    exit 1
}

last_pid=""
# start NAME: starts the panel in the background, its process id in last_pid; its output goes to
# NAME.out, its exit status, once it ended, to NAME.status.
start() {
    local name="$1"
    (
        run_panel >"$case_folder/$name.out" 2>&1 &
        echo $! >"$case_folder/$name.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$case_folder/$name.status"
    ) 2>/dev/null & # not the shell's notice of a panel the check kills
    started+=($!)
    wait_for 10 test -s "$case_folder/$name.pid" || fail "start $name did not start"
    last_pid=$(cat "$case_folder/$name.pid")
    started+=("$last_pid")
}
