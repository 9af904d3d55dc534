"""A window drawn for a monitor of scale 1 or 2, judged in the device pixels
a screenshot holds: the picture by nearest pixel, each of its pixels a
scale x scale block; text at the device's own resolution and at its
designed logical size."""

import os
import struct

import numpy

import screen

PICTURE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "Image1.bmp")
# A device pixel belongs to a caption's ink when a channel differs from the
# background under it by more than this: the anti-aliased fringe counts.
INK_CONTRAST = 40


def read_picture():
    """The game's picture, as compiled in: a 24-bit bitmap, as rows of RGB."""
    with open(PICTURE_FILE, "rb") as bitmap:
        data = bitmap.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError(f"{PICTURE_FILE}: {bits} bits per pixel, not 24")
    stride = (3 * width + 3) // 4 * 4
    rows = numpy.frombuffer(data, numpy.uint8, stride * abs(height), offset).reshape(abs(height), stride)
    rgb = rows[:, :3 * width].reshape(abs(height), width, 3)[:, :, ::-1]
    return rgb[::-1] if height > 0 else rgb  # a positive height stores the rows bottom up


def enlarged(picture, scale):
    """`picture` as nearest-pixel scaling shows it at `scale`."""
    return picture.repeat(scale, axis=0).repeat(scale, axis=1)


def differing_pixels(image, rect, expected):
    """How many pixels of `image` in `rect` differ from the array `expected`."""
    shown = screen.pixels(image.crop(rect))
    return int((shown != expected).any(axis=2).sum())


def ink(image, rect):
    """Where text is drawn in `rect` of `image`, on the background colour
    that covers most of it: a height x width array of booleans."""
    pixels = screen.pixels(image.crop(rect)).astype(int)
    background = numpy.array(image.crop(rect).commonest()[0])
    return (numpy.abs(pixels - background) > INK_CONTRAST).any(axis=2)


def ink_rows(inked):
    """(first, last) row holding ink."""
    rows = numpy.flatnonzero(inked.any(axis=1))
    if rows.size == 0:
        raise AssertionError("no text drawn where a caption should be")
    return int(rows[0]), int(rows[-1])


def block_share(inked, image, rect, scale):
    """The share of scale x scale blocks touching ink whose pixels are not
    all one colour: none where text drawn at scale 1 was enlarged pixel by
    pixel, most where it was drawn at the device's resolution. Blocks start
    at the top left of `rect`, a logical pixel's corner."""
    pixels = screen.pixels(image.crop(rect))
    height, width = (inked.shape[0] // scale) * scale, (inked.shape[1] // scale) * scale
    blocks = pixels[:height, :width].reshape(height // scale, scale, width // scale, scale, 3)
    uneven = (blocks != blocks[:, :1, :, :1]).any(axis=(1, 3, 4))
    touched = inked[:height, :width].reshape(height // scale, scale, width // scale, scale).any(axis=(1, 3))
    return float(uneven[touched].mean()) if touched.any() else 0.0
