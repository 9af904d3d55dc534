"""Where windows lie on the screen and where their close boxes are, read
from screenshots; rectangles are (x, y, width, height)."""

import numpy

import screen

# Pixels of a glyph drawn on a title bar: darker than this in every channel.
DARK = 110
# The least width and height of a glyph, in pixels.
GLYPH_SIZE = 5
# How far a dialog's centre may lie from where it should be, in pixels.
CENTRE_TOLERANCE = 2


def runs(columns):
    """(start, length) of the runs of consecutive numbers in a sorted array."""
    breaks = numpy.flatnonzero(numpy.diff(columns) > 1)
    starts = numpy.concatenate(([columns[0]], columns[breaks + 1]))
    ends = numpy.concatenate((columns[breaks], [columns[-1]]))
    return zip(starts.tolist(), (ends - starts + 1).tolist())


def appeared(before, after, size, least_share=0.8):
    """The rectangle of `size` that appeared between two screenshots: where
    a rectangle that size covers the most changed pixels, provided it is
    mostly changed; the rest may match what was below by chance. None when
    no such rectangle is found."""
    return densest(screen.changed(before, after), size, least_share)


def painted_in(image, colour, size, least_share):
    """The rectangle of `size` most covered by pixels of exactly `colour`,
    provided they cover `least_share` of it; None when none is."""
    return densest((screen.pixels(image) == colour).all(axis=2), size, least_share)


def densest(mask, size, least_share):
    """Where a rectangle of `size` holds the most true pixels of `mask`,
    provided they are `least_share` of it at least."""
    width, height = size
    # Sums over every rectangle of that size, from the sums over the
    # rectangles from the top left corner.
    total = numpy.zeros((mask.shape[0] + 1, mask.shape[1] + 1), numpy.int32)
    total[1:, 1:] = mask.cumsum(axis=0, dtype=numpy.int32).cumsum(axis=1, dtype=numpy.int32)
    covered = total[height:, width:] - total[:-height, width:] - total[height:, :-width] + total[:-height, :-width]
    y, x = numpy.unravel_index(numpy.argmax(covered), covered.shape)
    if covered[y, x] < least_share * width * height:
        return None
    return (int(x), int(y), width, height)


def changed_share(before, after, rect):
    """The share of the pixels of `rect` that differ between two screenshots."""
    return float(screen.changed(before.crop(rect), after.crop(rect)).mean())


def close_box(image, title_bar):
    """The centre of the rightmost glyph drawn dark on a title bar: the close
    box, where GNOME, KDE and Qt's own decorations all put it. What touches
    the bar's edge is a rounded corner showing the desktop, not a glyph."""
    x, y, width, height = title_bar
    dark = screen.pixels(image.crop(title_bar)).max(axis=2) < DARK
    columns = numpy.flatnonzero(dark.any(axis=0))
    for start, length in reversed(list(runs(columns)) if columns.size else []):
        rows = numpy.flatnonzero(dark[:, start:start + length].any(axis=1))
        inside = start + length < width and 0 < rows[0] and rows[-1] < height - 1
        if inside and length >= GLYPH_SIZE and rows[-1] - rows[0] + 1 >= GLYPH_SIZE:
            return (x + start + length // 2, y + int(rows[0] + rows[-1]) // 2)
    raise AssertionError(f"no glyph on the title bar {title_bar}")


def around(rects, margin, bounds):
    """The least rectangle holding `rects`, grown by `margin` within `bounds`."""
    left = max(bounds[0], min(r[0] for r in rects) - margin)
    top = max(bounds[1], min(r[1] for r in rects) - margin)
    right = min(bounds[0] + bounds[2], max(r[0] + r[2] for r in rects) + margin)
    bottom = min(bounds[1] + bounds[3], max(r[1] + r[3] for r in rects) + margin)
    return (left, top, right - left, bottom - top)


def centre(rect):
    x, y, width, height = rect
    return (2 * x + width) / 2, (2 * y + height) / 2


def is_inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return ox <= x and oy <= y and x + width <= ox + owidth and y + height <= oy + oheight


def is_centred_on(inner, outer):
    (cx, cy), (ocx, ocy) = centre(inner), centre(outer)
    return abs(cx - ocx) <= CENTRE_TOLERANCE and abs(cy - ocy) <= CENTRE_TOLERANCE
