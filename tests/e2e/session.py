"""A private desktop for the tests, started once per test process and shared
by all its tests: a session bus and an accessibility bus, and the display
servers of the platform under test. On X11: Xvfb and openbox, or Xorg with
the dummy video driver where a test needs several monitors. On Wayland:
weston on its X11 backend inside Xvfb, so that screenshots and input go
through the X server as on X11. The desktops players run are started the
same way: GNOME's mutter and KDE's KWin, each as the window manager of the
X server, or as a Wayland compositor nested in it; for mixed scales, mutter
nested with two monitors side by side, at scales 1 and 2; for a fractional
scale, mutter or KWin nested with one monitor at 1.5. This is the one
place that starts them."""

import atexit
import json
import os
import re
import select
import shutil
import subprocess
import tempfile

import monitors
import processes
import screen
from waiting import wait_steady, wait_until

SCREEN_SIZE = (1280, 1024)
HERE = os.path.dirname(os.path.abspath(__file__))
OPENBOX_CONFIG = os.path.join(HERE, "openbox-rc.xml")
WESTON_CONFIG = os.path.join(HERE, "weston.ini")
XORG_CONFIG = os.path.join(HERE, "xorg-dummy.conf")
# The server itself, not Debian's wrapper, which would hand it to Xorg.wrap
# where xserver-xorg-legacy is installed.
XORG = "/usr/lib/xorg/Xorg"
SETTINGS_PORTAL = os.path.join(HERE, "settings_portal.py")
# What Qt itself leaves at exit when there is no session bus.
NO_BUS_LEAKS = os.path.join(HERE, "lsan-no-bus.supp")
WESTON_BACKGROUND = (255, 0, 255)  # as weston.ini sets it: a colour no window wears
START_TIMEOUT = 15
# Where weston's pointer is shown once it follows the X pointer, off the
# windows; the pointer's image starts within POINTER_REACH pixels of it.
WESTON_POINTER_CHECK = (SCREEN_SIZE[0] - 40, SCREEN_SIZE[1] - 40)
POINTER_REACH = 8
X11, WAYLAND = "x11", "wayland"
GNOME_X11, GNOME_WAYLAND, KDE_X11, KDE_WAYLAND = "gnome-x11", "gnome-wayland", "kde-x11", "kde-wayland"
DESKTOPS = (GNOME_X11, GNOME_WAYLAND, KDE_X11, KDE_WAYLAND)
WAYLAND_SCALES = "wayland-scales"
GNOME_FRACTIONAL, KDE_FRACTIONAL = "gnome-fractional", "kde-fractional"
# Qt's platform plugin for each.
QT_PLATFORMS = {X11: "xcb", WAYLAND: "wayland", GNOME_X11: "xcb", GNOME_WAYLAND: "wayland",
                KDE_X11: "xcb", KDE_WAYLAND: "wayland", WAYLAND_SCALES: "wayland",
                GNOME_FRACTIONAL: "wayland", KDE_FRACTIONAL: "wayland"}
# The monitors of WAYLAND_SCALES, left to right, in device pixels: at
# scale 2, 640 x 480 logical pixels hold the game's window and a dialog.
MONITOR_SIZE = (1280, 960)
MONITOR_SCALES = (1, 2)
# The one monitor of GNOME_FRACTIONAL and KDE_FRACTIONAL, in device pixels,
# and its size in logical pixels at its scale: 960 x 720.
FRACTIONAL_MONITOR_SIZE = (1440, 1080)
FRACTIONAL_SCALE = 1.5
FRACTIONAL_LOGICAL_SIZE = tuple(round(n / FRACTIONAL_SCALE) for n in FRACTIONAL_MONITOR_SIZE)
# Mutter offers fractional scales only with this experimental feature on,
# which it reads from GSettings: a key file of the session's own holds it,
# the user's settings untouched.
MUTTER_FRACTIONAL_SETTINGS = "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n"
# Why a screenshot of nested mutter shows no device pixels once its
# monitors are laid out in logical ones, as they are at a fractional scale.
MUTTER_LOGICAL_OUTPUT = ("mutter 48 nested shows a fractionally scaled monitor in logical pixels: "
                         "its output window is the monitor's logical size, the view reduced into it")
DESKTOP_SOCKET = "wayland-desktop"  # the nested compositors' socket


