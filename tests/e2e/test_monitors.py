"""Several monitors on X11: each dialog opens centred on the monitor of the
game window, before and after the player drags the game to another one,
and a message box wraps its text at half the width of the primary monitor,
whichever monitor it opens on.

Xvfb keeps no RandR monitor, so this module runs on an X server of its own:
Xorg with the dummy video driver (session.py). The primary monitor is narrow,
not at the origin, and not the one the game opens on."""

import numpy

import a11y
import driver
import layout
import monitors
import placement
import screen
import session
import shots
from base import E2ETestCase
from messages import CHANGED, ENTRY_CAPTION, EQUAL, NOT_AN_INTEGER, TITLE
from waiting import wait_until

# Pixels of text on a dialog's face: darker than this in every channel.
INK = 110
MOVE_TIMEOUT = 10


def ink_bands(image):
    """The bands of rows holding ink in an image of text, as (height, ink
    width), the width from the first inked column to the last: a line of
    text each, or two whose letters touch, or a line's descenders alone
    where they come apart from it."""
    ink = screen.pixels(image).max(axis=2) < INK
    rows = numpy.flatnonzero(ink.any(axis=1))
    bands = []
    for top, height in (placement.runs(rows) if rows.size else []):
        columns = numpy.flatnonzero(ink[top:top + height].any(axis=0))
        bands.append((height, int(columns[-1] - columns[0] + 1)))
    return bands


def on(monitor, rect):
    """A rectangle of the screen, within a screenshot of `monitor`."""
    x, y, width, height = rect
    return (x - monitor.x, y - monitor.y, width, height)


def onto(game, monitor):
    """How far the game moves to stand in the middle of `monitor`'s width,
    a little lower than it was."""
    x, _, width, _ = game.program.frame_rect()
    return monitor.x + (monitor.width - width) // 2 - x, 60


class MonitorsTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = session.Session(session.X11, monitors.SIDE_BY_SIDE)
        cls.addClassCleanup(cls.session.stop)
        cls.session.start()

    def setUp(self):
        super().setUp()
        # As the X server holds them, not as this module asked.
        self.monitors = {m.name: m for m in monitors.read(self.session)}
        (self.primary,) = [m for m in self.monitors.values() if m.primary]

    def monitor_of(self, rect):
        """The monitor holding the centre of a rectangle, if one does."""
        x, y = placement.centre(rect)
        return next((m for m in self.monitors.values() if m.contains(x, y)), None)

    def test_dialogs_follow_the_game_and_messages_wrap_at_half_the_primary(self):
        game = self.start_game()
        home = self.monitor_of(game.program.frame_rect())
        self.assertEqual(home.name, "wide")
        self.assertNotEqual(home, self.primary)
        self.assertNotEqual((self.primary.x, self.primary.y), (0, 0))
        self.play_dialogs(game, home, "before-drag")

        self.drag_to(game, self.monitors["third"])
        self.play_dialogs(game, self.monitors["third"], "after-drag")

    def play_dialogs(self, game, monitor, when):
        """A correct guess of 0 (the secret is 0 at start and 0 again after
        the first draw) and an entry that is no number: the entry dialog, the
        two message boxes and the error report, each checked on `monitor`."""
        game.wait_active()
        game.click(layout.BUTTON2)
        self.check_placed(game, game.next_dialog(ENTRY_CAPTION), monitor, f"{when}-entry")
        driver.key(game.session, "Return")  # the entry holds "0"
        for text, name in ((EQUAL.format(0), "equal"), (CHANGED, "changed")):
            self.check_message(game, game.next_dialog(TITLE), text, monitor, f"{when}-{name}")
            driver.key(game.session, "Return")
        game.wait_active()
        game.click(layout.BUTTON2)
        entry = game.next_dialog(ENTRY_CAPTION)
        driver.type_text(game.session, "abc")
        driver.key(game.session, "Return")
        entry.wait_closed()
        report = game.next_dialog(TITLE)
        self.check_message(game, report, NOT_AN_INTEGER.format("abc"), monitor, f"{when}-error")
        driver.key(game.session, "Return")
        report.wait_closed()

    def check_placed(self, game, dialog, monitor, shot):
        """The dialog lies centred on `monitor`: its client area, as the X
        server has it, and its face on the screen. Returns the screenshot."""
        with self.subTest(dialog=shot):
            rect = game.program.client_rect(dialog.window_id())
            image = screen.grab(self.session, monitor.rect)
            shots.save(image, f"monitors-{shot}")
            self.assertTrue(placement.is_inside(rect, monitor.rect), f"{rect} is not on {monitor}")
            self.assertTrue(placement.is_centred_on(rect, monitor.rect),
                            f"{rect} is not centred on {monitor}")
            # Drawn there: the face fills the client area's corner.
            face = image.crop(on(monitor, (rect[0], rect[1], 4, 4))).commonest()
            self.assertEqual(face[1], 1.0, f"the dialog's corner is not plain at {rect}")
        return image

    def check_message(self, game, box, text, monitor, shot):
        """A message box on `monitor` whose text runs no wider than half the
        primary monitor: the label as accessibility reports it, and every
        line of ink on the screen."""
        self.assertEqual(box.message(), text)
        label = a11y.extents(a11y.find_one(box.node, "label"))
        image = self.check_placed(game, box, monitor, shot)
        half = self.primary.width // 2
        bands = ink_bands(image.crop(on(monitor, label)))
        lines = [width for height, width in bands if height >= placement.GLYPH_SIZE]
        print(f"{shot}: box {game.program.client_rect(box.window_id())}, text {label}, "
              f"lines of ink {lines} px wide", flush=True)
        with self.subTest(message=shot):
            self.assertTrue(lines, f"no text drawn in {label}")
            self.assertLessEqual(label[2], half, f"the text is {label[2]} px wide")
            widest = max(width for _, width in bands)
            self.assertLessEqual(widest, half, f"a line of text is {widest} px wide")
            if len(lines) > 1:
                # Wrapped there, not narrower: the first line fills most of it.
                self.assertGreater(lines[0], half * 3 // 4, f"the first line is {lines[0]} px wide")

    def drag_to(self, game, monitor):
        """Drags the game by its title bar, with the pointer, until its frame
        lies on `monitor`."""
        game.drag_title_bar(*onto(game, monitor))
        wait_until(lambda: self.monitor_of(game.program.frame_rect()) == monitor, MOVE_TIMEOUT,
                   f"the game to lie on {monitor.name}")
        shots.save(screen.grab(self.session, monitor.rect), "monitors-dragged")
