#!/usr/bin/python3
"""Redraws the program's artwork. Run from anywhere:

    /usr/bin/python3 tools/artwork/draw.py

Writes ui/Image1.bmp, app/MAINICON.ico and the launcher icons under
dist/icons/hicolor/. Everything is seeded, so the files come out the same
byte for byte every time.
"""

import sys

sys.dont_write_bytecode = True

import os  # noqa: E402

import balloons  # noqa: E402
import formats  # noqa: E402
import girl  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LAUNCHER_SIZES = (16, 24, 32, 48, 64, 128, 256)


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    print(f"{relative}: {len(data)} bytes")


def main():
    write("ui/Image1.bmp", formats.bmp24(girl.draw().rows()))
    write("app/MAINICON.ico", formats.ico4(balloons.paletted(32), balloons.VGA))
    for size in LAUNCHER_SIZES:
        if size == 32:
            # the same pixels as the program's own icon
            rows = [[balloons.VGA[i] + (255,) for i in row] for row in balloons.paletted(32)]
        else:
            rows = balloons.smooth_rgba(size)
        write(f"dist/icons/hicolor/{size}x{size}/apps/trambello.png", formats.png_rgba(rows))


if __name__ == "__main__":
    main()
