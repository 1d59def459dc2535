# Cross build for 32-bit Windows with MinGW-w64 (posix threads), the platform of the maker's
# card library. Its tests run through 32-bit Wine's own loader (Debian's `wine` script would fall
# back to 64-bit Wine, which cannot run them); on a kernel that runs no 32-bit programs,
# scripts/test-windows.sh runs them under qemu's emulation.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARVIX_MINGW_TRIPLE i686-w64-mingw32)
set(TARVIX_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw32.cmake)
