"""The window as it first appears: place, caption, icon and controls."""

import re
import signal

import a11y
import layout
from base import E2ETestCase
from game import Game
from messages import WINDOW_CAPTION

FRAME = (274, 157, 499, 390)

# Role, accessible name and where it sits: (x, y) or (x, y, width, height)
# in client coordinates. Labels size themselves to their text.
CONTROLS = [
    ("push button", "Nuovo numero segreto", layout.BUTTON1),
    ("push button", "Proponi un numero", layout.BUTTON2),
    ("push button", "CHIUDI", layout.CHIUDI),
    ("label", "maggiore", (24, 32)),  # the symbols, read in words
    ("label", "minore", (24, 72)),
    ("label", "uguale", (16, 112)),
    ("label", "(maggiore)", (56, 40)),
    ("label", "(minore)", (56, 80)),
    ("label", "(uguale)", (56, 120)),
    ("label", "Disegno di Giulia, 6 anni", (296, 312)),
    ("image", "Disegno di una bambina", layout.PICTURE),
]


def icon_sizes(xprop_output):
    """The (width, height, opaque pixel count) of each image in _NET_WM_ICON."""
    values = [int(v) for v in re.findall(r"\d+", xprop_output.partition("=")[2])]
    images = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        pixels = values[2:2 + width * height]
        images.append((width, height, sum(1 for p in pixels if p >> 24)))
        values = values[2 + width * height:]
    return images


class StartTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.game = Game(cls.session)
        cls.addClassCleanup(cls.game.stop)
        cls.game.wait_ready()

    def xprop(self, *names):
        return self.session.run("xprop", "-id", self.game.window, "-notype", *names)

    def test_frame_sits_at_designed_place_and_size(self):
        self.assertEqual(self.game.program.frame_rect(), FRAME)

    def test_caption_and_class(self):
        out = self.xprop("WM_NAME", "_NET_WM_NAME", "WM_CLASS")
        self.assertIn(f'WM_NAME = "{WINDOW_CAPTION}"', out)
        self.assertIn(f'_NET_WM_NAME = "{WINDOW_CAPTION}"', out)
        self.assertIn('WM_CLASS = "trambello", "trambello"', out)

    def test_icon_has_a_drawn_32x32_image(self):
        out = self.xprop("-f", "_NET_WM_ICON", "32c", " = $0+", "_NET_WM_ICON")
        sizes = {(w, h): opaque for w, h, opaque in icon_sizes(out)}
        self.assertIn((32, 32), sizes, f"icon sizes: {sorted(sizes)}")
        self.assertGreater(sizes[(32, 32)], 32 * 32 // 10, "the 32x32 icon is nearly empty")

    def test_controls_are_exposed_where_designed(self):
        window = self.game.main_window()
        left, top, _, _ = self.game.program.client_rect()
        for role, name, place in CONTROLS:
            with self.subTest(role=role, name=name):
                x, y, width, height = a11y.extents(a11y.find_one(window, role, name))
                self.assertEqual((x - left, y - top, width, height)[:len(place)], place)

    def test_first_button_has_the_focus(self):
        self.game.wait_active()  # the window manager activates it in its own time
        self.assertTrue(a11y.has_state(self.game.push_button("Nuovo numero segreto"), "focused"))
        self.assertFalse(a11y.has_state(self.game.push_button("Proponi un numero"), "focused"))

    def test_background_is_a_plain_grey(self):
        # The workspace colour fills everything no control covers.
        image = self.game.grab()
        colour = self.game.background(image)
        self.assertEqual(len(set(colour)), 1, f"{colour} is not a grey")
        bare_strip = self.game.client_crop(image, (240, 8, 48, 190))
        self.assertEqual(bare_strip.commonest(), (colour, 1.0))


class WithoutWindowManagerTest(E2ETestCase):
    """With nobody to add a frame, the client area takes the designed bounds."""

    def test_client_area_takes_designed_bounds(self):
        _, game = self.start_bare_program()
        self.assertEqual(game.client_rect(), FRAME)
        game.send(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0)
