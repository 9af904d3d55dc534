#pragma once

#include "Colors.h"

// The background's next colour after a completed turn: button face, red,
// yellow, and round again. Any colour off the cycle restarts it at button face.
constexpr TColor NextColor(TColor current)
{
    switch (current) {
    case clBtnFace:
        return clRed;
    case clRed:
        return clYellow;
    default:
        return clBtnFace;
    }
}
