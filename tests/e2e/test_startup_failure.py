"""Failures to start: a window definition that cannot be read (the report a
player gets, and the exit code after it; the probe runs trambello's own
start-up with a window whose definition names an unknown class), and no
display to show the window on."""

import os
import re
import subprocess

import program_end
from base import E2ETestCase
from game import Game
from program import executable

CAPTION = "Application Error"

# What Qt prints when it finds no display, line by line.
NO_DISPLAY = [
    r"qt\.qpa\.xcb: could not connect to display (:\d+)?$",
    r'qt\.qpa\.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found\.$',
    r"This application failed to start because no Qt platform plugin could be initialized\. "
    r"Reinstalling the application may fix this problem\.$",
    r"Available platform plugins are: .*\bxcb\b.*\.$",
    # Qt 6.5 and newer, on a machine without libxcb-cursor0: its guess at why
    # the X11 plugin did not start, printed whatever the reason was.
    r"qt\.qpa\.plugin: From 6\.5\.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin\.$",
]


def probe_path():
    path = os.environ.get("BROKEN_FORM_PROBE")
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError("BROKEN_FORM_PROBE must name the built broken_form_probe")
    return path


class StartupFailureTest(E2ETestCase):
    def test_unknown_class_is_reported_then_exits_with_one(self):
        path = probe_path()
        game = Game(self.session, path)
        self.addCleanup(game.stop)
        game.program.expect_end(1)
        box = game.attach().next_dialog(CAPTION)
        expected = (r"Exception EClassNotFound in module " + re.escape(os.path.basename(path))
                    + r" at [0-9A-F]{8}\.\nClass TFoo not found\.")
        self.assertRegex(box.message(), "^" + expected + "$")
        self.assertEqual(box.button_names(), ["OK"])
        self.assertStopSign(game, box)
        box.window_id()  # on the screen under that caption too
        box.click("OK")
        self.assertEqual(game.program.wait_exit(), 1)

    def test_no_display_ends_with_one_and_says_so_last(self):
        """Qt prints why it could not start, then advises reinstalling; the
        program's own line must come last and name what is really missing."""
        name = os.path.basename(executable())
        unserved = f":{unserved_display_number()}"
        cases = [
            ("no display at all", {},
             f"{name}: there is no X11 or Wayland display to show the window on"
             " (neither DISPLAY nor WAYLAND_DISPLAY is set)"),
            ("an X11 display nobody serves", {"DISPLAY": unserved},
             f"{name}: could not open a display to show the window on"
             f" (DISPLAY={unserved}, WAYLAND_DISPLAY not set)"),
            ("an empty DISPLAY", {"DISPLAY": ""},
             f"{name}: there is no X11 or Wayland display to show the window on"
             " (neither DISPLAY nor WAYLAND_DISPLAY is set)"),
        ]
        bare = {key: value for key, value in self.session.env.items()
                if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        for label, displays, last_line in cases:
            with self.subTest(label):
                result = subprocess.run([executable()], env=dict(bare, **displays), stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True, timeout=20)
                self.assertIn("could not connect to display", result.stderr)  # Qt's own reason stays
                self.assertEqual(result.stderr.rstrip("\n").splitlines()[-1], last_line, result.stderr)
                program_end.judge(result.returncode, result.stdout + result.stderr, 1,
                                  NO_DISPLAY + [re.escape(last_line) + "$"])


def unserved_display_number():
    """An X display number that no server on this machine listens on, by path
    or by abstract socket (those are shared across chroots), far above the
    numbers that starting servers pick (the lowest free one)."""
    with open("/proc/net/unix") as table:
        sockets = {fields[7] for fields in map(str.split, table) if len(fields) == 8}
    for number in range(500, 600):
        names = {f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}"}
        if not names & sockets and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    raise RuntimeError("no free X display number between 500 and 599")
