#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The pixel at (2, 2) of a window as the X server has it: what is on the
// screen, not what the program meant to draw. 0 (black) when unreadable.
inline unsigned long ServerPixel(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 2, 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}
