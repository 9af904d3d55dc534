"""What the screen shows: screenshots of the X server, read pixel by pixel."""

import collections
import re
import struct
import subprocess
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
    return (numpy.abs(pixels(after).astype(numpy.int16) - pixels(before)) > TOLERANCE).any(axis=2)


def _parse_ppm(data):
    # "P6 <width> <height> 255" and one whitespace byte, then the pixels, whose
    # first bytes may look like whitespace too; ImageMagick writes no comments.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        raise ValueError(f"not an 8-bit PPM: {data[:20]!r}")
    width, height = int(header.group(1)), int(header.group(2))
    pixels = data[header.end():header.end() + 3 * width * height]
    if len(pixels) != 3 * width * height:
        raise ValueError(f"a {width}x{height} PPM with {len(pixels)} bytes of pixels")
    return Image(width, height, pixels)


def grab(session):
    """A screenshot of the whole screen."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                          env=session.env, capture_output=True, timeout=20, check=True).stdout
    return _parse_ppm(data)
