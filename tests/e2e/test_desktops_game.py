"""The game on the desktops players run: GNOME (mutter) and KDE Plasma
(KWin), each on X11 and on Wayland, as E2E_PLATFORM names. A whole turn is
played with real clicks and keys and every box read through accessibility;
screenshots show where each dialog lies: over the main window where the
compositor places it (Wayland), centred on the screen where the program
does (X11). Every close box is found on the screen and clicked: a dialog's,
and the main window's, which ends the game as CHIUDI does."""

import driver
import layout
import placement
import shots
from base import E2ETestCase
from messages import CHANGED, ENTRY_CAPTION, EQUAL, NOT_AN_INTEGER, PROMPT, TITLE
from session import SCREEN_SIZE
from waiting import wait_steady, wait_until

POINTER_PARK = (1270, 1014)  # the bottom right corner: off the windows
PLACE_TIMEOUT = 5
# The share of a dialog's pixels that must have changed for it to be drawn:
# the rest may match the window below by chance.
DRAWN_SHARE = 0.9
SHOT_MARGIN = 16  # pixels of the desktop kept around the windows in a screenshot


class DesktopGameTest(E2ETestCase):
    def start_game(self, path=None):
        driver.move_to(self.session, *POINTER_PARK)
        game = super().start_game(path)
        self.bare = self.settled(game)
        return game

    def settled(self, game):
        """The screen once it stays the same: the game with no dialog open."""
        return wait_steady(game.grab, PLACE_TIMEOUT, "the screen to settle", key=lambda image: image.rgb)

    def drawn_place(self, game, dialog, shot_name):
        """The dialog's rectangle as drawn, once it stays where it is, and the
        last screenshot. On Wayland, where no client knows where its
        windows are, it is found from the size the program gave the
        compositor; on X11 the screenshot shows the dialog where the X
        server has it."""
        driver.move_to(self.session, *POINTER_PARK)
        if self.session.on_wayland:
            size = wait_until(lambda: dialog.window_id().geometry, PLACE_TIMEOUT,
                              f"the size of {dialog.caption!r}")[2:]

            def find(image):
                return placement.appeared(self.bare, image, size)
        else:
            rect = game.program.client_rect(dialog.window_id())

            def find(image):
                return rect if placement.changed_share(self.bare, image, rect) > DRAWN_SHARE else None
        last = []

        def drawn():
            last[:] = [game.grab()]
            rect = find(last[0])
            return (rect, last[0]) if rect else None
        try:
            return wait_steady(drawn, PLACE_TIMEOUT, f"{dialog.caption!r} drawn whole", key=lambda found: found[0])
        except AssertionError:
            shots.save(last[0], f"{self.session.platform}-{shot_name}-not-found")
            raise

    def check_place(self, game, dialog, shot_name):
        """Where the dialog lies: over the main window on Wayland, centred on
        the screen on X11. Returns its rectangle and the screenshot."""
        rect, image = self.drawn_place(game, dialog, shot_name)
        main = game.program.decorated_rect() if self.session.on_wayland else game.program.frame_rect()
        shown = placement.around([main, rect], SHOT_MARGIN, (0, 0, image.width, image.height))
        shots.save(image.crop(shown), f"{self.session.platform}-{shot_name}")
        if self.session.on_wayland:
            self.assertTrue(placement.is_inside(rect, main) or placement.is_centred_on(rect, main),
                            f"{dialog.caption!r} at {rect}, the main window at {main}")
        else:
            self.assertTrue(placement.is_centred_on(rect, (0, 0, *SCREEN_SIZE)),
                            f"{dialog.caption!r} at {rect} on a screen of {SCREEN_SIZE}")
        return rect, image

    def dialog_title_bar(self, game, dialog, rect, image):
        """The bar that holds the dialog's close box: its own on Wayland, the
        window manager's on X11."""
        if self.session.on_wayland:
            # Below the one-pixel border, the bar's colour runs down the left margin.
            x, y, width, _ = rect
            bar = image.pixel(x + 2, y + 1)
            height = next(h for h in range(1, rect[3]) if image.pixel(x + 2, y + 1 + h) != bar)
            return (x + 1, y + 1, width - 2, height)
        top = game.program.frame_extents(dialog.window_id())[2]
        x, y, width, _ = game.program.frame_rect(dialog.window_id())
        return (x, y, width, top)

    def main_title_bar(self, game):
        if self.session.on_wayland:
            x, y, width, _ = game.program.decorated_rect()
            return (x, y, width, game.program.client_rect()[1] - y)
        x, y, width, _ = game.program.frame_rect()
        return (x, y, width, game.program.frame_extents()[2])

    def read_and_close(self, game, dialog, text, shot_name):
        self.assertEqual(dialog.message(), text)
        self.check_place(game, dialog, shot_name)
        driver.key(self.session, "Return")
        dialog.wait_closed()

    def test_a_turn_with_every_dialog_in_place_ended_by_chiudi(self):
        # Dialogs wear the button face, and so does the window once a turn
        # has ended: every dialog here opens before that, so that each
        # shows against the window as it first was.
        game = self.start_game()
        game.click(layout.BUTTON2)
        game.next_dialog(ENTRY_CAPTION)
        driver.type_text(self.session, "x")
        driver.key(self.session, "Return")
        report = game.next_dialog(TITLE)
        self.assertEqual((report.button_names(), report.has_icon()), (["OK"], True))
        self.read_and_close(game, report, NOT_AN_INTEGER.format("x"), "error-report")

        # The report did not count: the next turn finds the secret still 0.
        game.click(layout.BUTTON2)
        entry = game.next_dialog(ENTRY_CAPTION)
        self.assertEqual((entry.labels(), entry.button_names()), ([PROMPT], ["OK", "Cancel"]))
        rect, image = self.check_place(game, entry, "entry-dialog")
        # Its close box gives up the entry: the turn goes on with 0.
        bar = self.dialog_title_bar(game, entry, rect, image)
        driver.click_at(self.session, *placement.close_box(image, bar))
        entry.wait_closed()
        self.read_and_close(game, game.next_dialog(TITLE), EQUAL.format(0), "message-box")
        self.read_and_close(game, game.next_dialog(TITLE), CHANGED, "second-message-box")

        game.click(layout.CHIUDI)
        self.assertEqual(game.program.wait_exit(), 0)

    def test_the_title_bar_close_box_ends_the_game(self):
        game = self.start_game()
        driver.click_at(self.session, *placement.close_box(self.bare, self.main_title_bar(game)))
        self.assertEqual(game.program.wait_exit(), 0)
