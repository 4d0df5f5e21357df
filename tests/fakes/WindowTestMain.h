#pragma once

#include "platform/desktop/ProcessEnd.h"

#include <QApplication>
#include <QTest>

// For test executables that open the main window, whose pictures and history use threads: the
// process ends as the program's does (endProcess), once the application is gone.
#define VELTRO_WINDOW_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        int status = 0;                                                                                                \
        {                                                                                                              \
            QApplication app(argc, argv);                                                                              \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
            TestClass test;                                                                                            \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            status = QTest::qExec(&test, argc, argv);                                                                  \
        }                                                                                                              \
        return veltro::endProcess(status);                                                                             \
    }
