#pragma once

#include "platform/desktop/ProcessEnd.h"

#include <QApplication>
#include <QTest>

// A test's main that ends the process as the program's does (endProcess), once the application
// is gone: `beforeApplication` runs first, `withApplication` once it exists.
#define VELTRO_ENDING_TEST_MAIN(TestClass, beforeApplication, withApplication)                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        beforeApplication;                                                                                             \
        int status = 0;                                                                                                \
        {                                                                                                              \
            QApplication app(argc, argv);                                                                              \
            withApplication;                                                                                           \
            TestClass test;                                                                                            \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            status = QTest::qExec(&test, argc, argv);                                                                  \
        }                                                                                                              \
        return veltro::endProcess(status);                                                                             \
    }

// For test executables that open the main window, whose pictures and history use threads.
#define VELTRO_WINDOW_TEST_MAIN(TestClass)                                                                             \
    VELTRO_ENDING_TEST_MAIN(TestClass, (void)0, app.setAttribute(Qt::AA_Use96Dpi, true))
