# Waiting in the checks that watch real processes and windows.
# shellcheck shell=bash

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds.
wait_for() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
