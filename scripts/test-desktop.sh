#!/usr/bin/env bash
# The panel on virtual X displays under real window managers, and its desktop integration: the
# tests labelled "desktop" of the "desktop" preset's build (tests/DesktopTests.cmake), each
# display a CTest fixture.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" fluxbox desktop-file-utils sqlite3
build_preset desktop
(cd "$ROOT" && ctest --preset desktop --output-junit "$ROOT/build-desktop/desktop-results.xml")
