#!/usr/bin/env python3
"""Draws the button faces of the plug-in's bitmap buttons as 24-bit BMP files.

Every face uses four greys only. The button recolours three of them to its
colour scheme when it loads a face: 255 becomes the highlight colour, 192 the
face colour and 128 the shadow colour; black stays black. So 192 is the
background, black draws the glyph, 128 gives it depth and 255 lights it. The
disabled look is derived by the button from the same picture (dark pixels in
shadow with a highlight copy one pixel right and down), which is why glyphs
keep to solid shapes of at least one full pixel.

Shapes are described in continuous coordinates on a 16 x 16 grid (0..16, the
centre at 8, 8) and rasterised by testing pixel centres, so every glyph is
exactly symmetric where it should be and no anti-aliasing greys appear.

Each face is drawn at three sizes for the display scales the dialog runs at:
Name.bmp (16 x 16, 100 %), Name@150.bmp (24 x 24) and Name@200.bmp (32 x 32).
The larger ones come from the same shapes, with the grid stretched over the
larger canvas, so they stay as crisp as the small one. The thinnest strokes
are one grid unit wide, which covers at least one whole pixel at every scale.

Usage: make_button_bitmaps.py [output folder] [--sheet contact-sheet.png]
The default output folder is resources/bitmaps beside this tool's folder.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16
WHITE, FACE, DARK, BLACK = 255, 192, 128, 0
# Display scale (percent) and the file name suffix of that size.
SCALES = [(100, ''), (150, '@150'), (200, '@200')]


class Canvas:
    """A face of SIZE * percent / 100 pixels; shapes stay on the 16-grid."""

    def __init__(self, percent=100):
        self.size = SIZE * percent // 100
        self.scale = percent / 100
        self.px = [[FACE] * self.size for _ in range(self.size)]

    def paint(self, inside, grey):
        """Sets every pixel whose centre, in grid units, satisfies inside(x, y)
        to grey."""
        for j in range(self.size):
            for i in range(self.size):
                if inside(self.grid(i), self.grid(j)):
                    self.px[j][i] = grey

    def grid(self, i):
        """Pixel i's centre in grid units. At 150 % every third centre falls
        on an odd grid line, where a half-open edge would take the pixel on
        one side of a glyph and drop it on the mirrored side; such a centre
        is judged a hair nearer the grid's centre, which is the same on every
        side. The 16-pixel faces are sampled as they always were."""
        g = (i + 0.5) / self.scale
        if self.scale != 1 and g == int(g):
            g += 1e-9 if g < 8 else -1e-9
        return g


# Shape predicates in continuous coordinates.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def ring(cx, cy, r_in, r_out):
    return lambda x, y: r_in <= math.hypot(x - cx, y - cy) < r_out


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) < r


def polygon(points):
    """Even-odd point-in-polygon test."""
    def inside(x, y):
        result = False
        n = len(points)
        for k in range(n):
            x0, y0 = points[k]
            x1, y1 = points[(k + 1) % n]
            if (y0 > y) != (y1 > y):
                xc = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if x < xc:
                    result = not result
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def stroke(x0, y0, x1, y1, half_width):
    """A straight stroke with square ends."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length

    def inside(x, y):
        along = (x - x0) * ux + (y - y0) * uy
        across = -(x - x0) * uy + (y - y0) * ux
        return -0.01 <= along <= length + 0.01 and abs(across) <= half_width
    return inside


def rotated(shape, quarter_turns, cx=8.0, cy=8.0):
    """The shape turned by quarter turns clockwise about (cx, cy)."""
    def inside(x, y):
        u, v = x - cx, y - cy
        for _ in range(quarter_turns % 4):
            u, v = v, -u  # undo one clockwise turn
        return shape(cx + u, cy + v)
    return inside


def mirrored_x(shape, cx=8.0):
    return lambda x, y: shape(2 * cx - x, y)


def arrow_right(tip_x, cy, head_len, head_half, shaft_from, shaft_half):
    """An arrow pointing right: a triangular head and a straight shaft."""
    head = polygon([(tip_x, cy), (tip_x - head_len, cy - head_half),
                    (tip_x - head_len, cy + head_half)])
    shaft = rect(shaft_from, cy - shaft_half, tip_x - head_len + 0.5, cy + shaft_half)
    return union(head, shaft)


def small_arrow_right(tip_x, cy):
    """A short arrow for the glyphs that combine several."""
    return union(polygon([(tip_x, cy), (tip_x - 3, cy - 3), (tip_x - 3, cy + 3)]),
                 rect(tip_x - 5, cy - 1, tip_x - 2.5, cy + 1))


# Glyphs. Each draws on a fresh canvas.

