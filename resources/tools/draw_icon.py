#!/usr/bin/env python3
"""Draws the program icon (resources/icons/vantrel.ico, and vantrel.png for
the desktop entry): a blue-to-teal
rounded square with a white V and an amber cursor bar. Sizes 16, 24, 32 and
48 are 32-bit bitmaps, 256 is PNG data, as icon files hold them.

Run it once after changing the picture:  python3 resources/tools/draw_icon.py
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 256)
TOP_LEFT = (37, 99, 235)
BOTTOM_RIGHT = (13, 148, 136)
WHITE = (255, 255, 255)
AMBER = (251, 191, 36)


def in_rounded_square(x, y, radius):
    # x, y in 0..1; the square fills the whole picture.
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and 0 <= x <= 1 and 0 <= y <= 1


def near_segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2


def sample(x, y):
    """The colour at one point, or None outside the picture."""
    if not in_rounded_square(x, y, 0.2):
        return None
    stroke = 0.075
    if near_segment(x, y, 0.27, 0.23, 0.5, 0.68, stroke) or near_segment(x, y, 0.73, 0.23, 0.5, 0.68, stroke):
        return WHITE
    if near_segment(x, y, 0.62, 0.81, 0.79, 0.81, 0.04):
        return AMBER
    t = (x + y) / 2
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP_LEFT, BOTTOM_RIGHT))


def render(size):
    """Rows of (r, g, b, a) from the top, antialiased by supersampling."""
    grid = 4 if size <= 48 else 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(grid):
                for sx in range(grid):
                    c = sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * covered / (grid * grid))
                row.append(tuple(round(v / covered) for v in acc) + (alpha,))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib(rows):
    size = len(rows)
    mask_stride = ((size + 31) // 32) * 4
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def main():
    images = [png(render(s)) if s >= 256 else dib(render(s)) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    for name, data in (("vantrel.ico", out), ("vantrel.png", images[-1])):
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        print(f"{os.path.normpath(path)}: {len(data)} bytes")


if __name__ == "__main__":
    main()
