#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test: once in a
# plain build, whose tests also run on virtual desktops, read the RDS output with GNU Radio's
# gr-rds and give clang-tidy its compile database; under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the program's own threads under ThreadSanitizer; what links Qt
# against Qt 5.15; the fuzzers; the Windows parts and the Windows panel under Wine, the packages
# a station installs, and shellcheck. Each configuration is compiled once, through the compiler
# cache of the user's cache folder (scripts/lib/common.sh), which a later clone reuses.
# Each stage has a time limit; a stage whose prerequisite did not pass is skipped; a failing
# stage does not stop the others, and the run fails at the end if any did not pass. The stages
# run in two lanes side by side (scripts/lib/stages.sh): the Linux builds, with what runs the
# test build's programs on displays and against gr-rds, in one; in the other what mostly waits
# or runs one process at a time (Wine and its emulation, the fuzzers' clocks) and clang-tidy,
# which reads the test build once it is there. The lanes take about equal time in a first
# clone's run. It ends with a table of
# each stage's result and time (also when interrupted), kept in build/stages.tsv as well, and,
# last, a line naming the Windows proofs that ran.
#
# A stage is one line below: stage ID TITLE MINUTES "PREREQUISITE_IDS" PROGRAM [ARG...].
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/stages.sh"

trap print_stage_table EXIT
trap stages_interrupted INT TERM

s="$ROOT/scripts"
linux_builds() {
    stage build "Build and test" 40 "" "$s/test-linux.sh" test
    stage bench "Benchmarks built and run once (smoke)" 10 "build" "$s/test-bench.sh"
    stage interop "RDS read by an independent decoder (gr-rds)" 10 "build" "$s/test-rds-interop.sh"
    stage desktop "Desktop tests (Xvfb, window managers)" 5 "build" "$s/test-desktop.sh"
    stage qt5 "Qt 5.15 build and tests of what links Qt" 30 "" "$s/test-linux.sh" qt5
    stage sanitize "AddressSanitizer and UndefinedBehaviorSanitizer" 45 "" \
        "$s/test-linux.sh" sanitize
    stage thread "ThreadSanitizer on the program's own threads" 5 "" "$s/test-linux.sh" thread
}
windows_and_the_rest() {
    stage toolkits "Toolkits: static Qt 5.15 for Windows" 90 "" "$s/build-qt-toolkits.sh"
    stage windows "Windows parts under Wine" 25 "toolkits" "$s/test-windows.sh"
    stage fuzz "Fuzzers" 15 "" "$s/test-fuzz.sh"
    stage windows-panel "Windows panel under Wine" 40 "toolkits build" "$s/test-windows-panel.sh"
    stage windows-package "Windows packages (MSI, zip) under 32-bit Wine" 10 "windows-panel" \
        "$s/test-windows-package.sh"
    stage tidy "clang-tidy over the sources" 30 "build" "$s/test-tidy.sh"
    stage shellcheck "shellcheck over the scripts" 5 "" "$s/test-shellcheck.sh"
}
run_lanes linux_builds windows_and_the_rest

trap - EXIT
print_stage_table
stages_passed || {
    echo "== Not every stage passed (table above)" >&2
    exit 1
}
echo "== Every test passed"
echo "$(cat "$ROOT/build-windows-i686/proofs-parts.txt"); $(cat "$ROOT/build-windows-x64/proofs-panel.txt")"
