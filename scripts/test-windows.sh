#!/usr/bin/env bash
# Builds the 32-bit Windows parts (platform layer, card object, settings store, start-up entry,
# the virtual card library) with MinGW, checks that the library exports the maker's five names
# undecorated, and runs the tests under Wine in a fresh 32-bit prefix, without a display.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

build="$ROOT/build-windows"

# Wine for 32-bit programs comes from Debian's i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo dpkg --add-architecture i386
fi
ensure_packages cmake make g++-mingw-w64-i686-posix googletest wine wine32:i386

echo "== Build for 32-bit Windows"
configure_and_build "$build" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw32.cmake" \
    -DTARVIX_BUILD_APP=OFF -DTARVIX_WERROR=ON

# check_exports LIBRARY NAME...: the library exports exactly these names, none decorated.
check_exports() {
    local library="$1"
    shift
    local table exported expected
    table=$(i686-w64-mingw32-objdump -p "$library" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '\[ *[0-9]*\]' || true)
    if grep -q '@' <<<"$table"; then
        echo "Decorated export names in $library:" >&2
        echo "$table" >&2
        return 1
    fi
    exported=$(awk '{print $NF}' <<<"$table" | sort)
    expected=$(printf '%s\n' "$@" | sort)
    if [ "$exported" != "$expected" ]; then
        echo "$library exports:" >&2
        echo "$exported" >&2
        echo "expected exactly:" >&2
        echo "$expected" >&2
        return 1
    fi
    echo "$library exports exactly: $*"
}

echo "== Export names of the virtual card library"
check_exports "$build/bin/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo SetRDS
check_exports "$build/variants/no-setrds/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo

echo "== Tests under Wine"
wine_home=$(mktemp -d)
export WINEPREFIX="$wine_home/prefix" WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko installers (they would ask), no menu entries, no display.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$wine_home"
}
trap cleanup EXIT

# One server for the whole run, and Wine's own services started once, here: a service started
# by the first test would hold that test's output open, and ctest would wait for it to close.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
timeout 300 wineboot -i </dev/null >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure --timeout 120
