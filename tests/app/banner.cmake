# The banner and its browser from the built plugin: a real web view, offscreen, against a
# local server. The test reads the pages through the web engine itself.
veltro_add_test(app Banner SOURCES banner/BannerTest.cpp
    LIBS veltro_banner veltro_scripted_http Qt6::WebEngineWidgets)
target_compile_definitions(test_app_Banner PRIVATE VELTRO_BANNER_PLUGIN="$<TARGET_FILE:veltro_banner_plugin>")
add_dependencies(test_app_Banner veltro_banner_plugin)
if(VELTRO_SANITIZE)
    # The web engine's own Chromium code frees some objects through a base of another size;
    # the check fires inside libQt6WebEngineCore, never in ours, so it is off for this test only.
    set_property(TEST app.Banner APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0")
endif()

# The window loads the plugin as the program does; one that cannot be loaded is said once,
# and the program goes on without its banner.
veltro_add_test(app BannerPlugin SOURCES banner/BannerPluginTest.cpp LIBS veltro_app veltro_scripted_http)
target_compile_definitions(test_app_BannerPlugin PRIVATE VELTRO_BANNER_PLUGIN="$<TARGET_FILE:veltro_banner_plugin>")
add_dependencies(test_app_BannerPlugin veltro_banner_plugin)
if(VELTRO_SANITIZE)
    set_property(TEST app.BannerPlugin APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0")
endif()
