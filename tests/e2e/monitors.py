"""Several monitors on one X screen: RandR monitors laid out with xrandr on
the dummy driver's screen, and read back as the X server holds them.
Rectangles are (x, y, width, height)."""

import collections
import re

DPI = 96
MM_PER_INCH = 25.4


class Monitor(collections.namedtuple("Monitor", "name x y width height primary")):
    @property
    def rect(self):
        return (self.x, self.y, self.width, self.height)

    def contains(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height


# Three monitors side by side, each of its own size: the game opens on the
# wide one at the left; the primary is a narrow one, not at the origin; the
# player drags the game across it to the third.
SIDE_BY_SIDE = [
    Monitor("wide", 0, 0, 1920, 1080, False),
    Monitor("narrow", 1920, 0, 320, 480, True),
    Monitor("third", 2240, 0, 1280, 1024, False),
]


def _mm(pixels):
    return round(pixels * MM_PER_INCH / DPI)


def lay_out(session, layout):
    """Grows the screen to hold `layout` and makes its monitors. The driver's
    one output shows the whole screen: the X server keeps the pointer where
    outputs show, and a window is dragged from monitor to monitor by the
    pointer. The primary monitor takes that output, so that a client asking
    RandR for the primary output and one asking for the primary monitor get
    the same answer; the others hold none, as `--setmonitor` allows."""
    width = max(m.x + m.width for m in layout)
    height = max(m.y + m.height for m in layout)
    output = _connected_output(session)
    mode = f"{width}x{height}"
    session.run("xrandr", "--newmode", mode, *_timings(width, height))
    session.run("xrandr", "--addmode", output, mode)
    # At 96 dots an inch, so that Qt sees no reason to scale.
    session.run("xrandr", "--fb", mode, "--dpi", str(DPI), "--output", output, "--mode", mode,
                "--pos", "0x0", "--primary")
    for monitor in layout:
        name = ("*" if monitor.primary else "") + monitor.name
        geometry = "{}/{}x{}/{}+{}+{}".format(monitor.width, _mm(monitor.width), monitor.height,
                                            _mm(monitor.height), monitor.x, monitor.y)
        session.run("xrandr", "--setmonitor", name, geometry, output if monitor.primary else "none")
    held = read(session)
    if sorted(held) != sorted(layout):
        raise RuntimeError(f"the X server holds the monitors {held}, not {layout}")


def read(session):
    """The monitors the X server holds, from `xrandr --listmonitors`."""
    found = []
    for line in session.run("xrandr", "--listmonitors").splitlines()[1:]:
        match = re.match(r"\s*\d+: ([+*]*)(\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)", line)
        if not match:
            raise RuntimeError(f"unreadable line of xrandr --listmonitors: {line!r}")
        flags, name, width, height, x, y = match.groups()
        found.append(Monitor(name, int(x), int(y), int(width), int(height), "*" in flags))
    return found


def _timings(width, height, refresh=30):
    """A mode line for the dummy driver, which draws nothing and only checks
    the timings against the ranges of its configuration's Monitor."""
    total_width, total_height = width + 80, height + 20
    clock = total_width * total_height * refresh / 1e6
    return [f"{clock:.2f}", str(width), str(width + 20), str(width + 40), str(total_width),
            str(height), str(height + 3), str(height + 6), str(total_height)]


def _connected_output(session):
    for line in session.run("xrandr", "--query").splitlines():
        match = re.match(r"(\S+) connected", line)
        if match:
            return match.group(1)
    raise RuntimeError("the X server has no connected output")
