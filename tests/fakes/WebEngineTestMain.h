#pragma once

#include <QApplication>
#include <QTest>

// For test executables whose window loads a page in the web engine: it needs shared OpenGL
// contexts set up before the application exists, and on a machine without a GPU, software
// drawing is what works.
#define VELTRO_WEBENGINE_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))                                                  \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");                                                    \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
