#!/usr/bin/env bash
# The static Qt 5.15 toolkits of both Windows panels (scripts/build-qt-windows.sh), as one stage
# of scripts/test.sh: the stages that need them are skipped when this fails, so that a broken
# toolkit build is not tried again in the same run.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

for arch in x86_64 i686; do
    echo "Qt 5.15 for $arch Windows: $("$ROOT/scripts/build-qt-windows.sh" "$arch" | tail -n 1)"
done
