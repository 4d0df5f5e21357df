# Addresses and limits fixed at build time; the program reads no command line and no
# environment, so these cache variables are the only way to point it elsewhere.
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

set(VELTRO_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in" "${VELTRO_GENERATED_DIR}/veltro/BuildSettings.h" @ONLY)