def magnifier(canvas, sign):
    # The lens centred on a pixel corner, so the 2-pixel sign sits exactly in it.
    cx, cy = 7.0, 7.0
    canvas.paint(disc(cx, cy, 4.9), WHITE)                      # the glass
    canvas.paint(ring(cx, cy, 4.9, 6.1), BLACK)                 # the rim
    canvas.paint(stroke(11.2, 11.2, 14.8, 14.8, 1.45), BLACK)   # the handle
    canvas.paint(rect(4, 6, 10, 8), BLACK)
    if sign == '+':
        canvas.paint(rect(6, 4, 8, 10), BLACK)


def zoom_in(c): magnifier(c, '+')
def zoom_out(c): magnifier(c, '-')


def locator(c):
    # The whole picture, and the part on view framed inside it.
    c.paint(rect(1, 2, 15, 14), DARK)
    c.paint(rect(2, 3, 14, 13), WHITE)
    c.paint(minus(rect(5, 5, 12, 11), rect(7, 7, 10, 9)), BLACK)
    c.paint(rect(7, 7, 10, 9), FACE)


def move(quarter_turns):
    def draw(c):
        c.paint(rotated(arrow_right(14, 8, 6, 5.5, 2, 1.5), quarter_turns), BLACK)
    return draw


def rotate_arc(clockwise):
    # Three quarters of a circle, open at the top right, with the head at the
    # end of the turn pointing along it (right for clockwise at the top).
    cx, cy = 8.0, 9.0

    def arc(x, y):
        if not (3.5 <= math.hypot(x - cx, y - cy) < 5.5):
            return False
        angle = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
        return not (0 <= angle < 90)
    head = polygon([(12.5, 4.5), (8.0, 0.5), (8.0, 8.5)])
    shape = union(arc, head)

    def draw(c):
        c.paint(shape if clockwise else mirrored_x(shape), BLACK)
    return draw


def blend_zoom(outwards):
    def draw(c):
        c.paint(minus(rect(5, 5, 11, 11), rect(6, 6, 10, 10)), DARK)
        for q in range(4):
            # A diagonal arrow in the top-right corner, turned to each corner.
            if outwards:
                a = union(polygon([(15, 1), (9.5, 1), (15, 6.5)]), stroke(10.5, 5.5, 12.2, 3.8, 1.0))
            else:
                a = union(polygon([(9.5, 6.5), (9.5, 1), (15, 6.5)]), stroke(12.0, 4.0, 14.5, 1.5, 1.0))
            c.paint(rotated(a, q), BLACK)
    return draw


def squash_spread(inwards, vertical):
    def draw(c):
        bar = rect(7, 2, 9, 14)
        if inwards:
            right = small_arrow_right(6.5, 8)          # from the left edge to the bar
            shape = union(bar, right, mirrored_x(right))
        else:
            right = small_arrow_right(15.5, 8)         # from the bar outwards
            shape = union(bar, right, mirrored_x(right))
        c.paint(rotated(shape, 1) if vertical else shape, BLACK)
    return draw


def reset(c):
    # The blend's frame back square and centred: a target with a centre dot.
    c.paint(ring(8, 8, 4.6, 6.4), BLACK)
    c.paint(disc(8, 8, 4.6), WHITE)
    c.paint(disc(8, 8, 1.5), BLACK)
    for q in range(4):
        c.paint(rotated(rect(7.5, 0.5, 8.5, 4), q), BLACK)


def navigation(c):
    # The four-way move cross of the navigation overlay.
    arm = union(polygon([(8, 0.5), (4.5, 4.5), (11.5, 4.5)]), rect(7, 4, 9, 8))
    for q in range(4):
        c.paint(rotated(arm, q), BLACK)
    c.paint(rect(7, 7, 9, 9), DARK)


def linear(c):
    c.paint(rect(1, 1, 15, 15), BLACK)
    bands = [WHITE, WHITE, WHITE, FACE, FACE, FACE, DARK, DARK, DARK, BLACK, BLACK, BLACK]
    for k, grey in enumerate(bands):
        c.paint(rect(2 + k, 2, 3 + k, 14), grey)


def radial(c):
    c.paint(rect(1, 1, 15, 15), BLACK)
    c.paint(rect(2, 2, 14, 14), BLACK)
    for r, grey in ((6.6, DARK), (4.6, FACE), (2.6, WHITE)):
        c.paint(lambda x, y, r=r: 2 <= x < 14 and 2 <= y < 14 and math.hypot(x - 8, y - 8) < r, grey)


def plus(c):
    c.paint(union(rect(2, 7, 14, 9), rect(7, 2, 9, 14)), BLACK)


def minus_sign(c):
    c.paint(rect(2, 7, 14, 9), BLACK)


