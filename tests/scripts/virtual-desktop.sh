#!/usr/bin/env bash
# virtual-desktop.sh start FOLDER SCREEN WINDOW_MANAGER... | stop FOLDER
# A virtual display with a window manager (scripts/lib/desktop.sh) that outlives this script, for
# a CTest fixture: "start" leaves it running, its display name in FOLDER/display-name and its
# processes in FOLDER/pids; "stop" ends them and waits until they are gone.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/desktop.sh"

command="$1" folder="$2"
shift 2
case "$command" in
    start)
        rm -rf "$folder"
        mkdir -p "$folder"
        # A failed start leaves nothing running.
        trap 'stop_desktop' ERR
        start_desktop "$folder" "$@"
        trap - ERR
        echo "$DISPLAY" >"$folder/display-name"
        printf '%s\n' "${DESKTOP_PIDS[@]}" >"$folder/pids"
        echo "$* on $DISPLAY"
        ;;
    stop)
        [ -f "$folder/pids" ] || exit 0
        mapfile -t pids <"$folder/pids"
        kill "${pids[@]}" 2>/dev/null || true
        for pid in "${pids[@]}"; do
            # Not this shell's children: waited for by looking.
            for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        done
        rm -f "$folder/pids"
        ;;
    *)
        echo "usage: $0 start FOLDER SCREEN WINDOW_MANAGER... | stop FOLDER" >&2
        exit 2
        ;;
esac
