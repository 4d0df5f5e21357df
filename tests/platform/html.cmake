veltro_add_test(platform HtmlDocument SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/HtmlDocumentTest.cpp LIBS veltro_html)
veltro_add_test(platform RenderedText SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/RenderedTextTest.cpp LIBS veltro_html)
