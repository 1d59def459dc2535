#!/usr/bin/env bash
# check-panel-desktop.sh ARCH PANEL WINDOW_PROBE LINUX_FOLDER SHOTS
# The Windows panel PANEL (a tarvix-panel.exe for ARCH, x86_64 or i686, its virtual card
# tarvixapi.dll beside it) on the virtual display DISPLAY names, which has a window manager,
# under the Wine prefix of ARCH that scripts/lib/under-wine.sh puts in use:
#  - the card's journal of a first start is the Linux panel's (LINUX_FOLDER/journal.txt), line for
#    line;
#  - the registry, read through the program's own view (a 32-bit program's HKLM\Software is
#    HKLM\Software\WOW6432Node on 64-bit Windows), holds what the Linux hive holds after it
#    (LINUX_FOLDER/settings.txt, one "NAME TYPE TEXT" line per value), "Freq" and "Power" among
#    it;
#  - each view has its outer size as Windows reports it, and a screenshot of each, frame
#    included, is saved in SHOTS as windows-ARCH-compact.png, windows-ARCH-expanded.png and
#    windows-ARCH-expanded-rds.png;
#  - closing with "Shut down at exit" on sends the one switch-off and ends with status 0.
# WINDOW_PROBE is a 64-bit window_probe.exe: it and reg.exe run as 64-bit programs, natively
# even where the panel is emulated, and read the 32-bit program's window and registry as well.
set -euo pipefail
source "$(dirname "$0")/common.sh"

arch="$1" panel="$2" window_probe="$3" linux="$4" shots="$5"
title="Tarvix 2007+ v2 RDS"
settings_key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'
wine64=/usr/lib/wine/wine64
case "$arch" in
    x86_64)
        view=/reg:64
        other_view=""
        ;;
    i686)
        view=/reg:32
        other_view=/reg:64
        ;;
    *)
        echo "unknown architecture '$arch': x86_64 or i686" >&2
        exit 2
        ;;
esac
# Under the emulation everything the panel does takes seconds, more on a busy machine: the waits
# are long, and cost only when something fails.
patience=120

