# The main window, its channel table view, the download progress window and the satellite table.
veltro_add_test(app MainF SOURCES window/MainFTest.cpp LIBS veltro_app)
veltro_add_test(app ChannelTableView SOURCES window/ChannelTableViewTest.cpp LIBS veltro_app)
# The look: the pictures drawn without Qt's image plugins, the drop-down arrow.
veltro_add_test(app Look SOURCES window/LookTest.cpp LIBS veltro_app)
# Saving, loading, comparing and exporting satellite bases through the window.
veltro_add_test(app MainFBases SOURCES window/MainFBasesTest.cpp LIBS veltro_app)
# The find field over the channel table, and the commands that work on the whole table while it filters.
veltro_add_test(app MainFFind SOURCES window/MainFFindTest.cpp LIBS veltro_app)
veltro_add_test(app FormLoadURL SOURCES window/FormLoadURLTest.cpp LIBS veltro_app)
veltro_add_test(app ScanMessages SOURCES window/ScanMessagesTest.cpp LIBS veltro_app)
# The window, the progress window, the change watch and the message boxes in English.
veltro_add_test(app EnglishWindow SOURCES window/EnglishWindowTest.cpp LIBS veltro_app veltro_scripted_http)
# The scan as a good citizen of the chart site: kept pages, a busy site, a page not trusted.
veltro_add_test(app PoliteScan SOURCES window/PoliteScanTest.cpp LIBS veltro_app veltro_scripted_http)
# The scan through the window, against the sample chart site and a scripted server. Its scans
# load the banner's browser from the plugin, as the program does.
veltro_add_test(app MainFScan SOURCES window/MainFScanTest.cpp LIBS veltro_app veltro_sample_site)
veltro_test_loads_banner_plugin(app MainFScan)
# Fault drills: a program folder that cannot be written or fills up, damaged bases, a chart
# server that misbehaves. Run as root they use chattr and mount, and skip where those fail.
# Linux only: the immutable flag, a small mounted file system and the superuser's capabilities
# that these faults are staged with have no counterpart on Windows.
if(NOT WIN32)
    veltro_add_test(app FaultDrillsFiles SOURCES window/FaultDrillsFilesTest.cpp LIBS veltro_app veltro_sample_site)
    veltro_test_loads_banner_plugin(app FaultDrillsFiles)
endif()
veltro_add_test(app FaultDrillsNetwork SOURCES window/FaultDrillsNetworkTest.cpp LIBS veltro_app veltro_sample_site)
veltro_test_loads_banner_plugin(app FaultDrillsNetwork)
# The table written for receivers and players through the window's menu.
veltro_add_test(app MainFReceivers SOURCES window/MainFReceiversTest.cpp
    LIBS veltro_app veltro_receiver_test_support)
