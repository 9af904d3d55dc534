"""The game on Wayland: weston runs the real program on Qt's wayland
platform. Turns are played with real clicks and keys, every dialog is read
through accessibility, the colours come from screenshots, and the protocol
log shows what the program asked of the compositor. Clients do not place
their windows on Wayland, so the size is checked and not the place."""

import signal

import a11y
import driver
import layout
import shots
from base import E2ETestCase
from messages import (CHANGED, ENTRY_CAPTION, EQUAL, GREATER, NOT_AN_INTEGER, PROMPT, SMALLER, TITLE,
                      WINDOW_CAPTION)
from turns import play_turn
from waiting import wait_until

APP_ID = "io.github.trambello.Trambello"
# The designed outer size, frame included: here the frame is Qt's own decoration.
OUTER_SIZE = (499, 390)
POINTER_PARK = (1270, 1014)  # the bottom right corner: off the windows
RED, YELLOW = (255, 0, 0), (255, 255, 0)
FACE = "button face"  # the palette's lighter grey, whatever it is

# Answers from a fresh start, where the secret is 0 and the draws give 0, 3, 86.
TURNS = [
    ("Esc, secret 0", None, [EQUAL.format(0), CHANGED], FACE),
    ("typed 0, secret 0", "0", [EQUAL.format(0), CHANGED], RED),
    ("typed 1, secret 3", "1", [GREATER.format(1)], YELLOW),
    ("typed 90, secret 3", "90", [SMALLER.format(90)], FACE),
]


def click_chiudi(game):
    game.click(layout.CHIUDI)


def click_close_box(game):
    driver.click_at(game.session, *game.program.close_box_centre())


def send_sigterm(game):
    game.program.send(signal.SIGTERM)


def sigterm_over_entry_dialog(game):
    game.click(layout.BUTTON2)
    game.next_dialog(ENTRY_CAPTION)
    game.program.send(signal.SIGTERM)


class WaylandGameTest(E2ETestCase):
    def start_game(self, path=None):
        driver.move_to(self.session, *POINTER_PARK)
        return super().start_game(path)

    def main_toplevel(self, toplevels):
        mains = [t for t in toplevels if t.title == WINDOW_CAPTION]
        self.assertEqual(len(mains), 1, "one main window")
        return mains[0]

    def test_window_has_its_title_app_id_and_size(self):
        game = self.start_game()
        self.assertEqual(self.main_toplevel(game.program.toplevels()).app_id, APP_ID)
        self.assertEqual(game.program.decorated_rect()[2:], OUTER_SIZE)

    def test_turns_from_fresh_start(self):
        game = self.start_game()
        start = game.steady_grab()
        workspace = game.background(start)
        shots.save(start.crop(game.program.decorated_rect()), "wayland-01-start")
        colours = []
        for number, (name, answer, texts, colour) in enumerate(TURNS, start=1):
            with self.subTest(turn=name):
                self.assertEqual(play_turn(game, answer, len(texts), on_entry=self.check_entry), texts)
                driver.move_to(self.session, *POINTER_PARK)
                image = game.steady_grab()
                colours.append(game.background(image))
                if colour != FACE:
                    self.assertEqual(colours[-1], colour)
                shots.save(image.crop(game.program.decorated_rect()), f"wayland-{number + 1:02}-after-turn-{number}")
        face = colours[0]
        self.assertEqual(colours[3], face)
        self.assertEqual(len(set(face)), 1, f"{face} is not a grey")
        self.assertLess(sum(workspace), sum(face))

    def check_entry(self, entry):
        self.assertEqual((entry.labels(), entry.button_names()), ([PROMPT], ["OK", "Cancel"]))

    def test_error_report(self):
        game = self.start_game()
        game.click(layout.BUTTON2)
        game.next_dialog(ENTRY_CAPTION)
        driver.type_text(self.session, "abc")
        driver.key(self.session, "Return")
        box = game.next_dialog(TITLE)
        self.assertEqual((box.message(), box.button_names(), box.has_icon()),
                         (NOT_AN_INTEGER.format("abc"), ["OK"], True))
        driver.key(self.session, "Return")
        box.wait_closed()
        # The turn did not count: the next one finds the secret still 0.
        self.assertEqual(play_turn(game, "0", 2), [EQUAL.format(0), CHANGED])

    def test_every_dialog_is_a_child_of_the_main_window(self):
        game = self.start_game()
        play_turn(game, None, 2)
        play_turn(game, "x", 1)
        toplevels = game.program.toplevels()
        main = self.main_toplevel(toplevels)
        dialogs = [t for t in toplevels if t is not main]
        self.assertEqual([d.title for d in dialogs],
                         [ENTRY_CAPTION, TITLE, TITLE, ENTRY_CAPTION, TITLE])
        for dialog in dialogs:
            with self.subTest(dialog=dialog.title, toplevel=dialog.object_id):
                self.assertIs(dialog.parent, main)
                self.assertEqual(dialog.app_id, APP_ID)

    def test_dialogs_draw_their_own_caption_bar(self):
        # Qt's own decoration would add its frame around the dialog, with
        # minimise and maximise: the compositor would get a larger window.
        game = self.start_game()
        game.click(layout.BUTTON2)
        entry = game.next_dialog(ENTRY_CAPTION)
        driver.move_to(self.session, *POINTER_PARK)
        _, _, width, height = a11y.extents(entry.node)
        geometry = wait_until(lambda: game.program.find_window(ENTRY_CAPTION, 5).geometry, 5,
                              "the dialog's window geometry")
        self.assertEqual(geometry, (0, 0, width, height))
        shots.save(game.grab(), "wayland-entry-dialog")
        driver.key(self.session, "Escape")
        entry.wait_closed()

    def test_every_way_of_ending_exits_with_zero(self):
        for end in [click_chiudi, click_close_box, send_sigterm, sigterm_over_entry_dialog]:
            with self.subTest(end=end.__name__):
                game = self.start_game()
                end(game)
                self.assertEqual(game.program.wait_exit(), 0)