def _right_edge_drawn(image):
    """Whether mutter has drawn its desktop, a blue gradient, once its
    output is up: read at the right edge, clear of the pointer."""
    return image.pixel(image.width - 1, image.height // 2) != (0, 0, 0)


class ScaledMonitor:
    """One monitor of the compositor: its scale, and where it shows on the
    X screen, in device pixels (x, y, width, height)."""

    def __init__(self, scale, rect, reduced_because=None):
        self.scale, self.rect = scale, rect
        # Where the X screen shows the monitor reduced to its logical size,
        # and so none of its device pixels: why, a sentence.
        self.reduced_because = reduced_because

    def holds(self, rect):
        """Whether a rectangle of the X screen lies wholly on this monitor."""
        x, y, width, height = rect
        left, top, own_width, own_height = self.rect
        return left <= x and top <= y and x + width <= left + own_width and y + height <= top + own_height


def _read_line(stream_fd, timeout, what):
    """Reads one line a starting daemon prints, without waiting forever."""
    data = b""
    while not data.endswith(b"\n"):
        ready, _, _ = select.select([stream_fd], [], [], timeout)
        if not ready:
            raise RuntimeError(f"{what} printed nothing within {timeout} s")
        chunk = os.read(stream_fd, 256)
        if not chunk:
            raise RuntimeError(f"{what} ended before printing its address")
        data += chunk
    return data.decode().strip()


class Session:
    def __init__(self, platform=X11, layout=None):
        """`layout`, a list of monitors.Monitor, makes the X server Xorg
        holding those RandR monitors instead of Xvfb."""
        self.platform = platform
        self.layout = layout
        self.screen_size = SCREEN_SIZE
        self.scaled_monitors = [ScaledMonitor(1, (0, 0, *SCREEN_SIZE))]
        if platform == WAYLAND_SCALES:
            width, height = MONITOR_SIZE
            self.screen_size = (width * len(MONITOR_SCALES), height)
            self.scaled_monitors = [ScaledMonitor(scale, (width * n, 0, width, height))
                             for n, scale in enumerate(MONITOR_SCALES)]
        elif platform == KDE_FRACTIONAL:
            self.screen_size = FRACTIONAL_MONITOR_SIZE
            self.scaled_monitors = [ScaledMonitor(FRACTIONAL_SCALE, (0, 0, *FRACTIONAL_MONITOR_SIZE))]
        elif platform == GNOME_FRACTIONAL:
            self.screen_size = FRACTIONAL_LOGICAL_SIZE
            self.scaled_monitors = [ScaledMonitor(FRACTIONAL_SCALE, (0, 0, *self.screen_size),
                                                  reduced_because=MUTTER_LOGICAL_OUTPUT)]
        self._children = []  # started first, stopped last
        # Files of LeakSanitizer rules for what the session's desktop loads
        # into every program it starts, besides a platform's own.
        self.leak_rules = []
        self.home = tempfile.mkdtemp(prefix="trambello-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("DBUS_", "AT_SPI_", "WAYLAND_", "XDG_", "QT_"))}
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        self.env.pop("XAUTHORITY", None)
        # No sound server unless a test starts one, and none started on demand.
        self.env.update(CANBERRA_DRIVER="pulse",
                        PULSE_SERVER="unix:" + os.path.join(self.home, "no-sound-server"))

    @property
    def qt_platform(self):
        return QT_PLATFORMS[self.platform]

    @property
    def on_wayland(self):
        return self.qt_platform == "wayland"

    def start_bare(self):
        """Only the X server: no window manager, no buses."""
        self._start_x_server()
        # Nothing to talk to, and nothing started on demand to make up for it.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.home, "no-bus")
        # Left out quietly: LeakSanitizer lists the suppressions it used otherwise.
        self.env["LSAN_OPTIONS"] = f"suppressions={NO_BUS_LEAKS}:print_suppressions=0"

    def start(self):
        self._start_x_server()
        self._start_session_bus()
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(lambda: "AT_SPI_BUS(STRING)" in self._root_property("AT_SPI_BUS"),
                   START_TIMEOUT, "the accessibility bus")
        if self.platform == WAYLAND:
            self._start_weston()
        elif self.platform == X11:
            self._start(["openbox", "--config-file", OPENBOX_CONFIG])
            self._wait_window_manager("openbox")
        else:
            self._start_desktop()
        # pyatspi in this process finds the accessibility bus through these.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def stop(self):
        for child in reversed(self._children):
            processes.stop(child)
        self._children.clear()
        shutil.rmtree(self.home, ignore_errors=True)

    def start_sound_server(self):
        """A PulseAudio server of the session's own, playing into a null sink."""
        socket = os.path.join(self.home, "pulse-native")
        self._start(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                     "--system=no", "--disable-shm=yes",
                     "--load=module-null-sink sink_name=speakers",
                     f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"])
        self.env["PULSE_SERVER"] = "unix:" + socket
        wait_until(lambda: self.run("pactl", "info", check=False), START_TIMEOUT, "PulseAudio")

    def start_settings_portal(self, *settings):
        """A stand-in for the desktop portal's settings on the session bus,
        holding `settings` (namespace, key, value in GVariant text, ...)."""
        log_path = os.path.join(self.home, "settings_portal.log")
        with open(log_path, "ab") as log:
            child = processes.spawn(["/usr/bin/python3", SETTINGS_PORTAL, *settings], env=self.env,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log)
        self._children.append(child)
        portal = SettingsPortal(child)
        portal.expect("ready")
        return portal

    def run(self, *argv, timeout=10, check=True):
        return processes.run(list(argv), self.env, timeout=timeout, check=check)

    def _start(self, argv, env=None, **kwargs):
        """Starts a daemon of the session, `env` added to the session's
        environment for it alone."""
        # Their chatter goes to a log in the session's home, out of the test output.
        log_path = os.path.join(self.home, os.path.basename(argv[0]) + ".log")
        with open(log_path, "ab") as log:
            child = processes.spawn(argv, env={**self.env, **(env or {})}, stdout=log, stderr=log, **kwargs)
        self._children.append(child)
        return child

    def _log_tail(self, program, lines=30):
        """The last lines a program of the session wrote to its log."""
        try:
            with open(os.path.join(self.home, program + ".log"), errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError as error:
            return f"(no log: {error})"

    def _start_x_server(self):
        if self.layout:
            self._start_xorg()
        else:
            self._start_xvfb()

    def _start_xvfb(self):
        # -noreset: a server that resets when its last client leaves would
        # drop the properties the bus launcher and openbox put on the root.
        # -r: no key repeat, so a key held down stays one press and one release.
        screen = "{}x{}x24".format(*self.screen_size)
        display = self._start_and_read(
            lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", screen,
                        "-nolisten", "tcp", "-noreset", "-r"],
            "Xvfb")
        self.env["DISPLAY"] = ":" + display

    def _start_xorg(self):
        """Xorg on the dummy driver, with the session's monitors. Xvfb accepts
        `xrandr --setmonitor` and keeps nothing of it. Runs as root or as any
        user: -sharevts -novtswitch -keeptty leave the machine's consoles
        alone (as root Xorg would otherwise take a free one and switch to it),
        and -configdir keeps the machine's own settings out."""
        config_dir = os.path.join(self.home, "xorg.conf.d")
        os.mkdir(config_dir)
        display = self._start_and_read(
            lambda fd: [XORG, "-displayfd", str(fd), "-config", XORG_CONFIG, "-configdir", config_dir,
                        "-logfile", os.path.join(self.home, "Xorg.log"), "-nolisten", "tcp",
                        "-noreset", "-r", "-sharevts", "-novtswitch", "-keeptty"],
            "Xorg")
        self.env["DISPLAY"] = ":" + display
        monitors.lay_out(self, self.layout)

    def _start_weston(self):
        # Its X11 backend draws into one window covering the X screen; only
        # its pixman renderer draws anything there under Xvfb.
        width, height = SCREEN_SIZE
        name = "wayland-e2e"
        self._start(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                     f"--height={height}", f"--config={WESTON_CONFIG}", f"--socket={name}",
                     "--idle-time=0"])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], name)
        wait_until(lambda: os.path.exists(socket), START_TIMEOUT, "weston's socket")
        self.env["WAYLAND_DISPLAY"] = name
        # Up once its shell has painted the background, read at two corners
        # the pointer is not at: weston draws its pointer into the screen.
        corners = [(width - 1, 0), (0, height - 1)]
        seen = []

        def painted():
            image = screen.grab(self)
            seen[:] = [image.pixel(*corner) for corner in corners]
            return all(colour == WESTON_BACKGROUND for colour in seen)
        try:
            wait_until(painted, START_TIMEOUT, "weston's background on the screen")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the corners {corners} showed {seen}; weston's log ends:\n"
                                 + self._log_tail("weston")) from None
        self._align_weston_pointer()

    def _align_weston_pointer(self):
        """Weston's X11 backend moves its pointer by the X pointer's motion,
        counted from where the X server said the pointer entered its window.
        Weston 10 does not always take that place: its pointer may start at
        the origin while the X pointer is at the centre, and every click then
        lands hundreds of pixels from where it was aimed. Pushing the X
        pointer to the far corner and then to the origin brings both to the
        origin, whatever weston had; the session is up once weston shows its
        pointer where the X pointer is."""
        width, height = SCREEN_SIZE
        x, y = WESTON_POINTER_CHECK
        for place in ((width - 1, height - 1), (0, 0), (x, y)):
            self.run("xdotool", "mousemove", *map(str, place))
        seen = []

        def shown_there():
            seen[:] = [screen.drawn_box(screen.grab(self), WESTON_BACKGROUND)]
            box = seen[0]
            return box is not None and abs(box[0] - x) <= POINTER_REACH and abs(box[1] - y) <= POINTER_REACH
        wait_until(shown_there, START_TIMEOUT, f"weston's pointer at {x},{y} "
                   f"(what differs from the background lies in {seen})")

    def _start_desktop(self):
        """GNOME's or KDE's window manager of the X server, or their Wayland
        compositor nested in it, each as its desktop starts it by default."""
        if self.platform.startswith("kde"):
            self._quiet_kde()
        if self.platform == GNOME_X11:
            self._start(["mutter", "--x11", "--replace", "--sm-disable"])
            self._wait_window_manager("mutter")
        elif self.platform == KDE_X11:
            self._start([self._copy_of("kwin_x11"), "--replace"])
            self._wait_window_manager("KWin")
        elif self.platform == GNOME_WAYLAND:
            # Nested, mutter shows its output in an X window of this size.
            self.env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = "{}x{}".format(*SCREEN_SIZE)
            self._start_nested_mutter(_right_edge_drawn)
        elif self.platform == WAYLAND_SCALES:
            # Two monitors side by side, laid out in device pixels as mutter
            # does while its experimental fractional scaling is off: the X
            # window shows each monitor's own pixels.
            self.env.update(MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*MONITOR_SIZE),
                            MUTTER_DEBUG_NUM_DUMMY_MONITORS=str(len(MONITOR_SCALES)),
                            MUTTER_DEBUG_DUMMY_MONITOR_SCALES=",".join(map(str, MONITOR_SCALES)))
            # Each monitor's desktop drawn, which under load may come apart.
            self._start_nested_mutter(lambda image: all(
                image.pixel(x + width - 1, y + height // 2) != (0, 0, 0)
                for x, y, width, height in (monitor.rect for monitor in self.scaled_monitors)))
        elif self.platform == GNOME_FRACTIONAL:
            self._start_mutter_fractional()
        elif self.platform == KDE_FRACTIONAL:
            self._start_kwin_fractional()
        elif self.platform == KDE_WAYLAND:
            self._start_nested_kwin(SCREEN_SIZE)

    def _start_nested_mutter(self, drawn, env=None):
        """Mutter as a Wayland compositor nested in the X server, its
        monitors as the session's environment sets them; up once `drawn`
        holds of a screenshot."""
        self._start(["mutter", "--nested", "--wayland", "--no-x11", "--sm-disable",
                     "--wayland-display", DESKTOP_SOCKET], env=env)
        self._wait_compositor("mutter", "^mutter$", drawn)

    def _start_nested_kwin(self, logical_size, *options):
        """KWin as a Wayland compositor nested in the X server, with one
        output of `logical_size`."""
        width, height = logical_size
        self._start([self._copy_of("kwin_wayland"), "--x11-display", self.env["DISPLAY"],
                     "--socket", DESKTOP_SOCKET, "--width", str(width), "--height", str(height), *options])
        # Its desktop is black, like the X server's screen.
        self._wait_compositor("KWin", "^KDE Wayland Compositor", lambda image: True)

    def _start_mutter_fractional(self):
        """Mutter nested with one monitor at a fractional scale. It then
        lays its monitors out in logical pixels and draws each monitor's
        view in device pixels, but shows the view in its output window at
        the logical size (MUTTER_LOGICAL_OUTPUT)."""
        settings = os.path.join(self.home, "mutter-settings")
        os.makedirs(os.path.join(settings, "glib-2.0", "settings"))
        with open(os.path.join(settings, "glib-2.0", "settings", "keyfile"), "w") as keyfile:
            keyfile.write(MUTTER_FRACTIONAL_SETTINGS)
        self.env.update(MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*FRACTIONAL_MONITOR_SIZE),
                        MUTTER_DEBUG_NUM_DUMMY_MONITORS="1",
                        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=str(FRACTIONAL_SCALE))
        self._start_nested_mutter(_right_edge_drawn,
                                  env={"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": settings})

    def _start_kwin_fractional(self):
        """KWin nested with one output at a fractional scale: its window on
        the X server holds the output's device pixels."""
        self._kwin_output_settings(FRACTIONAL_MONITOR_SIZE, FRACTIONAL_SCALE)
        self._start_nested_kwin(FRACTIONAL_LOGICAL_SIZE, "--scale", str(FRACTIONAL_SCALE))

    def _kwin_output_settings(self, size, scale):
        """KWin's settings for its one nested output, of `size` in device
        pixels at `scale`: KWin gives an output it has no settings for the
        scale it deems right for its size, 1 here, whatever --scale says."""
        width, height = size
        settings = [
            {"name": "outputs", "data": [{"connectorName": "X11-0", "scale": scale,
                                          "mode": {"width": width, "height": height, "refreshRate": 60000}}]},
            {"name": "setups", "data": [{"lidClosed": False, "outputs": [
                {"enabled": True, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]},
        ]
        config = os.path.join(self.home, ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "kwinoutputconfig.json"), "w") as file:
            json.dump(settings, file)

    def _quiet_kde(self):
        """KDE's settings for the session's home: no window animations, so
        that a window is drawn whole at once."""
        config = os.path.join(self.home, ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "kdeglobals"), "w") as settings:
            settings.write("[KDE]\nAnimationDurationFactor=0\n")

    def _copy_of(self, program):
        """A plain copy of a program that carries a file capability: where the
        tests run without the right to grant it, the original will not start."""
        copy = os.path.join(self.home, program)
        shutil.copy(shutil.which(program), copy)
        return copy

    def _wait_compositor(self, name, output_window, painted):
        """Waits for a nested compositor's socket and for its output, the X
        window named `output_window` (a pattern), to show a steady desktop
        that `painted` accepts; keeps it as the screen with no window on it."""
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], DESKTOP_SOCKET)
        wait_until(lambda: os.path.exists(socket), START_TIMEOUT, f"{name}'s socket")
        self.env["WAYLAND_DISPLAY"] = DESKTOP_SOCKET
        wait_until(lambda: self._output_window_shown(output_window), START_TIMEOUT,
                   f"{name}'s output window")

        def desktop():
            image = screen.grab(self)
            return image if painted(image) else None
        self.empty_screen = wait_steady(desktop, START_TIMEOUT, f"{name}'s desktop to settle",
                                        key=lambda image: image.rgb)

    def _output_window_shown(self, pattern):
        """Whether a window named by `pattern` covers the X screen, mapped."""
        size = "{}x{}+0+0".format(*self.screen_size)
        for line in self.run("xwininfo", "-root", "-children", check=False).splitlines():
            found = re.match(r'\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\S+)', line)
            if found and re.match(pattern, found.group(2)) and found.group(3) == size:
                return "IsViewable" in self.run("xwininfo", "-id", found.group(1), check=False)
        return False

    def _wait_window_manager(self, name):
        wait_until(lambda: "window id" in self._root_property("_NET_SUPPORTING_WM_CHECK"),
                   START_TIMEOUT, f"{name} to manage the screen")

    def _start_session_bus(self):
        # The address comes through a pipe of its own: the services the bus
        # starts share its standard output, which nobody reads.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_and_read(
            lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"],
            "dbus-daemon")

    def _start_and_read(self, argv_with_fd, what):
        """Starts a daemon that writes one line to the descriptor it is given."""
        read_end, write_end = os.pipe()
        try:
            try:
                self._start(argv_with_fd(write_end), pass_fds=[write_end])
            finally:
                os.close(write_end)
            return _read_line(read_end, START_TIMEOUT, what)
        finally:
            os.close(read_end)

    def _root_property(self, name):
        return self.run("xprop", "-root", name, check=False)


class SettingsPortal:
    """The running stand-in portal: changes a setting as the desktop does."""

    def __init__(self, child):
        self._child = child

    def set(self, namespace, key, value):
        """Changes a setting and returns once the portal has announced it."""
        self._child.stdin.write(f"{namespace} {key} {value}\n".encode())
        self._child.stdin.flush()
        self.expect(f"set {namespace} {key}")

    def expect(self, line):
        said = _read_line(self._child.stdout.fileno(), START_TIMEOUT, "the settings portal")
        if said != line:
            raise RuntimeError(f"the settings portal said {said!r}, not {line!r}")


_shared = None


def shared():
    """The one session of this test process, started on first use, on the
    platform E2E_PLATFORM names (x11 unless told)."""
    global _shared
    if _shared is None:
        _shared = Session(os.environ.get("E2E_PLATFORM", X11))
        atexit.register(_shared.stop)
        _shared.start()
    return _shared
