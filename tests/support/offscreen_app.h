// The one QApplication of a window test program, on the offscreen platform
// unless the environment names another.
#pragma once

#include <QApplication>

inline QApplication& OffscreenApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestrix_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
