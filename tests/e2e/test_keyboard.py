"""The main window from the keyboard: focus moves, Enter, Space and Esc."""

import a11y
import driver
from base import E2ETestCase
from game import FOCUS_BUTTONS
from messages import CHANGED, ENTRY_CAPTION, EQUAL
from turns import finish_turn, play_turn
from waiting import wait_until

NEW_SECRET, GUESS = FOCUS_BUTTONS
FOCUS_KEYS = ["Tab", "shift+Tab", "Right", "Left", "Down", "Up"]
# Enter clicks the focused button only when no modifier is held; each of
# the two that do plays a turn with the entry left at 0, which the secret,
# 0 at the start, equals (the second draw is 3).
WON_AT_0 = [EQUAL.format(0), CHANGED]
ENTER_KEYS = [("Return", WON_AT_0), ("KP_Enter", WON_AT_0),
              ("shift+Return", None), ("ctrl+Return", None), ("alt+Return", None)]


class KeyboardTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        self.game = self.start_game()
        self.game.wait_active()  # keys go to the active window only

    def focus_is_on(self, name):
        return self.game.focused_button() == name

    def wait_focus(self, name):
        wait_until(lambda: self.focus_is_on(name), 5, f"the focus on {name!r}")

    def press(self, key):
        driver.key(self.session, key)

    def test_focus_keys_toggle_between_the_buttons(self):
        self.wait_focus(NEW_SECRET)
        for key in FOCUS_KEYS:
            with self.subTest(key=key):
                self.press(key)
                self.wait_focus(GUESS)
                self.press(key)
                self.wait_focus(NEW_SECRET)

    def test_enter_clicks_the_focused_button_only_without_modifiers(self):
        self.press("Tab")
        self.wait_focus(GUESS)
        for key, turn in ENTER_KEYS:
            with self.subTest(key=key):
                colour = self.game.background(self.game.steady_grab())
                self.press(key)
                if turn:
                    self.game.next_dialog(ENTRY_CAPTION)
                    self.press("Escape")
                    self.assertEqual(finish_turn(self.game, colour), turn)
                    self.game.wait_active()
                else:
                    self.game.assert_no_dialog_so_far()
                self.wait_focus(GUESS)

    def test_space_clicks_on_release(self):
        self.press("Tab")
        self.wait_focus(GUESS)
        with driver.held(self.session, "space"):
            # The button shows itself pressed: the program has the key.
            self.game.wait_handled(lambda: a11y.has_state(self.game.push_button(GUESS), "pressed"),
                                   "the button to read pressed")
        self.game.next_dialog(ENTRY_CAPTION)

    def test_space_on_first_button_draws_silently(self):
        # Two draws from the start make the secret 3, which a guess then finds.
        for _ in range(2):
            self.press("space")
            self.game.assert_no_dialog_so_far()
        self.assertTrue(self.game.program.running())
        self.assertEqual(play_turn(self.game, "3", 2), [EQUAL.format(3), CHANGED])

    def test_escape_in_main_window_does_nothing(self):
        colour = self.game.background(self.game.steady_grab())
        self.press("Escape")
        self.game.assert_no_dialog_so_far()
        # Nor anything later: a window that closes itself a while after the
        # key would still be up at this point.
        self.game.keep_in_play()
        self.assertTrue(self.game.program.running())
        self.assertTrue(a11y.has_state(self.game.main_window(), "showing"))
        self.assertTrue(self.focus_is_on(NEW_SECRET))
        self.assertEqual(self.game.background(self.game.grab()), colour)
        # And the game goes on: a turn played after it, to its end.
        self.press("Tab")
        self.wait_focus(GUESS)
        self.press("space")
        self.game.next_dialog(ENTRY_CAPTION)
        self.press("Escape")
        self.assertEqual(finish_turn(self.game, colour), WON_AT_0)
        self.assertTrue(self.game.program.running())
