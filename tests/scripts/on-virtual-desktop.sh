#!/usr/bin/env bash
# on-virtual-desktop.sh COMMAND...: runs COMMAND on the virtual display of the fixture folder
# TARVIX_DESKTOP (tests/scripts/virtual-desktop.sh), through the toolkit's X11 platform. Without
# TARVIX_DESKTOP (a test program listing its tests) it runs COMMAND as it is.
set -euo pipefail

if [ -n "${TARVIX_DESKTOP:-}" ]; then
    DISPLAY=$(cat "$TARVIX_DESKTOP/display-name")
    # Without a session bus the toolkit uses the XEmbed tray of the X display, not a D-Bus one.
    unset DBUS_SESSION_BUS_ADDRESS
    export DISPLAY QT_QPA_PLATFORM=xcb
fi
exec "$@"
