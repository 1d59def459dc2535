#!/usr/bin/env bash
# start_desktop (scripts/lib/desktop.sh) hands the window manager a server that stays as it is:
# one that reset itself each time its last client left refused the clients that came meanwhile,
# and a window manager started then failed ("Couldn't connect to XServer"). A reset also clears
# the root window's properties, which makes it visible: the "window manager" here sets one and
# leaves before it starts openbox, and the property must still be there afterwards.
# Usage: tests/scripts/desktop-start-test.sh   (needs the packages of DISPLAY_PACKAGES)
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/desktop.sh"

work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT

start_desktop "$work/desktop" 800x600x24 \
    sh -c 'xprop -root -f TARVIX_SET_BEFORE_THE_MANAGER 8s -set TARVIX_SET_BEFORE_THE_MANAGER yes &&
           exec openbox'
if ! xprop -root TARVIX_SET_BEFORE_THE_MANAGER | grep -q '"yes"'; then
    echo "FAILED: the server reset itself while the desktop started (its root property is gone)" >&2
    exit 1
fi
echo "passed: the desktop's server kept its state from the first client to the window manager"
