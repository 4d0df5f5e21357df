# The main window, its channel table view and the satellite table it offers.
veltro_add_test(app MainF SOURCES window/MainFTest.cpp LIBS veltro_app)
veltro_add_test(app ChannelTableView SOURCES window/ChannelTableViewTest.cpp LIBS veltro_app)
