"""What the screen shows: screenshots of the X server, read pixel by pixel."""

import collections
import ctypes
import ctypes.util
import functools
import struct
import zlib

import numpy

# Two screenshots of one scene may differ a little where the compositor
# dithers its desktop (mutter's gradient): a pixel has changed when one of
# its channels moved by more than this.
TOLERANCE = 12


class Image:
    """An RGB image; pixels are (r, g, b) tuples, rectangles (x, y, width, height)."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x},{y} is off the {self.width}x{self.height} image")
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, rect):
        x, y, width, height = rect
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise IndexError(f"rectangle {rect} is not inside the {self.width}x{self.height} image")
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + width)]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def commonest(self):
        """The colour covering most of the image, and the share it covers."""
        counts = collections.Counter(self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3))
        colour, count = counts.most_common(1)[0]
        return tuple(colour), count / (self.width * self.height)

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[3 * self.width * r:3 * self.width * (r + 1)]
                       for r in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n")
            for kind, data in ((b"IHDR", header), (b"IDAT", zlib.compress(raw)), (b"IEND", b"")):
                png.write(struct.pack(">I", len(data)) + kind + data)
                png.write(struct.pack(">I", zlib.crc32(kind + data)))


def pixels(image):
    """The image as a height x width x 3 array of bytes."""
    return numpy.frombuffer(image.rgb, numpy.uint8).reshape(image.height, image.width, 3)


def changed(before, after):
    """Where two images of one size differ by more than dithering: a
    height x width array of booleans."""
    old, new = pixels(before), pixels(after)
    return (numpy.maximum(old, new) - numpy.minimum(old, new) > TOLERANCE).any(axis=2)



def drawn_box(image, colour):
    """(x, y, width, height) around every pixel of the image that is not
    `colour`, or None where the whole image is that colour."""
    off = (numpy.abs(pixels(image).astype(int) - numpy.array(colour)) > TOLERANCE).any(axis=2)
    rows, columns = numpy.nonzero(off)
    if columns.size == 0:
        return None
    x, y = int(columns.min()), int(rows.min())
    return (x, y, int(columns.max()) - x + 1, int(rows.max()) - y + 1)

class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to the colour masks."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


_ALL_PLANES, _Z_PIXMAP = 0xFFFFFFFF, 2
LSB_FIRST, MSB_FIRST = 0, 1
# The 24-bit screens of Xvfb and of Xorg's dummy driver: each pixel a 32-bit
# word, blue in its lowest byte. The server stores the word in its own byte
# order: least significant byte first on x86 and arm, most significant first
# on s390x.
_WORD_MASKS = (0xFF0000, 0xFF00, 0xFF)


def rgb_of_words(raw, width, height, bytes_per_line, byte_order):
    """Red, green and blue bytes of each pixel of a screen image whose pixels
    are 32-bit words (red, green and blue in the word's bits 16, 8 and 0),
    stored in the server's byte order; rows may end in padding."""
    if byte_order not in (LSB_FIRST, MSB_FIRST):
        raise RuntimeError(f"screen pixels in an unknown byte order: {byte_order}")
    words = numpy.frombuffer(raw, numpy.uint8).reshape(height, bytes_per_line // 4, 4)[:, :width]
    # Where red, green and blue lie in each word's four bytes.
    channels = [2, 1, 0] if byte_order == LSB_FIRST else [1, 2, 3]
    return words[:, :, channels].tobytes()


@functools.cache
def _xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for name in ("XCloseDisplay", "XDefaultScreen"):
        getattr(xlib, name).argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    for name in ("XDisplayWidth", "XDisplayHeight"):
        getattr(xlib, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
    return xlib


def grab(session, rect=None):
    """A screenshot of the whole screen, or of its rectangle `rect`, read
    from the X server itself: a quarter of the time a screenshot program
    takes."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(session.env["DISPLAY"].encode())
    if not display:
        raise RuntimeError(f"cannot open the display {session.env['DISPLAY']}")
    try:
        number = xlib.XDefaultScreen(display)
        x, y, width, height = rect or (0, 0, xlib.XDisplayWidth(display, number),
                                       xlib.XDisplayHeight(display, number))
        address = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, width, height,
                                 _ALL_PLANES, _Z_PIXMAP)
        if not address:
            raise RuntimeError("the X server gave no image of the screen")
        try:
            image = _XImage.from_address(address)
            found = (image.bits_per_pixel, image.red_mask, image.green_mask, image.blue_mask)
            if found != (32, *_WORD_MASKS):
                raise RuntimeError(f"screen pixels of an unknown format: {found}")
            raw = ctypes.string_at(image.data, image.bytes_per_line * height)
            layout = (image.bytes_per_line, image.byte_order)
        finally:
            xlib.XDestroyImage(address)
    finally:
        xlib.XCloseDisplay(display)
    return Image(width, height, rgb_of_words(raw, width, height, *layout))
