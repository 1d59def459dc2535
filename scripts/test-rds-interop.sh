#!/usr/bin/env bash
# The RDS encoder checked by a decoder written elsewhere, GNU Radio's gr-rds: installs it,
# builds tarvix-rds in the "desktop" preset's build and runs the tests labelled "interop"
# (tests/scripts/rds-interop-test.sh).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" gr-rds gnuradio
(cd "$ROOT" && cmake --preset desktop >/dev/null)
cmake --build "$ROOT/build-desktop" --parallel "$(nproc)" --target tarvix-rds
(cd "$ROOT" && ctest --preset interop --output-junit "$ROOT/build-desktop/interop-results.xml")
