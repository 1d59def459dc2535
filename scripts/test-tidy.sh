#!/usr/bin/env bash
# Static analysis: clang-tidy with the checks of .clang-tidy over the project's own sources, in
# parallel on every core; any finding fails. It reads the test build's compile database
# (scripts/test-linux.sh test builds it, with the toolkit's generated sources), so nothing is
# configured or generated again here. A translation unit whose exact input (preprocessed source,
# arguments, checks, clang-tidy's version) passed before is not read again: those are kept in
# the user's cache, beside the compiler's (scripts/lib/tidy_cached.py). Only what Linux
# compiles is read: the Windows sources of platform/ are not in a Linux build's database.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages clang-14 clang-tidy-14 python3-minimal

sources="^$ROOT/(app|card|settings|platform|playout|schedule|sim|rds|tools)/"
echo "== clang-tidy, $(nproc) files at a time"
/usr/bin/python3 "$ROOT/scripts/lib/tidy_cached.py" "$ROOT/build-test" "$ROOT" "$sources" \
    "$TARVIX_CACHE/clang-tidy" "$(nproc)"
