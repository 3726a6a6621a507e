#!/usr/bin/env python3
"""Draws the start page's emblem (resources/html/image.png): a 600 x 600
RGBA picture of a stylised dragon's head in the page's purple, on a
transparent ground, shown at 150 x 150 on the start page.

Run it once after changing the picture:  python3 resources/tools/draw_emblem.py
"""
import math
import os
import struct
import zlib

SIZE = 600
PURPLE = (103, 33, 121)
LIGHT = (170, 110, 190)
AMBER = (251, 191, 36)
WHITE = (255, 255, 255)


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# The head in profile, looking right, in 0..1 coordinates.
HEAD = [(0.18, 0.78), (0.22, 0.52), (0.34, 0.36), (0.50, 0.30), (0.66, 0.34),
        (0.84, 0.44), (0.88, 0.52), (0.80, 0.58), (0.64, 0.60), (0.56, 0.70),
        (0.44, 0.82)]
HORN = [(0.36, 0.37), (0.26, 0.14), (0.46, 0.31)]
HORN2 = [(0.48, 0.31), (0.50, 0.10), (0.58, 0.32)]
JAW = [(0.64, 0.60), (0.84, 0.60), (0.70, 0.66), (0.56, 0.70)]


def sample(x, y):
    """The colour at one point, or None where the ground shows."""
    # A ring around the head.
    r = math.hypot(x - 0.5, y - 0.5)
    if 0.44 <= r <= 0.48:
        return PURPLE
    if (x - 0.62) ** 2 + (y - 0.43) ** 2 <= 0.035 ** 2:
        return AMBER if (x - 0.63) ** 2 + (y - 0.43) ** 2 > 0.012 ** 2 else (40, 10, 50)
    if inside_polygon(x, y, HORN) or inside_polygon(x, y, HORN2):
        return LIGHT
    if inside_polygon(x, y, JAW):
        return LIGHT
    if inside_polygon(x, y, HEAD):
        # Scales: a lighter band along the neck.
        if abs((y - 0.62) - 0.9 * (0.34 - x)) < 0.02:
            return LIGHT
        return PURPLE
    if abs(x - 0.77) < 0.02 and 0.60 <= y <= 0.64:
        return WHITE  # a fang
    return None


def render():
    rows = []
    steps = 2  # 2 x 2 samples a pixel smooth the edges
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0, 0, 0, 0]
            for sy in range(steps):
                for sx in range(steps):
                    c = sample((px + (sx + 0.5) / steps) / SIZE, (py + (sy + 0.5) / steps) / SIZE)
                    if c is not None:
                        total[0] += c[0]
                        total[1] += c[1]
                        total[2] += c[2]
                        total[3] += 1
            n = total[3]
            if n == 0:
                row += bytes((0, 0, 0, 0))
            else:
                row += bytes((total[0] // n, total[1] // n, total[2] // n, 255 * n // (steps * steps)))
        rows.append(bytes(row))
    return rows


def png(rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "html", "image.png")
    with open(out, "wb") as f:
        f.write(png(render()))


if __name__ == "__main__":
    main()
