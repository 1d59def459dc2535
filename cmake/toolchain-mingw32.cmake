# Shared by the MinGW-w64 toolchain files: set TARVIX_MINGW_TRIPLE and TARVIX_WINE_LOADER, then
# include this. Executables link everything statically, so that they run on a bare Windows, or
# under Wine, without extra DLLs; with the Wine loader installed they run through it under ctest.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TARVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVIX_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TARVIX_MINGW_TRIPLE})
# Prefixes given on the command line hold Windows libraries too (the Qt for MinGW-w64 that
# scripts/build-qt-windows.sh provides): searched as roots, not only as prefixes.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(EXISTS ${TARVIX_WINE_LOADER})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVIX_WINE_LOADER})
endif()
