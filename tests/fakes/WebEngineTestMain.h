#pragma once

#include <QApplication>
#include <QTest>

// For test executables whose window loads a page in the web engine. As in the program, no
// shared OpenGL contexts are asked for before the application exists: the banner's plugin
// sets up its own when it loads. On a machine without a GPU, software drawing is what works.
#define VELTRO_WEBENGINE_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))                                                  \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
