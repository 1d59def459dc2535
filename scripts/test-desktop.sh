#!/usr/bin/env bash
# The panel on virtual X displays under real window managers, and its desktop integration: the
# tests labelled "desktop" of the test build (scripts/test-linux.sh test builds it; the tests
# are registered there, tests/DesktopTests.cmake), each display a CTest fixture.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" fluxbox desktop-file-utils sqlite3
(cd "$ROOT" && ctest --preset desktop --output-junit "$ROOT/build-test/desktop-results.xml")
