#!/usr/bin/env bash
# The RDS encoder checked by a decoder written elsewhere, GNU Radio's gr-rds: installs it and
# runs the tests labelled "interop" of the test build (tests/scripts/rds-interop-test.sh), whose
# tarvix-rds scripts/test-linux.sh test has built.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages gr-rds gnuradio
(cd "$ROOT" && ctest --preset interop --output-junit "$ROOT/build-test/interop-results.xml")
