#include "desktop/WindowAccessibility.h"
#include "PrivateDesktop.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform with one application object
// for the whole run, and the windows' accessibility, as the program has.
int main(int argc, char** argv)
{
    UsePrivateDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallWindowAccessibility();
    return RUN_ALL_TESTS();
}
