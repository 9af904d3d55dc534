"""A tiny RGB canvas with the few hard-edged drawing operations the artwork needs.

Coordinates are in pixels, y pointing down; pixel (x, y) covers the square
[x, x+1) x [y, y+1) and is tested at its centre (x + 0.5, y + 0.5).
No antialiasing: every pixel gets exactly one of the colours drawn.
"""

import math


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[tuple(background)] * width for _ in range(height)]

    def get(self, x, y):
        return self.pixels[y][x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rows(self):
        """Rows top to bottom, each a list of (r, g, b)."""
        return self.pixels

    def fill_polygon(self, points, colour):
        """Even-odd scanline fill of a closed polygon given as (x, y) points."""
        n = len(points)
        if n < 3:
            return
        ys = [p[1] for p in points]
        top = max(0, int(math.floor(min(ys))))
        bottom = min(self.height - 1, int(math.ceil(max(ys))))
        for py in range(top, bottom + 1):
            cy = py + 0.5
            crossings = []
            for i in range(n):
                x0, y0 = points[i]
                x1, y1 = points[(i + 1) % n]
                if (y0 <= cy < y1) or (y1 <= cy < y0):
                    crossings.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                # pixels whose centre lies in [a, b)
                first = max(0, int(math.ceil(a - 0.5)))
                last = min(self.width - 1, int(math.ceil(b - 0.5)) - 1)
                row = self.pixels[py]
                for px in range(first, last + 1):
                    row[px] = colour

    def disc(self, cx, cy, radius, colour):
        """Every pixel whose centre is within radius of (cx, cy)."""
        r2 = radius * radius
        for py in range(int(math.floor(cy - radius)), int(math.ceil(cy + radius)) + 1):
            if not 0 <= py < self.height:
                continue
            dy = py + 0.5 - cy
            row = self.pixels[py]
            for px in range(int(math.floor(cx - radius)), int(math.ceil(cx + radius)) + 1):
                dx = px + 0.5 - cx
                if 0 <= px < self.width and dx * dx + dy * dy <= r2:
                    row[px] = colour

    def stamp_path(self, points, radius, colour):
        """A round pen of the given radius dragged through closely spaced points."""
        for x, y in points:
            self.disc(x, y, radius, colour)
