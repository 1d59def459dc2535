# Cross build for 32-bit Windows with MinGW-w64 (posix threads), the platform of the maker's
# card library. Executables link everything statically, so that they run on a bare Windows,
# or under Wine, without extra DLLs; with Wine installed they run through it under ctest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TARVIX_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TARVIX_WINE wine)
if(TARVIX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVIX_WINE})
endif()
