#!/usr/bin/env python3
"""Draws the plug-in dialog's background pictures (standard library only).

Texture3016.png: a 128 x 128 RGB linen texture around the dialog's face colour
(201, 206, 207). It tiles without seams: every term is periodic over the tile.
Overlay3017.png: a 640 x 640 RGBA overlay, five texture tiles each way, which
the dialog blends onto the texture tiled to its size before tiling the result:
soft white light with low alpha, periodic over the 128-pixel tile, and in the
band above the preview panes (the top 80 pixels of the 579-pixel-wide client
area at 96 DPI) the product's banner: the name "Velmora", lettered here from
strokes of our own, and a gradient curve with its handles, as the gradient
page draws one.

Both are also drawn for the larger display scales the dialog runs at:
Texture3016@150.png and Overlay3017@150.png (192 and 960 pixels, the banner
over a 120-pixel band) and the @200 pair (256 and 1280, a 160-pixel band).
They come from the same waves, threads and strokes evaluated at the larger
size, not from enlarged pixels; only the fine grain stays one pixel.

The output is deterministic (fixed seeds), so running the script again gives
the same bytes.

    python3 make_background.py [output folder, default resources/images]
"""
import math
import os
import random
import struct
import sys
import zlib

SIZE = 128
FACE = (201, 206, 207)
# Display scale (percent) and the file name suffix of that size.
SCALES = [(100, ""), (150, "@150"), (200, "@200")]


def write_png(path, width, height, channels, pixels):
    """`pixels`: rows of bytes, `channels` bytes per pixel (3 RGB, 4 RGBA)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = {3: 2, 4: 6}[channels]
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def periodic_waves(rng, count, max_frequency):
    """Random cosine waves whose whole-number frequencies repeat over the tile."""
    waves = []
    for _ in range(count):
        fx = rng.randint(-max_frequency, max_frequency)
        fy = rng.randint(-max_frequency, max_frequency)
        if fx == 0 and fy == 0:
            fx = 1
        amplitude = rng.uniform(0.5, 1.0) / math.hypot(fx, fy)
        waves.append((fx, fy, rng.uniform(0, 2 * math.pi), amplitude))
    total = sum(w[3] for w in waves)
    return [(fx, fy, phase, a / total) for fx, fy, phase, a in waves]


def wave_value(waves, x, y):
    return sum(a * math.cos(2 * math.pi * (fx * x + fy * y) / SIZE + phase)
               for fx, fy, phase, a in waves)


def smoothed_threads(rng, strength):
    """Per-row or per-column thread shades, softened with their neighbours
    (wrapping round, so the tile edges meet)."""
    raw = [rng.uniform(-1.0, 1.0) for _ in range(SIZE)]
    return [strength * (0.5 * raw[i] + 0.25 * raw[i - 1] + 0.25 * raw[(i + 1) % SIZE])
            for i in range(SIZE)]


def design_position(i, s):
    """Display pixel i's centre in the 128-pixel design tile at scale s (the
    design pixel's own index at s = 1)."""
    return (i + 0.5) / s - 0.5


def thread_at(threads, u):
    """The thread shade at design position u, between the threads on either
    side, wrapping round the tile."""
    k = math.floor(u)
    t = u - k
    return threads[k % SIZE] * (1 - t) + threads[(k + 1) % SIZE] * t


def texture(s=1.0):
    size = int(SIZE * s)
    rng = random.Random(3016)
    clouds = periodic_waves(rng, 14, 4)
    rows = smoothed_threads(rng, 2.6)
    columns = smoothed_threads(rng, 2.6)
    pixels = []
    for y in range(size):
        row = []
        v = design_position(y, s)
        for x in range(size):
            u = design_position(x, s)
            shade = (4.0 * wave_value(clouds, u, v) + thread_at(rows, v) + thread_at(columns, u) +
                     rng.uniform(-1.6, 1.6))
            # Threads cross: every other crossing sits a little higher.
            if (math.floor(u + 0.5) + math.floor(v + 0.5)) % 2 == 0:
                shade += 0.8
            for base in FACE:
                row.append(max(0, min(255, int(round(base + shade)))))
        pixels.append(row)
    return pixels


def overlay(s=1.0):
    size = int(SIZE * s)
    rng = random.Random(3017)
    light = periodic_waves(rng, 8, 2)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            # 0..1, mostly low: a soft sheen here and there, never opaque.
            v = 0.5 + 0.5 * wave_value(light, design_position(x, s), design_position(y, s))
            alpha = int(round(28 * v * v))
            row.extend((255, 255, 255, alpha))
        pixels.append(row)
    return pixels


