# What an installation holds and where it goes. These rules are the one list
# of installed files: `cmake --install` and the Debian package built from
# them by CPack (`./run package`) both follow it.
include(GNUInstallDirs)

set(PERFIL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(PERFIL_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The programs; the window only where Qt was found.
set(perfil_programs perfil-batch perfil-make-terrain)
if(TARGET perfil)
  list(PREPEND perfil_programs perfil)
endif()
install(TARGETS ${perfil_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/examples/dtm.tri
              ${PROJECT_SOURCE_DIR}/examples/perfil.cfg
              ${PROJECT_SOURCE_DIR}/examples/perfil.xml
              ${PROJECT_SOURCE_DIR}/examples/obra.xml
              ${PROJECT_SOURCE_DIR}/examples/greide.csv
              ${PROJECT_SOURCE_DIR}/examples/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/perfil/examples)

if(NOT UNIX OR APPLE)
  return()
endif()

# Manual pages and the changelog carry the project's version and are
# installed compressed, as Debian wants them.
find_program(PERFIL_GZIP gzip REQUIRED)
string(TIMESTAMP PERFIL_BUILD_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(PERFIL_PACKAGE_MAINTAINER "Perfil maintainers <perfil@varelo.example>"
    CACHE STRING "Maintainer field of the Debian package")

# Done while configuring: configure_file already reruns when a source changes.
function(perfil_compress source name)
  configure_file(${source} ${PERFIL_PACKAGING_OUT}/${name} @ONLY)
  execute_process(COMMAND ${PERFIL_GZIP} -9nc ${PERFIL_PACKAGING_OUT}/${name}
                  OUTPUT_FILE ${PERFIL_PACKAGING_OUT}/${name}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# perfil.1's account of the window is the English page of the manual F1 opens.
include(${PROJECT_SOURCE_DIR}/cmake/ManualFromHelp.cmake)
perfil_manual_from_help(${PERFIL_PACKAGING}/help/perfil-en.html PERFIL_MANUAL_WINDOW)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PERFIL_PACKAGING}/help/perfil-en.html)

foreach(program IN LISTS perfil_programs)
  perfil_compress(${PERFIL_PACKAGING}/man/${program}.1 ${program}.1)
  install(FILES ${PERFIL_PACKAGING_OUT}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
perfil_compress(${PERFIL_PACKAGING}/changelog changelog)

install(FILES ${PERFIL_PACKAGING_OUT}/changelog.gz ${PERFIL_PACKAGING}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/perfil)

# The menu entry and its icon, and the manual F1 opens where the family's
# help file is not installed (app/help_manual.h looks beside the program).
if(TARGET perfil)
  install(FILES ${PERFIL_PACKAGING}/help/perfil-pt.html ${PERFIL_PACKAGING}/help/perfil-es.html
                ${PERFIL_PACKAGING}/help/perfil-en.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/perfil/help)
  install(FILES ${PERFIL_PACKAGING}/perfil.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PERFIL_PACKAGING}/perfil.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PERFIL_PACKAGING}/icon/perfil-256.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME perfil.png)
endif()

# The Debian package. Its dependencies are what dpkg-shlibdeps finds the
# installed programs linked against, and cairo; the binaries are stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME perfil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PERFIL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# cairo is loaded only when a PNG is drawn, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcairo2 (>= 1.16)")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PERFIL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terrain profiles and cross sections for land surveyors")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Perfil interpolates a triangulated terrain model (TIN) along an alignment and
draws the longitudinal profile, or cross sections at every station, as an
AutoCAD R12 DXF drawing. The surveying program exchanges its files with Perfil
through one directory.
.
The package holds the desktop program perfil, the same calculation without a
window for scripts and servers (perfil-batch), a generator of test terrains
(perfil-make-terrain) and an example exchange directory.")
include(CPack)
