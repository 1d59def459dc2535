# tarvix_import_qt_plugins(TARGET): with a static Qt, the plugins a program needs are linked
# into it, as nothing is loaded at run time. On Windows those are the platform's own plugin and
# the offscreen one, which the tests run on and an unattended start chooses with
# QT_QPA_PLATFORM=offscreen. No image format plugins: the panel draws its pictures itself.
function(tarvix_import_qt_plugins target)
    get_target_property(qt_core_type ${TARVIX_QT}::Core TYPE)
    if(WIN32 AND qt_core_type STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target}
            INCLUDE_BY_TYPE platforms
                ${TARVIX_QT}::QWindowsIntegrationPlugin ${TARVIX_QT}::QOffscreenIntegrationPlugin
            EXCLUDE_BY_TYPE imageformats)
    endif()
endfunction()
