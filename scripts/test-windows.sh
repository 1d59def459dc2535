#!/usr/bin/env bash
# The Windows parts (platform layer, card object, settings store, start-up entry, the virtual
# card library) built with MinGW-w64 and proved without a Windows machine:
#  - built for 64-bit Windows, every test runs under 64-bit Wine in a fresh prefix: the real
#    Win32 registry, the Run key, the loader's safe search, the code page, the wrong-version and
#    missing-entry-point cases;
#  - built for 32-bit Windows, the platform of the maker's library, the 32-bit specifics are read
#    off the binaries: the virtual card exports exactly the maker's undecorated names, and each
#    entry point removes its own arguments (the card object's pointer types are checked by the
#    compiler in the same build);
#  - where this machine runs 32-bit programs, the 32-bit tests also run under 32-bit Wine,
#    the stack pointer measured around every call of a two-argument entry point.
# The last line names the proofs that ran; it is also left in build-windows/proofs.txt.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/windows.sh"

build32="$ROOT/build-windows"
build64="$ROOT/build-windows-x64"
proofs=()

ensure_packages cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest \
    wine wine64

wine_home=$(mktemp -d)
cleanup() {
    local prefix
    for prefix in "$wine_home"/win32 "$wine_home"/win64; do
        if [ -d "$prefix" ]; then WINEPREFIX="$prefix" stop_wine; fi
    done
    rm -rf "$wine_home"
}
trap cleanup EXIT

# run_tests_under_wine BUILD_DIR LOADER WINEARCH: every test of the build in a fresh prefix,
# without a display.
run_tests_under_wine() {
    local dir="$1" loader="$2" arch="$3"
    (
        unset DISPLAY WAYLAND_DISPLAY
        start_wine "$wine_home/$arch" "$loader" "$arch"
        ctest --test-dir "$dir" --output-on-failure --timeout 120
    )
    WINEPREFIX="$wine_home/$arch" stop_wine
}

echo "== Build for 64-bit Windows"
configure_and_build "$build64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-x86_64-mingw32.cmake" \
    -DTARVIX_BUILD_APP=OFF -DTARVIX_WERROR=ON
echo "== 64-bit Windows tests under Wine"
run_tests_under_wine "$build64" /usr/lib/wine/wine64 win64
proofs+=("x86_64 tests under Wine passed")

echo "== Build for 32-bit Windows (the card object's entry point types checked by the compiler)"
configure_and_build "$build32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw32.cmake" \
    -DTARVIX_BUILD_APP=OFF -DTARVIX_WERROR=ON

echo "== Export names of the 32-bit virtual card library"
check_exports "$build32/bin/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo SetRDS
check_exports "$build32/variants/no-setrds/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo

echo "== Stack discipline of the 32-bit virtual card library, from its disassembly"
# The check must tell a wrong convention apart: the same library built with its entry points
# as cdecl (the caller removes the arguments) has to fail it.
cdecl_dir="$wine_home/cdecl"
mkdir -p "$cdecl_dir"
i686-w64-mingw32-g++-posix -std=c++20 -O2 -shared -static -U__stdcall \
    '-D__stdcall=__attribute__((__cdecl__))' -I"$ROOT" \
    "$ROOT/sim/TarvixApi.cpp" "$ROOT/sim/JournalLine.cpp" "$ROOT/sim/JournalText.cpp" \
    "$ROOT"/rds/*.cpp "$ROOT/sim/tarvixapi.def" \
    -Wl,--kill-at -o "$cdecl_dir/tarvixapi.dll"
if check_callee_pops "$cdecl_dir/tarvixapi.dll" SetFrequency=8 SetRDS=8 >/dev/null 2>&1; then
    echo "The stack discipline check passed a library built as cdecl" >&2
    exit 1
fi
echo "A library built as cdecl fails the check, as it must."
for library in "$build32/bin/tarvixapi.dll" "$build32/variants/no-setrds/tarvixapi.dll"; do
    entry_points=(IsTarvix2007=0 SetFrequency=8 SetMono=0 SetStereo=0)
    [[ "$library" == */no-setrds/* ]] || entry_points+=(SetRDS=8)
    check_callee_pops "$library" "${entry_points[@]}"
done
proofs+=("i686 built, exports and stack discipline checked statically")

if runs_32_bit_programs; then
    echo "== 32-bit Windows tests under Wine"
    ensure_i386_wine
    run_tests_under_wine "$build32" /usr/lib/wine/wine win32
    proofs+=("i686 tests under Wine passed")
else
    proofs+=("i686 tests not run (this machine runs no 32-bit programs)")
fi

summary="Windows: $(
    IFS=';'
    echo "${proofs[*]}" | sed 's/;/; /g'
)"
echo "$summary" | tee "$build32/proofs.txt"
