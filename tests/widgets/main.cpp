#include "desktop/WindowAccessibility.h"
#include "PrivateDesktop.h"
#include "QtMessageCheck.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform with one application object
// for the whole run, and the windows' accessibility, as the program has.
// What Qt prints is judged, from before the application object to after it.
int main(int argc, char** argv)
{
    UsePrivateDesktop();
    const QtMessageCheck messages;
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        InstallWindowAccessibility();
        status = RUN_ALL_TESTS();
    }
    return QtMessageCheck::Judged(status);
}
