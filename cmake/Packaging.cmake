# What an install holds besides the program (its menu entry and icon, under the names the
# desktop looks them up by; its manual page, changelog and copyright) and the Debian package that
# CPack makes of it (scripts/package).
install(FILES "${PROJECT_SOURCE_DIR}/packaging/veltro.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/resources/veltro-icon.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME veltro.svg)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/veltro")

# The changelog's newest entry names the version the package is made as.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" VELTRO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VELTRO_CHANGELOG_TOP MATCHES "^veltro \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: ${VELTRO_CHANGELOG_TOP}")
endif()

# The manual page and the changelog are installed compressed as Debian wants them: at the highest
# level, with no file name or time in the header, so that the same sources give the same bytes.
find_program(VELTRO_GZIP gzip REQUIRED)
set(VELTRO_PACKAGING_DIR "${PROJECT_BINARY_DIR}/packaging")
configure_file("${PROJECT_SOURCE_DIR}/packaging/veltro.1" "${VELTRO_PACKAGING_DIR}/veltro.1" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${VELTRO_PACKAGING_DIR}/changelog" COPYONLY)
set(VELTRO_GZIPPED)
foreach(file IN ITEMS veltro.1 changelog)
    add_custom_command(OUTPUT "${VELTRO_PACKAGING_DIR}/${file}.gz"
        COMMAND "${VELTRO_GZIP}" -n -9 -k -f "${VELTRO_PACKAGING_DIR}/${file}"
        DEPENDS "${VELTRO_PACKAGING_DIR}/${file}" VERBATIM)
    list(APPEND VELTRO_GZIPPED "${VELTRO_PACKAGING_DIR}/${file}.gz")
endforeach()
add_custom_target(veltro_docs ALL DEPENDS ${VELTRO_GZIPPED})
install(FILES "${VELTRO_PACKAGING_DIR}/veltro.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${VELTRO_PACKAGING_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/veltro")

set(VELTRO_PACKAGE_MAINTAINER "Veltro developers <packages@veltro.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VELTRO_PACKAGE_MAINTAINER}")
# The package is made from a build for /usr (scripts/package), whose library folder is Debian's
# multiarch one: were the banner plugin in /usr/lib/veltro/, CPack would take it for a shared
# library and call ldconfig from the package's maintainer scripts.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite TV channel lists by audio language")
# One text whose lines are those of the package's long description, as apt shows it; separate
# arguments to set() would make a list, joined by ";".
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Veltro reads a satellite's channel chart from a chart web site and lists"
    "the channels whose audio is in the languages you choose. It keeps a list"
    "per satellite as its base, compares a fresh scan with the base to show"
    "which channels appeared and which went, and exports the list to a CSV"
    "file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELTRO_MAKERS_SITE}")
# The dependencies are those of the libraries the program links, as dpkg-shlibdeps finds them;
# the Qt plugins it needs at run time come with those same library packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The history's database driver is a Qt plugin, loaded by name: no library the program links
# names it, so it is asked for here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6sql6-sqlite)
# Qt's own Russian texts (its standard dialogs), which the program loads when they are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
