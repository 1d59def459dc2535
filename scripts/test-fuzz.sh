#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the "fuzz" preset) and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) as its CTest test (label "fuzz", fuzz/CMakeLists.txt), one per
# core at a time: each keeps its whole time, the run takes a fraction of it. Each fuzzer starts
# from its committed seeds and the corpus it kept in the user's cache in earlier runs, and adds
# what it finds there. Any crash, sanitizer report or broken property fails; the input that did
# it is kept in build-fuzz/artifacts/.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages build-essential pkg-config libsqlite3-dev clang-14 libclang-rt-14-dev

# Only the fuzzers: the libraries they take are instrumented for fuzzing, which the programs
# and the virtual card of a normal build must not link.
build_preset fuzz -DTARVIX_FUZZ_CORPUS_DIR="$TARVIX_CACHE/fuzz-corpus"
(cd "$ROOT" && ctest --preset fuzz --parallel "$(nproc)" --output-junit "$ROOT/build-fuzz/fuzz-results.xml")
