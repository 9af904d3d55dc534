"""A window drawn for a monitor of scale 1, 1.5 or 2, judged in the device
pixels a screenshot holds: the picture by nearest pixel, each of its pixels
a scale x scale block at scale 2, a block of 1 or 2 device pixels across
and down at 1.5; text at the device's own resolution and at its designed
logical size."""

import itertools
import math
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


# Where the screenshot's pixel grid may lie against the one the program drew
# on, in device pixels: the compositor places a fractionally scaled window
# on whole device pixels, and a logical pixel's edge may fall half way.
_GRID_SHIFTS = (-1, -0.5, 0, 0.5, 1)
# Which way a device pixel whose centre lies on the edge between two
# pixels of the picture rounds: the painter may pick either.
_EDGE_ROUNDING = (-1e-3, 1e-3)


def nearest_sources(first, count, origin, scale, shift, rounding):
    """For device pixels first ... first + count - 1 along one axis, the
    picture's pixel nearest-pixel scaling shows there, when the picture
    starts at device coordinate `origin` + `shift`."""
    centres = numpy.arange(first, first + count) + 0.5
    return numpy.floor((centres - origin - shift) / scale + rounding).astype(int)


def fractional_differing_pixels(image, rect, picture, origin, scale):
    """How many device pixels in `rect` of `image` differ from `picture`
    scaled by nearest pixel to `scale` and placed with its top left at
    `origin` (device coordinates, possibly fractional), the grids lined up
    as well as they can be. The least count, and the shift it was found at."""
    shown = screen.pixels(image.crop(rect))
    x, y, width, height = rect
    best = None
    for x_shift, y_shift, x_round, y_round in itertools.product(_GRID_SHIFTS, _GRID_SHIFTS,
                                                                _EDGE_ROUNDING, _EDGE_ROUNDING):
        columns = nearest_sources(x, width, origin[0], scale, x_shift, x_round)
        rows = nearest_sources(y, height, origin[1], scale, y_shift, y_round)
        if columns.min() < 0 or rows.min() < 0 or columns.max() >= picture.shape[1] \
                or rows.max() >= picture.shape[0]:
            continue
        differing = int((shown != picture[rows][:, columns]).any(axis=2).sum())
        if best is None or differing < best[0]:
            best = (differing, (x_shift, y_shift))
    if best is None:
        raise AssertionError(f"{rect} lies beyond the picture placed at {origin}")
    return best


def foreign_colours(image, rect, picture):
    """How many pixels in `rect` of `image` wear a colour the picture has
    nowhere: smoothing makes such colours between its pixels."""
    palette = {tuple(colour) for colour in picture.reshape(-1, 3).tolist()}
    shown = screen.pixels(image.crop(rect)).reshape(-1, 3).tolist()
    return sum(1 for colour in shown if tuple(colour) not in palette)


def one_and_a_half_share(inked, image, rect):
    """At scale 1.5, nearest-pixel enlarging from scale 1 repeats one device
    column of every three, and one row of every three. For rows and for
    columns, the share of those repeated pairs touching ink whose two
    pixels differ, at the phase where it is least: none along either where
    text drawn at scale 1 was enlarged, many where it was drawn at the
    device's resolution. The greater of the two."""
    pixels = screen.pixels(image.crop(rect)).astype(int)
    shares = []
    for axis in (0, 1):
        shown = numpy.moveaxis(pixels, axis, 0)
        ink_along = numpy.moveaxis(inked, axis, 0)
        by_phase = []
        for phase in range(3):
            lines = numpy.arange(phase, shown.shape[0] - 1, 3)
            touched = ink_along[lines] | ink_along[lines + 1]
            uneven = (shown[lines] != shown[lines + 1]).any(axis=2)
            if touched.any():
                by_phase.append(float(uneven[touched].mean()))
        if not by_phase:
            raise AssertionError(f"no ink in {rect}")
        shares.append(min(by_phase))
    return max(shares)


def device_rect(origin, rect, scale, margin=0):
    """The whole device pixels a logical rectangle covers at `scale`, drawn
    from device coordinate `origin`, less `margin` pixels at each edge,
    which may hold parts of what lies around it."""
    x, y, width, height = rect
    left = math.ceil(origin[0] + scale * x) + margin
    top = math.ceil(origin[1] + scale * y) + margin
    right = math.floor(origin[0] + scale * (x + width)) - margin
    bottom = math.floor(origin[1] + scale * (y + height)) - margin
    return (left, top, right - left, bottom - top)
