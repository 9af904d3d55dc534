"""Entries that are not whole numbers: the error box, and a game that goes on
as if the turn had not been played."""

import a11y
import driver
import layout
import processes
from base import E2ETestCase
from messages import CHANGED, ENTRY_CAPTION, EQUAL, NOT_AN_INTEGER, TITLE
from turns import play_turn
from waiting import wait_until


def type_text(test, game, text):
    driver.type_text(game.session, text)


def paste_text(test, game, text):
    owner = driver.paste(game.session, text)
    test.addCleanup(processes.stop, owner)


def erase(test, game, text):
    driver.key(game.session, "BackSpace")


# What the player leaves in the box, and how it gets there.
BAD_ENTRIES = [
    ("abc", type_text),
    ("€5", paste_text),  # xdotool cannot type it on a US keyboard
    ("", erase),
]


class ConversionErrorTest(E2ETestCase):
    def test_bad_entries_leave_secret_and_colour_alone(self):
        game = self.start_game()
        colour = game.background(game.steady_grab())
        for _ in range(2):  # the secret becomes 0, then 3
            game.click(layout.BUTTON1)
            game.assert_no_dialog_so_far()
        face = None
        for text, put in BAD_ENTRIES:
            with self.subTest(entry=text):
                face = self.enter_and_check_error(game, text, put)
                game.assert_no_dialog_so_far()
                self.assertEqual(game.background(game.grab()), colour)
        # A turn that counts: the secret is still 3 and the colour steps on.
        self.assertEqual(play_turn(game, "3", 2), [EQUAL.format(3), CHANGED])
        game.wait_background(face)

    def enter_and_check_error(self, game, text, put):
        """Answers `text`, checks the error box and closes it; returns the
        button-face colour the box wears."""
        game.click(layout.BUTTON2)
        entry = game.next_dialog(ENTRY_CAPTION)
        put(self, game, text)
        edit = entry.edit()
        wait_until(lambda: a11y.text_of(edit) == text, 5, f"the entry to read {text!r}")
        driver.key(game.session, "Return")
        entry.wait_closed()
        box = game.next_dialog(TITLE)
        self.assertEqual(box.message(), NOT_AN_INTEGER.format(text))
        self.assertStopSign(game, box)
        self.assertEqual(box.button_names(), ["OK"])
        face = game.dialog_colour(box)
        box.click("OK")
        box.wait_closed()
        return face

