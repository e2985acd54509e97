# What a site installs, and the Debian package made of it (bash scripts/package; the test
# tst_pacote checks its contents). The program, the tools and the help are installed with their
# targets; here the desktop entry, the icons, the sample configuration and the package itself.
# The site's configuration and database are never files of the package: removing it (even with
# purge) leaves them where the site put them.
if(EXISTS ${PROJECT_SOURCE_DIR}/help)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bilheteria/help)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bilheteria.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bilheteria.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(tamanho 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/bilheteria-${tamanho}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps RENAME bilheteria.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bilheteria.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bilheteria/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bilheteria)
set(CPACK_PACKAGE_VENDOR "Bilheteria")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sistema de Arrecadação e Bilheteria")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(BIL_PACOTE_MANTENEDOR "Equipe do Bilheteria <bilheteria@localhost>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BIL_PACOTE_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The first line of the description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ticket offices, ticket-book stock, trip maps, daily summaries and reports of an intercity\n\
bus company, on an embedded SQLite database or a shared PostgreSQL or Firebird server.")
# The libraries the programs link come from dpkg-shlibdeps; the SQL drivers are plugins it cannot
# see: SQLite (the embedded default) and PostgreSQL (the shared server) always, Firebird when the
# site uses it. The reports are drawn with DejaVu.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-ibase")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-odbc, tdsodbc")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
