#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test:
# once in a plain build, with the RDS output read by GNU Radio's gr-rds, and once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers, the Windows parts under
# Wine, the panel against Qt 5.15 and on real desktops, and the Windows panel itself under Wine.
# Its last line names the Windows proofs that ran.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"

echo "== Build and test"
configure_and_build "$ROOT/build-test" -DTARVIX_WERROR=ON
ctest --test-dir "$ROOT/build-test" --output-on-failure --parallel "$(nproc)"

echo "== RDS read by an independent decoder (gr-rds)"
"$ROOT/scripts/test-rds-interop.sh"

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build "$ROOT/build-sanitize" -DTARVIX_WERROR=ON -DTARVIX_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$ROOT/build-sanitize" --output-on-failure --parallel "$(nproc)"

"$ROOT/scripts/test-fuzz.sh"

echo "== Build for Windows and test under Wine"
"$ROOT/scripts/test-windows.sh"

echo "== Build and test with Qt 5.15"
"$ROOT/scripts/test-qt5.sh"
"$ROOT/scripts/test-desktop.sh"

echo "== Build the Windows panel with Qt 5.15 and prove it under Wine"
"$ROOT/scripts/test-windows-panel.sh"

echo "== Every test passed"
echo "$(cat "$ROOT/build-windows/proofs.txt"); $(cat "$ROOT/build-windows-panel/proofs.txt")"
