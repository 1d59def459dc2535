#!/usr/bin/env bash
# Runs shellcheck over every shell script of the project (scripts/, tests/scripts/, fuzz/, .ci/run),
# following what each sources (.shellcheckrc). A finding is fixed or, where the code is right,
# disabled on its line with the reason.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages shellcheck
cd "$ROOT"
mapfile -t scripts < <(git ls-files -- 'scripts/*.sh' 'tests/scripts/*.sh' 'fuzz/*.sh' .ci/run)
shellcheck --version | sed -n 2p
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
