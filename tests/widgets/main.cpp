#include "WindowAccessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform with one application object
// for the whole run, and the windows' accessibility, as the program has.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The beep reaches no sound server, and starts none.
    qputenv("CANBERRA_DRIVER", "pulse");
    qputenv("PULSE_SERVER", "unix:/nonexistent/trambello-tests");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallWindowAccessibility();
    return RUN_ALL_TESTS();
}
