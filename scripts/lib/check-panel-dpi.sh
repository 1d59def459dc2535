#!/usr/bin/env bash
# check-panel-dpi.sh PANEL WINDOW_PROBE PANEL_TESTS SHOTS
# The 64-bit Windows panel PANEL on scaled displays: Wine's dots per inch (LogPixels) set to 96,
# 120, 144 and 192 in turn, in a prefix of its own (the one scripts/lib/under-wine.sh puts in use
# with TARVIX_WINE_PREFIXES), on the virtual display DISPLAY names, which must be large enough
# for the largest view at 192 dots per inch (784 × 1236 pixels and the window's place):
#  - each view's client area, as Windows reports it (WINDOW_PROBE), is its client area at 96
#    times 1, 1.25, 1.5 and 2, within a pixel;
#  - no caption is cut: the window test that judges it (PANEL_TESTS, a panel_tests.exe) passes
#    on Wine's own display at each setting;
#  - at 144 a screenshot of each view is saved in SHOTS as windows-x86_64-144dpi-VIEW.png.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/wait-for.sh"

panel="$1" window_probe="$2" panel_tests="$3" shots="$4"
title="Tarvix 2007+ v2 RDS"
settings_key='HKEY_LOCAL_MACHINE\Software\Orvane\TARVIX ULTRA\v2.0'
wine64=/usr/lib/wine/wine64
patience=120

work=$(mktemp -d)
panel_pid=""
cleanup() {
    if [ -n "$panel_pid" ]; then kill -KILL "$panel_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $1" >&2
    [ -f "$work/panel.log" ] && cat "$work/panel.log" >&2
    mkdir -p "$shots"
    import -window root "$shots/windows-x86_64-dpi-failure.png" &&
        echo "The screen: $shots/windows-x86_64-dpi-failure.png" >&2
    exit 1
}

# set_dpi DPI: the system's dots per inch, where Wine reads them at a program's start: the
# user's desktop setting and the machine's current hardware profile.
set_dpi() {
    "$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null
    "$wine64" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null
}

window_report() { "$wine64" "$window_probe" "$title" </dev/null | tr -d '\r'; }
client_size() { window_report | sed -n 's/.* client \([0-9]*x[0-9]*\) .*/\1/p'; }
window=""
find_window() { window=$(xdotool search --onlyvisible --name "^${title//+/\\+}\$" | head -n 1) && [ -n "$window" ]; }

# click X Y: a click at the design's point X,Y of the client area, scaled by the factor in
# `scale`. The X window is the whole window, frame included, whose sides are equally wide.
click() {
    local x y
    read -r x y < <(window_report | awk -v px="$1" -v py="$2" -v s="$scale" '{
        split($2, o, "x"); split($4, c, "x"); side = (o[1] - c[1]) / 2;
        printf "%d %d\n", side + px * s, o[2] - c[2] - side + py * s }')
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

declare -A base
# expect_view DPI VIEW: records the view's client area at 96 dots per inch; elsewhere it must be
# that area times the scale, within a pixel. Waits for the view's change first.
expect_view() {
    local dpi="$1" view="$2" size
    sleep 2 # the view's change and its repaint
    size=$(client_size)
    [ -n "$size" ] || fail "no client size for the $view view: $(window_report)"
    # The frame's width and height together, outer size less client size.
    frame=$(window_report | awk '{split($2, o, "x"); split($4, c, "x"); print o[1] - c[1] "x" o[2] - c[2]}')
    if [ "$dpi" = 96 ]; then
        # A click that missed would leave the view as it was, and its size taken for another's.
        [ -z "${previous:-}" ] || [ "$size" != "$previous" ] || fail "the $view view did not come"
        previous=$size
        base[$view]=$size
        base_frame=$frame
    else
        # Wine 8 draws the frame in the same pixels at every setting, while Windows scales it
        # with the client area; the program's outer sizes include the frame, so here the part of
        # the frame that stayed unscaled, (scale - 1) times it, may show in the client area, plus
        # a pixel of rounding on each side.
        awk -v want="${base[$view]}" -v got="$size" -v s="$scale" -v f="$base_frame" 'BEGIN {
            split(want, w, "x"); split(got, g, "x"); split(f, e, "x");
            dx = g[1] - w[1] * s; dy = g[2] - w[2] * s;
            ax = (s - 1) * e[1] + 2; ay = (s - 1) * e[2] + 2;
            exit !(dx <= ax && dx >= -ax && dy <= ay && dy >= -ay) }' ||
            fail "at $dpi dpi the $view view's client area is $size, not ${base[$view]} times $scale"
    fi
    echo "  $dpi dpi, $view: client $size (96 dpi: ${base[$view]}; frame $frame)"
    if [ "$dpi" = 144 ]; then
        mkdir -p "$shots"
        import -frame -window "$window" "$shots/windows-x86_64-144dpi-$view.png"
    fi
}

# Wine draws the windows' frames itself, as Windows does (so that a click's place in the X window
# is the same at every setting: frame, then client area).
"$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
    </dev/null >/dev/null
for dpi in 96 120 144 192; do
    scale=$(awk -v d="$dpi" 'BEGIN {print d / 96}')
    echo "-- $dpi dots per inch (scale $scale)"
    set_dpi "$dpi"
    "$wine64" reg delete "$settings_key" /f </dev/null >/dev/null 2>&1 || true
    (
        cd "$work"
        TARVIX_SIM_JOURNAL="Z:${work//\//\\}\\journal.txt" TARVIX_SIM_PRESENT=1 \
            exec "$WINELOADER" "$panel" </dev/null >"$work/panel.log" 2>&1
    ) &
    panel_pid=$!
    wait_for "$patience" find_window || fail "the panel's window did not appear at $dpi dpi"
    expect_view "$dpi" compact
    click 216 20 # the arrow
    expect_view "$dpi" expanded
    click 172 20 # "RDS"
    sleep 1
    click 216 20
    sleep 1
    click 216 20
    expect_view "$dpi" expanded-rds
    kill -KILL "$panel_pid"
    wait "$panel_pid" 2>/dev/null || true
    panel_pid=""
    wait_for "$patience" sh -c '! xdotool search --name "^Tarvix 2007"' ||
        fail "the window stayed after the panel ended"

    echo "  captions at $dpi dpi:"
    WINEQT_QPA_PLATFORM=windows "$WINELOADER" "$panel_tests" \
        --gtest_filter='Layout.CaptionsShowWhole*' </dev/null >"$work/captions.log" 2>&1 || {
        cat "$work/captions.log" >&2
        fail "a caption is cut at $dpi dpi"
    }
    grep -E '^\[  PASSED  \] 1 test' "$work/captions.log" | tr -d '\r' | sed 's/^/    /'
done
echo "  screenshots at 144 dpi: $shots/windows-x86_64-144dpi-*.png"
