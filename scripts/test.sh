#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test:
# once in a plain build, with the RDS output read by GNU Radio's gr-rds, and once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers, the Windows parts under
# Wine, the panel against Qt 5.15 and on real desktops, and the Windows panel itself under Wine.
# It ends with a table of the time each stage took (also when a stage fails) and, last, a line
# naming the Windows proofs that ran.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/stages.sh"

trap print_stage_table EXIT

build_and_test() {
    ensure_packages "${BUILD_PACKAGES[@]}"
    configure_and_build "$ROOT/build-test" -DTARVIX_WERROR=ON
    ctest --test-dir "$ROOT/build-test" --output-on-failure --parallel "$(nproc)"
}

build_and_test_sanitized() {
    configure_and_build "$ROOT/build-sanitize" -DTARVIX_WERROR=ON -DTARVIX_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$ROOT/build-sanitize" --output-on-failure --parallel "$(nproc)"
}

stage "Build and test" build_and_test
stage "Benchmarks built and run once (smoke)" "$ROOT/scripts/test-bench.sh"
stage "RDS read by an independent decoder (gr-rds)" "$ROOT/scripts/test-rds-interop.sh"
stage "AddressSanitizer and UndefinedBehaviorSanitizer" build_and_test_sanitized
stage "Fuzzers" "$ROOT/scripts/test-fuzz.sh"
stage "Windows parts under Wine" "$ROOT/scripts/test-windows.sh"
stage "Qt 5.15 build and tests" "$ROOT/scripts/test-qt5.sh"
stage "Desktop tests (Xvfb, window managers)" "$ROOT/scripts/test-desktop.sh"
stage "Windows panel under Wine" "$ROOT/scripts/test-windows-panel.sh"

trap - EXIT
print_stage_table
echo "== Every test passed"
echo "$(cat "$ROOT/build-windows/proofs.txt"); $(cat "$ROOT/build-windows-panel/proofs.txt")"
