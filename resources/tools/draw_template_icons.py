#!/usr/bin/env python3
"""Draws the New Project dialog's four template icons (resources/icons/
template_*.ico), 32 and 48 pixels, 32-bit with alpha:
  160 console app: a terminal window with a prompt,
  161 library: three stacked blocks,
  162 module: a green hexagon with a white core,
  163 library (the second): a box with a gear-like ring.

Run it once after changing a picture:  python3 resources/tools/draw_template_icons.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icon import dib  # noqa: E402  (the same icon-file image format)
from icon_shapes import circle, rect, render, segment  # noqa: E402

SIZES = (32, 48)
NAVY = (30, 41, 59)
FRAME = (100, 116, 139)
TITLE = (37, 99, 235)
GREEN = (34, 197, 94)
AMBER = (245, 158, 11)
RED = (220, 38, 38)
TEAL = (13, 148, 136)
WHITE = (255, 255, 255)
PURPLE = (124, 58, 237)


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def hexagon(cx, cy, r):
    def inside(x, y):
        dx, dy = abs(x - cx), abs(y - cy)
        return dy <= r * 0.866 and dx * 0.866 + dy * 0.5 <= r * 0.866
    return inside


# Each picture: layers of (shape, colour) in a 32-unit square; later ones cover earlier ones.
PICTURES = {
    "template_console.ico": [
        (rect(2, 5, 30, 27), FRAME),
        (rect(3, 6, 29, 9), TITLE),
        (rect(3, 10, 29, 26), NAVY),
        (segment(7, 14, 11, 17.5, 2.2), GREEN),
        (segment(11, 17.5, 7, 21, 2.2), GREEN),
        (rect(13, 20, 19, 21.8), WHITE),
    ],
    "template_library.ico": [
        (rect(5, 21, 27, 28), FRAME),
        (rect(6, 22, 26, 27), TITLE),
        (rect(7, 13, 25, 20), FRAME),
        (rect(8, 14, 24, 19), TEAL),
        (rect(9, 5, 23, 12), FRAME),
        (rect(10, 6, 22, 11), AMBER),
    ],
    "template_module.ico": [
        (hexagon(16, 16, 14), (21, 128, 61)),
        (hexagon(16, 16, 12), GREEN),
        (circle(16, 16, 5), WHITE),
        (circle(16, 16, 2.5), (21, 128, 61)),
    ],
    "template_static_library.ico": [
        (rect(3, 9, 29, 29), FRAME),
        (rect(4, 10, 28, 28), PURPLE),
        (rect(3, 5, 29, 9), (91, 33, 182)),
        (ring(16, 19, 4, 7), WHITE),
        (rect(15, 10.5, 17, 13), WHITE),
        (rect(15, 25, 17, 27.5), WHITE),
        (rect(7, 18, 9.5, 20), WHITE),
        (rect(22.5, 18, 25, 20), WHITE),
    ],
}


def icon_file(layers):
    images = [dib(render(layers, s, 32)) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    for name, layers in PICTURES.items():
        path = os.path.join(folder, name)
        data = icon_file(layers)
        with open(path, "wb") as f:
            f.write(data)
        print(f"{os.path.normpath(path)}: {len(data)} bytes")


if __name__ == "__main__":
    main()
