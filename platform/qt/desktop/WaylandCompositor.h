#pragma once

struct wl_display;
struct wl_interface;
struct wl_proxy;

// Whether the program runs on Wayland (Qt's wayland platform), not X11.
bool OnWayland();

// Qt's connection to the compositor; null off Wayland.
wl_display* QtDisplay();

// What the Wayland compositor offers the program's own protocol code, which
// speaks what Qt does not. The globals are listed on an event queue of the
// program's own, so that Qt's dispatching never meets their events, at the
// first call on Wayland; off Wayland nothing is offered.

// Starts the list, so that it has arrived by the time a window made now is
// first exposed.
void ListCompositorGlobals();

// Whether the compositor offers the global `interface` (its protocol name,
// such as "gtk_shell1"). Nothing waits for the list: it has arrived by the
// time a window is first exposed, since the compositor answers requests in
// order and the exposure follows its answer to the window's first commit.
bool CompositorOffers(const char* interface);

// The compositor's global `interface`, bound at the first call, on the
// program's own queue, at the lower of the offered version and
// `interface`'s; null where it is not offered. It is kept while the program
// runs: `destroy`, the interface's own destructor, ends it before the
// application object goes, and the queue with it.
wl_proxy* SharedGlobal(const wl_interface& interface, void (*destroy)(wl_proxy*));
