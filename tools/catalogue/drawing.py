"""Drawing primitives for the starter catalogue's pictures.

A field is a list of rows of floats, nominally 0..1 (0 black, 1 white), one
per pixel, rows top to bottom. Fields are combined with plain Python and
turned into grey or RGB rows for image_files at the end. Everything random
takes a random.Random, so that a picture is drawn the same way every time.
"""
import math


def smoothstep(edge0, edge1, x):
    t = (x - edge0) / (edge1 - edge0)
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


def field(width, height, fn, square=False):
    """fn(u, v) over the picture, u and v running from -1 to 1 across the
    width and height; with `square`, the shorter side spans -1..1 and the
    longer one further, so that circles stay round."""
    sx = sy = 1.0
    if square:
        if width >= height:
            sx = width / height
        else:
            sy = height / width
    us = [((x + 0.5) / width * 2.0 - 1.0) * sx for x in range(width)]
    vs = [((y + 0.5) / height * 2.0 - 1.0) * sy for y in range(height)]
    return [[fn(u, v) for u in us] for v in vs]


def pixel_field(width, height, fn):
    """fn(x, y) in whole pixels."""
    xs = range(width)
    return [[fn(x, y) for x in xs] for y in range(height)]


def value_noise(width, height, rng, cell, octaves=4, persistence=0.5):
    """Smooth fractal noise normalised to 0..1: random values on lattices of
    `cell` pixels, halved per octave, blended with smoothstep weights."""
    total = [[0.0] * width for _ in range(height)]
    amplitude = 1.0
    for _ in range(octaves):
        size = max(1, int(cell))
        columns = width // size + 2
        lattice = [[rng.random() for _ in range(columns)] for _ in range(height // size + 2)]
        index = [x // size for x in range(width)]
        weight = [(lambda t: t * t * (3.0 - 2.0 * t))((x % size) / size) for x in range(width)]
        for y in range(height):
            j, t = y // size, (y % size) / size
            t = t * t * (3.0 - 2.0 * t)
            top, bottom = lattice[j], lattice[j + 1]
            line = [a + (b - a) * t for a, b in zip(top, bottom)]
            row = total[y]
            for x in range(width):
                i = index[x]
                a = line[i]
                row[x] += amplitude * (a + (line[i + 1] - a) * weight[x])
        amplitude *= persistence
        cell /= 2.0
    return normalise(total)


def noise_1d(length, rng, cell, octaves=4, persistence=0.5):
    """One row of fractal noise, 0..1."""
    return value_noise(length, 1, rng, cell, octaves, persistence)[0]


def normalise(values):
    low = min(min(row) for row in values)
    high = max(max(row) for row in values)
    span = (high - low) or 1.0
    return [[(v - low) / span for v in row] for row in values]


def stamp_line(values, x0, y0, x1, y1, strength, width=1.0):
    """Raises `values` to a soft line of about `width` pixels, peaking at
    `strength` (clipped to the field)."""
    height, w = len(values), len(values[0])
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    reach = int(math.ceil(width))
    for s in range(steps + 1):
        t = s / steps
        cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dy in range(-reach, reach + 1):
            y = int(round(cy)) + dy
            if not 0 <= y < height:
                continue
            for dx in range(-reach, reach + 1):
                x = int(round(cx)) + dx
                if 0 <= x < w:
                    d = math.hypot(x - cx, y - cy)
                    if d < width:
                        values[y][x] = max(values[y][x], strength * (1.0 - d / width))


def to_grey(values):
    return [bytes(0 if v <= 0.0 else 255 if v >= 1.0 else int(v * 255.0 + 0.5) for v in row)
            for row in values]


def to_colour(values, dark, light):
    """Maps 0..1 onto the line from the `dark` to the `light` RGB colour."""
    out = []
    for row in values:
        line = bytearray()
        for v in row:
            v = 0.0 if v <= 0.0 else 1.0 if v >= 1.0 else v
            line += bytes(int(d + (l - d) * v + 0.5) for d, l in zip(dark, light))
        out.append(bytes(line))
    return out
