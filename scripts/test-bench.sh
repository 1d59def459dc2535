#!/usr/bin/env bash
# Builds every benchmark inside an existing build (by default build-test, as scripts/test.sh
# makes it) and runs each once for a moment, so that none can rot unnoticed: a smoke run, no
# figure judged. Fails when a benchmark does not build, ends badly or reports an error.
# Usage: scripts/test-bench.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"

build="${1:-$ROOT/build-test}"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" fluxbox libbenchmark-dev \
    python3-minimal sqlite3
# The build's own type and options stay; the benchmarks join it.
cmake -S "$ROOT" -B "$build" -DTARVIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target panel_bench multiplex_bench schedule_bench bare_window

work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# run_briefly BENCHMARK [ARGUMENT...]: every benchmark of BENCHMARK, each for one iteration or
# about so; its messages go to a log shown only when it fails.
run_briefly() {
    local name="$1"
    shift
    local results="$work/$name.json"
    "$build/bin/$name" --benchmark_min_time=0.001 --benchmark_out="$results" \
        --benchmark_out_format=json "$@" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        return 1
    }
    python3 "$ROOT/bench/table.py" --check "$results"
}

echo "== Benchmarks, once each"
# panel_bench holds the playout link's too: a line during another's burst, a peer that never
# reads.
run_briefly panel_bench
run_briefly schedule_bench
# The hour of multiplex is the minute's benchmark on a longer file (1.6 GB): the minute runs.
run_briefly multiplex_bench --benchmark_filter='-seconds:3600'

echo "== What a waiting program costs, one second each"
idle="$work/idle.json"
start_desktop "$work/fluxbox" 1024x768x24 fluxbox
python3 "$ROOT/bench/idle.py" "$idle" 1 visible-expanded "$build/bin/tarvix-panel"
python3 "$ROOT/bench/idle.py" "$idle" 1 tray "$build/bin/tarvix-panel"
python3 "$ROOT/bench/idle.py" "$idle" 1 tray "$build/bin/bare_window" --stay --tray
stop_desktop
start_desktop "$work/openbox" 1024x768x24 openbox
python3 "$ROOT/bench/idle.py" "$idle" 1 minimized "$build/bin/tarvix-panel"
python3 "$ROOT/bench/idle.py" "$idle" 1 visible "$build/bin/bare_window" --stay
python3 "$ROOT/bench/idle.py" --playout on "$idle" 1 minimized "$build/bin/tarvix-panel"
python3 "$ROOT/bench/idle.py" --schedule on "$idle" 1 minimized "$build/bin/tarvix-panel"
stop_desktop
echo "Every benchmark built and ran"
