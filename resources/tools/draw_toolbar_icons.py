#!/usr/bin/env python3
"""Draws the toolbar's eighteen button icons (resources/icons/tb_*.ico),
24 x 24 pixels, 32-bit with alpha. Each picture is a few layered shapes in
a 24-unit square; later shapes cover earlier ones.

Run it once after changing a picture:  python3 resources/tools/draw_toolbar_icons.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icon import dib  # noqa: E402  (the same icon-file image format)
from icon_shapes import circle, rect, render, segment  # noqa: E402

SIZE = 24
BLUE = (37, 99, 235)
DARK_BLUE = (30, 64, 175)
GREEN = (22, 163, 74)
YELLOW = (234, 179, 8)
LIGHT_YELLOW = (253, 224, 71)
BROWN = (146, 98, 57)
WHITE = (255, 255, 255)
PAPER = (248, 250, 252)
OUTLINE = (71, 85, 105)
GREY = (100, 116, 139)
RED = (220, 38, 38)


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def arc(cx, cy, r, start, end, width, steps=24):
    points = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
               cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    return polyline(points, width)


def framed(x0, y0, x1, y1, fill, edge=OUTLINE):
    return [(rect(x0, y0, x1, y1), edge), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill)]


def page(x0, y0, x1, y1):
    fold = 5
    outer = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.5, y0 + 1), (x1 - 1, y0 + fold + 0.5), (x1 - 1, y1 - 1),
                     (x0 + 1, y1 - 1)])
    corner = polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    return [(outer, OUTLINE), (inner, PAPER), (corner, OUTLINE)]


def text_lines(x0, x1, ys, colour=GREY):
    return [(rect(x0, y, x1, y + 1), colour) for y in ys]


def plus(cx, cy, arm, colour=GREEN):
    return [(circle(cx, cy, arm + 1.5), WHITE), (rect(cx - arm, cy - 1.2, cx + arm, cy + 1.2), colour),
            (rect(cx - 1.2, cy - arm, cx + 1.2, cy + arm), colour)]


def floppy(x0, y0, s):
    return framed(x0, y0, x0 + s, y0 + s, BLUE, DARK_BLUE) + [
        (rect(x0 + s * 0.22, y0 + 1, x0 + s * 0.78, y0 + s * 0.4), WHITE),
        (rect(x0 + s * 0.58, y0 + s * 0.08, x0 + s * 0.7, y0 + s * 0.32), DARK_BLUE),
        (rect(x0 + s * 0.2, y0 + s * 0.6, x0 + s * 0.8, y0 + s - 1), PAPER)]


def arrow(direction):
    d = 1 if direction > 0 else -1
    cx = 12
    head = [(cx + d * 8, 12), (cx + d * 1, 4), (cx + d * 1, 20)]
    tail, neck = cx - d * 8, cx + d * 1
    return [(polygon(head), BLUE), (rect(min(tail, neck), 9.5, max(tail, neck), 14.5), BLUE)]


def curved(direction):
    d = 1 if direction > 0 else -1
    # An arc over the top, its head pointing down at one end.
    shapes = [(arc(12, 14, 7, 180 if d < 0 else 0, 0 if d < 0 else 180, 3), BLUE)]
    tip_x = 12 + d * 7
    return shapes + [(polygon([(tip_x - 4, 13), (tip_x + 4, 13), (tip_x, 19)]), BLUE)]


def indent(direction):
    shapes = text_lines(11, 21, (4, 9, 14, 19), OUTLINE)
    if direction > 0:
        shapes.append((polygon([(3, 8), (9, 12), (3, 16)]), GREEN))
    else:
        shapes.append((polygon([(9, 8), (3, 12), (9, 16)]), RED))
    return shapes


def slashes(colour):
    return [(segment(5, 19, 10, 5, 2.4), colour), (segment(11, 19, 16, 5, 2.4), colour)]


def gear():
    shapes = []
    for angle in (0, 45, 90, 135):
        a = math.radians(angle)
        dx, dy = math.cos(a) * 10, math.sin(a) * 10
        shapes.append((segment(12 - dx, 12 - dy, 12 + dx, 12 + dy, 4), GREY))
    return shapes + [(circle(12, 12, 7.5), GREY), (circle(12, 12, 3), WHITE)]


def scissors():
    return [(segment(7, 3, 15, 15, 2), OUTLINE), (segment(17, 3, 9, 15, 2), OUTLINE),
            (ring(7.5, 18, 3, 2), RED), (ring(16.5, 18, 3, 2), RED)]


ICONS = {
    136: ("open", [(polygon([(2, 6), (9, 6), (11, 8), (21, 8), (21, 19), (2, 19)]), BROWN),
                   (polygon([(4, 11), (23, 11), (20, 20), (1, 20)]), YELLOW),
                   (polygon([(5, 12), (22, 12), (20, 19), (2, 19)]), LIGHT_YELLOW)]),
    138: ("save_all", floppy(7, 2, 14) + floppy(2, 8, 14)),
    140: ("new_project", framed(2, 4, 17, 19, (219, 234, 254), DARK_BLUE)
          + [(rect(2, 4, 17, 7), DARK_BLUE)] + text_lines(5, 14, (10, 13, 16), BLUE) + plus(18, 18, 4.5)),
    142: ("new_source", page(4, 2, 18, 22) + text_lines(7, 14, (9, 12, 15)) + plus(18, 18, 4.5)),
    144: ("cut", scissors()),
    145: ("copy", page(2, 2, 14, 17) + page(9, 7, 21, 22) + text_lines(12, 18, (14, 17))),
    146: ("paste", framed(3, 4, 19, 22, BROWN, (101, 67, 33)) + [(rect(7, 2, 15, 6), GREY)]
          + page(9, 9, 21, 22) + text_lines(11, 18, (15, 18))),
    147: ("save", floppy(3, 3, 18)),
    148: ("build", [(polygon([(6, 3), (20, 12), (6, 21)]), GREEN)]),
    150: ("prev", arrow(-1)),
    151: ("next", arrow(1)),
    155: ("undo", curved(-1)),
    157: ("redo", curved(1)),
    166: ("indent_more", indent(1)),
    167: ("indent_less", indent(-1)),
    168: ("comment", slashes(GREEN) + text_lines(17, 21, (11, 15), GREEN)),
    169: ("uncomment", slashes(GREY) + [(segment(15, 8, 22, 16, 2), RED), (segment(22, 8, 15, 16, 2), RED)]),
    170: ("options", gear()),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    for number, (name, shapes) in sorted(ICONS.items()):
        image = dib(render(shapes, SIZE, SIZE))
        data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image
        path = os.path.join(folder, f"tb_{name}.ico")
        with open(path, "wb") as f:
            f.write(data)
        print(f"{number} {os.path.normpath(path)}: {len(data)} bytes")


if __name__ == "__main__":
    main()
