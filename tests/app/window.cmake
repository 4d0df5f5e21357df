# The main window, its channel table view, the download progress window and the satellite table.
veltro_add_test(app MainF SOURCES window/MainFTest.cpp LIBS veltro_app)
veltro_add_test(app ChannelTableView SOURCES window/ChannelTableViewTest.cpp LIBS veltro_app)
# The look: the pictures drawn without Qt's image plugins, the drop-down arrow.
veltro_add_test(app Look SOURCES window/LookTest.cpp LIBS veltro_app)
# Saving, loading, comparing and exporting satellite bases through the window.
veltro_add_test(app MainFBases SOURCES window/MainFBasesTest.cpp LIBS veltro_app)
veltro_add_test(app FormLoadURL SOURCES window/FormLoadURLTest.cpp LIBS veltro_app)
# The scan through the window, against the sample chart site and a scripted server.
veltro_add_test(app MainFScan SOURCES window/MainFScanTest.cpp LIBS veltro_app veltro_sample_site)
# Its scans load the banner's browser from the plugin, as the program does.
target_compile_definitions(test_app_MainFScan PRIVATE VELTRO_BANNER_PLUGIN="$<TARGET_FILE:veltro_banner_plugin>")
add_dependencies(test_app_MainFScan veltro_banner_plugin)
# Fault drills: a program folder that cannot be written or fills up, damaged bases, a chart
# server that misbehaves. Run as root they use chattr and mount, and skip where those fail.
veltro_add_test(app FaultDrillsFiles SOURCES window/FaultDrillsFilesTest.cpp LIBS veltro_app veltro_sample_site)
veltro_add_test(app FaultDrillsNetwork SOURCES window/FaultDrillsNetworkTest.cpp LIBS veltro_app veltro_sample_site)
foreach(target test_app_FaultDrillsFiles test_app_FaultDrillsNetwork)
    target_compile_definitions(${target} PRIVATE VELTRO_BANNER_PLUGIN="$<TARGET_FILE:veltro_banner_plugin>")
    add_dependencies(${target} veltro_banner_plugin)
endforeach()
if(VELTRO_SANITIZE)
    # They reload the banner, whose web engine frees some objects through a base of another size.
    foreach(test app.MainFScan app.FaultDrillsFiles app.FaultDrillsNetwork)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0")
    endforeach()
endif()
