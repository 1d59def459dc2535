#!/usr/bin/env bash
# desktop-install-test.sh BUILD_DIR: `cmake --install` of BUILD_DIR puts the desktop's launcher
# and the icon in 16, 32 and 48 pixels in place, into a prefix with a blank in its name and,
# staged as a package build does, below DESTDIR with the launcher naming the final prefix.
set -euo pipefail

build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

prefix="$work/prefix with blank"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/tarvix-panel" ] || { echo "tarvix-panel not installed" >&2; exit 1; }
expect_launcher_and_icons "$prefix" "$prefix/bin/tarvix-panel"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
expect_launcher_and_icons "$work/stage/usr" /usr/bin/tarvix-panel
echo "Launcher and icons: installed as expected"
