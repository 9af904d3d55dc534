"""The picture on the main window: a girl drawn with felt pens.

The window shows only the left 177 columns of the 190, so everything stays
well inside x < 170 and the right-hand strip is bare paper.
"""

import random

from felt import Pen, ellipse
from raster import Canvas

WIDTH, HEIGHT = 190, 283

PAPER = (192, 192, 192)
INK = (25, 20, 20)
YELLOW = (255, 220, 0)
RED = (220, 0, 0)
PINK = (255, 180, 190)
CHEEK = (255, 110, 140)
ORANGE = (255, 140, 0)
BROWN = (70, 35, 10)

CX = 88  # the middle of the figure


def mirror(points):
    return [(2 * CX - x, y) for x, y in reversed(points)]


def draw(seed=1987):
    canvas = Canvas(WIDTH, HEIGHT, PAPER)
    rng = random.Random(seed)
    pen = Pen(canvas, rng)

    def jitter(points, amount=1.2):
        """Nobody draws both sides the same."""
        return [(x + rng.uniform(-amount, amount), y + rng.uniform(-amount, amount))
                for x, y in points]

    # long hair first: it hangs behind the face and the shoulders
    left_hair = [(88, 16), (62, 20), (44, 36), (37, 64), (37, 100), (34, 126),
                 (37, 140), (48, 142), (58, 134), (57, 112), (57, 92), (70, 84)]
    hair = left_hair + mirror(left_hair)[1:]
    pen.shape(jitter(hair), YELLOW, INK)
    # a few strands in each lock
    for x_top, bend in ((44, -2), (50, 2)):
        for side in (-1, 1):
            pts = [(x_top, 92), (x_top + bend, 108), (x_top - 1, 124)]
            if side > 0:
                pts = [(2 * CX - x, y) for x, y in pts]
            pen.outline(jitter(pts, 0.8), INK, closed=False, width=2.2, wobble=0.5)

    # legs, the skirt and boots go over their ends
    left_leg = [(72, 210), (82, 210), (83, 252), (71, 252)]
    for leg in (left_leg, mirror(left_leg)):
        pen.shape(jitter(leg, 0.8), PINK, INK)

    # boots, toes pointing outwards
    left_boot = [(69, 246), (84, 246), (85, 260), (85, 271), (70, 272), (56, 271),
                 (55, 265), (61, 259), (69, 257)]
    for boot in (left_boot, mirror(left_boot)):
        pen.shape(jitter(boot), BROWN, INK)

    # round hands, then the sleeves over the wrists
    for hx in (25, 2 * CX - 25):
        pen.shape(ellipse(hx + rng.uniform(-1, 1), 150 + rng.uniform(-1, 1), 9, 8.5, 12,
                          rng.uniform(0, 1)), PINK, INK)
    left_sleeve = [(66, 108), (72, 128), (38, 157), (28, 144)]
    for sleeve in (left_sleeve, mirror(left_sleeve)):
        pen.shape(jitter(sleeve), ORANGE, INK)

    # the skirt, flared, with a wavy hem and two pleats
    skirt = [(70, 164), (106, 164), (118, 186), (136, 213), (121, 219), (104, 214),
             (88, 220), (72, 214), (55, 219), (40, 213), (58, 186)]
    pen.shape(jitter(skirt), RED, INK)
    for x0, x1 in ((80, 70), (96, 106)):
        pen.outline([(x0, 172), ((x0 + x1) / 2 + rng.uniform(-1, 1), 194), (x1, 213)],
                    INK, closed=False, width=2.4, wobble=0.6)

    # neck and top
    neck = [(81, 92), (95, 92), (96, 112), (80, 112)]
    pen.shape(neck, PINK, INK)
    top = [(74, 104), (88, 108), (102, 104), (114, 110), (111, 136), (108, 164),
           (68, 164), (65, 136), (62, 110)]
    pen.shape(jitter(top), ORANGE, INK)
    pen.outline([(79, 106), (88, 114), (97, 106)], INK, closed=False, width=2.6, wobble=0.4)

    # belt with a buckle
    belt = [(67, 158), (109, 158), (110, 170), (66, 170)]
    pen.shape(jitter(belt, 0.6), BROWN, INK)
    pen.outline([(83, 159.5), (93, 159.5), (93, 168.5), (83, 168.5)], YELLOW,
                width=2.6, wobble=0.4, overshoot=1.0)

    # the face
    pen.shape(ellipse(CX, 64, 37, 36, 20, rng.uniform(0, 1)), PINK, INK)

    # fringe over the forehead
    fringe = [(52, 62), (50, 46), (58, 30), (72, 21), (88, 18), (104, 21), (118, 30),
              (126, 46), (124, 62), (119, 50), (112, 56), (104, 44), (96, 52), (88, 42),
              (80, 52), (72, 44), (64, 56), (57, 50)]
    pen.shape(jitter(fringe, 0.8), YELLOW, INK)

    # eyes, cheeks, a smile
    for ex in (74, 102):
        pen.dot(ex + rng.uniform(-0.5, 0.5), 66, 4.0, INK)
    for chx in (64, 112):
        pen.fill(ellipse(chx, 80, 7, 5, 12), CHEEK)
    pen.outline([(72, 82), (80, 89), (88, 91), (96, 89), (104, 82)], RED,
                closed=False, width=3.4, wobble=0.6)

    # bows on both sides of the head
    for bx, by in ((46, 36), (2 * CX - 46, 36)):
        loops = [
            [(bx, by), (bx - 10, by - 12), (bx - 17, by - 8), (bx - 16, by + 8), (bx - 9, by + 11)],
            [(bx, by), (bx + 10, by - 12), (bx + 17, by - 8), (bx + 16, by + 8), (bx + 9, by + 11)],
        ]
        for loop in loops:
            pen.shape(jitter(loop, 0.8), RED, INK)
        pen.shape(ellipse(bx, by, 5, 5, 8), RED, INK, overshoot=2.0)

    return canvas
