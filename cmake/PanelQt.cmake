# tarvix_find_qt(COMPONENT...): finds the toolkit the panel is built with, Qt 6 where it is
# installed and Qt 5.15 otherwise, or the major version TARVIX_QT_MAJOR names, and sets
# TARVIX_QT to its package name (Qt6 or Qt5). A macro, so that what it finds is the caller's.
macro(tarvix_find_qt)
    if(TARVIX_QT_MAJOR)
        find_package(Qt${TARVIX_QT_MAJOR} REQUIRED COMPONENTS ${ARGV})
        set(TARVIX_QT Qt${TARVIX_QT_MAJOR})
    else()
        find_package(Qt6 QUIET COMPONENTS ${ARGV})
        if(Qt6_FOUND)
            set(TARVIX_QT Qt6)
        else()
            find_package(Qt5 5.15 REQUIRED COMPONENTS ${ARGV})
            set(TARVIX_QT Qt5)
        endif()
    endif()
endmacro()