def reverse(c):
    top = arrow_right(15, 5, 4, 3.5, 1, 1)
    c.paint(top, BLACK)
    c.paint(mirrored_x(arrow_right(15, 11, 4, 3.5, 1, 1)), BLACK)


# Resource id, file name, drawing. The order is the contact sheet's.
FACES = [
    (1003, 'ZoomIn', zoom_in),
    (1004, 'ZoomOut', zoom_out),
    (1005, 'Locator', locator),
    (3008, 'MoveLeft', move(2)),
    (8005, 'MoveRight', move(0)),
    (8006, 'MoveUp', move(3)),
    (8007, 'MoveDown', move(1)),
    (8008, 'RotateLeft', rotate_arc(False)),
    (8009, 'RotateRight', rotate_arc(True)),
    (8010, 'BlendZoomIn', blend_zoom(True)),
    (8011, 'BlendZoomOut', blend_zoom(False)),
    (8014, 'SquashHorizontally', squash_spread(True, False)),
    (8018, 'SpreadHorizontally', squash_spread(False, False)),
    (8016, 'SquashVertically', squash_spread(True, True)),
    (8017, 'SpreadVertically', squash_spread(False, True)),
    (8019, 'ResetBlend', reset),
    (8020, 'ToggleNavigation', navigation),
    (666, 'GradientLinear', linear),
    (667, 'GradientRadial', radial),
    (158, 'HandleAdd', plus),
    (159, 'HandleRemove', minus_sign),
    (3014, 'GradientReverse', reverse),
]


def bmp_bytes(px):
    """A 24-bit bottom-up BMP with a 40-byte info header."""
    h = len(px)
    w = len(px[0])
    row_bytes = (w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(px):
        line = bytearray()
        for g in row:
            line += bytes((g, g, g))
        line += b'\0' * (row_bytes - len(line))
        pixels += line
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def png_bytes(rows):
    """A greyscale 8-bit PNG of the given rows (lists of 0..255)."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b''.join(b'\0' + bytes(r) for r in rows)
    ihdr = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 0, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def disabled_face(px):
    """The disabled look the button derives (for the contact sheet only): dark
    pixels in shadow, a highlight copy one pixel right and down."""
    h, w = len(px), len(px[0])
    out = [[FACE] * (w + 1) for _ in range(h + 1)]
    for y in range(h + 1):
        for x in range(w + 1):
            if x < w and y < h and px[y][x] <= 184:
                out[y][x] = DARK
            elif x == 0 or y == 0 or px[y - 1][x - 1] > 184:
                out[y][x] = FACE
            else:
                out[y][x] = WHITE
    return out


def contact_sheet(faces, scale=3, columns=2):
    """A grid of cells, one per face: each size's normal face and its disabled
    look side by side, smallest first, scaled up, on a darker ground."""
    pad = 3
    sizes = [len(px) for px in faces[0][2]]
    cell_w = (sum(2 * (n + 1) for n in sizes) + (2 * len(sizes) + 1) * pad) * scale
    cell_h = (max(sizes) + 1 + 2 * pad) * scale
    count_rows = (len(faces) + columns - 1) // columns
    sheet = [[64] * (cell_w * columns) for _ in range(cell_h * count_rows)]
    for n, (_, _, drawn) in enumerate(faces):
        cx = (n % columns) * cell_w
        cy = (n // columns) * cell_h
        for y in range(pad * scale, cell_h - pad * scale):
            for x in range(pad * scale // 2, cell_w - pad * scale // 2):
                sheet[cy + y][cx + x] = FACE
        ox = cx + pad * scale
        for px in drawn:
            for img in (px, disabled_face(px)):
                oy = cy + pad * scale
                for y, row in enumerate(img):
                    for x, g in enumerate(row):
                        for dy in range(scale):
                            sheet[oy + y * scale + dy][ox + x * scale:ox + (x + 1) * scale] = [g] * scale
                ox += (len(px) + 1 + pad) * scale
    return sheet


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.normpath(os.path.join(here, '..', '..', 'resources', 'bitmaps'))
    sheet = None
    args = list(argv)
    if '--sheet' in args:
        k = args.index('--sheet')
        sheet = args[k + 1]
        del args[k:k + 2]
    if args:
        out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    drawn = []
    for rid, name, draw in FACES:
        sizes = []
        for percent, suffix in SCALES:
            c = Canvas(percent)
            draw(c)
            with open(os.path.join(out_dir, name + suffix + '.bmp'), 'wb') as f:
                f.write(bmp_bytes(c.px))
            sizes.append(c.px)
        drawn.append((rid, name, sizes))
    if sheet:
        with open(sheet, 'wb') as f:
            f.write(png_bytes(contact_sheet(drawn)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
