"""The game in the desktop's own colour scheme, light or dark, on GNOME
(mutter) and KDE Plasma (KWin), each on X11 and on Wayland, as E2E_PLATFORM
names: the scheme set the way the desktop sets it (schemes.py), the program
started as the desktop starts it.

The colours the game takes from the scheme are the workspace (the window's
background at start), the button face (the push buttons, every dialog's
face and the window's background after a turn) and the dialogs' texts. A
game started in a scheme shows that scheme's: on KDE the very colours of
kdeglobals; on GNOME the toolkit's light ones under either style, which
names no colours (schemes.GnomeStyle). A change of scheme while the game
runs repaints it at once, while a dialog is open too, into just what a game
started in the new scheme shows, with no restart. Everything is judged from
screenshots."""

import time

import driver
import layout
import placement
import schemes
import screen
import shots
from base import E2ETestCase
from game import Game
from messages import CHANGED, ENTRY_CAPTION, EQUAL, NOT_AN_INTEGER, TITLE
from waiting import wait_steady, wait_until

POINTER_PARK = (1270, 1014)  # the bottom right corner: off the windows
# Client points of bare background: the left margin, clear of every control
# and of every dialog, which opens over the window's middle at most.
WORKSPACE_SPOT = (8, 200)
# Inside Button1, by its left edge: its face, clear of its caption.
BUTTON_SPOT = (60, 228)
# How long a window may take to show what it is waiting for; a restart of
# the program would take longer.
SHOW_TIMEOUT = 5
# A turn ends with the beep, then the window takes its next colour: on a
# busy machine that came up to 3.5 s after its last box closed.
TURN_END_TIMEOUT = 10
# Where the screen shows a dialog on Wayland: the rectangle of its size that
# its face covers most, at least this share of it (its own caption bar, text
# box, buttons and texts are the rest: the entry dialog shows its face on
# 47 % of its surface).
FACE_SHARE = 0.4
# Small text is drawn smoothed: few of its pixels take its colour exactly,
# but this many at least come within TEXT_TOLERANCE of it in every channel
# in each dialog (the entry dialog's prompt alone has some 80).
LEAST_TEXT = 20
TEXT_TOLERANCE = 16
SHOT_MARGIN = 16  # pixels of the desktop kept around the windows in a screenshot


class Look:
    """The colours the game shows of a scheme: the workspace, the main
    window's push button and the dialogs' face."""

    def __init__(self, workspace, button, face):
        self.workspace, self.button, self.face = workspace, button, face

    def __eq__(self, other):
        return vars(self) == vars(other)

    def __repr__(self):
        return f"Look({vars(self)})"


def luminance(colour):
    """The relative luminance of an sRGB colour, as WCAG defines it."""
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def text_pixels(image, rect, colour):
    """How many pixels of `rect` come near `colour`."""
    crop = screen.pixels(image.crop(rect)).astype(int)
    return int((abs(crop - colour).max(axis=2) <= TEXT_TOLERANCE).sum())


def face_of(image, rect):
    # Inside the bottom left corner, in the margin under the buttons.
    x, y, _, height = rect
    return image.pixel(x + 3, y + height - 4)


class DesktopColoursTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scheme = schemes.for_session(cls.session)
        cls.session.env.update(cls.scheme.program_env())
        cls.session.leak_rules.append(schemes.THEME_LEAKS)
        # What a game started in the dark scheme shows: what a change of
        # scheme is to show.
        game = cls.start_in(schemes.DARK)
        try:
            cls.dark, _ = cls.open_entry(game)
        finally:
            game.stop()

    @classmethod
    def start_in(cls, name):
        cls.scheme.use(name)
        cls.scheme_name = name
        driver.move_to(cls.session, *POINTER_PARK)
        return Game(cls.session).wait_ready()

    @classmethod
    def open_entry(cls, game):
        """Opens the entry dialog; returns what the game shows with it open,
        and where it is."""
        bare = wait_steady(game.grab, SHOW_TIMEOUT, "the screen to settle", key=lambda image: image.rgb)
        # The window stays where it has settled: its points are found once.
        game.workspace_spot, game.button_spot = game.to_screen(*WORKSPACE_SPOT), game.to_screen(*BUTTON_SPOT)
        game.click(layout.BUTTON2)
        try:
            entry = game.next_dialog(ENTRY_CAPTION)
        except AssertionError:
            shots.save(game.grab(), f"{cls.session.platform}-no-entry-dialog")
            raise AssertionError(f"the entry dialog is not ready for keys; open: "
                                 f"{[d.caption for d in game.open_dialogs()]}") from None
        driver.move_to(cls.session, *POINTER_PARK)
        if cls.session.on_wayland:
            # Where the screen changed, in a rectangle of its size.
            size = cls.dialog_size(entry)
            rect = wait_steady(lambda: placement.appeared(bare, game.grab(), size), SHOW_TIMEOUT,
                               "the entry dialog drawn")
            where = lambda: rect  # noqa: E731
        else:
            # The window manager may still move the window after it is mapped.
            where = lambda: game.program.client_rect(entry.window_id())  # noqa: E731

        def drawn_look():
            # A window not painted yet is of one colour, or still partly
            # black; once painted, both bottom corners show its face.
            rect = where()
            image = game.grab()
            x, y, width, height = rect
            painted = (image.crop(rect).commonest()[1] < 1
                       and face_of(image, rect) == image.pixel(x + width - 4, y + height - 4))
            return (cls.look(game, image, rect), rect, image) if painted else None
        # The text cursor blinks: what counts is that the colours stay.
        look, rect, image = wait_steady(drawn_look, SHOW_TIMEOUT, "the entry dialog drawn and its colours settled",
                                        key=lambda found: (vars(found[0]), found[1]))
        shots.save(image, f"{cls.session.platform}-{cls.scheme_name}-entry-dialog-at-start")
        return look, rect

    @staticmethod
    def look(game, image, dialog_rect):
        return Look(workspace=image.pixel(*game.workspace_spot), button=image.pixel(*game.button_spot),
                    face=face_of(image, dialog_rect))

    @staticmethod
    def dialog_size(dialog):
        return wait_until(lambda: dialog.window_id().geometry, SHOW_TIMEOUT,
                          f"the size of {dialog.caption!r}")[2:]

    def place(self, game, dialog, face):
        """A dialog's rectangle on the screen, once it is drawn in `face`:
        where the X server has its window, or on Wayland, where no client
        knows where its windows are, where a rectangle of its size shows
        that face."""
        driver.move_to(self.session, *POINTER_PARK)
        last = []

        def grab():
            last[:] = [game.grab()]
            return last[0]
        try:
            if self.session.on_wayland:
                size = self.dialog_size(dialog)
                return wait_steady(lambda: placement.painted_in(grab(), face, size, FACE_SHARE),
                                   SHOW_TIMEOUT, f"{dialog.caption!r} drawn in {face}")
            rect = game.program.client_rect(dialog.window_id())
            wait_until(lambda: face_of(grab(), rect) == face, SHOW_TIMEOUT,
                       f"{dialog.caption!r} drawn in {face} at {rect}")
            return rect
        except AssertionError:
            if last:
                shots.save(last[0], f"{self.session.platform}-{dialog.caption}-not-found")
            raise

    def wait_shown(self, game, rect, name, look, background, what):
        """Waits until the dialog at `rect` shows the scheme's face and text
        colour over the window in `background`; returns the screenshot and
        how long that took."""
        start = time.monotonic()
        ink = self.scheme.window_text(name)
        seen = []

        def shown():
            image = game.grab()
            seen[:] = [face_of(image, rect), image.pixel(*game.workspace_spot),
                       text_pixels(image, rect, ink)]
            return image if seen[:2] == [look.face, background] and seen[2] >= LEAST_TEXT else None
        try:
            image = wait_until(shown, SHOW_TIMEOUT, what)
        except AssertionError:
            raise AssertionError(f"{what}: face {seen[0]}, window {seen[1]}, {seen[2]} pixels of text "
                                 f"in {ink}; expected face {look.face}, window {background}") from None
        return image, time.monotonic() - start

    def save_shot(self, game, image, rect, name):
        main = game.program.decorated_rect() if self.session.on_wayland else game.program.frame_rect()
        shown = placement.around([main, rect], SHOT_MARGIN, (0, 0, image.width, image.height))
        shots.save(image.crop(shown), f"{self.session.platform}-{name}")

    def test_a_change_of_scheme_repaints_the_game_at_once_under_its_dialogs(self):
        game = self.start_in(schemes.LIGHT)
        self.addCleanup(game.stop)
        light, rect = self.open_entry(game)
        dark = self.dark
        print(f"{self.session.platform}: started light {light}, dark {dark}", flush=True)
        if self.scheme.names_colours:
            # Plasma: the scheme's very button face, and a darker workspace.
            self.assertEqual((light.face, dark.face),
                             (self.scheme.button_face(schemes.LIGHT), self.scheme.button_face(schemes.DARK)))
            self.assertLess(luminance(dark.workspace), luminance(light.workspace))
        else:
            # GNOME: Qt's own palette under either style.
            self.assertEqual(light, dark)
        self.wait_shown(game, rect, schemes.LIGHT, light, light.workspace, "the light scheme at start")

        # Dark while the entry dialog is open.
        self.scheme.change(schemes.DARK)
        image, took = self.wait_shown(game, rect, schemes.DARK, dark, dark.workspace,
                                      "the dark scheme while the entry dialog is open")
        print(f"{self.session.platform}: the entry dialog and the window in the new scheme "
              f"after {took:.2f} s", flush=True)
        self.assertEqual(self.look(game, image, rect), dark)
        self.save_shot(game, image, rect, "dark-entry-dialog")

        # The error report in the dark scheme, and light again while it is open.
        driver.type_text(self.session, "x")
        driver.key(self.session, "Return")
        report = game.next_dialog(TITLE)
        self.assertEqual(report.message(), NOT_AN_INTEGER.format("x"))
        rect = self.place(game, report, dark.face)
        image, _ = self.wait_shown(game, rect, schemes.DARK, dark, dark.workspace, "the dark error report")
        self.save_shot(game, image, rect, "dark-error-report")
        self.scheme.change(schemes.LIGHT)
        image, _ = self.wait_shown(game, rect, schemes.LIGHT, light, light.workspace,
                                   "the light scheme while the error report is open")
        self.assertEqual(image.pixel(*game.button_spot), light.button)
        driver.key(self.session, "Return")
        report.wait_closed()

    def test_a_turn_in_the_dark_scheme(self):
        # Both boxes in the scheme, then the window in its button face.
        game = self.start_in(schemes.DARK)
        self.addCleanup(game.stop)
        look, _ = self.open_entry(game)
        self.assertEqual(look, self.dark)
        driver.key(self.session, "Escape")
        for text in (EQUAL.format(0), CHANGED):
            box = game.next_dialog(TITLE)
            self.assertEqual(box.message(), text)
            rect = self.place(game, box, look.face)
            image, _ = self.wait_shown(game, rect, schemes.DARK, look, look.workspace, f"the box {text!r}")
            self.save_shot(game, image, rect, "dark-message-box")
            driver.key(self.session, "Return")
            box.wait_closed()
        seen = []

        def window_colour():
            seen[:] = [game.grab().pixel(*game.workspace_spot)]
            return seen[0] == look.face
        try:
            wait_until(window_colour, TURN_END_TIMEOUT, "the window in the button face")
        except AssertionError:
            raise AssertionError(f"the window shows {seen[0]} after the turn, not the button face "
                                 f"{look.face}") from None
