#!/usr/bin/env bash
# under-wine.sh ARCH COMMAND [ARG...]: runs COMMAND with the Wine prefix of ARCH (x86_64 or i686,
# scripts/lib/wine.sh) in use and its server running, and ends the server afterwards. For i686
# COMMAND runs inside one in_i386_namespace (scripts/lib/i386.sh), with everything it starts:
# a whole stage in one namespace, its Wine programs sharing one server.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/i386.sh"
source "$(dirname "$0")/wine.sh"

arch="$1"
shift
if [ "$arch" = i686 ] && [ -z "${TARVIX_I386_NAMESPACE:-}" ]; then
    in_i386_namespace "$0" "$arch" "$@"
    exit 0
fi
trap '[ -z "${WINEPREFIX:-}" ] || stop_wine' EXIT
use_wine "$arch"
"$@"
