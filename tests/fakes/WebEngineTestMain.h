#pragma once

#include "fakes/WindowTestMain.h"

// For test executables whose window loads a page in the web engine. As in the program, no
// shared OpenGL contexts are asked for before the application exists: the banner's plugin
// sets up its own when it loads. On a machine without a GPU, software drawing is what works.
#define VELTRO_WEBENGINE_TEST_MAIN(TestClass)                                                                          \
    VELTRO_ENDING_TEST_MAIN(                                                                                           \
        TestClass,                                                                                                     \
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))                                                  \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu"),                                                    \
        (void)0)
