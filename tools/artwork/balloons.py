"""The program's icon: two balloons on strings, a red one behind and to the
left of a green one.

The drawing is described once, in a unit square (y down), and rendered at any
size: hard-edged in the 16-colour VGA palette for the 32 x 32 .ico, and
antialiased in full colour for the launcher PNGs.
"""

import math

from felt import smooth

VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, SILVER = VGA[0], VGA[1], VGA[2], VGA[7]
RED, LIME, WHITE = VGA[9], VGA[10], VGA[15]


class Balloon:
    def __init__(self, cx, cy, rx, ry, body, shade):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.body, self.shade = body, shade
        bottom = cy + ry
        self.knot = [(cx, bottom - 0.03), (cx + 0.045, bottom + 0.055), (cx - 0.045, bottom + 0.055)]
        self.knot_bottom = (cx, bottom + 0.05)

    def distance(self, x, y):
        """Approximate signed distance to the balloon's edge (negative inside)."""
        return min(_ellipse_distance(x, y, self.cx, self.cy, self.rx, self.ry),
                   _polygon_distance(x, y, self.knot))

    def shaded(self, x, y):
        """The far side, away from the light at the upper left."""
        return _ellipse_distance(x, y, self.cx - 0.07, self.cy - 0.08,
                                 self.rx * 1.02, self.ry * 1.0) > 0

    def highlight(self, x, y):
        # a small oval tilted with the balloon's curve, upper left
        hx, hy = self.cx - 0.095, self.cy - 0.11
        angle = math.radians(35)
        u = (x - hx) * math.cos(angle) + (y - hy) * math.sin(angle)
        v = -(x - hx) * math.sin(angle) + (y - hy) * math.cos(angle)
        return (u / 0.045) ** 2 + (v / 0.075) ** 2 <= 1.0


RED_BALLOON = Balloon(0.37, 0.33, 0.215, 0.255, RED, MAROON)
GREEN_BALLOON = Balloon(0.625, 0.44, 0.215, 0.255, LIME, GREEN)
BALLOONS = (RED_BALLOON, GREEN_BALLOON)  # back to front


def _string(balloon, points):
    return smooth([balloon.knot_bottom] + points, closed=False, steps=24)


STRINGS = (
    _string(RED_BALLOON, [(0.35, 0.74), (0.40, 0.86), (0.38, 0.97)]),
    _string(GREEN_BALLOON, [(0.60, 0.83), (0.57, 0.90), (0.56, 0.97)]),
)
STRING_COLOUR = BLACK


def _ellipse_distance(x, y, cx, cy, rx, ry):
    dx, dy = x - cx, y - cy
    f = math.sqrt((dx / rx) ** 2 + (dy / ry) ** 2)
    if f == 0:
        return -min(rx, ry)
    gx, gy = dx / (rx * rx * f), dy / (ry * ry * f)
    return (f - 1.0) / math.hypot(gx, gy)


def _segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / length2))
    return math.hypot(x - ax - t * vx, y - ay - t * vy)


def _polygon_distance(x, y, polygon):
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    d = min(_segment_distance(x, y, a, b) for a, b in edges)
    inside = False
    for (x0, y0), (x1, y1) in edges:
        if (y0 <= y < y1) or (y1 <= y < y0):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return -d if inside else d


def _string_distance(x, y, string, reach):
    xs = [p[0] for p in string]
    ys = [p[1] for p in string]
    if not (min(xs) - reach <= x <= max(xs) + reach and min(ys) - reach <= y <= max(ys) + reach):
        return math.inf
    return min(_segment_distance(x, y, a, b) for a, b in zip(string, string[1:]))


def _string_x(string, y):
    """Where a string crosses the height y, or None above or below it."""
    for (x0, y0), (x1, y1) in zip(string, string[1:]):
        if y0 <= y < y1:
            return x0 + (y - y0) * (x1 - x0) / (y1 - y0)
    return None


def _outline_width(size):
    """Pen width in pixels: one pixel up to 32 x 32, then growing with the icon."""
    return max(1.0, size / 36.0)


def _sample(x, y, line, string_half):
    """The colour at one point of the unit square; line is the outline width."""
    colour = SILVER
    for string in STRINGS:
        if _string_distance(x, y, string, string_half) <= string_half:
            colour = STRING_COLOUR
    for balloon in BALLOONS:
        d = balloon.distance(x, y)
        if d > 0:
            continue
        if d > -line:
            colour = BLACK
        elif balloon.highlight(x, y):
            colour = WHITE
        elif balloon.shaded(x, y):
            colour = balloon.shade
        else:
            colour = balloon.body
    return colour


def paletted(size):
    """Hard-edged rendering as rows of VGA palette indices.

    Each pixel is judged at its centre; a balloon's outline is the ring of its
    own pixels that touch the outside, so it is exactly one pixel wide and
    never broken. Strings are one pixel wide lines.
    """
    pixel = 1.0 / size

    def centre(i):
        return (i + 0.5) * pixel

    grid = [[SILVER] * size for _ in range(size)]
    for string in STRINGS:
        # one pixel per row, stepping sideways no more than one pixel at a time
        previous = None
        for row in range(size):
            x = _string_x(string, centre(row))
            if x is None:
                continue
            col = min(size - 1, max(0, int(x * size)))
            if previous is not None:
                while abs(col - previous) > 1:
                    previous += 1 if col > previous else -1
                    grid[row - 1][previous] = STRING_COLOUR
            grid[row][col] = STRING_COLOUR
            previous = col
    for balloon in BALLOONS:
        inside = [[balloon.distance(centre(c), centre(r)) <= 0 for c in range(size)]
                  for r in range(size)]

        def body(c, r):
            return 0 <= c < size and 0 <= r < size and inside[r][c]

        for r in range(size):
            for c in range(size):
                if not inside[r][c]:
                    continue
                x, y = centre(c), centre(r)
                if not (body(c - 1, r) and body(c + 1, r) and body(c, r - 1) and body(c, r + 1)):
                    grid[r][c] = BLACK
                elif balloon.highlight(x, y):
                    grid[r][c] = WHITE
                elif balloon.shaded(x, y):
                    grid[r][c] = balloon.shade
                else:
                    grid[r][c] = balloon.body
    return [[VGA.index(colour) for colour in row] for row in grid]


def smooth_rgba(size):
    """Antialiased full-colour rendering as rows of opaque (r, g, b, a)."""
    samples = max(2, min(4, 256 // size))
    line = _outline_width(size) / size
    string_half = 0.5 * max(1.0, size / 40.0) / size
    rows = []
    for r in range(size):
        row = []
        for c in range(size):
            total = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (c + (sx + 0.5) / samples) / size
                    y = (r + (sy + 0.5) / samples) / size
                    colour = _sample(x, y, line, string_half)
                    for k in range(3):
                        total[k] += colour[k]
            n = samples * samples
            row.append(tuple((t + n // 2) // n for t in total) + (255,))
        rows.append(row)
    return rows
