#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test: once in a
# plain build, with the RDS output read by GNU Radio's gr-rds, and once under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the fuzzers, the Windows parts under Wine, the panel
# against Qt 5.15 and on real desktops, the Windows panel itself under Wine, and shellcheck.
# Each stage has a time limit; a stage whose prerequisite did not pass is skipped; a failing
# stage does not stop the others, and the run fails at the end if any did not pass. It ends
# with a table of each stage's result and time (also when interrupted) and, last, a line naming
# the Windows proofs that ran.
#
# A stage is one line below: stage ID TITLE MINUTES "PREREQUISITE_IDS" PROGRAM [ARG...].
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/stages.sh"

trap print_stage_table EXIT
trap stages_interrupted INT TERM

s="$ROOT/scripts"
stage build "Build and test" 30 "" "$s/test-linux.sh" test
stage bench "Benchmarks built and run once (smoke)" 15 "build" "$s/test-bench.sh"
stage interop "RDS read by an independent decoder (gr-rds)" 15 "" "$s/test-rds-interop.sh"
stage sanitize "AddressSanitizer and UndefinedBehaviorSanitizer" 30 "" "$s/test-linux.sh" sanitize
stage fuzz "Fuzzers" 20 "" "$s/test-fuzz.sh"
stage windows "Windows parts under Wine" 30 "" "$s/test-windows.sh"
stage qt5 "Qt 5.15 build and tests" 30 "" "$s/test-linux.sh" qt5
stage desktop "Desktop tests (Xvfb, window managers)" 20 "" "$s/test-desktop.sh"
stage toolkits "Toolkits: static Qt 5.15 for Windows" 90 "" "$s/build-qt-toolkits.sh"
stage windows-panel "Windows panel under Wine" 40 "toolkits build" "$s/test-windows-panel.sh"
stage windows-package "Windows packages (MSI, zip) under 32-bit Wine" 20 "windows-panel" \
    "$s/test-windows-package.sh"
stage tidy "clang-tidy over the sources" 20 "" "$s/test-tidy.sh"
stage shellcheck "shellcheck over the scripts" 10 "" "$s/test-shellcheck.sh"

trap - EXIT
print_stage_table
stages_passed || {
    echo "== Not every stage passed (table above)" >&2
    exit 1
}
echo "== Every test passed"
echo "$(cat "$ROOT/build-windows/proofs.txt"); $(cat "$ROOT/build-windows-panel/proofs.txt")"
