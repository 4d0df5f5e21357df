veltro_add_test(platform HtmlDocument SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/HtmlDocumentTest.cpp LIBS veltro_html)
veltro_add_test(platform RenderedText SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/RenderedTextTest.cpp LIBS veltro_html)
veltro_add_test(platform MarkupLimits SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/MarkupLimitsTest.cpp
    LIBS veltro_html veltro_page_shapes PkgConfig::GUMBO)
target_compile_definitions(test_platform_MarkupLimits PRIVATE
    VELTRO_SAMPLE_PAGES="${PROJECT_SOURCE_DIR}/tools/sample-chart-site/pages")
veltro_add_test(platform QuickRows SOURCES ${CMAKE_CURRENT_LIST_DIR}/html/QuickRowsTest.cpp LIBS veltro_html)
