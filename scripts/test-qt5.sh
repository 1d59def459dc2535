#!/usr/bin/env bash
# Builds the whole project, panel included, against Qt 5.15 (the Qt of the 32-bit Windows
# panel) with warnings as errors, and runs every test.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" qtbase5-dev qtbase5-dev-tools qtbase5-private-dev

echo "== Build and test with Qt 5.15"
configure_and_build "$ROOT/build-qt5" -DTARVIX_QT_MAJOR=5 -DTARVIX_WERROR=ON
ctest --test-dir "$ROOT/build-qt5" --output-on-failure --parallel "$(nproc)"
