#!/usr/bin/env python3
"""Draws the page's icons: the character's dash towards the aim point, with its afterimages, on
the game's dark ground. Only the standard library: it runs inside the browser's build root.

    tools/web/draw-icons.py OUT_DIR

Writes icon-192.png and icon-512.png (rounded corners, for a browser's tab and a launcher that
shows an icon as it is) and icon-maskable-512.png (the ground to the edges and the figure inside
the middle 80%, for a launcher that cuts the icon to its own shape).
"""
import math
import os
import struct
import sys
import zlib

GROUND_TOP = (0.09, 0.11, 0.17)
GROUND_BOTTOM = (0.05, 0.06, 0.10)
AFTERIMAGE = (0.22, 0.78, 1.0)
CHARACTER = (0.93, 0.97, 1.0)
AIM = (1.0, 0.35, 0.30)

# The dash, in the icon's own units (0..1, y down): from its start to where the character is now.
DASH_FROM = (0.25, 0.75)
DASH_TO = (0.60, 0.40)
AIM_AT = (0.75, 0.25)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r
    return distance


def rounded_square(radius):
    def distance(x, y):
        qx = abs(x - 0.5) - (0.5 - radius)
        qy = abs(y - 0.5) - (0.5 - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def figure():
    """The layers of the figure, back to front: (signed distance, colour, opacity)."""
    layers = []
    ax, ay = DASH_FROM
    bx, by = DASH_TO
    layers.append((capsule(ax, ay, bx, by, 0.035), AFTERIMAGE, 0.30))
    for t, opacity in ((0.0, 0.25), (0.33, 0.45), (0.66, 0.70)):
        layers.append((circle(ax + t * (bx - ax), ay + t * (by - ay), 0.07), AFTERIMAGE, opacity))
    layers.append((circle(bx, by, 0.09), CHARACTER, 1.0))
    layers.append((ring(AIM_AT[0], AIM_AT[1], 0.065, 0.016), AIM, 1.0))
    layers.append((circle(AIM_AT[0], AIM_AT[1], 0.018), AIM, 1.0))
    return layers


def draw(size, maskable):
    """RGBA rows of the icon at `size` pixels."""
    pixel = 1.0 / size
    # A launcher may cut a maskable icon to a circle of 80% of its width: the figure shrinks
    # into it, and the ground fills everything.
    scale = 0.78 if maskable else 1.0
    ground_shape = None if maskable else rounded_square(0.19)
    layers = figure()
    rows = []
    for j in range(size):
        y = (j + 0.5) * pixel
        ground = tuple(GROUND_TOP[c] + (GROUND_BOTTOM[c] - GROUND_TOP[c]) * y for c in range(3))
        row = bytearray()
        for i in range(size):
            x = (i + 0.5) * pixel
            alpha = 1.0 if ground_shape is None else coverage(ground_shape(x, y), pixel)
            color = list(ground)
            # The figure's own coordinates: shrunk about the middle for the maskable icon.
            fx, fy = 0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale
            for distance, paint, opacity in layers:
                a = coverage(distance(fx, fy), pixel / scale) * opacity
                if a > 0.0:
                    color = [color[c] + (paint[c] - color[c]) * a for c in range(3)]
            row += bytes(round(255 * min(max(v, 0.0), 1.0)) for v in color)
            row.append(round(255 * alpha))
        rows.append(bytes(row))
    return rows


def coverage(distance, pixel):
    """How much of a pixel a shape covers, from its signed distance at the pixel's centre."""
    return min(max(0.5 - distance / pixel, 0.0), 1.0)


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True)):
        path = os.path.join(out_dir, name)
        with open(path + ".tmp", "wb") as f:
            f.write(png(size, draw(size, maskable)))
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
