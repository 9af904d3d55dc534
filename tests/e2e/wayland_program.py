"""The game under test on Wayland, where no client knows where its windows
are: the main window is found in screenshots, and what the program asks of
the compositor is read from its protocol log (WAYLAND_DEBUG)."""

import os
import re

import screen
from program import START_TIMEOUT, Program
from session import WESTON_BACKGROUND as BACKGROUND
from waiting import wait_until

# What Qt's own decorations add around the client area: left, right, top, bottom.
DECORATION = (3, 3, 30, 3)
# A row or column of the screen belongs to a window when more than this many
# of its pixels differ from the background: more than the pointer covers.
MIN_RUN = 40

LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-wayland.supp")

# An object is "xdg_toplevel@20" in libwayland 1.21's log, "xdg_toplevel#20"
# from 1.23 on, which also names the event queue before the arrow.
_REQUEST = re.compile(r"-> (\w+)[@#](\d+)\.(\w+)\((.*)\)$")
_TOPLEVEL = re.compile(r"xdg_toplevel[@#](\d+)")


def window_bounds(image):
    """(x, y, width, height) around the windows drawn on the background; the
    pointer, narrower than MIN_RUN, is left out."""
    background = bytes(BACKGROUND)
    stride = 3 * image.width
    rows = [y for y in range(image.height)
            if image.width - image.rgb[stride * y:stride * (y + 1)].count(background) > MIN_RUN]
    if not rows:
        return None
    # Windows are solid rectangles: the middle row spans them.
    middle = (rows[0] + rows[-1]) // 2
    line = image.rgb[stride * middle:stride * (middle + 1)]
    xs = [x for x in range(image.width) if line[3 * x:3 * x + 3] != background]
    return (xs[0], rows[0], xs[-1] - xs[0] + 1, rows[-1] - rows[0] + 1)


class Toplevel:
    """One xdg_toplevel the program created, as its requests describe it."""

    def __init__(self, object_id, surface_id):
        self.object_id, self.surface_id = object_id, surface_id
        self.title = self.app_id = self.parent = self.geometry = None
        self.destroyed = False


def toplevels(log):
    """Every xdg_toplevel in a WAYLAND_DEBUG log, in the order created."""
    made, live, by_surface = [], {}, {}
    for line in log.splitlines():
        match = _REQUEST.search(line)
        if not match:
            continue
        interface, object_id, request, args = match.groups()
        if interface == "xdg_surface" and request == "get_toplevel":
            new = Toplevel(_TOPLEVEL.search(args).group(1), object_id)
            live[new.object_id] = by_surface[object_id] = new
            made.append(new)
        elif interface == "xdg_surface" and request == "set_window_geometry" and object_id in by_surface:
            by_surface[object_id].geometry = tuple(int(n) for n in args.split(","))
        elif interface == "xdg_toplevel" and object_id in live:
            toplevel = live[object_id]
            if request == "set_title":
                toplevel.title = args.strip('"')
            elif request == "set_app_id":
                toplevel.app_id = args.strip('"')
            elif request == "set_parent":
                parent = _TOPLEVEL.search(args)
                toplevel.parent = live.get(parent.group(1)) if parent else None
            elif request == "destroy":
                toplevel.destroyed = True
                del live[object_id]
    return made


class WaylandProgram(Program):
    def extra_env(self):
        # The protocol log; and, in sanitizer builds, what Qt's wayland
        # platform itself leaves behind at exit is not reported, nor is the
        # count of what was left out.
        leak_options = ":".join(filter(None, [self.session.env.get("LSAN_OPTIONS"),
                                              "suppressions=" + LEAK_SUPPRESSIONS,
                                              "print_suppressions=0"]))
        return {"WAYLAND_DEBUG": "client", "LSAN_OPTIONS": leak_options}

    def expected_output(self):
        # The protocol log: one line a request or event, stamped with its time.
        return [r"\[\s*\d+\.\d+\] "]

    def window(self):
        """The main window's client area on the screen, once it is drawn."""
        if self._window is None:
            self._window = wait_until(self._drawn_window, START_TIMEOUT,
                                      f"the window of pid {self.pid} on the screen")
        return self._window

    def _drawn_window(self):
        """The window's place once two screenshots in a row agree on it."""
        self._check_alive()
        if not any(t.title == "TRAMBELLO" for t in self.toplevels()):
            return None
        bounds = window_bounds(screen.grab(self.session))
        seen, self._last_bounds = getattr(self, "_last_bounds", None), bounds
        if not bounds or bounds != seen:
            return None
        left, right, top, bottom = DECORATION
        x, y, width, height = bounds
        return (x + left, y + top, width - left - right, height - top - bottom)

    def client_rect(self, window=None):
        if window is not None:
            raise NotImplementedError("on Wayland only the main window is located")
        return self.window()

    def decorated_rect(self):
        """The main window with the decorations Qt draws around it."""
        x, y, width, height = self.window()
        left, right, top, bottom = DECORATION
        return (x - left, y - top, width + left + right, height + top + bottom)

    def find_window(self, name, timeout):
        """The toplevel titled `name` the program has shown and not yet destroyed."""
        return wait_until(lambda: self._live_toplevel(name), timeout, f"a window named {name!r}")

    def _live_toplevel(self, name):
        self._check_alive()
        found = [t for t in self.toplevels() if t.title == name and not t.destroyed]
        return found[-1] if found else None

    def toplevels(self):
        return toplevels(self.log())
