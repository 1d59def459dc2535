#!/usr/bin/env bash
# The installer of the 32-bit panel proved under Wine, in one 64-bit prefix with its 32-bit
# half; run by scripts/test-windows-package.sh inside the namespace where 32-bit programs run
# (scripts/lib/i386.sh), so that the prefix is made there and the program runs as 32-bit.
# Usage: msi-under-wine.sh WORK MSI NEWER_MSI NEWER_VERSION PROGRAM ICON CARD PRODUCT
#   WORK           an empty folder for the prefix and the card's journal
#   MSI            the package under test
#   NEWER_MSI      the same files as a newer version, which must replace it
#   PROGRAM        the program the package must install, byte for byte
#   ICON           the program's icon file, which the installed programs must show
#   CARD           the virtual card, put beside the installed program as a station puts its card's
#   PRODUCT        the name in the installed programs and of the Start-menu shortcut
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/desktop.sh"

work="$1" msi="$2" newer_msi="$3" newer_version="$4" program="$5" icon="$6" card="$7" product="$8"

export PRODUCT="$product"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers (they would ask), no menu entries of the host, and no Direct3D,
# which crashes an emulated 32-bit process (see scripts/lib/i386.sh).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;d3d9,wined3d="
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
stop() {
    wineserver -k 2>/dev/null || true
    stop_desktop
}
trap stop EXIT

install_dir="$WINEPREFIX/drive_c/Program Files (x86)/Orvane/TARVIX ULTRA"
# The package asks for the shortcut in the Start menu of all users (ALLUSERS=1); Wine's
# installer puts it in the user's own menu. Either is taken here.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk")
settings_key='HKEY_LOCAL_MACHINE\Software\WOW6432Node\Orvane\TARVIX ULTRA\v2.0'
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
journal="$work/journal.txt"

# step TEXT: the step's heading, with the seconds since the start.
step() { echo "-- $* (at $SECONDS s)"; }
windows_path() { echo "Z:${1//\//\\}"; }
fail() {
    echo "$1" >&2
    exit 1
}

# reg_values KEY [reg option...]: "NAME<TAB>TYPE<TAB>VALUE" per value of KEY and its subkeys,
# each line after the key's path and a tab.
reg_values() {
    "$wine64" reg query "$@" /s </dev/null 2>/dev/null | tr -d '\r' |
        awk -F '    ' '/^HKEY_/ {key = $0; next} NF == 4 && $1 == "" {print key "\t" $2 "\t" $3 "\t" $4}'
}

# The uninstall entries of the product, in either view of the registry: "KEY<TAB>NAME<TAB>VALUE".
product_entries() {
    local view
    for view in 64 32; do
        reg_values "$uninstall_key" "/reg:$view" | awk -F '\t' -v view="$view" '
            {values[$1] = values[$1] "\n" view ":" $1 "\t" $2 "\t" $4}
            $2 == "DisplayName" {names[$1] = $4}
            END {for (key in names) if (names[key] == ENVIRON["PRODUCT"]) printf "%s", values[key]}'
    done | sed '/^$/d' | sort -u
}

# entry_value NAME: the value of NAME in the uninstall entries last read into $entries.
entries=""
entry_value() { awk -F '\t' -v name="$1" '$2 == name {print $3}' <<<"$entries"; }

# The program runs on a virtual display with Windows' own platform of Qt: under the emulation
# its offscreen platform crashes right after the first card call.
start_desktop "$work/desktop" 1024x768x24 openbox

step "A 64-bit prefix with its 32-bit half"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
timeout 600 "$wine64" wineboot -i </dev/null >/dev/null 2>&1

step "msiexec /i $(basename "$msi") /qn"
"$wine64" msiexec /i "$(windows_path "$msi")" /qn </dev/null ||
    fail "msiexec /i ended with status $?"
[ -f "$install_dir/tarvix-panel.exe" ] || fail "no tarvix-panel.exe in $install_dir"
cmp -s "$program" "$install_dir/tarvix-panel.exe" || fail "the installed program is not the package's"
installed=$(ls -A "$install_dir")
[ "$installed" = "tarvix-panel.exe" ] || fail "installed beside the program: $installed"
echo "  $install_dir: $installed"
shortcut=""
for candidate in "${shortcuts[@]}"; do [ -f "$candidate" ] && shortcut="$candidate"; done
[ -n "$shortcut" ] || fail "no Start-menu shortcut \"$product\""
tr -d '\0' <"$shortcut" | grep -qF 'Orvane\TARVIX ULTRA\tarvix-panel.exe' ||
    fail "the shortcut does not name the installed program"
