#!/usr/bin/env bash
# The Windows panel itself: the panel, its virtual card and its panel tests built for 64-bit
# Windows against the static Qt 5.15 of scripts/build-qt-windows.sh, and proved under 64-bit Wine
# in fresh prefixes:
#  - the panel tests, the real window offscreen, as on Linux;
#  - the real tarvix-panel.exe on a virtual display with a window manager, against the virtual
#    card: the journal of a first start is the Linux panel's, Wine's registry holds what the
#    Linux hive holds after it ("Freq" and "Power"), each view has its outer size as Windows
#    reports it, a screenshot of each view is saved, and closing with "Shut down at exit" on
#    switches the transmitter off;
#  - for 32-bit Windows, the platform of real cards, the panel's sources are compiled with
#    warnings as errors (linking needs the i686 toolkit, which the README tells how to make).
# Usage: scripts/test-windows-panel.sh [LINUX_BUILD_DIR]   (default: build-test, as
# scripts/test.sh builds it; its panel gives the Linux journal and hive to compare with)
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/windows.sh"

linux_build="${1:-$ROOT/build-test}"
build="$ROOT/build-windows-panel"
build32="$ROOT/build-windows-panel-i686"
shots="$build/screenshots"
title="Tarvix 2007+ v2 RDS"
settings_key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" g++-mingw-w64-x86-64-posix \
    g++-mingw-w64-i686-posix googletest wine wine64 fonts-wine sqlite3

