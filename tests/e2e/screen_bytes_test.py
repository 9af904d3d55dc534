"""Screen pixels read from an X server of either byte order: the server
stores each 32-bit pixel word least significant byte first on x86 and arm,
most significant first on s390x."""

import struct
import unittest

import screen

# Two rows of two pixels, (r, g, b), each row padded with one word.
PIXELS = [[(0x12, 0x34, 0x56), (0xFF, 0x00, 0x80)],
          [(0x01, 0x02, 0x03), (0xA0, 0xB0, 0xC0)]]
PADDING = 0xDEADBEEF


def server_image(word_format):
    """The rows as the server sends them: red in bits 16 to 23 of each word,
    green in 8 to 15, blue in 0 to 7, the top byte unused (set here, as a
    server may leave anything there)."""
    raw = b""
    for row in PIXELS:
        for r, g, b in row:
            raw += struct.pack(word_format, 0xEE000000 | r << 16 | g << 8 | b)
        raw += struct.pack(word_format, PADDING)
    return raw


class ScreenBytesTest(unittest.TestCase):
    def test_both_byte_orders_give_the_same_colours(self):
        expected = bytes(channel for row in PIXELS for pixel in row for channel in pixel)
        for name, order, word_format in (("least significant byte first", screen.LSB_FIRST, "<I"),
                                         ("most significant byte first", screen.MSB_FIRST, ">I")):
            with self.subTest(name):
                rgb = screen.rgb_of_words(server_image(word_format), 2, 2, 12, order)
                self.assertEqual(rgb.hex(" "), expected.hex(" "))

    def test_an_unknown_byte_order_is_refused(self):
        with self.assertRaisesRegex(RuntimeError, "unknown byte order"):
            screen.rgb_of_words(server_image("<I"), 2, 2, 12, 2)


if __name__ == "__main__":
    unittest.main()
