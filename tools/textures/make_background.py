#!/usr/bin/env python3
"""Draws the plug-in dialog's background pictures (standard library only).

Texture3016.png: a 128 x 128 RGB linen texture around the dialog's face colour
(201, 206, 207). It tiles without seams: every term is periodic over the tile.
Overlay3017.png: a 128 x 128 RGBA overlay of soft white light with low alpha,
periodic the same way, since the dialog blends it into the texture tile before
tiling.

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


def texture():
    rng = random.Random(3016)
    clouds = periodic_waves(rng, 14, 4)
    rows = smoothed_threads(rng, 2.6)
    columns = smoothed_threads(rng, 2.6)
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            shade = 4.0 * wave_value(clouds, x, y) + rows[y] + columns[x] + rng.uniform(-1.6, 1.6)
            # Threads cross: every other crossing sits a little higher.
            if (x + y) % 2 == 0:
                shade += 0.8
            for base in FACE:
                row.append(max(0, min(255, int(round(base + shade)))))
        pixels.append(row)
    return pixels


def overlay():
    rng = random.Random(3017)
    light = periodic_waves(rng, 8, 2)
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # 0..1, mostly low: a soft sheen here and there, never opaque.
            v = 0.5 + 0.5 * wave_value(light, x, y)
            alpha = int(round(28 * v * v))
            row.extend((255, 255, 255, alpha))
        pixels.append(row)
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "Texture3016.png"), SIZE, SIZE, 3, texture())
    write_png(os.path.join(out, "Overlay3017.png"), SIZE, SIZE, 4, overlay())


if __name__ == "__main__":
    main()
