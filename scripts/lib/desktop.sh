# Virtual X displays with a window manager, for the scripts that show the panel on one.
# shellcheck shell=bash

DESKTOP_PIDS=()

# start_desktop FOLDER SCREEN WINDOW_MANAGER...: a fresh virtual display of SCREEN pixels
# (WIDTHxHEIGHTxDEPTH) on a free number, exported as DISPLAY, with the window manager running on
# it and managing windows. Its logs, and the home in which it keeps its settings (not the
# user's), go into FOLDER.
start_desktop() {
    local folder="$1" screen="$2"
    shift 2
    mkdir -p "$folder/home"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
    DESKTOP_PIDS+=($!)
    for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n 1 "$folder/display")"
    HOME="$folder/home" "$@" >"$folder/wm.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            # A window manager announces itself before it has finished setting up (on its
            # first start it also writes its configuration); focus it gives in that time can
            # be lost, and the first window restored then never becomes active.
            sleep 2
            return 0
        fi
        sleep 0.1
    done
    echo "$1 did not start on $DISPLAY" >&2
    cat "$folder/wm.log" >&2
    return 1
}

# stop_desktop: ends the displays and window managers that start_desktop started.
stop_desktop() {
    local pid
    for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    DESKTOP_PIDS=()
}
