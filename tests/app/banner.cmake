# The banner and its browser: a real web view, offscreen, against a local server.
veltro_add_test(app Banner SOURCES banner/BannerTest.cpp LIBS veltro_banner veltro_test_fakes_net)
