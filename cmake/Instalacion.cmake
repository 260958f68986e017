# Installation and the Debian package. Included by the top-level
# CMakeLists.txt after the program and the tests are defined.
#
#   cmake --install build --prefix /tmp/raiz      the installed tree
#   (cd build && cpack -G DEB)                    korva_<version>_<arch>.deb

include(GNUInstallDirs)

set(KORVA_VERSION 1.0.0)
set(KORVA_ID org.korva.Korva)
# Where the installed program looks for its report templates and background
# picture, relative to its own folder (see CarpetaDatos()).
set(KORVA_DATOS ${CMAKE_INSTALL_DATADIR}/korva/reportes)

target_compile_definitions(korva PRIVATE KORVA_VERSION="${KORVA_VERSION}")
# The window icon where no icon theme has it (a program run from its build folder).
qt_add_resources(korva korva_icono PREFIX "/" BASE ${CMAKE_SOURCE_DIR}/packaging
                 FILES ${CMAKE_SOURCE_DIR}/packaging/korva-48.png ${CMAKE_SOURCE_DIR}/packaging/korva-256.png)

install(TARGETS korva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/reports/ DESTINATION ${KORVA_DATOS}
        FILES_MATCHING PATTERN "*.Rpt" PATTERN "*.rpt" PATTERN "*.jpg")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KORVA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KORVA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/korva.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KORVA_ID}.svg)
foreach(tam 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/korva-${tam}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tam}x${tam}/apps RENAME ${KORVA_ID}.png)
endforeach()

# Manual page and changelog compressed as Debian wants them (gzip -9n: no name,
# no time stamp, so the package is reproducible).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KORVA_GZ ${CMAKE_BINARY_DIR}/paquete)
add_custom_command(
  OUTPUT ${KORVA_GZ}/korva.1.gz ${KORVA_GZ}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVA_GZ}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/korva.1 > ${KORVA_GZ}/korva.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${KORVA_GZ}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/korva.1 ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(korva_documentos ALL DEPENDS ${KORVA_GZ}/korva.1.gz ${KORVA_GZ}/changelog.gz)
# Made with the program, whatever builds it (`--target korva` alone, as
# scripts/run does): `cmake --install` then finds them after any build.
add_dependencies(korva korva_documentos)
install(FILES ${KORVA_GZ}/korva.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KORVA_GZ}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korva)
# The commented example of the settings file.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/KORVA.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korva/examples)

# The installed program, its options and its tree, as CTest checks.
if(BUILD_TESTING)
  add_test(NAME Programa.Opciones
           COMMAND ${CMAKE_SOURCE_DIR}/tests/instalacion/opciones.sh $<TARGET_FILE:korva> ${KORVA_VERSION})
  add_test(NAME Programa.ArbolInstalado
           COMMAND ${CMAKE_SOURCE_DIR}/tests/instalacion/arbol.sh ${CMAKE_BINARY_DIR} ${KORVA_ID})
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korva)
set(CPACK_PACKAGE_VERSION ${KORVA_VERSION})
set(CPACK_PACKAGE_VENDOR "KORVA")
set(CPACK_PACKAGE_CONTACT "KORVA <korva@korva.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "materials management for warehouses and purchasing")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KORVA keeps an industrial company's item catalogue and warehouse stock,
issue vouchers, adjustments and physical counts, requisitions, quotations,
purchase orders, receptions, imports and service orders, with printed
reports and accounting export files.

One workstation works alone on an embedded SQLite database; several
workstations share one PostgreSQL database. The program speaks Spanish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korva.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the database drivers,
# the desktop's platform plugin, Qt's own Spanish texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
