# Addresses and limits fixed at build time; the program reads no command line and no
# environment. The section [Sites] of MyIni.ini (keys ChartSite, ChartHome, MakersSite,
# BannerPage, in the same forms) may point an installed program elsewhere; these are its defaults.
set(VELTRO_CHART_SITE "http://chart-site.example" CACHE STRING "Chart site base address, no trailing /")
set(VELTRO_CHART_HOME "http://chart-site.example/" CACHE STRING "Chart site home page")
set(VELTRO_MAKERS_SITE "http://veltro.example" CACHE STRING "Makers' web site")
set(VELTRO_BANNER_PAGE "http://veltro.example/reklama.html" CACHE STRING "Banner page on the makers' site")
set(VELTRO_DOWNLOAD_TIMEOUT "30" CACHE STRING "Seconds without data before a download fails")

if(VELTRO_CHART_SITE MATCHES "/$")
    message(FATAL_ERROR "VELTRO_CHART_SITE must not end in /: ${VELTRO_CHART_SITE}")
endif()
if(NOT VELTRO_DOWNLOAD_TIMEOUT MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "VELTRO_DOWNLOAD_TIMEOUT must be a positive whole number of seconds")
endif()

# The banner's web engine plugin: beside the program in the build tree, in a folder of its own
# under the library folder when installed. The program looks in both, relative to its own
# folder, so that an installed tree can be moved as a whole.
include(GNUInstallDirs)
if(VELTRO_WEB_ENGINE)
    set(VELTRO_BANNER_PLUGIN_FILE "veltro_banner_plugin${CMAKE_SHARED_MODULE_SUFFIX}")
else()
    set(VELTRO_BANNER_PLUGIN_FILE "")
endif()
set(VELTRO_BANNER_PLUGIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/veltro")
# The program's private libraries: the banner's plugin and the window's module.
set(VELTRO_PRIVATE_LIBRARY_DIR "${VELTRO_BANNER_PLUGIN_INSTALL_DIR}")
file(RELATIVE_PATH VELTRO_BANNER_PLUGIN_INSTALLED_FROM_BIN
    "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/veltro")

set(VELTRO_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in" "${VELTRO_GENERATED_DIR}/veltro/BuildSettings.h" @ONLY)
