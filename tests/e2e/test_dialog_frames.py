"""Every dialog belongs to the main window: the window manager is told so,
keeps it modal over that window, offers no maximise, and never hides it
while it blocks the game. Its place stays the centre of the screen.

openbox gives every dialog a minimise button whatever the program asks (it
ignores the Motif hints for that button); since the dialog belongs to the
main window, minimising it minimises the game with it, and bringing the
game back brings the dialog back."""

import re

import a11y
import driver
import layout
from base import E2ETestCase
from messages import CHANGED, ENTRY_CAPTION, EQUAL, TITLE
from session import SCREEN_SIZE
from turns import finish_turn
from waiting import wait_until

# _MOTIF_WM_HINTS functions: minimise and maximise.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x8, 0x10
MAXIMISE_ACTIONS = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


class DialogFrameTest(E2ETestCase):
    def xprop(self, window, name):
        return self.session.run("xprop", "-id", str(window), name)

    def check_frame(self, game, dialog):
        window = dialog.window_id()
        transient = re.search(r"window id # (0x[0-9a-f]+)", self.xprop(window, "WM_TRANSIENT_FOR"))
        self.assertIsNotNone(transient, "no WM_TRANSIENT_FOR")
        self.assertEqual(int(transient.group(1), 16), int(game.window))
        self.assertIn("_NET_WM_STATE_MODAL", self.xprop(window, "_NET_WM_STATE"))
        hints = re.findall(r"0x[0-9a-f]+|\d+", self.xprop(window, "_MOTIF_WM_HINTS").partition("=")[2])
        functions = int(hints[1], 0)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), f"functions {functions:#x}")
        actions = set(re.findall(r"_NET_WM_ACTION_\w+", self.xprop(window, "_NET_WM_ALLOWED_ACTIONS")))
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertFalse(actions & MAXIMISE_ACTIONS, f"allowed: {sorted(actions)}")
        x, y, width, height = game.program.client_rect(window)
        screen_width, screen_height = SCREEN_SIZE
        self.assertLessEqual(abs(2 * x + width - screen_width), 2)
        self.assertLessEqual(abs(2 * y + height - screen_height), 2)

    def test_every_dialog_is_a_modal_child_of_the_main_window(self):
        game = self.start_game()
        colour = game.background(game.steady_grab())
        with self.subTest(dialog="entry dialog"):
            game.click(layout.BUTTON2)
            self.check_frame(game, game.next_dialog(ENTRY_CAPTION))
        driver.key(game.session, "Escape")  # the turn goes on with 0, the secret
        with self.subTest(dialog="message box"):
            self.check_frame(game, game.next_dialog(TITLE))
        driver.key(game.session, "Return")
        self.assertEqual(finish_turn(game, colour), [CHANGED])
        with self.subTest(dialog="error report"):
            game.click(layout.BUTTON2)
            game.next_dialog(ENTRY_CAPTION)
            driver.type_text(game.session, "x")
            driver.key(game.session, "Return")
            self.check_frame(game, game.next_dialog(TITLE))

    def viewable(self, window):
        return "IsViewable" in self.session.run("xwininfo", "-id", str(window))

    def test_minimising_a_dialog_minimises_the_game_with_it(self):
        game = self.start_game()
        colour = game.background(game.steady_grab())
        game.click(layout.BUTTON2)
        entry = game.next_dialog(ENTRY_CAPTION)
        dialog = entry.window_id()
        self.session.run("xdotool", "windowminimize", dialog)
        wait_until(lambda: not self.viewable(dialog) and not self.viewable(game.window), 5,
                   "the dialog and the main window to be minimised")
        # What a task bar does when the player picks the game again.
        self.session.run("wmctrl", "-i", "-a", game.window)
        wait_until(lambda: self.viewable(dialog) and self.viewable(game.window), 5,
                   "the dialog and the main window to come back")
        # The dialog still holds the game and takes the keys.
        wait_until(lambda: entry.is_open() and a11y.has_state(entry.node, "active"), 5,
                   "the dialog to be active again")
        driver.key(game.session, "Escape")
        entry.wait_closed()
        self.assertEqual(finish_turn(game, colour), [EQUAL.format(0), CHANGED])
