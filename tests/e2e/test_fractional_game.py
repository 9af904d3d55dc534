"""The game on a desktop of one monitor at scale 1.5, as on a laptop set to
150 % (GNOME's mutter or KDE's KWin, nested). The compositor tells the
program 1.5 (wp_fractional_scale_v1), and the program draws its window at
1.5 device pixels a logical pixel, handing the compositor the logical size
through a viewport (wp_viewporter): on the screen the window is its
designed size times 1.5, the picture drawn by nearest pixel, each of its
pixels a block of 1 or 2 device pixels across and down with no colour the
picture lacks, the captions at the device's resolution in their designed
size. The entry dialog opened with the game's button is drawn at 1.5 too.
Judged from screenshots, and from what the compositor and the program said
to each other (WAYLAND_DEBUG)."""

import re

import numpy

import driver
import layout
import placement
import program_end
import scaled_drawing
import screen
import shots
import surface_scales
import wayland_program
from base import E2ETestCase
from messages import ENTRY_CAPTION, WINDOW_CAPTION
from session import GNOME_FRACTIONAL
from test_scales_game import CAPTION_AREA, INK_SLACK, OUTER_SIZE, PICTURE_SHOWN, TEXT_AREAS
from waiting import wait_steady, wait_until

DECORATION = wayland_program.DECORATION
FRACTION = surface_scales.FRACTION
SETTLE_TIMEOUT = 30
# Around each caption with ink enough to judge: the labels, the signs, the
# flat button's; the credit under the picture is too faint.
CAPTION_AREAS = TEXT_AREAS[:4] + [layout.CHIUDI]
# Of the device pixel pairs that enlarging from scale 1 would make alike,
# the share a caption drawn at 1.5 has unlike, along rows or columns,
# whichever is more: none once enlarged; from 0.39 for the signs' broad
# strokes to 0.75 on this machine.
LEAST_UNEVEN_SHARE = 0.25
# Device pixels left out at the edges of the picture, where the pixels of
# the frame around it may be drawn into its first or last.
PICTURE_MARGIN = 2
# A row or column of the window belongs to the client area where more than
# this many of its pixels wear the client area's background: no caption of
# a title bar has so many of one colour.
MIN_RUN = wayland_program.MIN_RUN
# The client area's size, Qt's decorations left out.
CLIENT_SIZE = (OUTER_SIZE[0] - DECORATION[0] - DECORATION[1], OUTER_SIZE[1] - DECORATION[2] - DECORATION[3])
# The compositor draws the title bar and borders, as the program's log says
# (xdg-decoration's server-side mode).
SERVER_SIDE_DECORATION = re.compile(r"zxdg_toplevel_decoration_v1[@#]\d+\.configure\(2\)")
# A window's size on the screen may differ from its designed size times
# the scale by this much, in device pixels: the compositor rounds the
# place and size of a fractionally scaled window to whole pixels.
ROUNDING = 1


class Placed:
    """The main window found in a screenshot: its bounds on the X screen
    with whatever frame is drawn around it, Qt's or the compositor's, the
    bounds of its client area, and the screen's pixels to a logical pixel."""

    def __init__(self, image, bounds, client, scale):
        self.image, self.bounds, self.client, self.scale = image, bounds, client, scale

    @property
    def client_origin(self):
        return self.client[:2]

    def on_screen(self, rect, margin=0):
        """The device pixels a rectangle of the client area covers wholly."""
        return scaled_drawing.device_rect(self.client_origin, rect, self.scale, margin)

    def pixels(self):
        return self.image.crop(self.bounds).rgb


class FractionalScaleTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.picture = scaled_drawing.read_picture()
        cls.monitor = cls.session.scaled_monitors[0]

    @property
    def screen_scale(self):
        """Pixels of the screenshot to a logical pixel."""
        return 1 if self.monitor.reduced_because else self.monitor.scale

    def skip_where_no_device_pixels(self):
        """Skips the rest of a test on a screen that shows no device pixels."""
        if self.monitor.reduced_because:
            self.skipTest(self.monitor.reduced_because)

    def start(self):
        """A fresh game, its window as drawn on the screen once the
        compositor has shown every frame drawn for it at the scale it asked."""
        game = self.start_game()
        if self.session.platform == GNOME_FRACTIONAL:
            game.program.expect_end(0, program_end.STALE_DEVICE_PIXEL_RATIO)
        self.assertCommittedAtScale(game, self.main_toplevel(game))
        until = len(game.program.log())

        def found():
            if not surface_scales.shown(game.program.log(), self.main_toplevel(game).surface_id, until):
                return None
            return self.find_window()
        try:
            placed = wait_steady(found, SETTLE_TIMEOUT, "the window drawn at its scale", key=Placed.pixels)
        except AssertionError:
            self.keep_screen("fractional-start-failed")
            raise
        return game, placed

    def keep_screen(self, name):
        shots.save(screen.grab(self.session), name)
        shots.save(self.session.empty_screen, name + "-empty")

    def find_window(self):
        """The window as drawn now, if there is one with a client area."""
        image = screen.grab(self.session)
        bounds = wayland_program.window_bounds(image, self.session.empty_screen)
        client = bounds and self.client_area(image, bounds)
        return client and Placed(image, bounds, client, self.screen_scale)

    @staticmethod
    def client_area(image, bounds):
        """Where the client area lies in a window's bounds: the rows and
        columns its background colour, the window's commonest, fills."""
        window = image.crop(bounds)
        background = numpy.array(window.commonest()[0])
        filled = (screen.pixels(window) == background).all(axis=2)
        rows = numpy.flatnonzero(filled.sum(axis=1) > MIN_RUN)
        columns = numpy.flatnonzero(filled.sum(axis=0) > MIN_RUN)
        if rows.size == 0 or columns.size == 0:
            return None
        return (bounds[0] + int(columns[0]), bounds[1] + int(rows[0]),
                int(columns[-1] - columns[0] + 1), int(rows[-1] - rows[0] + 1))

    @staticmethod
    def client_size(game):
        """The client area's designed size: all of the window where the
        compositor draws the decorations, the window less Qt's otherwise."""
        return OUTER_SIZE if SERVER_SIDE_DECORATION.search(game.program.log()) else CLIENT_SIZE

    def main_toplevel(self, game):
        return next(t for t in game.program.toplevels() if t.title == WINDOW_CAPTION)

    def assertCommittedAtScale(self, game, toplevel, logical_size=OUTER_SIZE):
        """The compositor told the surface of `toplevel` the monitor's
        fractional scale (preferred_scale in 120ths), and every frame the
        program committed for it since stands for its logical size at that
        scale: a buffer of the size times 1.5, rounded, scaled through a
        viewport. Returns the surface's last frame."""
        scale = self.monitor.scale

        def asked():
            surface = surface_scales.surfaces(game.program.log())[toplevel.surface_id]
            return surface if surface.fractional and surface.asked == scale and any(
                frame.asked == scale for frame in surface.frames) else None
        try:
            surface = wait_until(asked, SETTLE_TIMEOUT, f"a frame of {toplevel.title!r} after the "
                                 f"compositor asked for {scale} ({round(scale * FRACTION)} in 120ths)")
        except AssertionError:
            surface = surface_scales.surfaces(game.program.log())[toplevel.surface_id]
            raise AssertionError(f"{toplevel.title}: {surface.events}, frames {surface.frames}") from None
        print(f"{toplevel.title}: {surface.events}", flush=True)
        for frame in surface.frames:
            if frame.asked != scale:
                continue  # drawn before the compositor had said
            self.assertEqual(frame.logical_size, tuple(logical_size), f"{toplevel.title}: {frame}")
            for device, logical in zip(frame.size, logical_size):
                self.assertLessEqual(abs(device - scale * logical), 0.5, f"{toplevel.title}: {frame}")
        return surface.frames[-1]

    def test_the_window_is_drawn_at_one_and_a_half(self):
        game, placed = self.start()
        shots.save(placed.image.crop(placed.bounds), "fractional-01-window")
        self.skip_where_no_device_pixels()
        for shown, designed in zip(placed.client[2:], self.client_size(game)):
            self.assertLessEqual(abs(shown - placed.scale * designed), ROUNDING,
                                 f"the client area covers {placed.client} on the screen, designed "
                                 f"{self.client_size(game)} at {placed.scale}")
        self.assertPictureByNearestPixel(placed)
        for area in CAPTION_AREAS:
            with self.subTest(caption_area=area):
                self.assertCrisp(placed.image, placed.on_screen(area))
        self.assertDesignedHeight(placed)

    def test_the_entry_dialog_is_drawn_at_one_and_a_half(self):
        game, placed = self.start()
        button = placed.on_screen(layout.BUTTON2)
        driver.click_at(self.session, *map(int, placement.centre(button)))
        entry = game.next_dialog(ENTRY_CAPTION)
        toplevel = wait_until(lambda: self.with_geometry(game.program.find_window(ENTRY_CAPTION, SETTLE_TIMEOUT)),
                              SETTLE_TIMEOUT, f"the size of {ENTRY_CAPTION!r}")
        frame = self.assertCommittedAtScale(game, toplevel, toplevel.geometry[2:])
        size = frame.size if self.screen_scale != 1 else frame.logical_size
        rect = wait_steady(lambda: placement.appeared(placed.image, screen.grab(self.session), size),
                           SETTLE_TIMEOUT, f"{ENTRY_CAPTION!r} on the screen, {size[0]} x {size[1]}")
        image = screen.grab(self.session)
        shots.save(image.crop(rect), "fractional-02-entry-dialog")
        self.assertTrue(placement.is_inside(rect, placed.bounds), f"{ENTRY_CAPTION!r} at {rect}, "
                        f"the game at {placed.bounds}")
        driver.key(self.session, "Escape")
        entry.wait_closed()
        self.skip_where_no_device_pixels()
        self.assertCrisp(image, rect)

    @staticmethod
    def with_geometry(toplevel):
        return toplevel if toplevel.geometry else None

    def assertPictureByNearestPixel(self, placed):
        """The picture shown scaled by nearest pixel at 1.5: every device
        pixel one of the picture's own, each of its pixels a block of 1 or
        2 device pixels, in the order of the picture."""
        left, top, width, height = PICTURE_SHOWN
        shown = placed.on_screen(PICTURE_SHOWN, PICTURE_MARGIN)
        origin = (placed.client_origin[0] + placed.scale * left, placed.client_origin[1] + placed.scale * top)
        picture = self.picture[:height, :width]
        foreign = scaled_drawing.foreign_colours(placed.image, shown, picture)
        differing, shift = scaled_drawing.fractional_differing_pixels(placed.image, shown, picture, origin,
                                                                      placed.scale)
        if foreign or differing:
            shots.save(placed.image.crop(shown), "fractional-picture-as-shown")
        self.assertEqual(foreign, 0, "device pixels of the picture in colours the picture has nowhere: smoothed")
        self.assertEqual(differing, 0, f"device pixels of the picture that are not its pixels scaled by "
                         f"nearest pixel to {placed.scale}, at the best alignment (shifted {shift})")

    def assertCrisp(self, image, rect):
        """Text in `rect` drawn at the device's resolution, not a drawing at
        scale 1 enlarged."""
        inked = scaled_drawing.ink(image, rect)
        share = scaled_drawing.one_and_a_half_share(inked, image, rect)
        self.assertGreaterEqual(share, LEAST_UNEVEN_SHARE,
                                f"text in {rect} is enlarged from a drawing at scale 1, not drawn at 1.5")

    def assertDesignedHeight(self, placed):
        """The caption as tall in logical pixels as the program draws it at
        scale 1 on a plain X server, and as far from the client area's top."""
        bare, program = self.start_bare_program()
        x, y, _, _ = program.client_rect()
        plain_area = (x + CAPTION_AREA[0], y + CAPTION_AREA[1], *CAPTION_AREA[2:])
        plain_image = screen.grab(bare)
        top, bottom = scaled_drawing.ink_rows(scaled_drawing.ink(plain_image, plain_area))
        # Rows counted from the client area's top at either scale.
        area = placed.on_screen(CAPTION_AREA)
        seen = scaled_drawing.ink_rows(scaled_drawing.ink(placed.image, area))
        offset = area[1] - placed.client_origin[1]
        scale, above = placed.scale, CAPTION_AREA[1]
        for row, wanted in zip(seen, (scale * (above + top), scale * (above + bottom + 1) - 1)):
            self.assertLessEqual(abs(row + offset - wanted), INK_SLACK,
                                 f"caption ink on rows {seen} at {scale}, {(top, bottom)} at 1")
