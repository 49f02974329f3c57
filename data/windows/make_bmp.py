#!/usr/bin/env python3
"""make_bmp.py OUT.bmp WIDTH HEIGHT X Y PNG: a 24-bit Windows bitmap of WIDTH x HEIGHT, white, with the PNG
(8-bit RGBA, as rsvg-convert writes it) drawn over it with its top left corner at X, Y: the installer's
pictures (its first and last pages' side picture, its pages' header) made of the wizard's icon."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ico import read_png  # noqa: E402


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: make_bmp.py OUT.bmp WIDTH HEIGHT X Y PNG")
    out, width, height, left, top, png = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    icon_width, icon_height, rows, _ = read_png(png)
    pixels = [[(255, 255, 255)] * width for _ in range(height)]
    for y in range(icon_height):
        for x in range(icon_width):
            if 0 <= top + y < height and 0 <= left + x < width:
                r, g, b, a = rows[y][x * 4:x * 4 + 4]
                pixels[top + y][left + x] = tuple((c * a + 255 * (255 - a)) // 255 for c in (r, g, b))
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(header + info + body)


main()
