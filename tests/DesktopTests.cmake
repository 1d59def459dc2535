# The panel on virtual X displays under real window managers (label "desktop"): each display is
# a fixture, Xvfb with its window manager started by a setup test and ended by a cleanup test,
# and each desktop test runs on its display through tests/scripts/on-virtual-desktop.sh.
#  - fluxbox, whose toolbar holds a notification area (XEmbed system tray): minimising into the
#    tray, a real double click on the icon, the start in the tray;
#  - openbox, which has none: minimising stays an ordinary minimise.
#  - one running copy per hive, started as real processes (tests/scripts/one-copy-test.sh), on
#    fluxbox, whose tray the hidden copy waits in.
# Included by tests/CMakeLists.txt when TARVIX_DESKTOP_TESTS is on (the "desktop" preset).
include(GoogleTest)
set(desktop_scripts ${CMAKE_CURRENT_SOURCE_DIR}/scripts)
set(desktops ${CMAKE_CURRENT_BINARY_DIR}/desktops)

# tarvix_virtual_desktop(NAME SCREEN MANAGER...): the fixture desktop_NAME.
function(tarvix_virtual_desktop name screen)
    set(folder ${desktops}/${name})
    add_test(NAME desktop_${name}_start
        COMMAND ${desktop_scripts}/virtual-desktop.sh start ${folder} ${screen} ${ARGN})
    add_test(NAME desktop_${name}_stop COMMAND ${desktop_scripts}/virtual-desktop.sh stop ${folder})
    set_tests_properties(desktop_${name}_start PROPERTIES
        FIXTURES_SETUP desktop_${name} LABELS desktop TIMEOUT 200)
    set_tests_properties(desktop_${name}_stop PROPERTIES
        FIXTURES_CLEANUP desktop_${name} LABELS desktop TIMEOUT 60)
endfunction()

tarvix_virtual_desktop(fluxbox 1024x768x24 fluxbox)
tarvix_virtual_desktop(openbox 1024x768x24 openbox)

# The wrapper gives each test its display; without TARVIX_DESKTOP (the listing at discovery) it
# runs the program as it is, offscreen.
set_target_properties(desktop_tests PROPERTIES
    CROSSCOMPILING_EMULATOR ${desktop_scripts}/on-virtual-desktop.sh)
foreach(desktop fluxbox:*DesktopWithTray* openbox:DesktopWithoutTray.*)
    string(REPLACE ":" ";" desktop ${desktop})
    list(GET desktop 0 name)
    list(GET desktop 1 filter)
    gtest_discover_tests(desktop_tests DISCOVERY_MODE PRE_TEST TEST_FILTER ${filter}
        TEST_PREFIX ${name}.
        PROPERTIES LABELS desktop FIXTURES_REQUIRED desktop_${name} RESOURCE_LOCK desktop_${name}
            ENVIRONMENT TARVIX_DESKTOP=${desktops}/${name})
endforeach()

# A virtual desktop keeps its server as it is while it starts.
add_test(NAME desktop_start_keeps_server COMMAND ${desktop_scripts}/desktop-start-test.sh)
# The launcher and the icon in its three sizes, installed.
add_test(NAME desktop_launcher_and_icons
    COMMAND ${desktop_scripts}/desktop-install-test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(desktop_start_keeps_server desktop_launcher_and_icons PROPERTIES
    LABELS desktop)

# One running copy per hive, with real panels started on the desktop with a tray.
add_test(NAME fluxbox.one_copy_per_hive
    COMMAND ${desktop_scripts}/on-virtual-desktop.sh ${desktop_scripts}/one-copy-test.sh
        ${CMAKE_BINARY_DIR})
set_tests_properties(fluxbox.one_copy_per_hive PROPERTIES
    LABELS desktop FIXTURES_REQUIRED desktop_fluxbox RESOURCE_LOCK desktop_fluxbox
    ENVIRONMENT TARVIX_DESKTOP=${desktops}/fluxbox TIMEOUT 300)
