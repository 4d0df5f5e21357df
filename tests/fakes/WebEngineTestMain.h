#pragma once

#include "platform/desktop/ProcessEnd.h"

#include <QApplication>
#include <QTest>

// For test executables whose window loads a page in the web engine. As in the program, no
// shared OpenGL contexts are asked for before the application exists: the banner's plugin
// sets up its own when it loads. On a machine without a GPU, software drawing is what works. The
// process ends as the program's does (endProcess), once the application is gone.
#define VELTRO_WEBENGINE_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))                                                  \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");                                                    \
        int status = 0;                                                                                                \
        {                                                                                                              \
            QApplication app(argc, argv);                                                                              \
            TestClass test;                                                                                            \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            status = QTest::qExec(&test, argc, argv);                                                                  \
        }                                                                                                              \
        return veltro::endProcess(status);                                                                             \
    }
