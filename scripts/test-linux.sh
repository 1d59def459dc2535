#!/usr/bin/env bash
# test-linux.sh PRESET: installs what building the panel and its tests needs, builds the
# configuration PRESET of CMakePresets.json (test, sanitize, qt5) with warnings as errors, and
# runs its tests: a plain ctest of that build, no Wine, no fuzzing, no display.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

preset="$1"
packages=("${BUILD_PACKAGES[@]}")
[ "$preset" != qt5 ] || packages+=(qtbase5-dev qtbase5-dev-tools qtbase5-private-dev)
ensure_packages "${packages[@]}"
build_preset "$preset"
(cd "$ROOT" && ctest --preset "$preset" --parallel "$(nproc)" \
    --output-junit "$ROOT/build-$preset/test-results.xml")