work=$(mktemp -d)
cleanup() {
    local prefix
    for prefix in "$work"/wine-*; do
        if [ -d "$prefix" ]; then WINEPREFIX="$prefix" stop_wine; fi
    done
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Toolkit: static Qt 5.15 for 64-bit Windows"
qt_prefix=$("$ROOT/scripts/build-qt-windows.sh" x86_64 | tail -n 1)

echo "== Build the panel for 64-bit Windows"
cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-x86_64-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DTARVIX_QT_MAJOR=5 -DTARVIX_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarvix-panel tarvixapi panel_tests window_probe

echo "== Compile the panel's sources for 32-bit Windows"
# The toolkit's headers are those of every MinGW-w64 build of it: nothing in them depends on
# the word size but what the compiler itself tells. The library of the panel is compiled and
# archived; the program is not linked, for want of the toolkit's 32-bit libraries.
cmake -S "$ROOT" -B "$build32" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DTARVIX_QT_MAJOR=5 -DTARVIX_WERROR=ON \
    -DTARVIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build32" --parallel "$(nproc)" --target tarvix_app
i686-w64-mingw32-objdump -f "$build32"/app/CMakeFiles/tarvix_app.dir/TfoMain.cpp.obj |
    grep -q 'file format pe-i386' || {
    echo "the panel's objects are not 32-bit Windows objects" >&2
    exit 1
}
echo "The panel's sources compile for 32-bit Windows with warnings as errors."

echo "== Panel tests under Wine (offscreen)"
(
    unset DISPLAY WAYLAND_DISPLAY
    start_wine "$work/wine-tests" /usr/lib/wine/wine64 win64
    ctest --test-dir "$build" -R '^panel_tests$' --output-on-failure --timeout 1200
    grep -E '^\[  PASSED  \] [0-9]+ tests?\.' "$build/Testing/Temporary/LastTest.log"
)
WINEPREFIX="$work/wine-tests" stop_wine

echo "== The Linux panel's first start, for the journal and the settings to compare with"
cmake -S "$ROOT" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIX_WERROR=ON >/dev/null
cmake --build "$linux_build" --parallel "$(nproc)" --target tarvix-panel tarvixapi
start_desktop "$work/desktop" 1280x1024x24 openbox
mkdir -p "$work/linux"
env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb TARVIX_REGISTRY="$work/linux/hive.sqlite" \
    TARVIX_SIM_JOURNAL="$work/linux/journal.txt" XDG_CONFIG_DIRS="$work/linux/xdg" \
    TARVIX_SIM_PRESENT=1 TARVIX_EXIT_AFTER_STARTUP=1 "$linux_build/bin/tarvix-panel"
mapfile -t linux_journal <"$work/linux/journal.txt"
# One line per stored value: name, type and text, as `reg query` shows them.
sqlite3 -separator ' ' "$work/linux/hive.sqlite" \
    "SELECT name, CASE type WHEN 1 THEN 'REG_SZ' ELSE type END,
            CAST(substr(data, 1, length(data) - 1) AS TEXT)
     FROM reg_value WHERE key = '$settings_key'" | sort >"$work/linux/settings.txt"

echo "== The Windows panel under Wine on a virtual display with a window manager"
start_wine "$work/wine-desktop" /usr/lib/wine/wine64 win64
journal="$work/windows-journal.txt"

# fail MESSAGE: what went wrong, with what the card saw and the screen showed.
fail() {
    echo "$1" >&2
    echo "The card's journal:" >&2
    cat "$journal" >&2 || true
    import -window root "$work/failure.png" 2>/dev/null && mkdir -p "$shots" &&
        cp "$work/failure.png" "$shots/failure.png" && echo "The screen: $shots/failure.png" >&2
    return 1
}

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds.
wait_for() {
    local seconds="$1"
    shift
    local tries=$((seconds * 10))
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

journal_lines() { [ -f "$journal" ] && wc -l <"$journal" || echo 0; }
has_lines() { [ "$(journal_lines)" -ge "$1" ]; }

# The settings of the panel as Wine's registry holds them, in the form of the Linux list.
windows_settings() {
    "$WINELOADER" reg query "$settings_key" </dev/null | tr -d '\r' |
        awk -F '    ' 'NF == 4 && $1 == "" {print $2 " " $3 " " $4}' | sort
}

# The window's size as Windows reports it, frame included, and the flags of its style.
window_report() { "$WINELOADER" "$build/bin/window_probe.exe" "$title" </dev/null | tr -d '\r'; }
outer_size_is() { window_report | grep -q "^outer $1 "; }

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The program starts from a folder of its own, so the library it loads is the one beside it.
(
    cd "$work"
    status=0
    TARVIX_SIM_JOURNAL="Z:${journal//\//\\}" TARVIX_SIM_PRESENT=1 \
        "$WINELOADER" "$build/bin/tarvix-panel.exe" </dev/null >"$work/panel.log" 2>&1 ||
        status=$?
    echo "$status" >"$work/panel.status"
) &

window=""
find_window() { window=$(xdotool search --name "^${title//+/\\+}\$" | head -n 1) && [ -n "$window" ]; }
wait_for 120 find_window || fail "the panel's window did not appear"
find_window

echo "-- First start: the card's journal and the stored settings"
wait_for 60 has_lines "${#linux_journal[@]}" || fail "the start-up sequence did not reach the card"
sleep 2 # time for any further call to show
mapfile -t windows_journal <"$journal"
if [ "${windows_journal[*]}" != "${linux_journal[*]}" ]; then
    diff <(printf '%s\n' "${linux_journal[@]}") <(printf '%s\n' "${windows_journal[@]}") >&2 || true
    fail "the journal of the first start differs from the Linux one (above: Linux, then Windows)"
fi
printf '  %s\n' "${windows_journal[@]}"
windows_settings >"$work/windows-settings.txt"
if ! diff "$work/linux/settings.txt" "$work/windows-settings.txt" >&2; then
    fail "the registry holds other settings than the Linux hive (above: Linux, then Windows)"
fi
for name in Freq Power; do
    grep -q "^$name REG_SZ " "$work/windows-settings.txt" || fail "no \"$name\" in the registry"
done
sed 's/^/  /' "$work/windows-settings.txt"

# expect_view NAME SIZE: the window has the outer size of the view, as Windows reports it.
expect_view() {
    wait_for 20 outer_size_is "$2" || fail "the $1 view is not $2: $(window_report)"
    echo "  $1 view: $(window_report)"
}

# screenshot NAME: the window with its frame, saved as windows-NAME.png.
screenshot() {
    sleep 1 # the repaint after the resize
    mkdir -p "$shots"
    import -frame -window "$window" "$shots/windows-$1.png"
    echo "  screenshot: $shots/windows-$1.png"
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
wait_for 20 grep -qx 'SetRDS "PWR" "1"' "$journal" || fail "switching RDS on sent nothing"
click 216 20
expect_view compact 235x160
click 216 20
expect_view expanded-rds 392x618
screenshot expanded-rds
echo "  the window manager's frame (left, right, top, bottom):" \
    "$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.* = //')"

echo "-- Closing with \"Shut down at exit\" on"
click 304 20 # "Shut down at exit"
at_exit_stored() { windows_settings | grep -qx 'ShutDownAtExit REG_SZ Yes'; }
wait_for 20 at_exit_stored || fail "\"Shut down at exit\" was not stored"
before_close=$(journal_lines)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for 60 test -s "$work/panel.status" || fail "the panel did not end when closed"
[ "$(cat "$work/panel.status")" = 0 ] || fail "the panel ended with status $(cat "$work/panel.status")"
mapfile -t after_close < <(tail -n +"$((before_close + 1))" "$journal")
[ "${after_close[*]}" = "SetFrequency 86000 0" ] ||
    fail "closing sent '${after_close[*]}', not the one switch-off"
echo "  the close sent: ${after_close[*]}; exit status 0"

WINEPREFIX="$work/wine-desktop" stop_wine
echo "== The Windows panel passed under Wine; screenshots in $shots"
echo "Windows panel: x86_64 panel tests and desktop check under Wine passed; i686 panel" \
    "sources compiled with warnings as errors" | tee "$build/proofs.txt"
