#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/, runs them and prints one table of the
# panel's figures against their baselines and targets. Exits with 1 when a target is missed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/desktop.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" fluxbox libbenchmark-dev \
    python3-minimal sqlite3 g++-mingw-w64-x86-64-posix wine wine64

BUILD="$ROOT/build-bench"
# -O3 builds meet a known false -Wrestrict of GCC 12 in the standard library, so this
# build does not turn warnings into errors; the test builds do.
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTARVIX_BUILD_BENCH=ON \
    -DTARVIX_BUILD_TESTS=OFF -DTARVIX_WERROR=OFF

results="$BUILD/bench.json"
multiplex_results="$BUILD/multiplex-bench.json"
# Other work on the machine lengthens every wall-clock figure; the load shows how much.
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
echo "Running the benchmarks (about six minutes); the toolkit's messages go to $BUILD/bench.log"
# Repeated with the benchmarks interleaved at random, so that a slow spell of the disk or
# the machine falls on every measure alike; the table shows the medians.
"$BUILD/bin/panel_bench" --benchmark_min_time=1 --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=json >"$BUILD/bench.log" 2>&1
# The multiplex: its synthesis, and tarvix-rds writing a minute and an hour of it to files in
# the temporary folder (the hour is 1.6 GB, written once).
"$BUILD/bin/multiplex_bench" --benchmark_min_time=1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$multiplex_results" --benchmark_out_format=json >>"$BUILD/bench.log" 2>&1

# A waiting program on an X display, each beside the bare window: visible (the panel in its
# expanded view, the banner on screen) and hidden in the notification area under fluxbox, whose
# toolbar has one; minimised under openbox, which has none. Minimised, the panel also with the
# playout link on (a now-playing file, a port) beside it with the link off.
idle_results="$BUILD/idle.json"
idle_seconds=20
rm -f "$idle_results"
work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT
# idle [--playout on|off | --schedule on|off] STATE PROGRAM [ARGUMENT...]
idle() {
    local options=()
    case "$1" in
        --playout | --schedule)
            options=("$1" "$2")
            shift 2
            ;;
    esac
    python3 "$ROOT/bench/idle.py" "${options[@]}" "$idle_results" "$idle_seconds" "$@" \
        >>"$BUILD/bench.log"
}
start_desktop "$work/fluxbox" 1024x768x24 fluxbox
idle visible-expanded "$BUILD/bin/tarvix-panel"
idle visible "$BUILD/bin/bare_window" --stay
idle tray "$BUILD/bin/tarvix-panel"
idle tray "$BUILD/bin/bare_window" --stay --tray
stop_desktop
start_desktop "$work/openbox" 1024x768x24 openbox
idle minimized "$BUILD/bin/tarvix-panel"
idle minimized "$BUILD/bin/bare_window" --stay
idle --playout off minimized "$BUILD/bin/tarvix-panel"
idle --playout on minimized "$BUILD/bin/tarvix-panel"
idle --schedule off minimized "$BUILD/bin/tarvix-panel"
idle --schedule on minimized "$BUILD/bin/tarvix-panel"
stop_desktop
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

# The Windows build's start under 64-bit Wine, beside a bare window .exe built with the same
# toolkit: a reference row, Wine's own start of a program being in both. Built after the Linux
# measures, so that the build weighs on none of them.
echo "Building the 64-bit Windows panel and bare window for the start under Wine"
qt_windows=$("$ROOT/scripts/build-qt-windows.sh" x86_64 | tail -n 1)
windows_build="$ROOT/build-bench-windows"
cmake -S "$ROOT" -B "$windows_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-x86_64-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_windows" -DTARVIX_QT_MAJOR=5 -DTARVIX_BUILD_TESTS=OFF \
    -DTARVIX_BUILD_BENCH=ON -DTARVIX_WERROR=OFF >/dev/null
cmake --build "$windows_build" --parallel "$(nproc)" --target tarvix-panel tarvixapi bare_window \
    >>"$BUILD/bench.log"
wine_results="$BUILD/wine-start.json"
start_desktop "$work/wine" 1024x768x24 openbox
"$ROOT/scripts/lib/under-wine.sh" x86_64 \
    python3 "$ROOT/bench/wine_start.py" "$windows_build/bin" 10 "$wine_results"
stop_desktop

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
    "temporary folder on $(df -T "${TMPDIR:-/tmp}" | awk 'NR == 2 { print $2 }'),"
echo "load average before the run $load_before, after the Linux measures $load_after"
echo
python3 "$ROOT/bench/table.py" "$idle_results" "$wine_results" "$results" "$multiplex_results"
