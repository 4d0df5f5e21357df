# The change watch's window, started from the main window, against a scripted chart server.
veltro_add_test(app ChangeWatchWindow SOURCES watch/ChangeWatchWindowTest.cpp LIBS veltro_app veltro_scripted_http)
