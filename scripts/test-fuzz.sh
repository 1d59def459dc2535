#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (FUZZ_SECONDS,
# 60 by default) on a copy of its committed seed corpus, so the repository stays as it is.
# Any crash, sanitizer report or broken property fails; the input that did it is kept in
# build-fuzz/artifacts/.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages build-essential cmake pkg-config libsqlite3-dev clang-14 libclang-rt-14-dev

echo "== Build the fuzz targets"
fuzzers=(registry_fuzzer journal_text_fuzzer rds_journal_fuzzer frequency_text_fuzzer
    colour_text_fuzzer playout_stream_fuzzer uecp_frame_fuzzer)
# Only the fuzzers: the libraries they take are instrumented for fuzzing, which the programs
# and the virtual card of a normal build must not link.
cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTARVIX_WERROR=ON -DTARVIX_BUILD_FUZZ=ON -DTARVIX_BUILD_APP=OFF -DTARVIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$ROOT/build-fuzz" --parallel "$(nproc)" --target "${fuzzers[@]}"

seconds="${FUZZ_SECONDS:-60}"
artifacts="$ROOT/build-fuzz/artifacts"
mkdir -p "$artifacts"

# fuzz TARGET: one target for the bounded time on a fresh copy of its seed corpus.
fuzz() {
    local target="$1" corpus="$ROOT/build-fuzz/corpus/$1"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$ROOT/fuzz/corpus/$target/"* "$corpus/"
    "$ROOT/build-fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus" 2>"$ROOT/build-fuzz/$target.log"
}

# One fuzzer per core at a time: each keeps its whole time, the run takes a fraction of it.
echo "== Fuzz ${fuzzers[*]} for ${seconds}s each, $(nproc) at a time"
pids=()
targets=()
failed=()
# wait_for_one: waits for the oldest running fuzzer and notes it when it failed.
wait_for_one() {
    wait "${pids[0]}" || failed+=("${targets[0]}")
    pids=("${pids[@]:1}")
    targets=("${targets[@]:1}")
}
for target in "${fuzzers[@]}"; do
    [ "${#pids[@]}" -lt "$(nproc)" ] || wait_for_one
    fuzz "$target" &
    pids+=($!)
    targets+=("$target")
done
while [ "${#pids[@]}" -gt 0 ]; do wait_for_one; done

for target in "${fuzzers[@]}"; do
    echo "-- $target"
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$ROOT/build-fuzz/$target.log" || true
done
for target in "${failed[@]}"; do
    echo "== $target failed:" >&2
    tail -n 60 "$ROOT/build-fuzz/$target.log" >&2
done
[ "${#failed[@]}" -eq 0 ]
