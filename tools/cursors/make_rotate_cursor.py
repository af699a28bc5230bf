#!/usr/bin/env python3
"""Writes the navigation pane's rotate cursor, resources/cursors/Rotate.cur.

A 32 x 32 monochrome cursor: a circular arrow, three quarters of a ring with
an arrowhead at its clockwise end, drawn black with a one-pixel white outline
so it shows on dark and light previews alike. The hotspot is the ring's
centre, the point the blend turns about on screen.

Run from anywhere; only the standard library is used. The output is committed
beside its generator so builds do not need Python.
"""
import math
import os
import struct

SIZE = 32
CENTRE = 16.0
RING_INNER = 7.0
RING_OUTER = 10.0
# The ring runs clockwise on screen from START to END (degrees, y pointing
# down, 0 = right); the open quarter sits at the upper right.
ARC_START = -60.0
ARC_END = 195.0
HEAD_LENGTH = 8.0
HEAD_HALF_WIDTH = 6.5


def in_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])

    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    has_neg = d1 < 0 or d2 < 0 or d3 < 0
    has_pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (has_neg and has_pos)


def arrow_head():
    """The head's three corners at the clockwise end of the ring."""
    t = math.radians(ARC_END)
    mid = (RING_INNER + RING_OUTER) / 2
    base = (CENTRE + mid * math.cos(t), CENTRE + mid * math.sin(t))
    radial = (math.cos(t), math.sin(t))
    tangent = (-math.sin(t), math.cos(t))  # clockwise on screen
    tip = (base[0] + HEAD_LENGTH * tangent[0], base[1] + HEAD_LENGTH * tangent[1])
    left = (base[0] - HEAD_HALF_WIDTH * radial[0], base[1] - HEAD_HALF_WIDTH * radial[1])
    right = (base[0] + HEAD_HALF_WIDTH * radial[0], base[1] + HEAD_HALF_WIDTH * radial[1])
    return tip, left, right


def body():
    """The set of black pixels: the ring's arc and the head."""
    head = arrow_head()
    black = set()
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            dx, dy = px - CENTRE, py - CENTRE
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx))
            if angle < ARC_START:
                angle += 360.0
            on_ring = RING_INNER <= r <= RING_OUTER and ARC_START <= angle <= ARC_END
            if on_ring or in_triangle((px, py), *head):
                black.add((x, y))
    # A small dot marks the hotspot.
    black.update({(15, 15), (16, 15), (15, 16), (16, 16)})
    return black


def outline(black):
    white = set()
    for (x, y) in black:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in black and 0 <= q[0] < SIZE and 0 <= q[1] < SIZE:
                    white.add(q)
    return white


def cursor_bytes(black, white, hotspot):
    row_bytes = SIZE // 8
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up rows
        xor_bits = bytearray(row_bytes)
        and_bits = bytearray(row_bytes)
        for x in range(SIZE):
            bit = 0x80 >> (x % 8)
            if (x, y) in white:
                xor_bits[x // 8] |= bit  # colour 1 (white), AND 0: drawn
            elif (x, y) not in black:
                and_bits[x // 8] |= bit  # AND 1, XOR 0: transparent
        xor_rows.append(bytes(xor_bits))
        and_rows.append(bytes(and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<4B4B", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "resources", "cursors", "Rotate.cur")
    black = body()
    data = cursor_bytes(black, outline(black), (16, 16))
    with open(os.path.normpath(out), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
