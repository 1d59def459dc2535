#!/usr/bin/env bash
# Builds the panel and starts it against the virtual card, printing every card call and, beside
# it, what a receiver tuned to the card shows ("receiver |" lines, from tarvix-rds following the
# card's journal, build/journal.txt), anew each time it changes.
# Without a display it starts a virtual one (Xvfb with a window manager, on a free display
# number), saves a screenshot of the window to build/screenshot.png once the start-up sequence
# has run, and keeps printing until Ctrl+C, which ends the panel before its display.
# With --playout it shows the station's playout link at work: the panel runs on a settings hive
# of its own (build/playout-demo/hive.sqlite, never the user's), with the link on, the
# now-playing file build/playout-demo/nowplaying.txt, which gets the next track every 20
# seconds, and the port 7010 (this machine only) for a try by hand:
#   printf 'TEXT=Artist - Title\r\n' | nc -q 1 127.0.0.1 7010
# With --schedule it shows the week's schedule at work, on a hive of its own as well
# (build/schedule-demo/hive.sqlite): a ground PTY, and two texts that take turns every 20
# seconds; the schedule's dialog is in the panel's context menu.
# Both put their station on the air first (transmitter and RDS on, and one "Update RDS" typed
# into the window), so that the receiver view shows the station and each change.
# Usage: scripts/run.sh [--playout | --schedule]
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"

demo_kind=""
case "${1:-}" in
    --playout) demo_kind=playout ;;
    --schedule) demo_kind=schedule ;;
    "") ;;
    *)
        echo "usage: scripts/run.sh [--playout | --schedule]" >&2
        exit 2
        ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}"
[ -n "$demo_kind" ] && ensure_packages sqlite3 xdotool
[ -z "${DISPLAY:-}" ] && ensure_packages "${DISPLAY_PACKAGES[@]}"
configure_and_build "$ROOT/build" -DTARVIX_BUILD_TESTS=OFF

export TARVIX_SIM_TRACE=1
export TARVIX_SIM_JOURNAL="$ROOT/build/journal.txt"
panel="$ROOT/build/bin/tarvix-panel"

cleanup() {
    # The panel ends before its display does: a display that goes first takes the panel with
    # it as a broken X11 connection.
    local pid
    for pid in "${panel_pid:-}" "${receiver_pid:-}" "${tracks_pid:-}"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "${panel_pid:-}" "${receiver_pid:-}" "${tracks_pid:-}"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    done
    stop_desktop
}
trap cleanup EXIT
# Ctrl+C is the way to end it: no failure, so no report from the ERR trap and status 0.
trap 'exit 0' INT TERM

# new_demo_hive HIVE SQL: makes a demo's own hive once, its station on the air (transmitter and
# RDS on) and the settings SQL adds; later runs keep what the operator changed in it. The schema
# and the value format are the emulated registry's.
key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'
setting() { echo "INSERT INTO reg_value VALUES ('$key', '$1', 1, CAST('$2' AS BLOB) || X'00');"; }
new_demo_hive() {
    [ ! -f "$1" ] || return 0
    sqlite3 "$1" <<SQL
CREATE TABLE reg_key (path TEXT PRIMARY KEY COLLATE NOCASE);
CREATE TABLE reg_value (key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,
                        type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (key, name));
INSERT INTO reg_key VALUES ('HKEY_LOCAL_MACHINE'), ('HKEY_LOCAL_MACHINE\Software'),
    ('HKEY_LOCAL_MACHINE\Software\Orvane'), ('HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA'),
    ('$key');
$(setting PowerOn Yes)
$(setting Rds Yes)
$2
SQL
}

if [ "$demo_kind" = schedule ]; then
    demo="$ROOT/build/schedule-demo"
    mkdir -p "$demo"
    export TARVIX_REGISTRY="$demo/hive.sqlite"
    export TARVIX_PLAYOUT_LOG="$demo/playout.log"
    new_demo_hive "$TARVIX_REGISTRY" "$(setting ScheduleOn Yes)
