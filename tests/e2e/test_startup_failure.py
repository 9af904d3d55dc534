"""A window definition that cannot be read: the report a player gets, and the
exit code after it. The probe is a program started exactly as trambello is."""

import os
import re

from base import E2ETestCase
from game import Game

CAPTION = "Application Error"
EXIT_WITHIN = 3  # seconds after OK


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
        box = game.attach().next_dialog(CAPTION)
        expected = (r"Exception EClassNotFound in module " + re.escape(os.path.basename(path))
                    + r" at [0-9A-F]{8}\.\nClass TFoo not found\.")
        self.assertRegex(box.message(), "^" + expected + "$")
        self.assertEqual(box.button_names(), ["OK"])
        self.assertStopSign(game, box)
        box.window_id()  # on the screen under that caption too
        box.click("OK")
        self.assertEqual(game.program.wait_exit(EXIT_WITHIN), 1)
