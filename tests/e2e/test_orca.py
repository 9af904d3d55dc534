"""The Orca screen reader itself, speaking one whole turn and an error report.

On request only (TRAMBELLO_E2E_ORCA=1): Orca 43 often lets the entry
dialog's opening go unspoken (it says the selected "0" but not the dialog
nor its field), so the test is not steady enough for every run."""

import os
import unittest

import driver
import layout
from base import E2ETestCase
from messages import ENTRY_CAPTION, TITLE
from screen_reader import ScreenReader


@unittest.skipUnless(os.environ.get("TRAMBELLO_E2E_ORCA") == "1", "Orca runs on request: TRAMBELLO_E2E_ORCA=1")
class OrcaTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        self.reader = ScreenReader(self.session)
        self.addCleanup(self.reader.stop)
        self.reader.start()
        self.game = self.start_game()
        # Orca has settled on the window once it has told where the focus is.
        self.reader.wait_for("Nuovo numero segreto push button.")
        self.reader.settle()

    def test_a_turn_and_an_error_are_spoken_in_words(self):
        start = len(self.reader.said())
        self.answer("50")
        box = self.game.next_dialog(TITLE)
        self.reader.wait_for("trambello dialog Il numero segreto è minore di 50.", since=start)
        driver.key(self.game.session, "Return")
        box.wait_closed()
        self.reader.settle()
        turn = self.reader.said()[start:]
        print("Orca said:", turn, flush=True)
        for expected in ("Proponi un numero dialog.", "Scrivi il numero : text.",
                         "trambello dialog Il numero segreto è minore di 50."):
            self.assertIn(expected, turn)
        # The prompt is spoken once: with its box, not again as loose text.
        self.assertEqual(sum("Scrivi il numero" in said for said in turn), 1, turn)

        start = len(self.reader.said())
        self.answer("abc")
        box = self.game.next_dialog(TITLE)
        said = self.reader.wait_for("OK push button.", since=start)
        driver.key(self.game.session, "Return")
        box.wait_closed()
        print("Orca said:", said, flush=True)
        self.assertIn("alert trambello.", said)
        self.assertIn("'abc' is not a valid integer value.", said)

        everything = self.reader.said()
        self.assertFalse([said for said in everything if "<" in said or ">" in said or "less" in said])
        # The texts went on to the speech output, too.
        self.assertIn("TRAMBELLO frame.", self.reader.voiced())

    def answer(self, text):
        """Opens the entry dialog, types `text` and confirms it."""
        start = len(self.reader.said())
        self.game.click(layout.BUTTON2)
        self.game.next_dialog(ENTRY_CAPTION)
        self.reader.wait_for("Scrivi il numero : text.", since=start)
        driver.type_text(self.game.session, text)
        driver.key(self.game.session, "Return")
