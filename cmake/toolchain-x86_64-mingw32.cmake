# Cross build for 64-bit Windows with MinGW-w64 (posix threads): the same Win32 code as the
# 32-bit build, run under 64-bit Wine on machines that run no 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(TARVIX_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw32.cmake)
