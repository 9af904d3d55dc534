#include "desktop/WindowAccessibility.h"
#include "PrivateDesktop.h"

#include <QApplication>

#include <gtest/gtest.h>

// The screens of mixed-scales.json side by side, each at its own scale as a
// player's desktop sets it: Qt's own scale factor for each screen, which Qt
// 6.4 and 6.8 both apply to the windows on it.
int main(int argc, char** argv)
{
    UsePrivateDesktop(":configfile=" SCREENS_CONFIG);
    qputenv("QT_SCREEN_SCALE_FACTORS", "plain=1;double=2;fractional=1.5");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallWindowAccessibility();
    return RUN_ALL_TESTS();
}
