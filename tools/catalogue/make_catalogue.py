#!/usr/bin/env python3
"""Draws the starter picture catalogue that ships beside the plug-in
(standard library only).

The plug-in offers every sub-folder of the "Velmora" folder beside the library
as a category (a tab of the dialog) and every sub-folder of a category as a
group; a picture's file name without its extension is its caption. The
pictures are blend masks: light areas let the layer through, dark ones hide
it. They mix grey and colour, PNG and JPEG, and a few sizes, so that the
catalogue also exercises every decoder path a user's own files take.

The output is deterministic: every picture draws from a generator seeded with
its own name, so running the script again gives the same pictures.

    python3 make_catalogue.py OUTPUT_FOLDER [--list]

OUTPUT_FOLDER receives Velmora/<Category>/<Group>/<picture>; it is replaced
as a whole, so no picture of an earlier run lingers. With --list the layout is
printed, one "category/group: count" line per group.

The pictures are drawn side by side, one process per processor. With
VELMORA_CACHE in the environment (the project's scripts set it) a drawing is
kept in $VELMORA_CACHE/catalogue, under a key of these scripts and the Python
that ran them, and copied from there while neither changed: the build trees of
one machine then draw it once between them.
"""
import fcntl
import hashlib
import math
import multiprocessing
import os
import random
import shutil
import sys

from drawing import (field, noise_1d, pixel_field, smoothstep, stamp_line, to_colour, to_grey,
                     value_noise)
from image_files import write_jpeg, write_png


def gauss(d, sigma):
    return math.exp(-d * d / (2.0 * sigma * sigma))


# Light: spots and vignettes.

def soft_spot(w, h, rng, sigma=0.38, cx=0.0, cy=0.0):
    return field(w, h, lambda u, v: gauss(math.hypot(u - cx, v - cy), sigma), square=True)


def two_spots(w, h, rng):
    return field(w, h, lambda u, v: max(gauss(math.hypot(u + 0.55, v + 0.2), 0.3),
                                        gauss(math.hypot(u - 0.6, v - 0.25), 0.25)), square=True)


def spot_ring(w, h, rng):
    return field(w, h, lambda u, v: gauss(math.hypot(u, v) - 0.55, 0.12), square=True)


def spot_scatter(w, h, rng):
    spots = [(rng.uniform(-0.85, 0.85), rng.uniform(-0.85, 0.85), rng.uniform(0.07, 0.2))
             for _ in range(9)]
    return field(w, h, lambda u, v: max(gauss(math.hypot(u - x, v - y), s) for x, y, s in spots),
                 square=True)


def vignette(w, h, rng, inner=0.7, outer=1.4, power=2.0, invert=False):
    def fn(u, v):
        d = (abs(u) ** power + abs(v) ** power) ** (1.0 / power)
        t = 1.0 - smoothstep(inner, outer, d)
        return 1.0 - t if invert else t
    return field(w, h, fn)


def vignette_corner(w, h, rng):
    return field(w, h, lambda u, v: 1.0 - smoothstep(0.2, 2.2, math.hypot(u + 1.0, v + 1.0)))


# Patterns: stripes and grids (whole-pixel periods, so they stay crisp).

def soft_square(phase, edge=0.08):
    """A square wave over one period (phase 0..1) with softened edges."""
    p = phase % 1.0
    return smoothstep(0.0, edge, p) * (1.0 - smoothstep(0.5, 0.5 + edge, p))


def stripes(w, h, rng, period=8, axis="x", edge=0.12):
    if axis == "x":
        row = [soft_square(x / period, edge) for x in range(w)]
        return [list(row) for _ in range(h)]
    if axis == "y":
        return [[soft_square(y / period, edge)] * w for y in range(h)]
    return pixel_field(w, h, lambda x, y: soft_square((x + y) / period, edge))


def stripes_soft(w, h, rng):
    row = [0.5 + 0.5 * math.sin(2 * math.pi * x / 48) for x in range(w)]
    return [list(row) for _ in range(h)]


