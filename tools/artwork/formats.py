"""Byte-exact writers for the three file formats the program ships.

Every writer returns bytes; nothing here depends on the time, the locale or
the machine, so the same pixels always give the same file.
"""

import struct
import zlib


def bmp24(rows, pels_per_metre=3780):
    """Uncompressed bottom-up 24-bit BMP with a BITMAPINFOHEADER.

    rows: list of rows, top to bottom, each a list of (r, g, b).
    """
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pad = b"\0" * (stride - width * 3)
    data = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += pad
    info = struct.pack(
        "<IiiHHIIiiII",
        40,            # biSize
        width,
        height,        # positive: bottom-up
        1,             # biPlanes
        24,            # biBitCount
        0,             # BI_RGB
        len(data),     # biSizeImage
        pels_per_metre,
        pels_per_metre,
        0,             # biClrUsed
        0,             # biClrImportant
    )
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + bytes(data)


def ico4(indices, palette):
    """A .ico file holding one 4-bit paletted image, fully opaque.

    indices: list of rows, top to bottom, of palette indices 0..15.
    palette: exactly 16 (r, g, b) entries.
    """
    if len(palette) != 16:
        raise ValueError("a 4-bit icon needs a 16-colour palette")
    height = len(indices)
    width = len(indices[0])
    xor_stride = ((width * 4 + 31) // 32) * 4
    and_stride = ((width + 31) // 32) * 4
    xor = bytearray()
    for row in reversed(indices):
        line = bytearray(xor_stride)
        for x, index in enumerate(row):
            if not 0 <= index < 16:
                raise ValueError("palette index out of range")
            if x % 2 == 0:
                line[x // 2] |= index << 4
            else:
                line[x // 2] |= index
        xor += line
    and_mask = bytes(and_stride * height)  # all zero: every pixel opaque
    image_size = len(xor) + len(and_mask)
    info = struct.pack(
        "<IiiHHIIiiII",
        40,
        width,
        height * 2,    # XOR bitmap plus AND mask
        1,
        4,
        0,
        image_size,
        0,
        0,
        0,
        0,
    )
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    body = info + colours + bytes(xor) + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack(
        "<BBBBHHII",
        width if width < 256 else 0,
        height if height < 256 else 0,
        16,            # colours in the palette
        0,
        1,             # planes
        4,             # bits per pixel
        len(body),
        6 + 16,        # the image follows the single directory entry
    )
    return directory + entry + body


def _png_chunk(kind, payload):
    crc = zlib.crc32(kind + payload) & 0xFFFFFFFF
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", crc)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered(line, previous, bpp):
    """The five PNG filters of one scanline, as (filter type, bytes)."""
    n = len(line)
    out = {0: bytes(line)}
    sub = bytearray(n)
    up = bytearray(n)
    avg = bytearray(n)
    paeth = bytearray(n)
    for i in range(n):
        a = line[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        x = line[i]
        sub[i] = (x - a) & 0xFF
        up[i] = (x - b) & 0xFF
        avg[i] = (x - ((a + b) >> 1)) & 0xFF
        paeth[i] = (x - _paeth(a, b, c)) & 0xFF
    out[1] = bytes(sub)
    out[2] = bytes(up)
    out[3] = bytes(avg)
    out[4] = bytes(paeth)
    return out


def png_rgba(rows):
    """An 8-bit RGBA PNG. rows: top to bottom, each a list of (r, g, b, a)."""
    height = len(rows)
    width = len(rows[0])
    bpp = 4
    previous = bytes(width * bpp)
    raw = bytearray()
    for row in rows:
        line = bytes(v for pixel in row for v in pixel)
        # the usual heuristic: the filter with the smallest sum of signed bytes
        candidates = _filtered(line, previous, bpp)
        best = min(
            candidates,
            key=lambda f: (sum(v if v < 128 else 256 - v for v in candidates[f]), f),
        )
        raw.append(best)
        raw += candidates[best]
        previous = line
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + _png_chunk(b"IHDR", ihdr)
        + _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + _png_chunk(b"IEND", b"")
    )
