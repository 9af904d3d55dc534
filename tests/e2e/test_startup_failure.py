"""Failures to start: a window definition that cannot be read (the report a
player gets, and the exit code after it; the probe runs trambello's own
start-up with a window whose definition names an unknown class), and no
desktop to show the window on."""

import os
import re
import subprocess

import program_end
from base import E2ETestCase
from game import Game
from program import executable

CAPTION = "Application Error"
EXIT_WITHIN = 3  # seconds after OK

# What Qt prints when it finds no display, line by line.
NO_DISPLAY = [
    r"qt\.qpa\.xcb: could not connect to display $",
    r'qt\.qpa\.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found\.$',
    r"This application failed to start because no Qt platform plugin could be initialized\. "
    r"Reinstalling the application may fix this problem\.$",
    r"Available platform plugins are: .*\bxcb\b.*\.$",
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
        self.assertEqual(game.program.wait_exit(EXIT_WITHIN), 1)

    def test_no_desktop_ends_with_one_and_says_why(self):
        env = {name: value for name, value in self.session.env.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([executable()], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
        printed = (result.stdout + result.stderr).decode(errors="replace")
        self.assertIn("could not connect to display", printed)
        program_end.judge(result.returncode, printed, 1, NO_DISPLAY)
