# The main window, its channel table view, the download progress window and the satellite table.
veltro_add_test(app MainF SOURCES window/MainFTest.cpp LIBS veltro_app)
veltro_add_test(app ChannelTableView SOURCES window/ChannelTableViewTest.cpp LIBS veltro_app)
# Saving, loading, comparing and exporting satellite bases through the window.
veltro_add_test(app MainFBases SOURCES window/MainFBasesTest.cpp LIBS veltro_app)
veltro_add_test(app FormLoadURL SOURCES window/FormLoadURLTest.cpp LIBS veltro_app)
# The scan through the window, against the sample chart site and a scripted server.
veltro_add_test(app MainFScan SOURCES window/MainFScanTest.cpp LIBS veltro_app veltro_sample_site)
if(VELTRO_SANITIZE)
    # It reloads the banner, whose web engine frees some objects through a base of another size.
    set_property(TEST app.MainFScan APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0")
endif()
