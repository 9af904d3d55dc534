#include "desktop/WindowAccessibility.h"
#include "HiDpiScale.h"
#include "PrivateDesktop.h"
#include "QtMessageCheck.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>

namespace {

double requestedScale = 0;

// The scale comes as --scale=F, so that each CTest entry names its own.
double ScaleArgument(int argc, char** argv)
{
    const char prefix[] = "--scale=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) == 0)
            return std::stod(argv[i] + sizeof prefix - 1);
    return 0;
}

} // namespace

double RequestedScale()
{
    return requestedScale;
}

// The window and the dialogs at one desktop scale factor, the way a player's
// desktop sets it (QT_SCALE_FACTOR), on Qt's offscreen platform; what Qt
// prints is judged.
int main(int argc, char** argv)
{
    UsePrivateDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    requestedScale = ScaleArgument(argc, argv);
    if (requestedScale <= 0) {
        if (GTEST_FLAG_GET(list_tests))
            return RUN_ALL_TESTS();
        std::cerr << "usage: hidpi_tests --scale=FACTOR [GoogleTest options]\n";
        return 2;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(requestedScale));
    const QtMessageCheck messages;
    int status = 0;
    {
        QApplication app(argc, argv);
        InstallWindowAccessibility();
        status = RUN_ALL_TESTS();
    }
    return QtMessageCheck::Judged(status);
}
