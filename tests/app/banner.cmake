# The banner and its browser from the built plugin: a real web view, offscreen, against a
# local server. The test reads the pages through the web engine itself.
veltro_add_test(app Banner SOURCES banner/BannerTest.cpp
    LIBS veltro_banner veltro_desktop veltro_scripted_http Qt6::WebEngineWidgets)
veltro_test_loads_banner_plugin(app Banner)

# The window loads the plugin as the program does; one that cannot be loaded is said once,
# and the program goes on without its banner.
veltro_add_test(app BannerPlugin SOURCES banner/BannerPluginTest.cpp LIBS veltro_app veltro_scripted_http)
veltro_test_loads_banner_plugin(app BannerPlugin)
