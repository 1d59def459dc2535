#!/usr/bin/env bash
# The Windows parts (platform layer, card object, settings store, start-up entry, the virtual
# card library) built with MinGW-w64 and proved without a Windows machine:
#  - built for 64-bit Windows, every test runs under 64-bit Wine: the real Win32 registry, the
#    Run key, the loader's safe search, the code page, the wrong-version and missing-entry-point
#    cases;
#  - built for 32-bit Windows, the platform of the maker's library, the 32-bit specifics are read
#    off the binaries: the virtual card exports exactly the maker's undecorated names, and each
#    entry point removes its own arguments (the card object's pointer types are checked by the
#    compiler in the same build);
#  - and the 32-bit tests run under 32-bit Wine, through qemu's emulation (scripts/lib/i386.sh):
#    the card object's calls through its real pointers into the 32-bit library, the stack
#    pointer measured around every call of a two-argument entry point, the loader finding the
#    32-bit library, the registry through a 32-bit program's view. Where the emulation cannot be
#    set up, the script fails with the reason.
# Each architecture has one build folder, for these parts and for the panel that
# scripts/test-windows-panel.sh proves (configured against the static Qt 5.15 of
# scripts/build-qt-windows.sh); here only the parts and their tests are built.
# Wine runs in the prefixes of scripts/lib/wine.sh, shared with scripts/test-windows-panel.sh.
# The last line names the proofs that ran; it is also left in build-windows-i686/proofs-parts.txt.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/windows.sh"
source "$(dirname "$0")/lib/i386.sh"

build32="$ROOT/build-windows-i686"
build64="$ROOT/build-windows-x64"
proofs=()

ensure_packages cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest
# Before the 32-bit build is configured: its tests run through the 32-bit loader it finds.
ensure_i386_wine
require_i386_emulation

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
under_wine="$ROOT/scripts/lib/under-wine.sh"

qt_prefix=$("$ROOT/scripts/build-qt-windows.sh" x86_64 | tail -n 1)
qt32_prefix=$("$ROOT/scripts/build-qt-windows.sh" i686 | tail -n 1)

echo "== Build for 64-bit Windows"
TARVIX_QT_PREFIX="$qt_prefix" build_preset_targets windows64 windows64
echo "== 64-bit Windows tests under Wine"
# Each test is a Wine program of its own; a start that Wine drops without a word (seen once in
# many runs: no output, 0.02 s) gets one more try (the preset's repeat). A failing test fails
# both; ctest shows both.
(cd "$ROOT" && env -u DISPLAY -u WAYLAND_DISPLAY "$under_wine" x86_64 \
    ctest --preset windows64 --output-junit "$build64/windows-results.xml")
proofs+=("x86_64 tests under Wine passed")

echo "== Build for 32-bit Windows (the card object's entry point types checked by the compiler)"
TARVIX_QT_PREFIX="$qt32_prefix" build_preset_targets windows32 windows32

echo "== Export names of the 32-bit virtual card library"
check_exports "$build32/bin/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo SetRDS
check_exports "$build32/variants/no-setrds/tarvixapi.dll" IsTarvix2007 SetFrequency SetMono SetStereo

echo "== Stack discipline of the 32-bit virtual card library, from its disassembly"
# The check must tell a wrong convention apart: the same library built with its entry points
# as cdecl (the caller removes the arguments), a variant of the build, has to fail it.
cdecl_library="$build32/variants/cdecl/tarvixapi.dll"
[ -f "$cdecl_library" ] || { echo "no cdecl variant at $cdecl_library" >&2; exit 1; }
if check_callee_pops "$cdecl_library" SetFrequency=8 SetRDS=8 >/dev/null 2>&1; then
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

echo "== 32-bit Windows tests under emulated 32-bit Wine"
# One run of the whole program: under the emulation every start of a program costs seconds.
# Its exit status is the verdict; its XML report says how many ran, so that a run that ended
# before any test cannot pass.
(
    cd "$work"
    env -u DISPLAY -u WAYLAND_DISPLAY "$under_wine" i686 \
        /usr/lib/wine/wine "$build32/bin/windows_tests.exe" --gtest_output=xml:i686-tests.xml
)
passed=$(/usr/bin/python3 "$ROOT/scripts/lib/gtest_report.py" "$work/i686-tests.xml")
proofs+=("i686 tests ($passed) under emulated 32-bit Wine passed")
# The machine's zone: Wine takes it from TZ when a program starts, so one start per zone.
(cd "$ROOT" && env -u DISPLAY -u WAYLAND_DISPLAY "$under_wine" i686 \
    ctest --test-dir "$build32" --output-on-failure --no-tests=error -R '^local_time_')
proofs+=("i686 local time of two zones under emulated 32-bit Wine passed")

summary="Windows: ${proofs[0]}"
for proof in "${proofs[@]:1}"; do summary+="; $proof"; done
echo "$summary" | tee "$build32/proofs-parts.txt"
