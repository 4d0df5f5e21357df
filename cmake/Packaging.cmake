# What an install holds besides the program (its menu entry and icon, under the names the
# desktop looks them up by) and the Debian package that CPack makes of it (scripts/package).
install(FILES "${PROJECT_SOURCE_DIR}/packaging/veltro.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/resources/veltro-icon.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME veltro.svg)

set(VELTRO_PACKAGE_MAINTAINER "Veltro developers <packages@veltro.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VELTRO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite TV channel lists by audio language")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltro reads a satellite's channel chart from a chart web site and lists the channels whose "
    "audio is in the languages you choose. It keeps a list per satellite as its base, compares a "
    "fresh scan with the base to show which channels appeared and which went, and exports the "
    "list to a CSV file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELTRO_MAKERS_SITE}")
# The dependencies are those of the libraries the program links, as dpkg-shlibdeps finds them;
# the Qt plugins it needs at run time come with those same library packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
