"""Every way of ending the game ends it with exit code 0, with no
question asked: the window's own ways, the window manager's and signals."""

import signal

import driver
import layout
import program_end
from base import E2ETestCase
from messages import ENTRY_CAPTION, SMALLER
from turns import play_turn
from waiting import wait_until


def click_chiudi(game):
    game.click(layout.CHIUDI)


def click_close_box(game):
    driver.click_at(game.session, *game.program.close_box_centre())


def press_alt_f4(game):
    game.wait_active()
    driver.key(game.session, "alt+F4")


def window_menu_close(game):
    game.wait_active()
    before = shown_top_windows(game.session)
    driver.key(game.session, "alt+space")
    wait_until(lambda: shown_top_windows(game.session) - before, 5, "the window menu")
    driver.key(game.session, "c")  # the menu's "Close"


def close_request(game):
    # What a task bar sends: _NET_CLOSE_WINDOW to the root window.
    game.session.run("wmctrl", "-i", "-c", game.window)


def shown_top_windows(session):
    """The ids of the windows shown on the root: frames, and openbox's menus."""
    tree = session.run("xwininfo", "-root", "-children")
    ids = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
    return {window for window in ids
            if "IsViewable" in session.run("xwininfo", "-id", window, check=False)}


CLOSE_PATHS = [click_chiudi, click_close_box, press_alt_f4, window_menu_close, close_request]


def open_entry_dialog(game):
    game.click(layout.BUTTON2)
    game.next_dialog(ENTRY_CAPTION)


def idle(game):
    pass


def after_a_turn(game):
    # The secret is 0 at the start: one box says it is smaller.
    shown = play_turn(game, "50", 1)
    if shown != [SMALLER.format(50)]:
        raise AssertionError(f"the turn showed {shown}")


SIGNALS = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT]
STATES = [idle, open_entry_dialog, after_a_turn]


class QuitTest(E2ETestCase):
    def test_close_paths_exit_with_zero(self):
        for state in (idle, after_a_turn):
            for close in CLOSE_PATHS:
                with self.subTest(close=close.__name__, state=state.__name__):
                    game = self.start_game()
                    state(game)
                    close(game)
                    self.assertEqual(game.program.wait_exit(), 0)

    def test_quit_signals_exit_with_zero(self):
        for signum in SIGNALS:
            for state in STATES:
                with self.subTest(signal=signum.name, state=state.__name__):
                    game = self.start_game()
                    state(game)
                    game.program.send(signum)
                    self.assertEqual(game.program.wait_exit(), 0)


class LostServerTest(E2ETestCase):
    """A program whose X server goes away ends instead of hanging."""

    def test_exits_when_the_x_server_goes(self):
        # Qt ends the process from inside its event loop, with nothing torn
        # down: the sanitizer build's leak check would list all that was
        # alive (fontconfig's data, for one). Its other checks stay on.
        bare, game = self.start_bare_program(LSAN_OPTIONS="detect_leaks=0")
        # Qt reports the broken connection and exits with 1: an abnormal end,
        # but an end.
        game.expect_end(1, program_end.X_SERVER_GONE)
        bare.stop()
        self.assertEqual(game.wait_exit(), 1)
