# The banner and its browser: a real web view, offscreen, against a local server.
veltro_add_test(app Banner SOURCES banner/BannerTest.cpp LIBS veltro_banner veltro_scripted_http)
if(VELTRO_SANITIZE)
    # The web engine's own Chromium code frees some objects through a base of another size;
    # the check fires inside libQt6WebEngineCore, never in ours, so it is off for this test only.
    set_property(TEST app.Banner APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0")
endif()
