#!/usr/bin/env python3
"""Draws the interface's pictures into content/sprites/ as PNG files.

  tools/assets/draw-sprites.py [FOLDER]     (default: content/sprites beside this script's repo)

Every picture is made of a few shapes given by their signed distance (negative inside), filled
with an anti-aliased edge one pixel wide. The pictures are white and light grey with dark
outlines: an image's colour tints them, so the tutorial's red enemy and orange player are the
content's colours, not the file's. Only the standard library is used (zlib writes the PNG).
"""
import math
import pathlib
import struct
import sys
import zlib

SIZE = 128
WHITE = (255, 255, 255)
SHADE = (214, 218, 226)
OUTLINE = (34, 36, 46)


# Shapes: each a function of (x, y) in pixels, giving the signed distance to its edge.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def smooth_union(k, *shapes):
    """Blobs that melt into each other over `k` pixels (a splash, not a cluster of discs)."""
    def d(x, y):
        result = shapes[0](x, y)
        for s in shapes[1:]:
            b = s(x, y)
            h = max(k - abs(result - b), 0.0) / k
            result = min(result, b) - h * h * k * 0.25
        return result
    return d


def grown(shape, by):
    return lambda x, y: shape(x, y) - by


def below(shape, y0):
    """The part of a shape lower than y0 (y grows downwards)."""
    return lambda x, y: max(shape(x, y), y0 - y)


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # straight alpha, 0..1

    def fill(self, shape, colour, opacity=1.0):
        r, g, b = (c / 255.0 for c in colour)
        for y in range(self.size):
            for x in range(self.size):
                # Coverage from the distance at the pixel's centre: one pixel of soft edge.
                a = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5))) * opacity
                if a <= 0.0:
                    continue
                p = self.pixels[y * self.size + x]
                out = a + p[3] * (1.0 - a)
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * a + p[i] * p[3] * (1.0 - a)) / out
                p[3] = out

    def outlined(self, shape, colour=WHITE, width=4.0):
        self.fill(grown(shape, width), OUTLINE)
        self.fill(shape, colour)

    def png(self):
        rows = bytearray()
        for y in range(self.size):
            rows.append(0)  # no filter
            for x in range(self.size):
                rows.extend(round(max(0.0, min(1.0, c)) * 255) for c in self.pixels[y * self.size + x])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)  # 8-bit RGBA
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def finger():
    """A hand pointing up: the index finger raised over a fist, the thumb along its side."""
    c = Canvas()
    index = capsule(60, 22, 60, 74, 12)
    palm = rounded_box(66, 90, 26, 22, 14)
    knuckles = union(circle(80, 70, 10), circle(92, 76, 9))
    thumb = capsule(36, 96, 46, 76, 9)
    hand = union(index, palm, knuckles, thumb)
    c.fill(grown(hand, 4), OUTLINE)
    c.fill(hand, WHITE)
    c.fill(below(palm, 98), SHADE)  # the underside of the fist
    c.fill(capsule(60, 25, 60, 31, 6), SHADE)  # the nail
    # The folded fingers' creases.
    for x0 in (72, 84):
        c.fill(capsule(x0, 72, x0, 84, 1.5), OUTLINE)
    c.fill(capsule(48, 84, 52, 92, 1.5), OUTLINE)
    return c


def player():
    """The player's ball, lit from the upper left."""
    c = Canvas()
    body = circle(64, 64, 44)
    c.outlined(body)
    # Shade on the far side: the ball lit from the upper left.
    c.fill(lambda x, y: max(body(x, y), 30 - math.hypot(x - 50, y - 48)), SHADE)
    return c


def enemy():
    """A guard: a rounded body with the dark visor it looks out of."""
    c = Canvas()
    body = union(rounded_box(64, 70, 30, 44, 22), rounded_box(64, 112, 34, 8, 6))
    c.outlined(body)
    c.fill(below(body, 96), SHADE)
    c.fill(rounded_box(70, 52, 22, 9, 8), OUTLINE)
    c.fill(rounded_box(76, 50, 7, 3, 3), (120, 124, 140))  # the visor's glint
    return c


def blood():
    """A splash: a blob that melts into its runs, and drops thrown around it."""
    c = Canvas()
    splash = smooth_union(
        14,
        circle(64, 64, 28),
        circle(40, 52, 14),
        circle(86, 46, 13),
        circle(88, 80, 15),
        circle(50, 88, 14),
        capsule(64, 64, 64, 20, 6),
        capsule(64, 64, 106, 64, 5),
        capsule(64, 64, 28, 96, 6),
    )
    drops = union(circle(22, 34, 6), circle(108, 26, 5), circle(112, 100, 7), circle(80, 114, 5), circle(16, 74, 4))
    c.fill(union(splash, drops), WHITE)
    return c


def pause():
    """Two bars, drawn over the button's own dark square."""
    c = Canvas()
    c.fill(union(rounded_box(46, 64, 11, 36, 5), rounded_box(82, 64, 11, 36, 5)), WHITE)
    return c


PICTURES = {"finger": finger, "player": player, "enemy": enemy, "blood": blood, "pause": pause}


def main(arguments):
    folder = pathlib.Path(arguments[0]) if arguments else pathlib.Path(__file__).resolve().parents[2] / "content" / "sprites"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        path = folder / f"{name}.png"
        path.write_bytes(draw().png())
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
