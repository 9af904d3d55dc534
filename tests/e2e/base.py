"""What every end-to-end test shares: the session, a time limit, fresh programs."""

import signal
import unittest

import session
from game import Game
from program import Program

TEST_TIME_LIMIT = 90  # seconds; a stuck test fails instead of hanging the run


class TestTimeLimit(Exception):
    pass


def _over_time(signum, frame):
    raise TestTimeLimit(f"the test ran longer than {TEST_TIME_LIMIT} s")


class E2ETestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = session.shared()

    def setUp(self):
        signal.signal(signal.SIGALRM, _over_time)
        signal.alarm(TEST_TIME_LIMIT)
        self.addCleanup(signal.alarm, 0)

    def assertStopSign(self, game, dialog, rect=None):
        """The error icon is the stop sign, a red disc covering much of its
        square: where accessibility places it, or at `rect` on the screen
        where that speaks in logical pixels and the screen shows device ones."""
        icon = game.grab().crop(rect or dialog.icon_rect())
        red = sum(1 for i in range(0, len(icon.rgb), 3)
                  if icon.rgb[i] > 180 and icon.rgb[i + 1] < 90 and icon.rgb[i + 2] < 90)
        self.assertGreater(red, icon.width * icon.height // 4, "the box shows no stop sign")

    def start_bare_program(self, **env):
        """The program alone on an X server of its own: no window manager,
        no buses, and `env` added to its environment. Returns the session and
        the program, both stopped when the test ends; the program's window
        is up."""
        bare = session.Session()
        self.addCleanup(bare.stop)
        bare.start_bare()
        bare.env.update(env)
        program = Program(bare)
        self.addCleanup(program.stop)
        program.client_rect()
        return bare, program

    def start_game(self, path=None):
        """A fresh game, stopped when the test ends whatever happened."""
        game = Game(self.session, path)
        self.addCleanup(game.stop)
        return game.wait_ready()