def stripes_wavy(w, h, rng):
    shift = [14.0 * math.sin(2 * math.pi * x / 160) for x in range(w)]
    return pixel_field(w, h, lambda x, y: soft_square((y + shift[x]) / 24, 0.15))


def stripes_ramp(w, h, rng):
    row = [(x % 64) / 63.0 for x in range(w)]
    return [list(row) for _ in range(h)]


def stripes_colour(w, h, rng):
    bars = [(230, 70, 60), (240, 180, 50), (90, 190, 90), (60, 140, 220), (150, 90, 200),
            (245, 245, 240), (40, 40, 50)]
    band = max(1, w // len(bars))
    row = b"".join(bytes(bars[min(x // band, len(bars) - 1)]) for x in range(w))
    return [row] * h


def grid(w, h, rng, period=16, line=2.0, softness=1.0):
    def d(p):
        m = p % period
        return min(m, period - m)
    return pixel_field(w, h, lambda x, y: 1.0 - smoothstep(line / 2, line / 2 + softness,
                                                           min(d(x + 0.5), d(y + 0.5))))


def checker(w, h, rng, size=32):
    return pixel_field(w, h, lambda x, y: float((x // size + y // size) % 2))


def checker_soft(w, h, rng):
    k = 2 * math.pi / 64
    return pixel_field(w, h, lambda x, y: 0.5 + 0.5 * math.sin(k * x) * math.sin(k * y))


def dots(w, h, rng, period=32):
    def fn(x, y):
        dx, dy = (x % period) - period / 2 + 0.5, (y % period) - period / 2 + 0.5
        return 1.0 - smoothstep(period * 0.22, period * 0.32, math.hypot(dx, dy))
    return pixel_field(w, h, fn)


def diamonds(w, h, rng, period=48):
    def fn(x, y):
        dx, dy = abs((x % period) - period / 2 + 0.5), abs((y % period) - period / 2 + 0.5)
        return smoothstep(period * 0.3, period * 0.42, dx + dy)
    return pixel_field(w, h, fn)


# Textures: clouds and paper.

def clouds(w, h, rng, cell=128, octaves=4, contrast=1.0):
    n = value_noise(w, h, rng, cell, octaves)
    return [[0.5 + (v - 0.5) * contrast for v in row] for row in n]


def marble(w, h, rng):
    n = value_noise(w, h, rng, 96, 4)
    return [[0.5 + 0.5 * math.sin(x / 28.0 + 9.0 * n[y][x]) for x in range(w)] for y in range(h)]


def smoke(w, h, rng):
    n = value_noise(w, h, rng, 120, 5, 0.55)
    return [[(1.0 - abs(v - 0.5) * 2.0) ** 3 for v in row] for row in n]


def paper(w, h, rng, base=0.82, grain=0.12, cell=3):
    n = value_noise(w, h, rng, cell, 2)
    return [[base + grain * (v - 0.5) + rng.uniform(-0.04, 0.04) for v in row] for row in n]


def paper_fibres(w, h, rng):
    values = paper(w, h, rng, 0.78, 0.08)
    fibres = [[0.0] * w for _ in range(h)]
    for _ in range(w * h // 900):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        angle, length = rng.uniform(0, math.pi), rng.uniform(8, 30)
        stamp_line(fibres, x, y, x + length * math.cos(angle), y + length * math.sin(angle),
                   rng.uniform(0.08, 0.2), 1.2)
    return [[a + b for a, b in zip(ra, rb)] for ra, rb in zip(values, fibres)]


def paper_laid(w, h, rng):
    values = paper(w, h, rng, 0.8, 0.08)
    for y in range(h):
        laid = 0.05 * math.cos(2 * math.pi * y / 6)
        for x in range(w):
            chain = 0.07 * (1.0 - smoothstep(0.0, 2.5, abs((x % 64) - 32)))
            values[y][x] += laid + chain
    return values


def paper_speckle(w, h, rng):
    values = paper(w, h, rng, 0.85, 0.06)
    for _ in range(w * h // 400):
        cx, cy, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.6, 2.2)
        for y in range(max(0, int(cy - r - 1)), min(h, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(w, int(cx + r + 2))):
                values[y][x] -= 0.5 * (1.0 - smoothstep(r * 0.5, r, math.hypot(x - cx, y - cy)))
    return values


# Edges: brush-like edges and frames.

def bristles(length, rng):
    """Per-row (or per-column) streak strengths of a brush's bristles."""
    raw = noise_1d(length, rng, 6, 3)
    return [0.75 + 0.25 * v for v in raw]


def brush_edge(w, h, rng, vertical=True):
    """Opaque on one side, a ragged, streaky edge across the middle."""
    along, across = (h, w) if vertical else (w, h)
    edge = [across * (0.45 + 0.12 * (a - 0.5) + 0.04 * (b - 0.5))
            for a, b in zip(noise_1d(along, rng, along / 4, 4), noise_1d(along, rng, 6, 2))]
    streak = bristles(along, rng)

    def value(i, j):  # i along the edge, j across it
        return streak[i] * (1.0 - smoothstep(edge[i] - 6.0, edge[i] + 6.0, j))
    if vertical:
        return pixel_field(w, h, lambda x, y: value(y, x))
    return pixel_field(w, h, lambda x, y: value(x, y))


def brush_stroke(w, h, rng, dry=False):
    top = noise_1d(w, rng, w / 6, 4)
    bottom = noise_1d(w, rng, w / 6, 4)
    streak = bristles(h, rng)
    gaps = value_noise(w, h, rng, 40, 3) if dry else None

    def fn(x, y):
        taper = smoothstep(0.0, 0.12, x / w) * (1.0 - smoothstep(0.8, 1.0, x / w))
        half = h * (0.28 + 0.08 * taper)
        t0 = h / 2 - half * (0.8 + 0.4 * top[x])
        t1 = h / 2 + half * (0.8 + 0.4 * bottom[x])
        v = smoothstep(t0 - 3, t0 + 3, y) * (1.0 - smoothstep(t1 - 3, t1 + 3, y)) * streak[y]
        v *= 0.35 + 0.65 * taper
        if gaps is not None:
            v *= smoothstep(0.35, 0.55, gaps[y][x] * 0.6 + streak[y] * 0.4 + 0.1 * taper)
        return v
    return pixel_field(w, h, fn)


def brush_torn(w, h, rng):
    edge = noise_1d(w, rng, w / 3, 6, 0.6)
    return pixel_field(w, h, lambda x, y: smoothstep(-1.5, 1.5, y - h * (0.3 + 0.4 * edge[x])))


def brush_round(w, h, rng):
    rim = noise_1d(360, rng, 30, 4)
    fibres = noise_1d(360, rng, 2, 2)

    def fn(u, v):
        a = int(math.degrees(math.atan2(v, u))) % 360
        r = 0.62 + 0.12 * (rim[a] - 0.5) + 0.05 * (fibres[a] - 0.5)
        return 1.0 - smoothstep(r - 0.03, r + 0.01, math.hypot(u, v))
    return field(w, h, fn, square=True)


def brush_splash(w, h, rng):
    drops = [(rng.uniform(-0.7, 0.7), rng.uniform(-0.7, 0.7), rng.uniform(0.03, 0.12))
             for _ in range(28)]
    drops.append((0.0, 0.0, 0.38))

    def fn(u, v):
        best = 0.0
        for x, y, r in drops:
            d = math.hypot(u - x, v - y)
            if d < r + 0.02:
                best = max(best, 1.0 - smoothstep(r - 0.015, r + 0.015, d))
        return best
    return field(w, h, fn, square=True)


def frame_band(w, h, bands, softness=1.5):
    """Bands of (inner, outer) distances in pixels from the picture's edge."""
    def fn(x, y):
        d = min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5)
        return max(smoothstep(a - softness, a + softness, d) * (1.0 - smoothstep(b - softness, b + softness, d))
                   for a, b in bands)
    return pixel_field(w, h, fn)


def frame_soft(w, h, rng):
    return pixel_field(w, h, lambda x, y: smoothstep(
        0.0, 0.16, min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5) / min(w, h)))


def frame_rounded(w, h, rng):
    r = min(w, h) * 0.18
    inset = min(w, h) * 0.08

    def fn(x, y):
        qx = max(abs(x + 0.5 - w / 2) - (w / 2 - inset - r), 0.0)
        qy = max(abs(y + 0.5 - h / 2) - (h / 2 - inset - r), 0.0)
        return 1.0 - smoothstep(r - 1.5, r + 1.5, math.hypot(qx, qy))
    return pixel_field(w, h, fn)


def frame_torn(w, h, rng):
    sides = [noise_1d(n, rng, n / 5, 5, 0.6) for n in (w, h, w, h)]
    margin = min(w, h) * 0.06

    def fn(x, y):
        top = margin * (0.6 + sides[0][x])
        left = margin * (0.6 + sides[1][y])
        bottom = h - margin * (0.6 + sides[2][x])
        right = w - margin * (0.6 + sides[3][y])
        return min(smoothstep(top - 1, top + 1, y), smoothstep(left - 1, left + 1, x),
                   1.0 - smoothstep(bottom - 1, bottom + 1, y), 1.0 - smoothstep(right - 1, right + 1, x))
    return pixel_field(w, h, fn)


def frame_film(w, h, rng):
    strip = h * 0.12
    hole_w, hole_h, pitch = h * 0.045, h * 0.06, h * 0.1

    def fn(x, y):
        if strip <= y < h - strip:
            return 1.0 if w * 0.03 <= x < w * 0.97 else 0.0
        cy = strip / 2 if y < strip else h - strip / 2
        cx = (x % pitch) - pitch / 2
        return 1.0 if abs(cx) < hole_w / 2 and abs(y + 0.5 - cy) < hole_h / 2 else 0.0
    return pixel_field(w, h, fn)


def frame_oval(w, h, rng):
    return field(w, h, lambda u, v: 1.0 - smoothstep(0.78, 0.86, math.hypot(u, v)))


# The catalogue: category -> group -> (caption, size, format, recipe).
# A recipe gives a field (grey) or, with a colour pair, a tinted picture;
# `stripes_colour` gives RGB rows itself.
WARM = ((60, 25, 10), (255, 225, 150))
BLUE = ((10, 20, 60), (200, 225, 255))
SKY = ((70, 120, 200), (250, 250, 255))
CREAM = ((150, 130, 100), (250, 240, 215))

CATALOGUE = {
    "Light": {
        "Spots": [
            ("Soft spot", (512, 512), "png", lambda w, h, r: soft_spot(w, h, r)),
            ("Soft spot small", (384, 384), "png", lambda w, h, r: soft_spot(w, h, r, 0.18)),
            ("Soft spot left", (640, 480), "jpg", lambda w, h, r: soft_spot(w, h, r, 0.35, -0.55)),
            ("Two spots", (640, 480), "png", two_spots),
            ("Spot ring", (512, 512), "png", spot_ring),
            ("Spot glow", (512, 512), "jpg", (lambda w, h, r: soft_spot(w, h, r, 0.45), WARM)),
            ("Spot scatter", (768, 768), "png", spot_scatter),
        ],
        "Vignettes": [
            ("Vignette wide", (1024, 768), "png", lambda w, h, r: vignette(w, h, r, 0.75, 1.4)),
            ("Vignette narrow", (512, 512), "png", lambda w, h, r: vignette(w, h, r, 0.25, 0.95)),
            ("Vignette oval", (640, 480), "jpg", lambda w, h, r: vignette(w, h, r, 0.5, 1.05)),
            ("Vignette square", (512, 512), "png", lambda w, h, r: vignette(w, h, r, 0.6, 1.0, 5.0)),
            ("Vignette corner", (512, 512), "png", vignette_corner),
            ("Vignette inverse", (512, 512), "png",
             lambda w, h, r: vignette(w, h, r, 0.5, 1.3, invert=True)),
            ("Vignette blue", (640, 480), "jpg", (lambda w, h, r: vignette(w, h, r, 0.4, 1.3), BLUE)),
        ],
    },
    "Patterns": {
        "Stripes": [
            ("Stripes fine", (512, 512), "png", lambda w, h, r: stripes(w, h, r, 8)),
            ("Stripes wide", (1024, 1024), "png", lambda w, h, r: stripes(w, h, r, 64, "y", 0.04)),
            ("Stripes diagonal", (512, 512), "png", lambda w, h, r: stripes(w, h, r, 32, "xy")),
            ("Stripes soft", (512, 512), "jpg", stripes_soft),
            ("Stripes wavy", (640, 480), "png", stripes_wavy),
            ("Stripes ramp", (512, 512), "png", stripes_ramp),
            ("Stripes colour", (640, 480), "jpg", stripes_colour),
        ],
        "Grids": [
            ("Grid fine", (512, 512), "png", lambda w, h, r: grid(w, h, r, 16, 2.0, 0.5)),
            ("Grid bold", (512, 512), "png", lambda w, h, r: grid(w, h, r, 64, 8.0, 2.0)),
            ("Checker", (512, 512), "png", lambda w, h, r: checker(w, h, r)),
            ("Checker soft", (512, 512), "jpg", checker_soft),
            ("Dots", (512, 512), "png", lambda w, h, r: dots(w, h, r)),
            ("Diamonds", (576, 576), "png", lambda w, h, r: diamonds(w, h, r)),
        ],
    },
    "Textures": {
        "Clouds": [
            ("Clouds soft", (512, 512), "png", lambda w, h, r: clouds(w, h, r, 160, 4)),
            ("Clouds dense", (512, 512), "jpg", lambda w, h, r: clouds(w, h, r, 64, 5, 1.6)),
            ("Clouds fine", (384, 384), "png", lambda w, h, r: clouds(w, h, r, 24, 3)),
            ("Marble", (512, 512), "png", marble),
            ("Smoke", (640, 480), "jpg", smoke),
            ("Clouds warm", (512, 512), "jpg", (lambda w, h, r: clouds(w, h, r, 128, 4), WARM)),
            ("Clouds sky", (640, 480), "jpg", (lambda w, h, r: clouds(w, h, r, 160, 5, 1.3), SKY)),
        ],
        "Paper": [
            ("Paper grain", (512, 512), "png", lambda w, h, r: paper(w, h, r)),
            ("Paper rough", (512, 512), "jpg", lambda w, h, r: paper(w, h, r, 0.75, 0.35, 10)),
            ("Paper fibres", (512, 512), "png", paper_fibres),
            ("Paper laid", (512, 512), "png", paper_laid),
            ("Paper speckle", (384, 384), "png", paper_speckle),
            ("Paper cream", (512, 512), "jpg", (lambda w, h, r: paper(w, h, r, 0.7, 0.3, 4), CREAM)),
        ],
    },
    "Edges": {
        "Brush": [
            ("Brush edge", (512, 512), "png", lambda w, h, r: brush_edge(w, h, r)),
            ("Brush edge top", (512, 512), "png", lambda w, h, r: brush_edge(w, h, r, False)),
            ("Brush stroke", (768, 384), "png", lambda w, h, r: brush_stroke(w, h, r)),
            ("Brush dry", (768, 384), "jpg", lambda w, h, r: brush_stroke(w, h, r, True)),
            ("Torn edge", (512, 512), "png", brush_torn),
            ("Brush dab", (512, 512), "png", brush_round),
            ("Splash", (512, 512), "png", brush_splash),
        ],
        "Frames": [
            ("Frame thin", (512, 512), "png", lambda w, h, r: frame_band(w, h, [(10, 16)])),
            ("Frame double", (512, 512), "png", lambda w, h, r: frame_band(w, h, [(8, 14), (22, 25)])),
            ("Frame soft", (640, 480), "jpg", frame_soft),
            ("Frame rounded", (512, 512), "png", frame_rounded),
            ("Frame torn", (640, 480), "png", frame_torn),
            ("Film strip", (768, 512), "png", frame_film),
            ("Cameo", (480, 640), "jpg", frame_oval),
        ],
    },
}


def draw(caption, size, recipe):
    """The picture's (channels, rows)."""
    width, height = size
    rng = random.Random(caption)
    tint = None
    if isinstance(recipe, tuple):
        recipe, tint = recipe
    result = recipe(width, height, rng)
    if isinstance(result[0], (bytes, bytearray)):
        return 3, result
    if tint:
        return 3, to_colour(result, *tint)
    return 1, to_grey(result)


def pictures():
    """Every picture as (folder below the output, caption, size, kind, recipe)."""
    for category, groups in CATALOGUE.items():
        for group, items in groups.items():
            for caption, size, kind, recipe in items:
                yield os.path.join("Velmora", category, group), caption, size, kind, recipe


PICTURES = list(pictures())


def draw_picture(args):
    index, root = args
    folder, caption, size, kind, recipe = PICTURES[index]
    channels, rows = draw(caption, size, recipe)
    writer = write_png if kind == "png" else write_jpeg
    writer(os.path.join(root, folder, caption + "." + kind), size[0], size[1], channels, rows)


def draw_catalogue(out):
    """Draws every picture into `out`, which is replaced as a whole."""
    # Drawn into a fresh folder beside the output and moved into place, so an
    # interrupted run never leaves a half-drawn catalogue behind.
    work = out + ".new"
    shutil.rmtree(work, ignore_errors=True)
    for folder in dict.fromkeys(folder for folder, *_ in PICTURES):
        os.makedirs(os.path.join(work, folder))
    # Each picture draws from its own generator, so the order of drawing
    # changes no byte. Forked workers see the recipes without pickling them.
    jobs = [(index, work) for index in range(len(PICTURES))]
    with multiprocessing.get_context("fork").Pool(os.cpu_count() or 1) as pool:
        pool.map(draw_picture, jobs, chunksize=1)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(work, out)


def cached_drawing():
    """The folder of the kept drawing for these scripts, drawn if missing;
    None without VELMORA_CACHE."""
    cache = os.environ.get("VELMORA_CACHE")
    if not cache:
        return None
    here = os.path.dirname(os.path.abspath(__file__))
    key = hashlib.sha256(sys.version.encode())
    for name in ("make_catalogue.py", "drawing.py", "image_files.py"):
        with open(os.path.join(here, name), "rb") as f:
            key.update(f.read())
    root = os.path.join(cache, "catalogue")
    kept = os.path.join(root, key.hexdigest()[:16])
    os.makedirs(root, exist_ok=True)
    # Trees built side by side wait for one drawing instead of making two.
    with open(kept + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.isdir(kept):
            draw_catalogue(kept)
            # Drawings of earlier scripts are not needed again.
            for name in os.listdir(root):
                path = os.path.join(root, name)
                if name.startswith(os.path.basename(kept)):
                    continue
                if os.path.isdir(path):
                    shutil.rmtree(path, ignore_errors=True)
                else:
                    os.remove(path)
    return kept


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        sys.exit(__doc__)
    out = os.path.abspath(args[0])
    kept = cached_drawing()
    if kept:
        shutil.rmtree(out + ".new", ignore_errors=True)
        shutil.copytree(kept, out + ".new")
        shutil.rmtree(out, ignore_errors=True)
        os.rename(out + ".new", out)
    else:
        draw_catalogue(out)
    if "--list" in sys.argv:
        for category, groups in CATALOGUE.items():
            for group, items in groups.items():
                print("%s/%s: %d" % (category, group, len(items)))


if __name__ == "__main__":
    main()
