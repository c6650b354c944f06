# What is installed, and the package made of it: `cmake --build --preset ci --target package` or
# scripts/package.sh (which also checks the package).

install(TARGETS velmora velmora-cli velmora-station RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
    # Copies the Qt libraries and plugins beside the programs at install time (windeployqt), so the
    # installer carries them. velmora needs a superset of what velmora-cli needs.
    qt_generate_deploy_app_script(TARGET velmora FILENAME_VARIABLE velmora_deploy_script
                                  NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${velmora_deploy_script})
endif()
if(TARGET velmora-sim)
    install(TARGETS velmora-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(UNIX)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/velmora.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(UNIX AND NOT APPLE)
    # A 1 ms latency timer for USB-serial adapters that have one (see the README).
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/60-velmora-serial-latency.rules DESTINATION lib/udev/rules.d)
endif()

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for hand-held radio remote-control transmitters")
# Lines under 80 columns, as Debian's package descriptions want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Detects a transmitter on a USB-serial programming adapter, reads its"
    "parameters and information, lets the user edit them as the user level allows"
    "and writes them back; loads and writes configuration files. Desktop tool"
    "(velmora), command-line tool (velmora-cli), a production station's operator"
    "window (velmora-station) and a simulated transmitter on a pseudo-terminal"
    "(velmora-sim).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmora)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_EXECUTABLES velmora Velmora)

# Debian: library dependencies come from dpkg-shlibdeps where it is installed (dpkg-dev); the Qt
# platform plugins and the SQL drivers are loaded at run time, so no linker tool sees them: the records
# need the SQLite driver; the PostgreSQL one only where a plant database is configured.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(VELMORA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELMORA_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6serialport6, libqt6sql6, zlib1g, libzip4, qt6-qpa-plugins, libqt6sql6-sqlite")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")

# Windows: an installer with NSIS (see the README's Windows section).
set(CPACK_NSIS_DISPLAY_NAME Velmora)
set(CPACK_NSIS_PACKAGE_NAME Velmora)
if(WIN32)
    set(CPACK_GENERATOR NSIS)
else()
    set(CPACK_GENERATOR DEB)
endif()

include(CPack)

if(VELMORA_BUILD_TESTS AND UNIX)
    # Builds the package, installs it into a temporary root and runs the installed programs there.
    # Skipped (77) where dpkg-deb is missing.
    add_test(NAME Package.BuildsInstallsAndRuns
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(Package.BuildsInstallsAndRuns PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
if(VELMORA_BUILD_TESTS)
    # Configures the project as on Windows and looks for POSIX sources in velmora and velmora-cli.
    add_test(NAME Package.WindowsLayoutHasNoPosixSource
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}
                     -DGENERATOR=${CMAKE_GENERATOR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckWindowsLayout.cmake)
endif()
