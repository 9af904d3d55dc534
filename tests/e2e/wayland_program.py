"""The game under test on Wayland, where no client knows where its windows
are: the main window is found in screenshots, and what the program asks of
the compositor is read from its protocol log (WAYLAND_DEBUG)."""

import os
import re

import numpy

import program_end
import screen
from messages import WINDOW_CAPTION
from program import START_TIMEOUT, Program
from session import WESTON_BACKGROUND as BACKGROUND
from waiting import wait_steady, wait_until

# What Qt's own decorations add around the client area: left, right, top, bottom.
DECORATION = (3, 3, 30, 3)
# A row or column of the screen belongs to a window when more than this many
# of its pixels differ from the background: more than the pointer covers.
MIN_RUN = 40

# What Qt's wayland platform itself leaves at exit.
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-wayland.supp")

# An object is "xdg_toplevel@20" in libwayland 1.21's log, "xdg_toplevel#20"
# from 1.23 on, which also names the event queue before the arrow.
_REQUEST = re.compile(r"-> (\w+)[@#](\d+)\.(\w+)\((.*)\)$")
_TOPLEVEL = re.compile(r"xdg_toplevel[@#](\d+)")


def window_bounds(image, empty=None):
    """(x, y, width, height) around the windows drawn on the background, or
    on the `empty` screen where the compositor shows more than one colour;
    the pointer, narrower than MIN_RUN, is left out."""
    if empty is None:
        empty = screen.Image(image.width, image.height, bytes(BACKGROUND) * (image.width * image.height))
    drawn = screen.changed(empty, image)
    rows = numpy.flatnonzero(drawn.sum(axis=1) > MIN_RUN)
    if rows.size == 0:
        return None
    # Windows are solid rectangles: the middle row spans them.
    xs = numpy.flatnonzero(drawn[(rows[0] + rows[-1]) // 2])
    return (int(xs[0]), int(rows[0]), int(xs[-1] - xs[0] + 1), int(rows[-1] - rows[0] + 1))


def client_area(bounds, geometry):
    """The client area of a window whose whole, decorations included, covers
    `bounds` on the screen, and which gave the compositor `geometry`
    (xdg_surface.set_window_geometry). Qt's own decorations lie inside that
    geometry; a compositor's frame (KWin's) lies around it: a title bar
    above, and borders of one width, if any, elsewhere."""
    x, y, width, height = bounds
    if geometry is None or tuple(geometry[2:]) == (width, height):
        left, right, top, bottom = DECORATION
        return (x + left, y + top, width - left - right, height - top - bottom)
    _, _, inner_width, inner_height = geometry
    side = (width - inner_width) // 2
    return (x + side, y + height - side - inner_height, inner_width, inner_height)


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
        # The protocol log.
        return {"WAYLAND_DEBUG": "client"}

    def leak_rules(self):
        # In sanitizer builds, what Qt's wayland platform itself leaves
        # behind at exit is left out of the leak report by the Qt functions
        # that made it.
        return [LEAK_SUPPRESSIONS, *super().leak_rules()]

    def expected_output(self):
        # The protocol log: one line a request or event, stamped with its
        # time.
        return [r"\[\s*\d+\.\d+\] ", program_end.TEXT_INPUT_LEFT_GONE_SURFACE, *super().expected_output()]

    def window(self):
        """The main window's client area on the screen, once it is drawn and
        stays where it is."""
        if self._window is None:
            self._bounds = wait_steady(self._drawn_bounds, START_TIMEOUT,
                                       f"the window of pid {self.pid} on the screen")
            main = next(t for t in self.toplevels() if t.title == WINDOW_CAPTION)
            self._window = client_area(self._bounds, main.geometry)
        return self._window

    def _drawn_bounds(self):
        self._check_alive()
        if not any(t.title == WINDOW_CAPTION for t in self.toplevels()):
            return None
        return window_bounds(screen.grab(self.session), getattr(self.session, "empty_screen", None))

    def client_rect(self, window=None):
        if window is not None:
            raise NotImplementedError("on Wayland only the main window is located")
        return self.window()

    def decorated_rect(self):
        """The main window with the decorations around it, Qt's or the compositor's."""
        self.window()
        return self._bounds

    def close_box_centre(self, window=None):
        """Where Qt's own decoration, drawn where the compositor leaves
        decorations to the client (weston), puts the main window's close box:
        18 pixels wide, 8 pixels from the right edge, in the middle of the
        30 pixel title bar."""
        assert window is None, "only the main window's bounds are known"
        x, y, width, _ = self.decorated_rect()
        return x + width - 8 - 9, y + 15

    def find_window(self, name, timeout):
        """The toplevel titled `name` the program has shown and not yet destroyed."""
        return wait_until(lambda: self._live_toplevel(name), timeout, f"a window named {name!r}")

    def _live_toplevel(self, name):
        self._check_alive()
        found = [t for t in self.toplevels() if t.title == name and not t.destroyed]
        return found[-1] if found else None

    def toplevels(self):
        return toplevels(self.log())
