# Wine for the Windows stages: one prefix per architecture, in build-wine/, made by the first
# stage that needs it and used by every later one (and by later runs while Wine stays the same
# version), since making a prefix costs more than most of what runs in it.
#  - x86_64: 64-bit Wine, run natively;
#  - i686: 32-bit Wine, run through qemu inside in_i386_namespace (scripts/lib/i386.sh). Its
#    prefix is a 64-bit one made in there, so that its 32-bit half is set up, as on 64-bit
#    Windows: a 32-bit program's HKLM\Software is HKLM\Software\WOW6432Node.
# Every program of a stage shares the prefix's one server; the tests leave the registry as they
# found it, and a check that needs a first start deletes the stored settings itself.
# shellcheck shell=bash

# A check that changes a prefix's system settings (its dots per inch) keeps its prefixes in a
# folder of its own, named by TARVIX_WINE_PREFIXES.
WINE_PREFIXES="${TARVIX_WINE_PREFIXES:-$ROOT/build-wine}"

# use_wine ARCH: exports the prefix of ARCH (x86_64 or i686) with what every program run in it
# shares: its loader as WINELOADER, no debug output, no Mono or Gecko installers (they would
# ask), no menu entries; for i686 also no Direct3D, which crashes under the emulation and which
# nothing here uses. Makes the prefix where it is missing or was made by another Wine. Starts its
# server and Wine's own services, once: a service started by the first program would hold that
# program's output open. Wine's desktop process starts too, on the display DISPLAY names (none
# when unset), and every window of the prefix goes there.
use_wine() {
    local arch="$1" overrides=""
    case "$arch" in
        x86_64) WINELOADER=/usr/lib/wine/wine64 ;;
        i686)
            if [ -z "${TARVIX_I386_NAMESPACE:-}" ]; then
                echo "32-bit Wine runs only inside in_i386_namespace" >&2
                return 1
            fi
            WINELOADER=/usr/lib/wine/wine
            overrides=";d3d9,wined3d="
            ;;
        *)
            echo "unknown Wine architecture '$arch': x86_64 or i686" >&2
            return 1
            ;;
    esac
    export WINEPREFIX="$WINE_PREFIXES/$arch" WINELOADER WINEARCH=win64 WINEDEBUG=-all
    lock_wine_prefix
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d$overrides"
    local made_by="$WINEPREFIX/made-by" version
    version=$(/usr/lib/wine/wine64 --version)
    if [ "$(cat "$made_by" 2>/dev/null)" != "$version" ]; then
        echo "Making the $arch Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
    fi
    wineserver -p </dev/null >/dev/null 2>&1
    # On a prefix that exists this starts the services; on a new one it first makes the prefix.
    timeout 900 /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1 || {
        echo "wineboot failed in $WINEPREFIX" >&2
        return 1
    }
    echo "$version" >"$made_by"
}

# lock_wine_prefix: holds the lock file beside the exported prefix for as long as this shell and
# what it starts (the prefix's server among them) run, so that another run neither remakes the
# prefix nor ends its server meanwhile; waits for a run that holds it.
lock_wine_prefix() {
    mkdir -p "$WINE_PREFIXES"
    exec {WINE_LOCK}>"$WINEPREFIX.lock"
    if ! flock --nonblock "$WINE_LOCK"; then
        echo "Waiting for another run to finish with $WINEPREFIX"
        flock "$WINE_LOCK"
    fi
}

# stop_wine: ends the server of the exported prefix and every program in it, and waits for it.
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
