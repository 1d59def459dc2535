#!/usr/bin/env bash
# The packages a station installs (scripts/package-windows.sh), proved from the files and under
# Wine:
#  - the program in them carries its icon (16, 32 and 48 pixels) and its version resource, and
#    no manifest that requests an execution level; it is stripped;
#  - the zip holds the program and, in a folder of its own, the virtual card with its text;
#    the MSI holds the program only;
#  - under 32-bit Wine (qemu's emulation, one 64-bit prefix made inside): the MSI installs per
#    machine (program, Start-menu shortcut, uninstall entry), the installed program starts
#    and reaches the virtual card put beside it, a newer package replaces it, and the
#    uninstall removes what was installed while the stored settings and the card's library
#    stay.
# Usage: scripts/test-windows-package.sh [BUILD_DIR]   (default build-windows-i686)
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/i386.sh"
source "$(dirname "$0")/lib/windows-package.sh"

started=$SECONDS
build="$(realpath -m "${1:-$ROOT/build-windows-i686}")"
company="Orvane"

ensure_packages "${DISPLAY_PACKAGES[@]}" python3-pefile unzip binutils-mingw-w64-i686
ensure_i386_wine
require_i386_emulation

"$ROOT/scripts/package-windows.sh" "$build"
version=$(project_version "$build")
name="TarvixPanel-$version-win32"
msi="$build/packages/$name.msi"
zip="$build/packages/$name.zip"
# msi_table TABLE: the rows of a table of the MSI, fields separated by tabs.
msi_table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
msi_property() { msi_table Property | awk -F '\t' -v name="$1" '$1 == name {print $2}'; }
product=$(msi_property ProductName)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== The zip: the program, and the virtual card in its own folder"
expected="$name/
$name/tarvix-panel.exe
$name/virtual-card/
$name/virtual-card/README.txt
$name/virtual-card/tarvixapi.dll"
listed=$(unzip -Z1 "$zip" | sort)
if [ "$listed" != "$expected" ]; then
    echo "the zip holds:" >&2
    echo "$listed" >&2
    exit 1
fi
unzip -q "$zip" -d "$work/zip"
program="$work/zip/$name/tarvix-panel.exe"
card="$work/zip/$name/virtual-card/tarvixapi.dll"
grep -q 'virtual card' "$work/zip/$name/virtual-card/README.txt"
mapfile -t entries <<<"$listed"
printf '  %s\n' "${entries[@]}"

echo "== The program's resources"
/usr/bin/python3 "$ROOT/scripts/lib/check_exe_resources.py" "$program" \
    --company "$company" --version "$version" --icon-sizes 16,32,48 | sed 's/^/  /'
if i686-w64-mingw32-objdump -h "$program" | grep -q '\.debug_'; then
    echo "the packaged program is not stripped" >&2
    exit 1
fi
echo "  stripped"

echo "== The MSI: the program alone, for all users"
msi_files=$(msi_table File | cut -f 3)
[ "$msi_files" = "tarvix-panel.exe" ] || {
    echo "the MSI installs: $msi_files" >&2
    exit 1
}
[ "$(msi_property ALLUSERS)" = 1 ] || {
    echo "the MSI does not install for all users (ALLUSERS)" >&2
    exit 1
}
echo "  files: $msi_files; product \"$product\" $version, upgrade code" \
    "$(msi_property UpgradeCode)"

echo "== The MSI under 32-bit Wine"
newer_version="${version%.*}.$((${version##*.} + 1))"
build_msi "$build/app/tarvix-panel.wxs" "$build/packages/msi" "$newer_version" "$work/newer.msi"
mkdir -p "$work/wine"
in_i386_namespace "$ROOT/scripts/lib/msi-under-wine.sh" "$work/wine" "$msi" "$work/newer.msi" \
    "$newer_version" "$program" "$build/app/tarvix-panel.ico" "$card" "$product"

echo "== The Windows packages passed in $((SECONDS - started)) s: $msi, $zip"
