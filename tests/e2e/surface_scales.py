"""What the protocol log (WAYLAND_DEBUG) tells of a window's scale: the
outputs the compositor says its surface entered and left and the scale of
each, the scale the compositor asks it to draw at (wl_surface v6's
preferred buffer scale, or a fractional one), and every frame the program
committed: the buffer's size in device pixels and the logical size it
stands for, by the buffer scale set with it or, where the program scales
through a viewport (fractional scaling), by the viewport's size. Also
whether the compositor has shown the frames the program asked it to say
it had shown (wl_surface.frame)."""

import re

# "wl_surface@25.enter(wl_output@7)" in libwayland 1.21's log; "#" for "@"
# from 1.23 on, which also names the queue; "-> " before a request.
_MESSAGE = re.compile(r"(-> )?(\w+)[@#](\d+)\.(\w+)\((.*)\)$")
_OBJECT = re.compile(r"(\w+)[@#](\d+)")
FRACTION = 120  # wp_fractional_scale_v1 gives the scale in 120ths


class Frame:
    """One buffer committed to the surface."""

    def __init__(self, size, logical_size, outputs, asked):
        self.size, self.logical_size = size, logical_size
        self.outputs = outputs  # the scales of the outputs the surface was on
        self.asked = asked  # the scale the compositor had asked for, if it had

    @property
    def scale(self):
        """Device pixels to a logical one."""
        return self.size[0] / self.logical_size[0]

    def __repr__(self):
        width, height = self.size
        return (f"Frame({width}x{height} for {self.logical_size}, scale {self.scale:g}, "
                f"on outputs {self.outputs}, asked for {self.asked})")


class SurfaceLog:
    """Everything the log says of one wl_surface, in order."""

    def __init__(self):
        self.events = []  # (what, value): entered, left, asked, buffer scale
        self.frames = []
        self.outputs = []  # the scales of the outputs it is on now
        self.unshown = set()  # the callbacks of frames not yet shown
        # What the program has set and attached, for the next commit.
        self.buffer_scale, self.buffer, self.viewport, self.asked = 1, None, None, None
        # Once the compositor gives the surface a fractional scale, that is
        # the one it asks for: the whole preferred buffer scale it also
        # sends is for programs that cannot draw at a fraction.
        self.fractional = False


def shown(log, xdg_surface, until):
    """Whether the compositor has said it showed every frame of the surface
    that the program asked it to tell of (wl_surface.frame) in the first
    `until` characters of `log`: all it drew up to then is on the screen."""
    asked = surfaces(log[:until])[xdg_surface].unshown
    return all(re.search(rf"wl_callback[@#]{callback}\.done\(", log[until:]) for callback in asked)


def _objects(args):
    return {kind: ident for kind, ident in _OBJECT.findall(args)}


class _Reader:
    """Reads a log message by message, keeping track of the objects."""

    def __init__(self):
        self.output_scale, self.buffers = {}, {}
        self.by_surface, self.by_xdg_surface = {}, {}
        self.by_viewport, self.by_fraction, self.by_callback = {}, {}, {}

    def read(self, request, interface, ident, message, args):
        found = _objects(args)
        if interface == "wl_output" and message == "scale":
            self.output_scale[ident] = int(args)
        elif request and interface == "wl_shm_pool" and message == "create_buffer":
            fields = [field.strip() for field in args.split(",")]
            self.buffers[found["wl_buffer"]] = (int(fields[2]), int(fields[3]))
        elif request and interface == "wl_compositor" and message == "create_surface":
            # Known from the start: Qt asks for its viewport and fractional
            # scale before it makes the surface a window.
            self.by_surface[found["wl_surface"]] = SurfaceLog()
        elif request and interface == "xdg_wm_base" and message == "get_xdg_surface":
            self.by_xdg_surface[found["xdg_surface"]] = self.by_surface[found["wl_surface"]]
        elif request and message in ("get_viewport", "get_fractional_scale") and found.get("wl_surface") in self.by_surface:
            kept = self.by_viewport if message == "get_viewport" else self.by_fraction
            kept[found["wp_viewport" if message == "get_viewport" else "wp_fractional_scale_v1"]] = \
                self.by_surface[found["wl_surface"]]
        elif request and interface == "wp_viewport" and message == "set_destination" and ident in self.by_viewport:
            width, height = (int(n) for n in args.split(","))
            self.by_viewport[ident].viewport = (width, height) if width > 0 else None
        elif interface == "wp_fractional_scale_v1" and message == "preferred_scale" and ident in self.by_fraction:
            surface = self.by_fraction[ident]
            surface.fractional = True
            self._asked(surface, int(args) / FRACTION)
        elif request and interface == "wl_surface" and message == "frame" and ident in self.by_surface:
            self.by_callback[found["wl_callback"]] = self.by_surface[ident]
            self.by_surface[ident].unshown.add(found["wl_callback"])
        elif not request and interface == "wl_callback" and message == "done" and ident in self.by_callback:
            self.by_callback.pop(ident).unshown.discard(ident)
        elif interface == "wl_surface" and ident in self.by_surface:
            self._surface(self.by_surface[ident], request, message, args, found)

    @staticmethod
    def _asked(surface, scale):
        surface.asked = scale
        surface.events.append(("asked", scale))

    def _surface(self, surface, request, message, args, found):
        if not request and message in ("enter", "leave"):
            scale = self.output_scale.get(found.get("wl_output"))
            if message == "enter":
                surface.outputs.append(scale)
            elif scale in surface.outputs:
                surface.outputs.remove(scale)
            surface.events.append(("entered" if message == "enter" else "left", scale))
        elif not request and message == "preferred_buffer_scale":
            if surface.fractional:
                surface.events.append(("whole scale offered", int(args)))
            else:
                self._asked(surface, int(args))
        elif request and message == "set_buffer_scale":
            surface.buffer_scale = int(args)
            surface.events.append(("buffer scale", int(args)))
        elif request and message == "attach":
            surface.buffer = self.buffers.get(found.get("wl_buffer"))
        elif request and message == "commit" and surface.buffer:
            width, height = surface.buffer
            logical = surface.viewport or (width // surface.buffer_scale, height // surface.buffer_scale)
            surface.frames.append(Frame(surface.buffer, logical, sorted(surface.outputs), surface.asked))
            surface.buffer = None


def surfaces(log):
    """A SurfaceLog for each xdg_surface the program made, by its id (the
    surface_id of wayland_program.Toplevel)."""
    reader = _Reader()
    for line in log.splitlines():
        match = _MESSAGE.search(line)
        if match:
            reader.read(*match.groups())
    return reader.by_xdg_surface
