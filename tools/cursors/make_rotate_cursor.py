#!/usr/bin/env python3
"""Writes the navigation pane's rotate cursor, resources/cursors/Rotate.cur.

A 32 x 32 monochrome cursor: a circular arrow, three quarters of a ring with
an arrowhead at its clockwise end, drawn black with a one-pixel white outline
so it shows on dark and light previews alike. The hotspot is the ring's
centre, the point the blend turns about on screen.

It is drawn at three sizes for the display scales the dialog runs at:
Rotate.cur (32 x 32, 100 %), Rotate@150.cur (48 x 48) and Rotate@200.cur
(64 x 64). The shapes scale with the size and the hotspot with them; the
outline stays one pixel wide, as the system's own cursors keep it.

Run from anywhere; only the standard library is used. The output is committed
beside its generator so builds do not need Python.
"""
import math
import os
import struct

SIZE = 32
CENTRE = 16.0
# Display scale (percent) and the file name suffix of that size.
SCALES = [(100, ""), (150, "@150"), (200, "@200")]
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


def arrow_head(s):
    """The head's three corners at the clockwise end of the ring, at scale s."""
    t = math.radians(ARC_END)
    mid = (RING_INNER + RING_OUTER) / 2 * s
    centre = CENTRE * s
    base = (centre + mid * math.cos(t), centre + mid * math.sin(t))
    radial = (math.cos(t), math.sin(t))
    tangent = (-math.sin(t), math.cos(t))  # clockwise on screen
    length, half_width = HEAD_LENGTH * s, HEAD_HALF_WIDTH * s
    tip = (base[0] + length * tangent[0], base[1] + length * tangent[1])
    left = (base[0] - half_width * radial[0], base[1] - half_width * radial[1])
    right = (base[0] + half_width * radial[0], base[1] + half_width * radial[1])
    return tip, left, right


def body(size):
    """The set of black pixels of a size x size cursor: the ring's arc, the
    head and a dot on the hotspot."""
    s = size / SIZE
    centre = CENTRE * s
    head = arrow_head(s)
    black = set()
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            dx, dy = px - centre, py - centre
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx))
            if angle < ARC_START:
                angle += 360.0
            on_ring = RING_INNER * s <= r <= RING_OUTER * s and ARC_START <= angle <= ARC_END
            # The dot: the pixels within s of the hotspot each way (2 x 2 at 32).
            on_dot = abs(dx) < s and abs(dy) < s
            if on_ring or on_dot or in_triangle((px, py), *head):
                black.add((x, y))
    return black


def outline(black, size):
    white = set()
    for (x, y) in black:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in black and 0 <= q[0] < size and 0 <= q[1] < size:
                    white.add(q)
    return white


def cursor_bytes(black, white, size, hotspot):
    row_bytes = (size + 31) // 32 * 4  # 1-bit rows padded to whole DWORDs
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):  # bottom-up rows
        xor_bits = bytearray(row_bytes)
        and_bits = bytearray(row_bytes)
        for x in range(size):
            bit = 0x80 >> (x % 8)
            if (x, y) in white:
                xor_bits[x // 8] |= bit  # colour 1 (white), AND 0: drawn
            elif (x, y) not in black:
                and_bits[x // 8] |= bit  # AND 1, XOR 0: transparent
        for x in range(size, row_bytes * 8):
            and_bits[x // 8] |= 0x80 >> (x % 8)  # the padding is transparent too
        xor_rows.append(bytes(xor_bits))
        and_rows.append(bytes(and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<4B4B", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "..", "..", "resources", "cursors")
    for percent, suffix in SCALES:
        size = SIZE * percent // 100
        black = body(size)
        data = cursor_bytes(black, outline(black, size), size, (size // 2, size // 2))
        with open(os.path.normpath(os.path.join(out_dir, "Rotate" + suffix + ".cur")), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
