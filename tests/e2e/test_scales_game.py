"""The game on a desktop of two monitors side by side, at scales 1 and 2
(GNOME's mutter, nested). The player drags the window by its title bar
from one monitor to the other with real input; once it is dropped the
window is drawn at the scale of the monitor it is on, with no further
input: the picture by nearest pixel, each of its pixels a 2 x 2 block on
the 2x monitor, the captions at the device's resolution in their designed
size, and no frame half drawn on the way. A dialog opened on the 2x
monitor is drawn at 2x from its first frame. Judged from screenshots, and
from what the compositor and the program said to each other
(WAYLAND_DEBUG)."""

import re

import a11y
import driver
import layout
import placement
import scaled_drawing
import screen
import shots
import surface_scales
import wayland_program
from base import E2ETestCase
from messages import ENTRY_CAPTION, NOT_AN_INTEGER, TITLE, WINDOW_CAPTION
from waiting import wait_steady, wait_until

# The designed outer size, Qt's own title bar and borders included, and
# what they add around the client area: left, right, top, bottom.
OUTER_SIZE = (499, 390)
DECORATION = wayland_program.DECORATION
# Where the player takes the title bar, from the window's top left: the
# pointer, which the compositor keeps there in logical or in device pixels,
# then covers no caption nor the picture once the window is dropped.
GRIP = (240, 6)
# Around the caption "(maggiore)", clear of the others, in the client area.
CAPTION_AREA = (50, 36, 90, 26)
# Around each caption that looks the same whether the window is active or
# not: the labels, the flat button's.
TEXT_AREAS = [CAPTION_AREA, (50, 76, 90, 26), (50, 116, 90, 26), (10, 28, 40, 124), (290, 308, 180, 20),
              layout.CHIUDI]
# The part of the picture the control shows, and where.
PICTURE_SHOWN = layout.PICTURE[:2] + (177, 283)
# Where the pointer drops the window on each monitor: the window then lies
# wholly on it, whether the compositor keeps the grip where it was taken in
# device pixels or in logical ones.
DROP = {1: (700, 300), 2: (1590, 90)}
MOVE_STEPS = 4
# The compositor takes the keyboard or the pointer from the program, as
# its protocol log says: mutter does so once it moves a window.
INPUT_TAKEN = re.compile(r"wl_(?:keyboard|pointer)[@#]\d+\.leave\(")
SETTLE_TIMEOUT = 30
# Drawn at the device's resolution, most 2 x 2 blocks a caption's edges
# cross hold more than one colour; enlarged from scale 1, none does.
LEAST_UNEVEN_SHARE = 0.5
# A caption's ink as tall on each monitor in logical pixels, to this many
# device pixels: hinting places edges on each size's own pixel grid.
INK_SLACK = 2


class Placed:
    """The main window found on one monitor of a screenshot: its bounds on
    the X screen in device pixels, and that monitor's scale."""

    def __init__(self, image, bounds, scale):
        self.image, self.bounds, self.scale = image, bounds, scale

    def on_screen(self, rect):
        """A rectangle of the client area, in logical pixels, on the screen."""
        x, y, width, height = rect
        left, _, top, _ = DECORATION
        s = self.scale
        return (self.bounds[0] + s * (left + x), self.bounds[1] + s * (top + y), s * width, s * height)

    def point(self, x, y):
        """A point of the window, from its outer top left, on the screen."""
        return self.bounds[0] + self.scale * x, self.bounds[1] + self.scale * y

    def pixels(self):
        return self.image.crop(self.bounds).rgb


class Look:
    """How the picture and a caption are drawn in one screenshot."""

    def __init__(self, placed, picture):
        s = placed.scale
        shown = placed.on_screen(PICTURE_SHOWN)
        self.picture_differs = scaled_drawing.differing_pixels(
            placed.image, shown, scaled_drawing.enlarged(picture[:, :PICTURE_SHOWN[2]], s))
        area = placed.on_screen(CAPTION_AREA)
        inked = scaled_drawing.ink(placed.image, area)
        self.ink_rows = scaled_drawing.ink_rows(inked)
        self.uneven_share = scaled_drawing.block_share(inked, placed.image, area, s) if s > 1 else None


class MixedScalesTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.picture = scaled_drawing.read_picture()

    def start(self):
        """A fresh game, where mutter opens it: on the monitor of the pointer
        or on the one it chose before. Returns the game, the window as
        drawn and the monitor it is on."""
        game = self.start_game()
        drawn = self.drawn_so_far(game)

        def found():
            if not drawn():
                return None
            return next(filter(None, map(self.find_window, self.session.scaled_monitors)), None)
        try:
            placed = wait_steady(found, SETTLE_TIMEOUT, "the window on a monitor", key=Placed.pixels)
        except AssertionError:
            self.keep_screen("scales-start-failed")
            raise
        return game, placed, next(m for m in self.session.scaled_monitors if m.scale == placed.scale)

    def keep_screen(self, name):
        """Keeps the screen as it is now, and as it was empty, for a failure."""
        shots.save(screen.grab(self.session), name)
        shots.save(self.session.empty_screen, name + "-empty")

    def drawn_so_far(self, game):
        """A test whether the compositor has shown every frame of its main
        window the program drew until now. A nested compositor under load
        shows one a good while after it came, the screen staying the same
        meanwhile; and as its frames come more than 0.1 s apart, Qt 6.4
        takes the window for hidden and draws it anew at each, so there is
        always a frame to come."""
        until = len(game.program.log())

        def shown():
            return surface_scales.shown(game.program.log(), self.main_toplevel(game).surface_id, until)
        return shown

    def find_window(self, monitor):
        """The window as it is drawn now, if it lies wholly on `monitor` at
        the designed size for its scale."""
        image = screen.grab(self.session)
        bounds = wayland_program.window_bounds(image.crop(monitor.rect),
                                               self.session.empty_screen.crop(monitor.rect))
        if bounds is None:
            return None
        x, y, width, height = bounds
        if (width, height) != tuple(monitor.scale * n for n in OUTER_SIZE):
            return None
        return Placed(image, (monitor.rect[0] + x, monitor.rect[1] + y, width, height), monitor.scale)

    def drag(self, game, placed, monitor):
        """Drags the window by its title bar onto `monitor` and drops it
        there. Returns the first steady screenshot after the drop, and every
        frame seen on the way once the window lay wholly on that monitor."""
        seen = []

        def arrived():
            found = self.find_window(monitor)
            if found:
                seen.append(found)
            return found
        try:
            self.carry(game, placed.point(*GRIP), DROP[monitor.scale])
            wait_until(arrived, SETTLE_TIMEOUT, f"the window carried onto the monitor of scale {monitor.scale}")
        except AssertionError:
            self.keep_screen("scales-drag-failed")
            raise
        finally:
            self.session.run("xdotool", "mouseup", "1")
        dropped = self.drawn_so_far(game)
        final = wait_steady(lambda: dropped() and arrived(), SETTLE_TIMEOUT,
                            "the window to settle after the drop", key=Placed.pixels)
        return final, seen

    def carry(self, game, grip, drop):
        """Presses the mouse button on `grip` and moves the pointer to `drop`."""
        before = len(game.program.log())
        self.session.run("xdotool", "mousemove", *map(str, grip), "mousedown", "1")

        # The program's title bar asks the compositor to move the window,
        # and the compositor takes the input from it as it starts to; the
        # pointer moves only then, or the compositor would have passed the
        # motion to the program and moved nothing.
        def taken():
            log = game.program.log()[before:]
            asked = log.find(".move(")
            return asked >= 0 and INPUT_TAKEN.search(log, asked)
        wait_until(taken, SETTLE_TIMEOUT, "the compositor to start moving the window")
        for step in range(1, MOVE_STEPS + 1):
            self.session.run("xdotool", "mousemove",
                             *(str(a + (b - a) * step // MOVE_STEPS) for a, b in zip(grip, drop)))

    def assertDrawnAt(self, placed, scale):
        """The window drawn for `scale`: the picture by nearest pixel, the
        caption at the device's resolution. Returns how they look."""
        look = Look(placed, self.picture)
        self.assertEqual(look.picture_differs, 0,
                         f"device pixels of the picture that are not its own pixels enlarged {scale} times")
        if scale > 1:
            self.assertGreaterEqual(look.uneven_share, LEAST_UNEVEN_SHARE,
                                    "the caption is enlarged from a drawing at scale 1, not drawn at 2")
        return look

    def assertSameLogicalHeight(self, plain, double):
        """The caption as tall in logical pixels at scale 2 as at 1, and as
        far from the top of the client area: its designed size."""
        top, bottom = plain.ink_rows
        for seen, wanted in zip(double.ink_rows, (2 * top, 2 * (bottom + 1) - 1)):
            self.assertLessEqual(abs(seen - wanted), INK_SLACK,
                                 f"caption ink on rows {double.ink_rows} at scale 2, {plain.ink_rows} at 1")

    def assertNoFrameHalfDrawn(self, frames, final):
        """Each frame shows either the finished drawing at the new scale,
        every caption and the picture, or none of it: the last drawing
        before, which the compositor enlarges or reduces while the program
        draws anew. Never part of each."""
        finished = [final.image.crop(final.on_screen(area)).rgb for area in TEXT_AREAS]
        for number, frame in enumerate(frames):
            redrawn = [frame.image.crop(frame.on_screen(area)).rgb == done
                       for area, done in zip(TEXT_AREAS, finished)]
            picture = Look(frame, self.picture).picture_differs == 0
            if any(redrawn) and not (all(redrawn) and picture):
                shots.save(frame.image.crop(frame.bounds), f"scales-half-drawn-frame-{number}")
                self.fail(f"frame {number} of {len(frames)} is half drawn: captions redrawn {redrawn}, "
                          f"picture {'redrawn' if picture else 'not redrawn'}")

    def assertCommittedAt(self, game, toplevel, scale, opened_at=None):
        """The surface of `toplevel` is on the output of `scale` alone, and
        each frame the program committed for it was drawn for its logical
        size at the scale the compositor had asked for then (wl_surface v6,
        fractional scaling) or, where it had not, at the scale of an output
        the surface was on or, before it was on any, at `opened_at`, the
        scale of the screen it opened on. The last frame is at `scale`."""
        def on_output():
            surface = surface_scales.surfaces(game.program.log())[toplevel.surface_id]
            return surface if surface.outputs == [scale] else None
        surface = wait_until(on_output, SETTLE_TIMEOUT, f"{toplevel.title!r} on the output of scale {scale} alone")
        print(f"{toplevel.title}: {surface.events}", flush=True)
        self.assertTrue(surface.frames, f"{toplevel.title}: no frame committed")
        for frame in surface.frames:
            self.assertEqual(frame.logical_size, self.logical_size(toplevel), f"{toplevel.title}: {frame}")
            if frame.asked:
                self.assertAlmostEqual(frame.scale, frame.asked, delta=0.01, msg=f"{toplevel.title}: {frame}")
            elif frame.outputs:
                self.assertIn(frame.scale, frame.outputs, f"{toplevel.title}: {frame}")
            elif opened_at:
                self.assertEqual(frame.scale, opened_at, f"{toplevel.title}: {frame}")
        self.assertEqual(surface.frames[-1].scale, scale, f"{toplevel.title}: {surface.frames[-1]}")

    @staticmethod
    def logical_size(toplevel):
        return OUTER_SIZE if toplevel.title == WINDOW_CAPTION else tuple(toplevel.geometry[2:])

    @staticmethod
    def with_geometry(toplevel):
        return toplevel if toplevel.geometry else None

    def main_toplevel(self, game):
        return next(t for t in game.program.toplevels() if t.title == WINDOW_CAPTION)

    def test_dragged_to_each_monitor_the_window_is_drawn_at_its_scale(self):
        game, placed, first = self.start()
        other = next(m for m in self.session.scaled_monitors if m is not first)
        looks = {first.scale: self.assertDrawnAt(placed, first.scale)}
        shots.save(placed.image.crop(placed.bounds), f"scales-01-opened-on-scale-{first.scale}")
        for number, monitor in enumerate([other, first], start=2):
            with self.subTest(to_scale=monitor.scale):
                placed, frames = self.drag(game, placed, monitor)
                shots.save(placed.image.crop(placed.bounds), f"scales-{number:02}-dropped-on-scale-{monitor.scale}")
                looks[monitor.scale] = self.assertDrawnAt(placed, monitor.scale)
                self.assertNoFrameHalfDrawn(frames, placed)
                self.assertCommittedAt(game, self.main_toplevel(game), monitor.scale)
        if len(looks) == 2:  # else a move above has failed already
            self.assertSameLogicalHeight(looks[1], looks[2])

    def test_dialogs_opened_on_the_2x_monitor_are_drawn_at_2x(self):
        game, placed, monitor = self.start()
        double = next(m for m in self.session.scaled_monitors if m.scale == 2)
        if monitor is not double:
            placed, _ = self.drag(game, placed, double)
        self.assertDrawnAt(placed, 2)
        driver.click_at(self.session, *map(int, placement.centre(placed.on_screen(layout.BUTTON2))))
        entry = game.next_dialog(ENTRY_CAPTION)
        self.assertDialogAt2x(game, placed, ENTRY_CAPTION, "scales-entry-dialog-on-scale-2")
        driver.type_text(self.session, "abc")
        driver.key(self.session, "Return")
        entry.wait_closed()
        box = game.next_dialog(TITLE)
        self.assertEqual(box.message(), NOT_AN_INTEGER.format("abc"))
        rect = self.assertDialogAt2x(game, placed, TITLE, "scales-error-report-on-scale-2")
        # The stop sign: the style's 32-pixel drawing, each pixel a 2 x 2
        # block. Accessibility places it in logical pixels, from where it
        # places the box.
        icon_x, icon_y, icon_width, icon_height = box.icon_rect()
        box_x, box_y, _, _ = a11y.extents(box.node)
        icon = (rect[0] + 2 * (icon_x - box_x), rect[1] + 2 * (icon_y - box_y), 2 * icon_width, 2 * icon_height)
        image = screen.grab(self.session)
        self.assertEqual(scaled_drawing.block_share(scaled_drawing.ink(image, icon), image, icon, 2), 0,
                         "the stop sign is smoothed, not enlarged pixel by pixel")
        self.assertStopSign(game, box, icon)
        driver.key(self.session, "Return")
        box.wait_closed()

    def assertDialogAt2x(self, game, main, caption, shot_name):
        """The dialog `caption` is drawn over the main window at twice its
        logical size, its texts at the device's resolution; every frame of
        it is committed at scale 2, unless the compositor asked for another
        before it placed the dialog. Returns where it lies on the screen."""
        toplevel = wait_until(lambda: self.with_geometry(game.program.find_window(caption, SETTLE_TIMEOUT)),
                              SETTLE_TIMEOUT, f"the size of {caption!r}")
        size = tuple(2 * n for n in self.logical_size(toplevel))

        def drawn():
            return placement.appeared(main.image, screen.grab(self.session), size)
        rect = wait_steady(drawn, SETTLE_TIMEOUT, f"{caption!r} on the screen")
        image = screen.grab(self.session)
        shots.save(image.crop(rect), shot_name)
        self.assertTrue(placement.is_inside(rect, main.bounds), f"{caption!r} at {rect}, the game at {main.bounds}")
        self.assertGreaterEqual(scaled_drawing.block_share(scaled_drawing.ink(image, rect), image, rect, 2),
                                LEAST_UNEVEN_SHARE, f"{caption!r} is enlarged from a drawing at scale 1")
        self.assertCommittedAt(game, toplevel, 2, opened_at=2)
        return rect
