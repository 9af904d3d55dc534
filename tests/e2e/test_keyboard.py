"""The main window from the keyboard: focus moves, Enter, Space and Esc."""

import a11y
import driver
from base import E2ETestCase
from messages import CHANGED, ENTRY_CAPTION, EQUAL
from turns import finish_turn, play_turn
from waiting import wait_until

NEW_SECRET = "Nuovo numero segreto"
GUESS = "Proponi un numero"
QUIET = 0.7  # seconds to watch that nothing opens
FOCUS_KEYS = ["Tab", "shift+Tab", "Right", "Left", "Down", "Up"]
# Enter clicks the focused button only when no modifier is held.
ENTER_KEYS = [("Return", True), ("KP_Enter", True),
              ("shift+Return", False), ("ctrl+Return", False), ("alt+Return", False)]


class KeyboardTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        self.game = self.start_game()
        self.game.wait_active()  # keys go to the active window only

    def focus_is_on(self, name):
        other = GUESS if name == NEW_SECRET else NEW_SECRET
        return (a11y.has_state(self.game.push_button(name), "focused")
                and not a11y.has_state(self.game.push_button(other), "focused"))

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
        for key, opens in ENTER_KEYS:
            with self.subTest(key=key):
                self.press(key)
                if opens:
                    self.game.next_dialog(ENTRY_CAPTION)
                    self.press("Escape")
                    self.assertTrue(finish_turn(self.game), "the turn showed no message")
                else:
                    self.game.assert_no_dialog_for(QUIET)
                self.wait_focus(GUESS)

    def test_space_clicks_on_release(self):
        self.press("Tab")
        self.wait_focus(GUESS)
        with driver.held(self.session, "space"):
            self.game.assert_no_dialog_for(QUIET)
        self.game.next_dialog(ENTRY_CAPTION)

    def test_space_on_first_button_draws_silently(self):
        # Two draws from the start make the secret 3, which a guess then finds.
        for _ in range(2):
            self.press("space")
            self.game.assert_no_dialog_for(QUIET)
        self.assertTrue(self.game.program.running())
        self.assertEqual(play_turn(self.game, "3", 2), [EQUAL.format(3), CHANGED])

    def test_escape_in_main_window_does_nothing(self):
        colour = self.game.background(self.game.grab())
        self.press("Escape")
        self.game.assert_no_dialog_for(QUIET)
        self.assertTrue(self.game.program.running())
        self.assertTrue(a11y.has_state(self.game.main_window(), "showing"))
        self.assertTrue(self.focus_is_on(NEW_SECRET))
        self.assertEqual(self.game.background(self.game.grab()), colour)
