#!/usr/bin/env bash
# The Windows panel itself, built against the static Qt 5.15 of scripts/build-qt-windows.sh:
#  - for 64-bit Windows, the panel, its virtual card and its panel tests: the tests run under
#    64-bit Wine with the real window offscreen, as on Linux, and the program on a virtual
#    display with a window manager;
#  - for 32-bit Windows, the program stations run, as the maker's card library is 32-bit:
#    tarvix-panel.exe with the 32-bit virtual card beside it, in build-windows-i686, run
#    under 32-bit Wine through qemu's emulation (scripts/lib/i386.sh) on the same display.
# On the display (scripts/lib/check_panel_desktop.py) the journal of a first start is the Linux
# panel's, the registry in the program's own view holds what the Linux hive holds after it
# ("Freq" and "Power"), each view has its outer size as Windows reports it, a screenshot of each
# view is saved, and closing with "Shut down at exit" on switches the transmitter off. The 64-bit
# program then runs once per machine (scripts/lib/check-panel-one-copy.sh) and scales with Wine's
# dots per inch (scripts/lib/check-panel-dpi.sh, in a prefix of its own). Each program is also
# started with the playout link on in its stored settings and reached from Linux over TCP and
# UDP (scripts/lib/check_playout_wine.py). Last, the
# benchmark of the 64-bit program's start under Wine (bench/wine_start.py) runs once.
# Wine runs in the prefixes of scripts/lib/wine.sh, shared with scripts/test-windows.sh.
# Usage: scripts/test-windows-panel.sh [LINUX_BUILD_DIR]   (default: build-test, as
# scripts/test.sh builds it; its panel gives the Linux journal and hive to compare with)
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/i386.sh"

linux_build="$(realpath -m "${1:-$ROOT/build-test}")"
build="$ROOT/build-windows-x64"
build32="$ROOT/build-windows-i686"
shots="$build/screenshots"
under_wine="$ROOT/scripts/lib/under-wine.sh"
check_desktop="$ROOT/scripts/lib/check_panel_desktop.py"
check_playout="$ROOT/scripts/lib/check_playout_wine.py"
settings_key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" g++-mingw-w64-x86-64-posix \
    g++-mingw-w64-i686-posix googletest fonts-wine sqlite3 python3-minimal
ensure_i386_wine
require_i386_emulation

work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Toolkits: static Qt 5.15 for 64-bit and 32-bit Windows"
qt_prefix=$("$ROOT/scripts/build-qt-windows.sh" x86_64 | tail -n 1)
qt32_prefix=$("$ROOT/scripts/build-qt-windows.sh" i686 | tail -n 1)

echo "== Build the panel for 64-bit Windows"
TARVIX_QT_PREFIX="$qt_prefix" build_preset_targets windows64 windows-panel64

echo "== Build the panel for 32-bit Windows"
TARVIX_QT_PREFIX="$qt32_prefix" build_preset_targets windows32 windows-panel32
i686-w64-mingw32-objdump -f "$build32/bin/tarvix-panel.exe" | grep -q 'file format pei-i386' || {
    echo "$build32/bin/tarvix-panel.exe is not a 32-bit Windows program" >&2
    exit 1
}

echo "== Panel tests under Wine (offscreen)"
(cd "$ROOT" && env -u DISPLAY -u WAYLAND_DISPLAY "$under_wine" x86_64 \
    ctest --preset windows-panel64 --output-junit "$build/panel-results.xml")

echo "== The Linux panel's first start, for the journal and the settings to compare with"
cmake -S "$ROOT" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIX_WERROR=ON >/dev/null
cmake --build "$linux_build" --parallel "$(nproc)" --target tarvix-panel tarvixapi
start_desktop "$work/desktop" 1280x1024x24 openbox
mkdir -p "$work/linux"
env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb TARVIX_REGISTRY="$work/linux/hive.sqlite" \
    TARVIX_SIM_JOURNAL="$work/linux/journal.txt" TARVIX_SIM_STATE="$work/linux/card-state.txt" \
    XDG_CONFIG_DIRS="$work/linux/xdg" \
    TARVIX_SIM_PRESENT=1 TARVIX_EXIT_AFTER_STARTUP=1 "$linux_build/bin/tarvix-panel"
# One line per stored value: name, type and text, as `reg query` shows them.
sqlite3 -separator ' ' "$work/linux/hive.sqlite" \
    "SELECT name, CASE type WHEN 1 THEN 'REG_SZ' ELSE type END,
            CAST(substr(data, 1, length(data) - 1) AS TEXT)
     FROM reg_value WHERE key = '$settings_key'" | sort >"$work/linux/settings.txt"

for arch in x86_64 i686; do
    echo "== The $arch panel under Wine on the virtual display"
    folder="$build/bin"
    [ "$arch" = x86_64 ] || folder="$build32/bin"
    "$under_wine" "$arch" /usr/bin/python3 "$check_desktop" "$arch" "$folder/tarvix-panel.exe" \
        "$build/bin/window_probe.exe" "$work/linux" "$shots"
    "$under_wine" "$arch" /usr/bin/python3 "$check_playout" "$arch" "$folder/tarvix-panel.exe"
done

echo "== One running copy of the x86_64 panel under Wine"
"$under_wine" x86_64 "$ROOT/scripts/lib/check-panel-one-copy.sh" "$build/bin/tarvix-panel.exe"

# In a prefix of its own, since it changes the prefix's dots per inch, and on a screen that holds
# the largest view at twice the design's scale.
echo "== The x86_64 panel on scaled displays under Wine"
stop_desktop
start_desktop "$work/desktop-dpi" 2560x1800x24 openbox
TARVIX_WINE_PREFIXES="$ROOT/build-wine-dpi" "$under_wine" x86_64 "$ROOT/scripts/lib/check-panel-dpi.sh" \
    "$build/bin/tarvix-panel.exe" "$build/bin/window_probe.exe" "$build/bin/panel_tests.exe" "$shots"

# The benchmark of the start under Wine (scripts/bench.sh), once, so that it cannot rot: no
# figure judged.
echo "== The start under Wine beside a bare window, once (benchmark smoke run)"
"$under_wine" x86_64 python3 "$ROOT/bench/wine_start.py" "$build/bin" 1 "$work/wine-start.json"

echo "== The Windows panel passed under Wine; screenshots in $shots"
echo "Windows panel: x86_64 panel tests under Wine passed; x86_64 and i686 panels (i686 under" \
    "emulated 32-bit Wine) passed the desktop check" | tee "$build/proofs-panel.txt"
