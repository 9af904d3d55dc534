#include "desktop/WaylandExit.h"

#include "desktop/WaylandCompositor.h"

#include <wayland-client.h>

void FinishCompositorTrafficBeforeExit()
{
    if (!OnWayland())
        return;
    // A compositor that has gone answers nothing; the round trip then fails
    // at once, and there is nothing left to wait for.
    if (wl_display* display = QtDisplay())
        wl_display_roundtrip(display);
}
