#!/usr/bin/env bash
# The packages a station installs, made from the 32-bit Windows build of the panel:
#  - TarvixPanel-<version>-win32.msi: installs the program per machine, with a Start-menu
#    shortcut and its entry in the installed programs; never a tarvixapi.dll;
#  - TarvixPanel-<version>-win32.zip: the program to run from any folder, and the virtual card
#    in a folder of its own, for trying the panel without a card.
# Both hold the program stripped of its debugging information.
# Usage: scripts/package-windows.sh [BUILD_DIR]   (default build-windows-i686, configured
# and built here if it is not yet). The packages go to BUILD_DIR/packages/.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/windows-package.sh"

build="$(realpath -m "${1:-$ROOT/build-windows-i686}")"
packages="$build/packages"

ensure_packages "${BUILD_PACKAGES[@]}" g++-mingw-w64-i686-posix wixl msitools zip

qt_prefix=$("$ROOT/scripts/build-qt-windows.sh" i686 | tail -n 1)
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw32.cmake" \
        -DCMAKE_PREFIX_PATH="$qt_prefix" -DTARVIX_QT_MAJOR=5 -DTARVIX_WERROR=ON \
        -DTARVIX_BUILD_TESTS=OFF >/dev/null
fi
# A build folder made otherwise must still be one of the 32-bit program against the i686 Qt.
if ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*/toolchain-i686-mingw32.cmake$' "$build/CMakeCache.txt" ||
    ! grep -qF "Qt5_DIR:PATH=$qt_prefix/" "$build/CMakeCache.txt"; then
    echo "$build is not a build for 32-bit Windows (cmake/toolchain-i686-mingw32.cmake) against" \
        "the i686 Qt in $qt_prefix" >&2
    exit 1
fi
cmake --build "$build" --parallel "$(nproc)" --target tarvix-panel tarvixapi

version=$(project_version "$build")
name="TarvixPanel-$version-win32"
rm -rf "$packages"
mkdir -p "$packages/msi" "$packages/zip/$name/virtual-card"

i686-w64-mingw32-strip -o "$packages/msi/tarvix-panel.exe" "$build/bin/tarvix-panel.exe"
# The icon of the shortcut and of the installed programs' entry: the program's own.
cp "$build/app/tarvix-panel.ico" "$packages/msi/"
build_msi "$build/app/tarvix-panel.wxs" "$packages/msi" "$version" "$packages/$name.msi"

cp "$packages/msi/tarvix-panel.exe" "$packages/zip/$name/"
i686-w64-mingw32-strip -o "$packages/zip/$name/virtual-card/tarvixapi.dll" \
    "$build/bin/tarvixapi.dll"
# Windows' own editor of old wants its lines ended by CR LF.
sed 's/$/\r/' "$ROOT/app/windows/virtual-card.txt" >"$packages/zip/$name/virtual-card/README.txt"
(cd "$packages/zip" && zip -q -X -r "$packages/$name.zip" "$name")

echo "Packages in $packages:"
for package in "$packages/$name.msi" "$packages/$name.zip"; do
    echo "  $package ($(stat -c %s "$package") bytes)"
done
