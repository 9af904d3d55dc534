#pragma once

#include <Qt>

// Process start-up show commands: 3 opens the window maximised, 7 minimised
// without activating it, every other one normally. Linux starts programs with
// no show command, which is the normal one.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinNoActive = 7;

constexpr Qt::WindowState WindowStateForShowCommand(int showCommand)
{
    switch (showCommand) {
    case kShowMaximized:
        return Qt::WindowMaximized;
    case kShowMinNoActive:
        return Qt::WindowMinimized;
    default:
        return Qt::WindowNoState;
    }
}
