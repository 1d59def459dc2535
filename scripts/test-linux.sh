#!/usr/bin/env bash
# test-linux.sh PRESET: installs what building the panel and its tests needs, builds the
# configuration PRESET of CMakePresets.json with warnings as errors, and runs its tests: a plain
# ctest of that build, no Wine, no fuzzing, no display.
#  - test: every test (Qt 6); the desktop and gr-rds groups are registered in the same build and
#    left to their own stages (scripts/test-desktop.sh, scripts/test-rds-interop.sh);
#  - sanitize: the same under AddressSanitizer and UndefinedBehaviorSanitizer;
#  - thread: the tests of the program's own threads (label "threads") under ThreadSanitizer;
#  - qt5: what links Qt (label "qt") against Qt 5.15; the rest is the same code compiled by the
#    same compiler with the same flags as in the test build, proved there.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

preset="$1"
packages=("${BUILD_PACKAGES[@]}")
[ "$preset" != qt5 ] || packages+=(qtbase5-dev qtbase5-dev-tools qtbase5-private-dev)
ensure_packages "${packages[@]}"
build_preset "$preset"
# Each test program's run leaves a GoogleTest report there; the count below is this run's.
reports="$ROOT/build-$preset/test-reports"
rm -rf "$reports"
(cd "$ROOT" && ctest --preset "$preset" --parallel "$(nproc)" \
    --output-junit "$ROOT/build-$preset/test-results.xml")
echo "== $(/usr/bin/python3 "$ROOT/scripts/lib/gtest_report.py" "$reports"/*.xml) tests passed"