# The dialog's client area at 96 DPI: 331 x 350 dialog units of MS Sans
# Serif 8 (7 x 13 pixels to 4 x 8 units). The banner fills the band above the
# preview panes, which start 49 units down.
CLIENT_WIDTH = 579
BAND_HEIGHT = 80
OVERLAY_TILES = 5

INK = (52, 60, 66)            # the name: a dark slate, a little softer than black
SHINE = (255, 255, 255)       # the engraved edge under the strokes
CURVE = (63, 123, 138)        # the gradient curve: a muted teal


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def arc_distance(px, py, cx, cy, r, start, end):
    """Distance to the arc of radius r round (cx, cy) from angle `start` to
    `end` (degrees, counter-clockwise on the screen, y down)."""
    angle = math.degrees(math.atan2(cy - py, px - cx)) % 360.0
    span = end - start
    if span >= 360.0 or (angle - start) % 360.0 <= span:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = []
    for a in (start, end):
        ex = cx + r * math.cos(math.radians(a))
        ey = cy - r * math.sin(math.radians(a))
        ends.append(math.hypot(px - ex, py - ey))
    return min(ends)


class Strokes:
    """A set of round-ended strokes of one width, with their bounding box."""

    def __init__(self, width):
        self.half = width / 2.0
        self.parts = []
        self.box = [1e9, 1e9, -1e9, -1e9]

    def _grow(self, x0, y0, x1, y1):
        self.box = [min(self.box[0], x0), min(self.box[1], y0),
                    max(self.box[2], x1), max(self.box[3], y1)]

    def line(self, ax, ay, bx, by):
        self.parts.append(("line", ax, ay, bx, by))
        self._grow(min(ax, bx), min(ay, by), max(ax, bx), max(ay, by))

    def arc(self, cx, cy, r, start, end):
        self.parts.append(("arc", cx, cy, r, start, end))
        self._grow(cx - r, cy - r, cx + r, cy + r)

    def distance(self, x, y):
        best = 1e9
        for p in self.parts:
            d = segment_distance(x, y, *p[1:]) if p[0] == "line" else arc_distance(x, y, *p[1:])
            best = min(best, d)
        return best

    def coverage(self, x, y):
        """How much of the pixel whose centre is (x, y) the strokes cover."""
        return max(0.0, min(1.0, self.half - self.distance(x, y) + 0.5))


def lettering(s, left, baseline):
    """The name "Velmora" in a geometric sans: `s` the scale. Returns the
    strokes and where the name ends."""
    cap, xh = 34 * s, 23 * s
    r = xh / 2.0
    strokes = Strokes(4.2 * s)
    gap = 5.5 * s
    x = left
    # V
    strokes.line(x, baseline - cap, x + 14 * s, baseline)
    strokes.line(x + 14 * s, baseline, x + 28 * s, baseline - cap)
    x += 28 * s + gap + 1 * s
    # e: a ring from its bar's end over the top round to the lower right,
    # left open there, with the bar through the middle
    cx, cy = x + r, baseline - r
    strokes.arc(cx, cy, r, 0, 318)
    strokes.line(cx - r, cy, cx + r, cy)
    x += 2 * r + gap
    # l
    strokes.line(x + 1 * s, baseline - cap - 2 * s, x + 1 * s, baseline)
    x += 2 * s + gap
    # m: a stem and two arches
    w = 11.5 * s
    strokes.line(x, baseline - xh, x, baseline)
    strokes.arc(x + w / 2, baseline - xh + w / 2, w / 2, 0, 180)
    strokes.line(x + w, baseline - xh + w / 2, x + w, baseline)
    strokes.arc(x + w * 1.5, baseline - xh + w / 2, w / 2, 0, 180)
    strokes.line(x + 2 * w, baseline - xh + w / 2, x + 2 * w, baseline)
    x += 2 * w + gap
    # o
    strokes.arc(x + r, baseline - r, r, 0, 360)
    x += 2 * r + gap
    # r: a stem and a shoulder
    strokes.line(x, baseline - xh, x, baseline)
    strokes.arc(x + 8 * s, baseline - xh + 8 * s, 8 * s, 90, 170)
    x += 10 * s + gap - 1 * s
    # a: a bowl and its stem on the right
    strokes.arc(x + r, baseline - r, r, 0, 360)
    strokes.line(x + 2 * r, baseline - xh, x + 2 * r, baseline)
    x += 2 * r
    return strokes, x


def gradient_curve(s, left, right, top, bottom):
    """A gradient's curve: opaque at the left, fading in two steps, with a
    diamond on each handle. Returns the line strokes and the diamonds."""
    points = [(0.0, 0.15), (0.42, 0.2), (0.7, 0.62), (1.0, 0.9)]
    handles = [(left + (right - left) * u, top + (bottom - top) * v) for u, v in points]
    line = Strokes(1.4 * s)
    for (ax, ay), (bx, by) in zip(handles, handles[1:]):
        line.line(ax, ay, bx, by)
    return line, handles


