#!/usr/bin/env bash
# Builds the panel and starts it against the virtual card, printing every card call and, beside
# it, what a receiver tuned to the card shows ("receiver |" lines, from tarvix-rds following the
# card's journal, build/journal.txt), anew each time it changes.
# Without a display it starts a virtual one (Xvfb with a window manager, on a free display
# number), saves a screenshot of the window to build/screenshot.png once the start-up sequence
# has run, and keeps printing until Ctrl+C, which ends the panel before its display.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
[ -z "${DISPLAY:-}" ] && ensure_packages "${DISPLAY_PACKAGES[@]}"
configure_and_build "$ROOT/build" -DTARVIX_BUILD_TESTS=OFF

export TARVIX_SIM_TRACE=1
export TARVIX_SIM_JOURNAL="$ROOT/build/journal.txt"
panel="$ROOT/build/bin/tarvix-panel"

cleanup() {
    # The panel ends before its display does: a display that goes first takes the panel with
    # it as a broken X11 connection.
    local pid
    for pid in "${panel_pid:-}" "${receiver_pid:-}"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "${panel_pid:-}" "${receiver_pid:-}"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    done
    stop_desktop
}
trap cleanup EXIT
# Ctrl+C is the way to end it: no failure, so no report from the ERR trap and status 0.
trap 'exit 0' INT TERM

# The receiver view starts from this run's first card call.
: >"$TARVIX_SIM_JOURNAL"
"$ROOT/build/bin/tarvix-rds" --follow "$TARVIX_SIM_JOURNAL" --summary > >(sed -u 's/^/receiver | /') &
receiver_pid=$!

if [ -n "${DISPLAY:-}" ]; then
    "$panel" &
    panel_pid=$!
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
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "^Tarvix 2007\+ v2 RDS$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
if [ -n "$window" ]; then
    sleep 1  # the start-up sequence runs at the first activation
    # The window with the frame the window manager draws around it.
    import -frame -window "$window" "$ROOT/build/screenshot.png" &&
        echo "Screenshot of the window: $ROOT/build/screenshot.png"
fi
echo "The panel runs on the virtual display $DISPLAY; Ctrl+C ends it."
wait "$panel_pid"
