# HTTP download into a file, against a scripted local server
veltro_add_test(platform DownloadJob
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/DownloadJobTest.cpp
    LIBS veltro_net veltro_scripted_http Qt6::Network)
# Conditional requests, Retry-After and pacing, against a scripted local server
veltro_add_test(platform ConditionalDownload
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/ConditionalDownloadTest.cpp
    LIBS veltro_net veltro_scripted_http Qt6::Network)
# The kept pages and their validators, shared by programs at once
veltro_add_test(platform PageMemory
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/PageMemoryTest.cpp
    LIBS veltro_net)