echo "  shortcut: ${shortcut#"$WINEPREFIX/drive_c/"}"
# The product as installed for the machine, with the icon the installed programs show.
machine_product() {
    reg_values 'HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products' | awk -F '\t' '
        {values[$1] = values[$1] "\n" $2 "\t" $4}
        $2 == "ProductName" && $4 == ENVIRON["PRODUCT"] {key = $1}
        END {if (key != "") print substr(values[key], 2)}'
}
product_icon=$(machine_product | awk -F '\t' '$1 == "ProductIcon" {print $2}')
[ -n "$product_icon" ] || fail "the product is not installed for the machine, or has no icon"
icon_file="$WINEPREFIX/drive_c/${product_icon#C:\\}"
icon_file="${icon_file//\\//}"
cmp -s "$icon" "$icon_file" || fail "the product's icon $product_icon is not the program's"
echo "  installed for the machine; icon $product_icon"
entries=$(product_entries)
for name in DisplayName Publisher DisplayVersion UninstallString; do
    [ -n "$(entry_value "$name")" ] || fail "the uninstall entry has no $name"
    echo "  uninstall entry: $name = $(entry_value "$name")"
done
[ "$(entry_value Publisher)" = Orvane ] || fail "the publisher is not Orvane"
[ "$(entry_value DisplayName)" = "$product" ] || fail "the uninstall entry is not the product's"

step "The installed program with the virtual card beside it (32-bit, emulated)"
cp "$card" "$install_dir/tarvixapi.dll"
status=0
(
    cd "$work"
    TARVIX_SIM_JOURNAL="$(windows_path "$journal")" TARVIX_SIM_PRESENT=1 \
        TARVIX_SIM_STATE="$(windows_path "$work/card-state.txt")" \
        TARVIX_EXIT_AFTER_STARTUP=1 \
        timeout 600 "$wine32" 'C:\Program Files (x86)\Orvane\TARVIX ULTRA\tarvix-panel.exe' \
        </dev/null
) || status=$?
sed 's/^/  journal: /' "$journal" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
[ "$(head -n 1 "$journal")" = IsTarvix2007 ] || fail "the program did not ask for the card"
grep -qE '^SetFrequency [0-9]+ [0-9]+$' "$journal" || fail "the start-up sequence did not tune the card"
reg_values "$settings_key" >"$work/settings.txt"
for name in Freq Power; do
    # The key through the environment: awk -v would read its backslashes as escapes.
    KEY="$settings_key" awk -F '\t' -v name="$name" \
        '$1 == ENVIRON["KEY"] && $2 == name && $3 == "REG_SZ" {found = 1} END {exit !found}' \
        "$work/settings.txt" ||
        fail "no \"$name\" under $settings_key"
done
awk -F '\t' '{print "  setting " $2 " = " $4}' "$work/settings.txt"

step "msiexec /i $(basename "$newer_msi") /qn: the newer version replaces the installed one"
"$wine64" msiexec /i "$(windows_path "$newer_msi")" /qn </dev/null ||
    fail "msiexec /i of the newer package ended with status $?"
entries=$(product_entries)
[ "$(entry_value DisplayName | wc -l)" -eq 1 ] || fail "not one uninstall entry: $entries"
[ "$(entry_value DisplayVersion)" = "$newer_version" ] ||
    fail "the installed version is $(entry_value DisplayVersion), not $newer_version"
[ -f "$install_dir/tarvix-panel.exe" ] || fail "the upgrade removed the program"
cmp -s "$card" "$install_dir/tarvixapi.dll" || fail "the upgrade touched the card's library"
echo "  one entry, version $newer_version; the card's library is still in place"

step "msiexec /x $(basename "$newer_msi") /qn"
"$wine64" msiexec /x "$(windows_path "$newer_msi")" /qn </dev/null ||
    fail "msiexec /x ended with status $?"
[ ! -e "$install_dir/tarvix-panel.exe" ] || fail "the program is still installed"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
entries=$(product_entries)
[ -z "$entries" ] || fail "the uninstall entry is still there: $entries"
cmp -s "$card" "$install_dir/tarvixapi.dll" || fail "the uninstall removed the card's library"
reg_values "$settings_key" | cmp -s - "$work/settings.txt" || fail "the stored settings changed"
echo "  program, shortcut and entry removed; the card's library and the settings stay"
step "done"