work=$(mktemp -d)
panel_run=""
cleanup() {
    # A panel still running ends before the folder it writes into goes.
    if [ -n "$panel_run" ] && kill -0 "$panel_run" 2>/dev/null; then
        wineserver -k
        wait "$panel_run"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
journal="$work/journal.txt"
mapfile -t linux_journal <"$linux/journal.txt"

# fail MESSAGE: what went wrong, with what the card saw, what the panel wrote and what the screen
# showed.
fail() {
    echo "$1" >&2
    echo "The card's journal:" >&2
    cat "$journal" >&2 || true
    echo "The panel's output:" >&2
    cat "$work/panel.log" >&2 || true
    mkdir -p "$shots"
    import -window root "$shots/windows-$arch-failure.png" &&
        echo "The screen: $shots/windows-$arch-failure.png" >&2
    exit 1
}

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

journal_lines() { if [ -f "$journal" ]; then wc -l <"$journal"; else echo 0; fi; }
has_lines() { [ "$(journal_lines)" -ge "$1" ]; }

# settings_in VIEW: the panel's settings as that view of Wine's registry holds them, in the form
# of the Linux list.
settings_in() {
    "$wine64" reg query "$settings_key" "$1" </dev/null | tr -d '\r' |
        awk -F '    ' 'NF == 4 && $1 == "" {print $2 " " $3 " " $4}' | sort
}
settings_key_in() { "$wine64" reg query "$settings_key" "$1" </dev/null >/dev/null 2>&1; }

# The window's size as Windows reports it, frame included, and the flags of its style.
window_report() { "$wine64" "$window_probe" "$title" </dev/null | tr -d '\r'; }
outer_size_is() { window_report | grep -q "^outer $1 "; }

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The prefix is shared with the other stages: a first start is one without settings.
if settings_key_in "$view"; then "$wine64" reg delete "$settings_key" "$view" /f </dev/null; fi

# The program starts from a folder of its own, so the library it loads is the one beside it.
(
    cd "$work"
    status=0
    TARVIX_SIM_JOURNAL="Z:${journal//\//\\}" TARVIX_SIM_STATE="Z:${work//\//\\}\\card-state.txt" \
        TARVIX_SIM_PRESENT=1 \
        "$WINELOADER" "$panel" </dev/null >"$work/panel.log" 2>&1 || status=$?
    echo "$status" >"$work/panel.status"
) &
panel_run=$!

window=""
find_window() { window=$(xdotool search --name "^${title//+/\\+}\$" | head -n 1) && [ -n "$window" ]; }
wait_for $((patience * 2)) find_window || fail "the panel's window did not appear"
find_window

echo "-- First start: the card's journal and the stored settings"
wait_for "$patience" has_lines "${#linux_journal[@]}" ||
    fail "the start-up sequence did not reach the card"
sleep 2 # time for any further call to show
mapfile -t windows_journal <"$journal"
if [ "${windows_journal[*]}" != "${linux_journal[*]}" ]; then
    diff <(printf '%s\n' "${linux_journal[@]}") <(printf '%s\n' "${windows_journal[@]}") >&2 || true
    fail "the journal of the first start differs from the Linux one (above: Linux, then Windows)"
fi
printf '  %s\n' "${windows_journal[@]}"
settings_in "$view" >"$work/settings.txt"
if ! diff "$linux/settings.txt" "$work/settings.txt" >&2; then
    fail "the registry's $view view holds other settings than the Linux hive (above: Linux, then Windows)"
fi
for name in Freq Power; do
    grep -q "^$name REG_SZ " "$work/settings.txt" || fail "no \"$name\" in the registry's $view view"
done
sed 's/^/  /' "$work/settings.txt"
if [ -n "$other_view" ]; then
    if settings_key_in "$other_view"; then
        fail "the settings key is in the registry's $other_view view too, not only in the program's own"
    fi
    echo "  (in the registry's $view view only, as a $arch program's)"
fi

# expect_view NAME SIZE: the window has the outer size of the view, as Windows reports it.
expect_view() {
    wait_for "$patience" outer_size_is "$2" || fail "the $1 view is not $2: $(window_report)"
    echo "  $1 view: $(window_report)"
}

# screenshot NAME: the window with its frame, saved as windows-ARCH-NAME.png.
screenshot() {
    sleep 2 # the repaint after the resize
    mkdir -p "$shots"
    import -frame -window "$window" "$shots/windows-$arch-$1.png"
    echo "  screenshot: $shots/windows-$arch-$1.png"
}

echo "-- The views"
window_report | grep -q ' maximize 0 resize 0$' ||
    fail "the window offers maximising or resizing: $(window_report)"
expect_view compact 235x160
screenshot compact
click 216 20 # the arrow
expect_view expanded 392x160
screenshot expanded
click 172 20 # "RDS"
wait_for "$patience" grep -qx 'SetRDS "PWR" "1"' "$journal" || fail "switching RDS on sent nothing"
click 216 20
expect_view compact 235x160
click 216 20
expect_view expanded-rds 392x618
screenshot expanded-rds
echo "  the window manager's frame (left, right, top, bottom):" \
    "$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.* = //')"

echo "-- Closing with \"Shut down at exit\" on"
click 304 20 # "Shut down at exit"
at_exit_stored() { settings_in "$view" | grep -qx 'ShutDownAtExit REG_SZ Yes'; }
wait_for "$patience" at_exit_stored || fail "\"Shut down at exit\" was not stored"
before_close=$(journal_lines)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for "$patience" test -s "$work/panel.status" || fail "the panel did not end when closed"
[ "$(cat "$work/panel.status")" = 0 ] || fail "the panel ended with status $(cat "$work/panel.status")"
mapfile -t after_close < <(tail -n +"$((before_close + 1))" "$journal")
[ "${after_close[*]}" = "SetFrequency 86000 0" ] ||
    fail "closing sent '${after_close[*]}', not the one switch-off"
echo "  the close sent: ${after_close[*]}; exit status 0"
