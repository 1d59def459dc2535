# One INTERFACE target carries what every target of the project shares.
add_library(tarvix_options INTERFACE)
# Includes name their folder from the project root ("platform/Registry.h"), so that each shows
# which layer it reaches into.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH tarvix_source_root)
target_include_directories(tarvix_options INTERFACE ${tarvix_source_root})
target_compile_features(tarvix_options INTERFACE cxx_std_20)
target_compile_options(tarvix_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wold-style-cast -Wcast-align)
if(TARVIX_WERROR)
    target_compile_options(tarvix_options INTERFACE -Werror)
endif()
# Qt strictness: no implicit conversions between QString and 8-bit strings,
# no deprecated API, so the code stays one source for Qt 5.15 and Qt 6.
target_compile_definitions(tarvix_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
# TARVIX_SANITIZE: "address" (with UndefinedBehaviorSanitizer) or "thread".
if(TARVIX_SANITIZE STREQUAL "thread")
    set(tarvix_sanitizers thread)
elseif(TARVIX_SANITIZE)
    set(tarvix_sanitizers address,undefined)
endif()
if(tarvix_sanitizers)
    target_compile_options(tarvix_options INTERFACE
        -fsanitize=${tarvix_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tarvix_options INTERFACE -fsanitize=${tarvix_sanitizers})
endif()
# mold links the large test programs in a fraction of the default linker's time; it links ELF
# only, so the Windows builds keep theirs.
if(NOT WIN32)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=mold TARVIX_HAS_MOLD)
    if(TARVIX_HAS_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()
