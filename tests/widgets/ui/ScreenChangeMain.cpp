#include "desktop/WindowAccessibility.h"
#include "PrivateDesktop.h"

#include <QApplication>

#include <gtest/gtest.h>

// Three screens side by side (mixed-scales.json) at scales 1, 2 and 1.5:
// Qt's own scale factor for each, which Qt 6.4 and 6.8 apply to the windows
// on it. Their offscreen screens take no scale of their own.
int main(int argc, char** argv)
{
    UsePrivateDesktop(":configfile=" SCREENS_CONFIG);
    qputenv("QT_SCREEN_SCALE_FACTORS", "plain=1;double=2;fractional=1.5");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallWindowAccessibility();
    return RUN_ALL_TESTS();
}
