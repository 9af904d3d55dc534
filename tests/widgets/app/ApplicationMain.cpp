#include "PrivateDesktop.h"
#include "QtMessageCheck.h"
#include "app/TheApplication.h"

#include <gtest/gtest.h>

namespace {
TApplication* theApplication = nullptr;
} // namespace

TApplication& TheApplication()
{
    return *theApplication;
}

// The program's own application object, on Qt's offscreen platform with two
// screens of different sizes side by side: the narrow one, right of the wide
// one, is the primary (the offscreen platform adds its screens in the order
// of their names, and the first added is the primary).
// What Qt prints is judged, from before the application object to after it.
int main(int argc, char** argv)
{
    UsePrivateDesktop(":configfile=" TWO_SCREENS_CONFIG);
    const QtMessageCheck messages;
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        TApplication application(argv[0]);
        theApplication = &application;
        status = RUN_ALL_TESTS();
        theApplication = nullptr;
    }
    return QtMessageCheck::Judged(status);
}
