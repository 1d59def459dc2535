#!/usr/bin/env bash
# The panel on virtual X displays under real window managers, and its desktop integration:
#  - under fluxbox, whose toolbar holds a notification area (XEmbed system tray): minimising
#    into the tray, a real double click on the icon, the start in the tray; one running copy
#    per hive, started as real processes (tests/scripts/one-copy-test.sh);
#  - under openbox, which has none: minimising stays an ordinary minimise;
#  - `cmake --install` into a temporary prefix: the launcher and the icon in its three sizes.
# Usage: scripts/test-desktop.sh [BUILD_DIR]   (default: build-test, as scripts/test.sh builds it)
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"

build="${1:-$ROOT/build-test}"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" fluxbox desktop-file-utils sqlite3
configure_and_build "$build" -DTARVIX_WERROR=ON

work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# run_desktop_tests FILTER: the desktop tests matching FILTER; at least one must run.
run_desktop_tests() {
    local log="$work/desktop_tests.log"
    # Without a session bus the toolkit uses the XEmbed tray of the X display, not a D-Bus one.
    env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
        "$build/bin/desktop_tests" --gtest_filter="$1" 2>&1 | tee "$log"
    grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$log" || {
        echo "no desktop test ran for $1" >&2
        return 1
    }
}

echo "== A virtual desktop keeps its server as it is while it starts"
"$ROOT/tests/scripts/desktop-start-test.sh"

echo "== Desktop with a notification area (fluxbox)"
start_desktop "$work/fluxbox" 1024x768x24 fluxbox
run_desktop_tests '*DesktopWithTray*'
echo "== One running copy per hive, with real processes (fluxbox)"
"$ROOT/tests/scripts/one-copy-test.sh" "$build"
stop_desktop

echo "== Desktop without a notification area (openbox)"
start_desktop "$work/openbox" 1024x768x24 openbox
run_desktop_tests 'DesktopWithoutTray.*'
stop_desktop

# expect_launcher_and_icons ROOT PROGRAM: ROOT holds the share/ of an install whose program is
# PROGRAM, with the launcher naming it and the icon in 16, 32 and 48 pixels.
expect_launcher_and_icons() {
    local root="$1" program="$2"
    local launcher="$root/share/applications/tarvix-panel.desktop"
    [ -f "$launcher" ] || { echo "missing $launcher" >&2; return 1; }
    local complaints
    complaints=$(desktop-file-validate "$launcher" 2>&1) || true
    [ -z "$complaints" ] || { echo "$complaints" >&2; return 1; }
    local expected
    for expected in "Exec=\"$program\"" "Icon=tarvix-panel" "Categories=AudioVideo;Audio;" \
        "Type=Application"; do
        grep -qxF "$expected" "$launcher" || {
            echo "$launcher lacks the line: $expected" >&2
            cat "$launcher" >&2
            return 1
        }
    done
    local size icon found
    for size in 16 32 48; do
        icon="$root/share/icons/hicolor/${size}x${size}/apps/tarvix-panel.png"
        found=$(identify -format '%m %wx%h' "$icon") || { echo "no icon $icon" >&2; return 1; }
        [ "$found" = "PNG ${size}x${size}" ] || {
            echo "$icon is $found, not PNG ${size}x${size}" >&2
            return 1
        }
    done
}

echo "== Desktop launcher and icons installed"
prefix="$work/prefix with blank"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/tarvix-panel" ] || { echo "tarvix-panel not installed" >&2; exit 1; }
expect_launcher_and_icons "$prefix" "$prefix/bin/tarvix-panel"
# Staged as a package build does: the files go below DESTDIR, the launcher names the prefix.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
expect_launcher_and_icons "$work/stage/usr" /usr/bin/tarvix-panel
echo "Launcher and icons: installed as expected"
