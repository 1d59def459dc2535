# Virtual X displays with a window manager, for the scripts that show the panel on one.
# shellcheck shell=bash

DESKTOP_PIDS=()
# Set to setsid by a program run from a terminal: Ctrl+C there reaches every process of its
# group, and the display would end before the programs on it.
DESKTOP_LAUNCHER=()

# start_desktop FOLDER SCREEN WINDOW_MANAGER...: a fresh virtual display of SCREEN pixels
# (WIDTHxHEIGHTxDEPTH) on a free number, exported as DISPLAY, with the window manager running on
# it and managing windows. Its logs, and the home in which it keeps its settings (not the
# user's), go into FOLDER. A busy machine only makes it slower: each step waits for what the
# next one needs (the server answering, the window manager managing), and one that gives up
# shows both logs.
start_desktop() {
    local folder="$1" screen="$2"
    shift 2
    mkdir -p "$folder/home"
    : >"$folder/wm.log"
    # Without -noreset the server resets whenever its last client leaves (the check below that
    # it answers is one), and refuses the clients that connect meanwhile.
    "${DESKTOP_LAUNCHER[@]}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" \
        >"$folder/xvfb.log" 2>&1 &
    local server=$!
    DESKTOP_PIDS+=("$server")
    desktop_wait 60 "$server" desktop_number_announced "$folder/display" || {
        desktop_failed "$folder" "Xvfb announced no display"
        return 1
    }
    DISPLAY=":$(head -n 1 "$folder/display")"
    export DISPLAY
    # Announcing the number is not yet serving clients.
    desktop_wait 60 "$server" xdpyinfo || {
        desktop_failed "$folder" "Xvfb does not answer on $DISPLAY"
        return 1
    }
    HOME="$folder/home" "${DESKTOP_LAUNCHER[@]}" "$@" >"$folder/wm.log" 2>&1 &
    local manager=$!
    DESKTOP_PIDS+=("$manager")
    desktop_wait 60 "$manager" desktop_has_window_manager || {
        desktop_failed "$folder" "$1 did not start on $DISPLAY"
        return 1
    }
    # A window manager announces itself before it has finished setting up (on its first start
    # it also writes its configuration); focus it gives in that time can be lost, and the first
    # window restored then never becomes active. Two seconds were not always enough while the
    # other lane of a CI run kept both cores busy: the first tray test after fluxbox's start
    # failed so, twice in some ten runs.
    sleep 5
}

# desktop_number_announced FILE: the display number is in FILE, its line complete.
desktop_number_announced() {
    [ "$(wc -l <"$1")" -ge 1 ]
}

desktop_has_window_manager() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# desktop_wait SECONDS PID COMMAND...: runs the command every tenth of a second until it
# succeeds; gives up after SECONDS, or at once when the process PID, which is to answer, ended.
desktop_wait() {
    local tries=$(($1 * 10)) pid="$2"
    shift 2
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] && kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# desktop_failed FOLDER MESSAGE: says what failed, with the logs of the server and the window
# manager.
desktop_failed() {
    echo "$2" >&2
    echo "--- Xvfb's log:" >&2
    cat "$1/xvfb.log" >&2
    echo "--- the window manager's log:" >&2
    cat "$1/wm.log" >&2
}

# stop_desktop: ends the displays and window managers that start_desktop started.
stop_desktop() {
    local pid
    for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    DESKTOP_PIDS=()
# Set to setsid by a program run from a terminal: Ctrl+C there reaches every process of its
# group, and the display would end before the programs on it.
DESKTOP_LAUNCHER=()
}
