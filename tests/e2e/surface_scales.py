"""What the protocol log (WAYLAND_DEBUG) tells of a window's scale: the
outputs the compositor says its surface entered and left and the scale of
each, the scale the compositor prefers for it, and every frame the program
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


class Frame:
    """One buffer committed to the surface."""

    def __init__(self, size, logical_size, outputs):
        self.size, self.logical_size = size, logical_size
        self.outputs = outputs  # the scales of the outputs the surface was on

    @property
    def scale(self):
        """Device pixels to a logical one."""
        return self.size[0] / self.logical_size[0]

    def __repr__(self):
        width, height = self.size
        return f"Frame({width}x{height} for {self.logical_size}, scale {self.scale:g}, on outputs {self.outputs})"


class SurfaceLog:
    """Everything the log says of one wl_surface, in order."""

    def __init__(self):
        self.events = []  # (what, value): entered, left, preferred, buffer scale
        self.frames = []
        self.outputs = []  # the scales of the outputs it is on now
        self.unshown = set()  # the callbacks of frames not yet shown


def _objects(args):
    return {kind: ident for kind, ident in _OBJECT.findall(args)}


def surfaces(log):
    """A SurfaceLog for each xdg_surface the program made, by its id (the
    surface_id of wayland_program.Toplevel)."""
    output_scale, buffers = {}, {}
    by_surface, by_xdg_surface = {}, {}
    state = {}  # per wl_surface: buffer scale set, buffer attached, outputs on, viewport size
    viewports = {}  # wp_viewport: the state of its surface
    callbacks = {}  # wl_callback of a frame: its surface
    for line in log.splitlines():
        match = _MESSAGE.search(line)
        if not match:
            continue
        request, interface, ident, message, args = match.groups()
        if interface == "wl_output" and message == "scale":
            output_scale[ident] = int(args)
        elif request and interface == "wl_shm_pool" and message == "create_buffer":
            fields = [field.strip() for field in args.split(",")]
            buffers[_objects(fields[0])["wl_buffer"]] = (int(fields[2]), int(fields[3]))
        elif request and interface == "xdg_wm_base" and message == "get_xdg_surface":
            found = _objects(args)
            surface = found["wl_surface"]
            by_xdg_surface[found["xdg_surface"]] = by_surface[surface] = SurfaceLog()
            state[surface] = {"scale": 1, "buffer": None, "on": by_surface[surface].outputs, "viewport": None}
        elif request and interface == "wl_surface" and message == "frame" and ident in by_surface:
            callback = _objects(args)["wl_callback"]
            callbacks[callback] = by_surface[ident]
            by_surface[ident].unshown.add(callback)
        elif not request and interface == "wl_callback" and message == "done" and ident in callbacks:
            callbacks.pop(ident).unshown.discard(ident)
        elif interface == "wl_surface" and ident in by_surface:
            _surface_message(by_surface[ident], state[ident], request, message, args, output_scale, buffers)
        elif request and interface == "wp_viewporter" and message == "get_viewport":
            found = _objects(args)
            if found.get("wl_surface") in state:
                viewports[found["wp_viewport"]] = state[found["wl_surface"]]
        elif request and interface == "wp_viewport" and message == "set_destination" and ident in viewports:
            width, height = (int(n) for n in args.split(","))
            viewports[ident]["viewport"] = (width, height) if width > 0 else None
        elif interface == "wp_fractional_scale_manager_v1" and message == "get_fractional_scale":
            found = _objects(args)
            if found.get("wl_surface") in by_surface:
                by_surface[found["wp_fractional_scale_v1"]] = by_surface[found["wl_surface"]]
        elif interface == "wp_fractional_scale_v1" and message == "preferred_scale" and ident in by_surface:
            by_surface[ident].events.append(("preferred fractional scale", int(args) / 120))
    return by_xdg_surface


def _surface_message(surface, state, request, message, args, output_scale, buffers):
    if not request and message in ("enter", "leave"):
        scale = output_scale.get(_objects(args).get("wl_output"))
        if message == "enter":
            state["on"].append(scale)
        elif scale in state["on"]:
            state["on"].remove(scale)
        surface.events.append(("entered" if message == "enter" else "left", scale))
    elif not request and message == "preferred_buffer_scale":
        surface.events.append(("preferred buffer scale", int(args)))
    elif request and message == "set_buffer_scale":
        state["scale"] = int(args)
        surface.events.append(("buffer scale", int(args)))
    elif request and message == "attach":
        state["buffer"] = buffers.get(_objects(args).get("wl_buffer"))
    elif request and message == "commit" and state["buffer"]:
        width, height = state["buffer"]
        logical = state["viewport"] or (width // state["scale"], height // state["scale"])
        surface.frames.append(Frame(state["buffer"], logical, sorted(state["on"])))
        state["buffer"] = None
