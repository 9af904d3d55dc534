"""Felt-pen drawing on a Canvas: smooth curves through a few points, drawn
with a slightly unsteady hand.

An outline is a thick round pen that wanders a little off the ideal curve
(a slow wobble along its length) and overshoots where a closed shape ends.
A fill is the same shape coloured in separately: nudged a pixel or two to
one side and a bit inside, with its own wobble, so it never quite meets the
outline -- a thin strip of paper shows on one side, colour spills on the other.
"""

import math


def _catmull_rom(p0, p1, p2, p3, steps):
    out = []
    for i in range(steps):
        t = i / steps
        t2 = t * t
        t3 = t2 * t
        out.append(tuple(
            0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t
                   + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                   + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
            for k in (0, 1)))
    return out


def smooth(points, closed, steps=16):
    """A dense polyline through the given points (Catmull-Rom)."""
    n = len(points)
    out = []
    if closed:
        for i in range(n):
            out += _catmull_rom(points[i - 1], points[i], points[(i + 1) % n],
                                points[(i + 2) % n], steps)
    else:
        ext = [points[0]] + list(points) + [points[-1]]
        for i in range(1, n):
            out += _catmull_rom(ext[i - 1], ext[i], ext[i + 1], ext[i + 2], steps)
        out.append(points[-1])
    return out


def ellipse(cx, cy, rx, ry, count=24, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / count),
             cy + ry * math.sin(start + 2 * math.pi * i / count)) for i in range(count)]


def resample(polyline, closed, step):
    """Points every `step` pixels along the polyline."""
    pts = list(polyline) + ([polyline[0]] if closed else [])
    out = [pts[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        if seg == 0:
            continue
        d = step - carry
        while d <= seg:
            t = d / seg
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
            d += step
        carry = seg - (d - step)
    if closed and len(out) > 1 and math.hypot(out[-1][0] - out[0][0], out[-1][1] - out[0][1]) < step * 0.5:
        out.pop()
    elif not closed and out[-1] != pts[-1]:
        out.append(pts[-1])
    return out


def _normals(points, closed):
    n = len(points)
    out = []
    for i in range(n):
        if closed:
            a, b = points[i - 1], points[(i + 1) % n]
        else:
            a, b = points[max(0, i - 1)], points[min(n - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        length = math.hypot(tx, ty) or 1.0
        out.append((-ty / length, tx / length))
    return out


def _signed_area(points):
    return 0.5 * sum(x0 * y1 - x1 * y0
                     for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))


class Wobble:
    """A hand that drifts slowly: two sine waves of random phase along the stroke."""

    def __init__(self, rng, amplitude):
        self.amplitude = amplitude
        self.long = rng.uniform(38.0, 70.0)
        self.short = rng.uniform(14.0, 24.0)
        self.phase_long = rng.uniform(0.0, 2 * math.pi)
        self.phase_short = rng.uniform(0.0, 2 * math.pi)

    def __call__(self, s):
        return self.amplitude * (
            0.7 * math.sin(2 * math.pi * s / self.long + self.phase_long)
            + 0.3 * math.sin(2 * math.pi * s / self.short + self.phase_short))


class Pen:
    def __init__(self, canvas, rng):
        self.canvas = canvas
        self.rng = rng

    def outline(self, points, colour, closed=True, width=3.2, wobble=1.1, overshoot=None):
        """A felt-pen line through the points; closed shapes end past their start."""
        step = 0.4
        path = resample(smooth(points, closed), closed, step)
        normals = _normals(path, closed)
        drift = Wobble(self.rng, wobble)
        count = len(path)
        if closed:
            if overshoot is None:
                overshoot = self.rng.uniform(3.0, 7.0)
            count += int(overshoot / step)
        stroke = []
        for i in range(count):
            x, y = path[i % len(path)]
            nx, ny = normals[i % len(path)]
            d = drift(i * step)
            stroke.append((x + nx * d, y + ny * d))
        self.canvas.stamp_path(stroke, width / 2.0, colour)

    def fill(self, points, colour, shift=1.8, inset=0.8, wobble=1.2):
        """Colour a closed shape in, a little off where its outline will go."""
        path = resample(smooth(points, True), True, 0.7)
        normals = _normals(path, True)
        # with y pointing down, a positive area means the normals point inwards
        inward = 1.0 if _signed_area(path) > 0 else -1.0
        angle = self.rng.uniform(0.0, 2 * math.pi)
        dx, dy = shift * math.cos(angle), shift * math.sin(angle)
        drift = Wobble(self.rng, wobble)
        shape = []
        for i, ((x, y), (nx, ny)) in enumerate(zip(path, normals)):
            d = inward * (inset + drift(i * 0.7))
            shape.append((x + dx + nx * d, y + dy + ny * d))
        self.canvas.fill_polygon(shape, colour)

    def shape(self, points, fill, line, **outline_options):
        self.fill(points, fill)
        self.outline(points, line, closed=True, **outline_options)

    def dot(self, x, y, radius, colour):
        self.canvas.disc(x, y, radius, colour)
