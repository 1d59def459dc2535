#!/usr/bin/env bash
# The program runs once per settings hive, checked with real processes on the X display DISPLAY
# names (a window manager running on it): each case has a hive, a card journal and a runtime
# folder of its own.
#  - two starts in a row: the second shows the first, says so on standard error, ends with 0,
#    and neither calls the card nor stores anything;
#  - two starts at the same moment: one window, one start-up sequence in the journal;
#  - a start while the first is hidden in the tray (or minimised, where there is none): the
#    first's window appears;
#  - a start after the first was killed: it starts as the running copy, and a start after it
#    finds it;
#  - a start while the first does not answer: it waits for the first to end and then starts, or
#    ends with 1 and says why.
# Usage: tests/scripts/one-copy-test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/panel-starts.sh"

build="$1"
panel="$build/bin/tarvix-panel"
settings_probe="$build/bin/settings_probe"
title="Tarvix 2007+ v2 RDS"
work=$(mktemp -d)
cleanup() {
    end_started
    rm -rf "$work"
}
trap cleanup EXIT

case_folder=""
# new_case NAME: a machine of its own for the next starts, once the last case's windows are gone.
new_case() {
    wait_for 20 windows_are 0 || fail "a window of the last case stayed"
    case_folder="$work/$1"
    mkdir -p "$case_folder/run" "$case_folder/xdg"
    chmod 700 "$case_folder/run"
    echo "-- $1"
}

# in_case COMMAND...: becomes COMMAND, run with the case's hive, card journal and runtime folder.
in_case() {
    exec env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
        TARVIX_REGISTRY="$case_folder/hive.sqlite" TARVIX_SIM_JOURNAL="$case_folder/journal.txt" \
        TARVIX_SIM_STATE="$case_folder/card-state.txt" TARVIX_SIM_PRESENT=1 \
        XDG_RUNTIME_DIR="$case_folder/run" XDG_CONFIG_DIRS="$case_folder/xdg" "$@"
}

# run_panel: becomes the panel, in the case's machine (by start NAME).
run_panel() { in_case "$panel"; }

title_pattern="^${title//+/\\+}\$"
# The panel's windows on the display: all, and those that can be seen.
windows() { xdotool search --name "$title_pattern" 2>/dev/null | wc -l; }
visible_windows() { xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | wc -l; }
one_visible_window() { [ "$(visible_windows)" = 1 ]; }
no_visible_window() { [ "$(visible_windows)" = 0 ] && [ "$(windows)" = 1 ]; }
startups() { grep -c '^IsTarvix2007$' "$case_folder/journal.txt" 2>/dev/null || true; }
windows_are() { [ "$(windows)" = "$1" ]; }
startups_are() { [ "$(startups)" = "$1" ]; }
ended() { [ -s "$case_folder/$1.status" ]; }
status_of() { cat "$case_folder/$1.status"; }
# The journal has stopped growing: the start-up sequence is through.
journal_settled() {
    local before
    before=$(cat "$case_folder/journal.txt" 2>/dev/null) || return 1
    [ -n "$before" ] || return 1
    sleep 1
    [ "$(cat "$case_folder/journal.txt")" = "$before" ]
}
stored() { sqlite3 "$case_folder/hive.sqlite" .dump; }

# expect_handed_over NAME: start NAME ended with 0, having said in one line on standard error that
# it showed the running copy.
expect_handed_over() {
    wait_for 20 ended "$1" || fail "start $1 did not end"
    [ "$(status_of "$1")" = 0 ] || fail "start $1 ended with $(status_of "$1")"
    grep -q 'showed the running copy' "$case_folder/$1.out" ||
        fail "start $1 did not say that it showed the running copy"
    [ "$(wc -l <"$case_folder/$1.out")" = 1 ] || fail "start $1 wrote more than one line"
    echo "  start $1: $(cat "$case_folder/$1.out")"
}

# first_start NAME: starts the first copy and waits for its start-up sequence to be through.
first_start() {
    start "$1"
    wait_for 60 windows_are 1 || fail "no window appeared"
    wait_for 60 journal_settled || fail "the start-up sequence did not reach the card"
}

new_case "two starts in a row"
first_start first
first=$last_pid
journal_before=$(cat "$case_folder/journal.txt")
hive_before=$(stored)
start second
expect_handed_over second
[ "$(cat "$case_folder/journal.txt")" = "$journal_before" ] || fail "the second start called the card"
[ "$(stored)" = "$hive_before" ] || fail "the second start stored something"
[ "$(windows)" = 1 ] || fail "$(windows) windows, not one"
kill -0 "$first" || fail "the first copy ended"
single_journal="$journal_before"
kill "$first"

new_case "two starts at the same moment"
start one
start other
either_ended() { ended one || ended other; }
wait_for 60 either_ended || fail "neither start ended"
if ended one; then expect_handed_over one; else expect_handed_over other; fi
wait_for 60 journal_settled || fail "the start-up sequence did not reach the card"
[ "$(windows)" = 1 ] || fail "$(windows) windows, not one"
[ "$(startups)" = 1 ] || fail "$(startups) start-up sequences in the journal, not one"
[ "$(cat "$case_folder/journal.txt")" = "$single_journal" ] ||
    fail "the journal is not that of one first start"
echo "  one window, one start-up sequence"
for name in one other; do kill "$(cat "$case_folder/$name.pid")" 2>/dev/null || true; done

new_case "a start while the first is in the tray"
(in_case "$settings_probe" write:MoveToTray=Yes >/dev/null)
first_start first
first=$last_pid
wait_for 60 no_visible_window || fail "the first copy did not go into the tray"
start second
expect_handed_over second
wait_for 20 one_visible_window || fail "the first copy's window did not appear"
echo "  the window appeared"
kill "$first"

new_case "a start after the first was killed"
first_start first
kill -KILL "$last_pid"
wait_for 20 windows_are 0 || fail "the killed copy's window stayed"
ls "$case_folder/run"/tarvix-panel-*.socket >/dev/null || fail "the killed copy left no socket file"
start after_kill
after_kill=$last_pid
wait_for 60 one_visible_window || fail "the start after the kill showed no window"
wait_for 60 startups_are 2 || fail "the start after the kill did not run its start-up sequence"
start one_more
expect_handed_over one_more
echo "  started as the running copy, and found by the next start"
kill "$after_kill"

new_case "a start while the first does not answer"
first_start first
first=$last_pid
kill -STOP "$first"
start waiting
sleep 7 # past the wait for an answer
ended waiting && fail "the start did not wait for the copy that does not answer to end"
kill -KILL "$first"
wait_for 60 startups_are 2 || fail "the start that waited did not run its start-up sequence"
wait_for 60 windows_are 1 || fail "the stopped copy's window stayed"
wait_for 60 one_visible_window || fail "the start that waited showed no window"
echo "  once the copy that did not answer ended, the start went on as the running copy"
stuck=$last_pid
kill -STOP "$stuck"
start giving_up
wait_for 40 ended giving_up || fail "the start did not give up"
[ "$(status_of giving_up)" = 1 ] || fail "the start that gave up ended with $(status_of giving_up)"
grep -q 'did not answer' "$case_folder/giving_up.out" || fail "the start that gave up did not say why"
[ "$(startups)" = 2 ] || fail "the start that gave up called the card"
echo "  gave up with 1: $(cat "$case_folder/giving_up.out")"
kill -KILL "$stuck"

echo "passed: one running copy per hive"