def diamond_coverage(x, y, cx, cy, size):
    """A filled diamond of half-diagonal `size`, edges smoothed a pixel wide."""
    d = abs(x - cx) + abs(y - cy)
    return max(0.0, min(1.0, (size - d) / 1.2 + 0.5))


def over(dst, colour, alpha):
    """Straight-alpha `colour` at `alpha` (0..1) composited over the RGBA list."""
    if alpha <= 0:
        return
    da = dst[3] / 255.0
    oa = alpha + da * (1 - alpha)
    for k in range(3):
        dst[k] = (colour[k] * alpha + dst[k] * da * (1 - alpha)) / oa if oa > 0 else 0
    dst[3] = oa * 255.0


def banner(s=1.0):
    """The band's pixels at scale `s`: {(x, y): [r, g, b, a]} over a
    transparent ground."""
    width, height = int(round(CLIENT_WIDTH * s)), int(round(BAND_HEIGHT * s))
    baseline = 50 * s
    name, name_end = lettering(s, 24 * s, baseline)
    line, handles = gradient_curve(s, name_end + 34 * s, width - 30 * s, 18 * s, 56 * s)
    pixels = {}

    def paint(strokes, colour, opacity, dx=0.0, dy=0.0, fade=None):
        x0, y0, x1, y1 = strokes.box
        for y in range(max(0, int(y0 - 4 + dy)), min(height, int(y1 + 5 + dy))):
            for x in range(max(0, int(x0 - 4 + dx)), min(width, int(x1 + 5 + dx))):
                c = strokes.coverage(x + 0.5 - dx, y + 0.5 - dy)
                if c <= 0:
                    continue
                a = c * opacity * (fade(x) if fade else 1.0)
                over(pixels.setdefault((x, y), [0.0, 0.0, 0.0, 0.0]), colour, a)

    # The name, engraved: a light edge a pixel below and right, then the ink.
    paint(name, SHINE, 0.55, dx=s, dy=s)
    paint(name, INK, 0.92)
    # The curve fades towards the right edge, as the blend it stands for.
    left, right = handles[0][0], handles[-1][0]

    def fading(x):
        return 1.0 - 0.55 * max(0.0, min(1.0, (x - left) / max(1.0, right - left)))

    paint(line, SHINE, 0.5, dx=s, dy=s, fade=fading)
    paint(line, CURVE, 0.85, fade=fading)
    size = 4.2 * s
    for hx, hy in handles:
        for y in range(int(hy - size - 2), int(hy + size + 3)):
            for x in range(int(hx - size - 2), int(hx + size + 3)):
                if not (0 <= x < width and 0 <= y < height):
                    continue
                c = diamond_coverage(x + 0.5, y + 0.5, hx, hy, size)
                inner = diamond_coverage(x + 0.5, y + 0.5, hx, hy, size - 1.3 * s)
                px = pixels.setdefault((x, y), [0.0, 0.0, 0.0, 0.0])
                over(px, CURVE, c * 0.9 * fading(x))
                over(px, SHINE, inner * 0.85 * fading(x))
    # A hairline that closes the band above the panes.
    for x in range(int(14 * s), width - int(14 * s)):
        for k, (colour, alpha) in enumerate(((INK, 0.18), (SHINE, 0.5))):
            y = height - int(6 * s) + k
            over(pixels.setdefault((x, y), [0.0, 0.0, 0.0, 0.0]), colour, alpha)
    return pixels


def banner_overlay(s=1.0):
    """The sheen tiled over five tiles each way, with the banner over its top."""
    tile = overlay(s)
    tile_size = len(tile)
    size = tile_size * OVERLAY_TILES
    rows = []
    for y in range(size):
        source = tile[y % tile_size]
        rows.append([source[(x % tile_size) * 4 + k] for x in range(size) for k in range(4)])
    for (x, y), (r, g, b, a) in banner(s).items():
        row = rows[y]
        dst = [row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]]
        over(dst, (r, g, b), a / 255.0)
        row[x * 4:x * 4 + 4] = [max(0, min(255, int(round(v)))) for v in dst]
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for percent, suffix in SCALES:
        s = percent / 100
        tile = texture(s)
        write_png(os.path.join(out, "Texture3016" + suffix + ".png"), len(tile), len(tile), 3, tile)
        sheet = banner_overlay(s)
        write_png(os.path.join(out, "Overlay3017" + suffix + ".png"), len(sheet), len(sheet), 4,
                  sheet)


if __name__ == "__main__":
    main()
