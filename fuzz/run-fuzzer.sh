#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SEEDS CORPUS ARTIFACT_PREFIX: runs FUZZER for FUZZ_SECONDS (60 by default)
# on the committed SEEDS and the CORPUS it keeps between runs; what it finds goes into CORPUS,
# so the repository stays as it is. Every input of both is run first, so an input kept from an
# earlier run that crashes fails this one. Any crash, sanitizer report or broken property fails;
# the input that did it is kept under ARTIFACT_PREFIX. The fuzzer's final statistics are printed
# either way.
set -euo pipefail

fuzzer="$1" seeds="$2" corpus="$3" artifacts="$4"
mkdir -p "$corpus" "$(dirname "$artifacts")"
exec "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$seeds"
