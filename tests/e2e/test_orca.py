"""The Orca screen reader itself, speaking one whole turn and an error report,
played from the keyboard as a player who listens to the screen plays it.

Every key that opens or closes a window goes to an Orca that has caught up
with what came before (see ScreenReader.settle): a key Orca gets to only
after the program has changed windows makes the new window Orca's silently,
and its opening goes unspoken. A click does so more often: Orca looks for
the window of a click when it gets to the click, by then the dialog the
click opened."""

import contextlib

import a11y
import driver
import program_end
from base import E2ETestCase
from game import FOCUS_BUTTONS
from messages import ENTRY_CAPTION, TITLE, WINDOW_CAPTION
from screen_reader import ScreenReader


class OrcaTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.start_sound_server()

    def setUp(self):
        super().setUp()
        self.reader = ScreenReader(self.session)
        self.addCleanup(self.reader.stop)
        self.reader.start()
        self.game = self.start_game()
        # Orca, busy with what the typed digits and letters change, answers
        # some of them late, and Qt says so.
        # Qt 6.8 also says when Orca asks for an event kind it does not send.
        # (What it says when asked about a dialog that has closed, every run
        # may print: program_end.USUAL.)
        self.game.program.expect_end(0, program_end.KEY_NOT_ANSWERED, program_end.SUBSCRIPTION_NOT_HANDLED)
        self.button = a11y.release_role_name("push button")
        # Orca has found the window once it has named it. Orca 48 names the
        # focused button too only if it takes the button's focus event once
        # it knows the window is the active one, which under load it may
        # not; a player who hears the screen learns the focus from the keys.
        self.reader.wait_for(f"{WINDOW_CAPTION} frame")
        start = len(self.reader.said())
        self.press("Tab")
        self.reader.wait_for(f"Proponi un numero {self.button}", since=start)

    def test_a_turn_and_an_error_are_spoken_in_words(self):
        start = len(self.reader.said())
        self.open_entry_and_type("50")
        with self.holding("Return"):  # the entry goes, a box comes
            box = self.game.next_dialog(TITLE)
            self.reader.wait_for("trambello dialog Il numero segreto è minore di 50", since=start)
        with self.holding("Return"):
            box.wait_closed()
        turn = self.said_once_caught_up()[start:]
        print("Orca said:", turn, flush=True)
        for expected in ("Proponi un numero dialog", "Scrivi il numero : text",
                         "trambello dialog Il numero segreto è minore di 50"):
            self.assertIn(expected, turn)
        # The prompt is spoken once: with its box, not again as loose text.
        self.assertEqual(sum("Scrivi il numero" in said for said in turn), 1, turn)

        start = len(self.reader.said())
        self.open_entry_and_type("abc")
        with self.holding("Return"):
            box = self.game.next_dialog(TITLE)
            said = self.reader.wait_for(f"OK {self.button}", since=start)
        with self.holding("Return"):
            box.wait_closed()
        print("Orca said:", said, flush=True)
        self.assertIn("alert trambello", said)
        self.assertIn("'abc' is not a valid integer value", said)

        everything = self.said_once_caught_up()
        self.assertFalse([said for said in everything if "<" in said or ">" in said or "less" in said])
        # The texts went on to the speech output, too.
        self.assertIn(f"{WINDOW_CAPTION} frame", self.reader.voiced())

    def said_once_caught_up(self):
        """All Orca has said, once it has said all it will of what came so
        far: it works through events in order, so once it has told where a
        Tab pressed now moved the focus, it is past everything before. A
        second Tab puts the focus back on the button to guess with."""
        for focus in FOCUS_BUTTONS:  # from the second to the first and back
            start = len(self.reader.said())
            self.press("Tab")
            self.reader.wait_for(f"{focus} {self.button}", since=start)
        return self.reader.said()

    def press(self, key):
        """Presses `key` once Orca has caught up with what came before."""
        self.reader.settle()
        driver.key(self.game.session, key)

    @contextlib.contextmanager
    def holding(self, key):
        """Presses `key` once Orca has caught up, and lets it go once Orca has
        caught up with what the press did: for a key the program acts on as
        it goes down (Return), so that Orca gets to the key going up only
        after the new window has come and been told."""
        self.reader.settle()
        with driver.held(self.game.session, key):
            yield
            self.reader.settle()

    def open_entry_and_type(self, text):
        """Opens the entry dialog from its focused button (Space acts as it
        goes up) and types `text`."""
        start = len(self.reader.said())
        self.press("space")
        self.game.next_dialog(ENTRY_CAPTION)
        self.reader.wait_for("Scrivi il numero : text", since=start)
        driver.type_text(self.game.session, text)