$(setting Schedule '# The ground: Pop music, and two texts that take turns every 20 seconds.
[daily 00:00 every 20]
PTY=10
TEXT=Schedule demo - Listen again at example.org
TEXT=Schedule demo - Requests: 555 0100')"
    echo "Schedule: a ground PTY and two texts taking turns every 20 s;"
    echo "  its log: $TARVIX_PLAYOUT_LOG; the schedule: the panel's context menu, Schedule…"
fi

if [ "$demo_kind" = playout ]; then
    demo="$ROOT/build/playout-demo"
    mkdir -p "$demo"
    export TARVIX_REGISTRY="$demo/hive.sqlite"
    export TARVIX_PLAYOUT_LOG="$demo/playout.log"
    now_playing="$demo/nowplaying.txt"
    new_demo_hive "$TARVIX_REGISTRY" "$(setting PlayoutLink Yes)
$(setting PlayoutFile "$now_playing")
$(setting PlayoutPort 7010)"
    # A playout system's habit: the next track written beside the file and renamed over it.
    (
        tracks=("Nina Simone|Feeling Good" "Miles Davis|So What" "Aretha Franklin|Respect"
            "Ray Charles|Georgia on My Mind")
        i=0
        while true; do
            track="${tracks[i % ${#tracks[@]}]}"
            printf '%s\n%s\n' "${track%%|*}" "${track#*|}" >"$now_playing.tmp"
            mv "$now_playing.tmp" "$now_playing"
            i=$((i + 1))
            sleep 20
        done
    ) &
    tracks_pid=$!
    echo "Playout link: now-playing file $now_playing (a new track every 20 s), port 7010;"
    printf '%s\n' "  try: printf 'TEXT=Artist - Title\r\n' | nc -q 1 127.0.0.1 7010"
    echo "  its log: $TARVIX_PLAYOUT_LOG; its settings: the panel's context menu, Playout link..."
fi

# find_window: the panel's window, once it is mapped (its id on stdout; empty after 10 s).
find_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Tarvix 2007\+ v2 RDS$" 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

# upload_station WINDOW: the demo station's RDS data to the card once, as the operator sends it:
# "Update RDS" pressed by the keyboard, nine steps of Tab from the track bar (the focus at
# start), whatever the view and the screen's scale. The start-up sequence runs at the window's
# first activation, which comes before the keys. The keys go to whichever window has the focus,
# so they are typed only while the panel has it.
upload_station() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 1
    if [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; then
        # shellcheck disable=SC2046  # nine separate Tab keys
        xdotool key --delay 50 $(printf 'Tab %.0s' $(seq 9)) space
        for _ in $(seq 100); do
            grep -q '"AF7"' "$TARVIX_SIM_JOURNAL" && return 0
            sleep 0.1
        done
    fi
    echo "The station's RDS data did not go out: press \"Update RDS\" in the panel." >&2
}

# The receiver view starts from this run's first card call.
: >"$TARVIX_SIM_JOURNAL"
"$ROOT/build/bin/tarvix-rds" --follow "$TARVIX_SIM_JOURNAL" --summary > >(sed -u 's/^/receiver | /') &
receiver_pid=$!

if [ -n "${DISPLAY:-}" ]; then
    "$panel" &
    panel_pid=$!
    if [ -n "$demo_kind" ]; then
        window=$(find_window)
        [ -z "$window" ] || upload_station "$window"
    fi
    wait "$panel_pid"
    exit
fi

# A display of its own on a free number, checked to answer, with a window manager on it. The
# window sits at (310, 179) and is 618 pixels high with RDS, frame included: the screen holds
# it whole in every view.
# In sessions of their own, so that Ctrl+C reaches only this script, which ends the panel first.
DESKTOP_LAUNCHER=(setsid)
start_desktop "$ROOT/build/desktop" 1280x1024x24 openbox

"$panel" &
panel_pid=$!
window=$(find_window)
if [ -n "$window" ]; then
    if [ -n "$demo_kind" ]; then
        upload_station "$window"
    else
        sleep 1 # the start-up sequence runs at the first activation
    fi
    # The window with the frame the window manager draws around it.
    import -frame -window "$window" "$ROOT/build/screenshot.png" &&
        echo "Screenshot of the window: $ROOT/build/screenshot.png"
fi
echo "The panel runs on the virtual display $DISPLAY; Ctrl+C ends it."
wait "$panel_pid"
