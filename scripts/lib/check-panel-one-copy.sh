#!/usr/bin/env bash
# check-panel-one-copy.sh PANEL
# The Windows panel PANEL (tarvix-panel.exe, its virtual card beside it) runs once per machine,
# on the virtual display DISPLAY names under the Wine prefix that scripts/lib/under-wine.sh puts
# in use, with real processes:
#  - two starts in a row: the second shows the first, says so on standard error, ends with 0 and
#    calls no card; one window;
#  - a start after the first was killed: it runs as the program, with its own start-up sequence,
#    and the start after it finds it;
#  - two starts at the same moment: one window, one start-up sequence in the journal.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/panel-starts.sh"

panel="$1"
title="Tarvix 2007+ v2 RDS"
settings_key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'
# Every start under Wine takes seconds, more on a busy machine.
patience=120

work=$(mktemp -d)
cleanup() {
    end_started
    rm -rf "$work"
}
trap cleanup EXIT
# One case: the starts' files and the card's journal all in the work folder.
case_folder="$work"
journal="$work/journal.txt"

# run_panel: becomes the panel, started from the work folder (by start NAME).
run_panel() {
    cd "$work"
    TARVIX_SIM_JOURNAL="Z:${journal//\//\\}" TARVIX_SIM_STATE="Z:${work//\//\\}\\card-state.txt" \
        TARVIX_SIM_PRESENT=1 exec "$WINELOADER" "$panel" </dev/null
}

title_pattern="^${title//+/\\+}\$"
windows() { xdotool search --name "$title_pattern" 2>/dev/null | wc -l; }
one_visible_window() { [ "$(xdotool search --onlyvisible --name "$title_pattern" | wc -l)" = 1 ]; }
startups() { grep -c '^IsTarvix2007' "$journal" 2>/dev/null || true; }
windows_are() { [ "$(windows)" = "$1" ]; }
startups_are() { [ "$(startups)" = "$1" ]; }
ended() { [ -s "$work/$1.status" ]; }
journal_settled() {
    local before
    before=$(cat "$journal" 2>/dev/null) || return 1
    [ -n "$before" ] || return 1
    sleep 2
    [ "$(cat "$journal")" = "$before" ]
}

# expect_handed_over NAME: start NAME ended with 0, having said that it showed the running copy.
expect_handed_over() {
    wait_for "$patience" ended "$1" || fail "start $1 did not end"
    [ "$(cat "$work/$1.status")" = 0 ] || fail "start $1 ended with $(cat "$work/$1.status")"
    tr -d '\r' <"$work/$1.out" | grep -q 'showed the running copy' ||
        fail "start $1 did not say that it showed the running copy"
    echo "  start $1: $(tr -d '\r' <"$work/$1.out")"
}

# The prefix is shared with the other checks: a first start is one without settings.
"$WINELOADER" reg delete "$settings_key" /f </dev/null >/dev/null 2>&1 || true

echo "-- Two starts in a row"
start first
wait_for "$patience" one_visible_window || fail "the first start showed no window"
wait_for "$patience" journal_settled || fail "the start-up sequence did not reach the card"
first=$last_pid
journal_before=$(cat "$journal")
start second
expect_handed_over second
[ "$(cat "$journal")" = "$journal_before" ] || fail "the second start called the card"
[ "$(windows)" = 1 ] || fail "$(windows) windows, not one"
kill -0 "$first" || fail "the first copy ended"

echo "-- A start after the first was killed"
kill -KILL "$first"
wait_for "$patience" windows_are 0 || fail "the killed copy's window stayed"
start after_kill
wait_for "$patience" startups_are 2 || fail "the start after the kill did not start"
wait_for "$patience" one_visible_window || fail "the start after the kill showed no window"
wait_for "$patience" journal_settled || fail "the start-up sequence did not reach the card"
running=$last_pid
start one_more
expect_handed_over one_more
[ "$(startups)" = 2 ] || fail "the start after the running copy called the card"
kill -KILL "$running"
wait_for "$patience" windows_are 0 || fail "the last copy's window stayed"

echo "-- Two starts at the same moment"
start one
start other
either_ended() { ended one || ended other; }
wait_for "$patience" either_ended || fail "neither start ended"
if ended one; then expect_handed_over one; else expect_handed_over other; fi
wait_for "$patience" startups_are 3 || fail "neither start ran its start-up sequence"
wait_for "$patience" journal_settled || fail "the start-up sequence did not reach the card"
[ "$(windows)" = 1 ] || fail "$(windows) windows, not one"
[ "$(startups)" = 3 ] || fail "$(startups) start-up sequences in the journal, not 3"
for name in one other; do kill -KILL "$(cat "$work/$name.pid")" 2>/dev/null || true; done
wait_for "$patience" windows_are 0 || fail "the last copy's window stayed"
echo "  one running copy per machine"
