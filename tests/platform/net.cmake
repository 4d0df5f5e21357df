# HTTP download into a file, against a scripted local server
veltro_add_test(platform DownloadJob
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/DownloadJobTest.cpp
    LIBS veltro_net veltro_scripted_http Qt6::Network)
