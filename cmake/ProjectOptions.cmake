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
if(TARVIX_SANITIZE)
    target_compile_options(tarvix_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tarvix_options INTERFACE -fsanitize=address,undefined)
endif()
