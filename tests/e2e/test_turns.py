"""Guess turns played with real clicks and keys, from a fresh start, with the
colour the window takes after each; screenshots of every colour step."""

import collections

import a11y
import driver
import layout
import shots
from base import E2ETestCase
from game import PAINT_TIMEOUT
from messages import CHANGED, ENTRY_CAPTION, EQUAL, GREATER, PROMPT, SMALLER, TITLE
from waiting import wait_steady

RED, YELLOW = (255, 0, 0), (255, 255, 0)
BUTTON_FACE = "button face"  # measured on a dialog, which wears that colour
LABELS = ["maggiore", "minore", "uguale", "(maggiore)", "(minore)", "(uguale)", "Disegno di Giulia, 6 anni"]
PICTURE_BITMAP = layout.PICTURE[:3] + (283,)  # the bitmap is shorter than its box
POINTER_PARK = (2, 2)  # on the bare screen, off every window


def inside(rect):
    """A button without its rounded corners, where the window's colour shows."""
    x, y, width, height = rect
    return (x + 3, y + 3, width - 6, height - 6)


# How the player answers the entry dialog.
def click_cancel(game, dialog):
    dialog.click("Cancel")


def press_escape(game, dialog):
    driver.key(game.session, "Escape")


def click_close_box(game, dialog):
    driver.click_at(game.session, *game.program.close_box_centre(dialog.window_id()))


def enter(text):
    def answer(game, dialog):
        driver.type_text(game.session, text)
        driver.key(game.session, "Return")
    return answer


# How the player dismisses a message box: a key, or a click on OK.
CLICK_OK = "click OK"


def dismiss(game, box, how):
    if how == CLICK_OK:
        box.click("OK")
    else:
        driver.key(game.session, how)


Turn = collections.namedtuple("Turn", "name answer messages colour")

# Secrets from a fresh start: 0, then the draws give 0, 3, 86, ...
FRESH_START_TURNS = [
    Turn("Cancel, secret 0", click_cancel,
         [(EQUAL.format(0), "Return"), (CHANGED, "space")], BUTTON_FACE),
    Turn("Esc, secret 0", press_escape,
         [(EQUAL.format(0), "Escape"), (CHANGED, CLICK_OK)], RED),
    Turn("close box, secret 3", click_close_box,
         [(GREATER.format(0), "Return")], YELLOW),
    Turn("typed 3, secret 3", enter("3"),
         [(EQUAL.format(3), CLICK_OK), (CHANGED, "Escape")], BUTTON_FACE),
    Turn("typed 90, secret 86", enter("90"),
         [(SMALLER.format(90), "space")], RED),
]


class GuessTurnTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        self.game = self.start_game()

    def test_turns_from_fresh_start(self):
        start = self.game.steady_grab()
        workspace = self.game.background(start)
        self.check_step(start, workspace, "01-start")
        face = looks = None
        for number, turn in enumerate(FRESH_START_TURNS, start=1):
            try:
                worn_by_dialog = self.play(turn)
                face = face or worn_by_dialog
                expected = face if turn.colour == BUTTON_FACE else turn.colour
                driver.move_to(self.session, *POINTER_PARK)
                image = self.game.wait_background(expected)
                self.check_step(image, expected, f"{number + 1:02}-after-turn-{number}")
                looks = self.check_buttons_and_picture_unchanged(looks)
            except AssertionError as error:
                # Each turn builds on the ones before: the first failure ends the test.
                raise AssertionError(f"turn {number} ({turn.name}): {error}") from None
        # The workspace colour is the palette's darker grey, the face the lighter.
        self.assertNotEqual(face, workspace)
        self.assertLess(sum(workspace), sum(face))

    def play(self, turn):
        """Plays one turn; returns the button-face colour the entry dialog wears."""
        self.game.click(layout.BUTTON2)
        entry = self.game.next_dialog(ENTRY_CAPTION)
        self.check_entry_dialog(entry)
        face = self.game.dialog_colour(entry)
        turn.answer(self.game, entry)
        entry.wait_closed()
        for text, how in turn.messages:
            box = self.game.next_dialog(TITLE)
            self.assertEqual((box.message(), box.button_names(), box.has_icon()),
                             (text, ["OK"], False))
            dismiss(self.game, box, how)
            box.wait_closed()
        return face

    def check_entry_dialog(self, entry):
        edit = entry.edit()
        self.assertEqual(entry.labels(), [PROMPT])
        self.assertEqual(entry.button_names(), ["OK", "Cancel"])
        self.assertEqual(a11y.text_of(edit), "0")
        self.assertEqual(a11y.selections_of(edit), [(0, 1)])
        self.assertTrue(a11y.has_state(edit, "focused"))

    def check_step(self, image, colour, shot_name):
        """After a step no dialog is left, and labels wear the window's colour."""
        self.assertEqual([d.caption for d in self.game.open_dialogs()], [])
        for label in LABELS:
            rect = a11y.extents(a11y.find_one(self.game.main_window(), "label", label))
            commonest, share = image.crop(rect).commonest()
            self.assertEqual(commonest, colour, f"label {label!r}")
            self.assertGreater(share, 0.5, f"label {label!r}")
        shots.save(image.crop(self.game.program.frame_rect()), shot_name)

    def check_buttons_and_picture_unchanged(self, reference):
        """The push buttons and the picture look the same whatever the colour.
        Compared from the first turn on, with the focus always on Button2, once
        the window is active again and the pointer has left it: the focus frame
        and the hover look follow the colour by a few paints under load."""
        parts = {"Button1": inside(layout.BUTTON1), "Button2": inside(layout.BUTTON2),
                 "picture": PICTURE_BITMAP}

        def looks():
            image = self.game.grab()
            return {name: self.game.client_crop(image, rect).rgb for name, rect in parts.items()}
        self.game.wait_active()
        now = wait_steady(looks, PAINT_TIMEOUT, "the buttons and the picture to settle")
        if reference:
            for name in parts:
                self.assertTrue(now[name] == reference[name], f"{name} looks different")
        return now
