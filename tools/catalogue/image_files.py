"""Writes pictures as PNG and baseline JPEG files (standard library only).

A picture here is (width, height, channels, rows): channels is 1 (grey) or 3
(RGB), rows is a list of `height` bytes-like rows of width * channels bytes.

The JPEG writer is a plain baseline encoder: 8-bit samples, one scan, no
chroma subsampling (4:4:4), and Huffman tables built from each picture's own
symbol counts, limited to 16-bit codes the way every baseline decoder expects.
It exists so that the catalogue can be drawn without third-party modules; it
favours clarity over speed.
"""
import math
import struct
import zlib


def write_png(path, width, height, channels, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = {1: 0, 3: 2}[channels]
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


# The zig-zag order of a block's 64 coefficients: ZIGZAG[k] is the natural
# (row * 8 + column) index of the k-th coefficient in the stream.
def _zigzag():
    order = sorted(((x + y, x if (x + y) % 2 == 0 else y, y * 8 + x) for y in range(8) for x in range(8)))
    return [index for _, _, index in order]


ZIGZAG = _zigzag()

# The example quantisation tables of the JPEG standard (natural order), scaled
# for quality 92: small enough that soft gradients show no banding.
_LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
         14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
         18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
         49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
_CHROMA = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
           24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32


def _scaled(table, quality):
    scale = 200 - 2 * quality
    return [max(1, min(255, (q * scale + 50) // 100)) for q in table]


# The orthonormal 8-point DCT-II, split into its even and odd halves:
# C[k] = cos(k * pi / 16), with the normalisation folded in.
_C = [math.cos(k * math.pi / 16) for k in range(8)]
_E0 = math.sqrt(0.125)
_E4 = 0.5 * _C[4]
_H = [0.5 * c for c in _C]


def _dct8(x0, x1, x2, x3, x4, x5, x6, x7):
    a0, a1, a2, a3 = x0 + x7, x1 + x6, x2 + x5, x3 + x4
    b0, b1, b2, b3 = x0 - x7, x1 - x6, x2 - x5, x3 - x4
    c1, c2, c3, c5, c6, c7 = _H[1], _H[2], _H[3], _H[5], _H[6], _H[7]
    return (_E0 * (a0 + a1 + a2 + a3),
            c1 * b0 + c3 * b1 + c5 * b2 + c7 * b3,
            c2 * (a0 - a3) + c6 * (a1 - a2),
            c3 * b0 - c7 * b1 - c1 * b2 - c5 * b3,
            _E4 * (a0 - a1 - a2 + a3),
            c5 * b0 - c1 * b1 + c7 * b2 + c3 * b3,
            c6 * (a0 - a3) - c2 * (a1 - a2),
            c7 * b0 - c5 * b1 + c3 * b2 - c1 * b3)


def _fdct(rows):
    """2-D DCT of an 8 x 8 block given as 8 rows of level-shifted samples;
    the result in natural order (vertical frequency * 8 + horizontal)."""
    horizontal = [_dct8(*r) for r in rows]
    columns = [_dct8(*column) for column in zip(*horizontal)]  # columns[u][v]
    return [columns[u][v] for v in range(8) for u in range(8)]


def _magnitude(value):
    """The JPEG size category of a value and its extra bits."""
    size = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def _huffman_lengths(counts):
    """Code lengths (at most 16) for the symbols with a non-zero count: the
    usual construction with one reserved symbol so that no code is all ones,
    then the standard's adjustment of over-long codes."""
    freq = dict(counts)
    freq[256] = 1
    size = {s: 0 for s in freq}
    groups = {s: [s] for s in freq}
    live = dict(freq)
    while len(live) > 1:
        a = min(live, key=lambda s: (live[s], -s))
        fa = live.pop(a)
        b = min(live, key=lambda s: (live[s], -s))
        live[b] += fa
        for s in groups[a] + groups[b]:
            size[s] += 1
        groups[b] = groups[b] + groups.pop(a)
    bits = [0] * 33
    for s, n in size.items():
        bits[n] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1  # the reserved symbol takes the longest code away
    # Symbols by their original length (shorter first), then by value; the
    # adjusted length counts are handed out in that order.
    ordered = sorted((s for s in size if s != 256), key=lambda s: (size[s], s))
    return bits[1:17], ordered


def _huffman_table(counts):
    bits, values = _huffman_lengths(counts)
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return bits, values, codes


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # stuffed: 0xFF in data is not a marker
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)  # pad with ones


def _component_planes(width, height, channels, rows):
    """Sample planes (lists of floats, level-shifted) padded to whole blocks
    by repeating the last column and row."""
    pw, ph = (width + 7) // 8 * 8, (height + 7) // 8 * 8
    planes = [[] for _ in range(channels)]
    for y in range(ph):
        row = rows[min(y, height - 1)]
        if channels == 1:
            line = [v - 128.0 for v in row]
            planes[0].append(line + [line[-1]] * (pw - width))
            continue
        ys, cbs, crs = [], [], []
        for x in range(width):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            ys.append(0.299 * r + 0.587 * g + 0.114 * b - 128.0)
            cbs.append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            crs.append(0.5 * r - 0.418688 * g - 0.081312 * b)
        for plane, line in zip(planes, (ys, cbs, crs)):
            plane.append(line + [line[-1]] * (pw - width))
    return planes, pw, ph


def write_jpeg(path, width, height, channels, rows, quality=92):
    tables = [_scaled(_LUMA, quality), _scaled(_CHROMA, quality)]
    planes, pw, ph = _component_planes(width, height, channels, rows)
    table_of = [0, 1, 1][:channels]
    # Per table, in stream order: the natural index and the reciprocal step.
    steps = [[(ZIGZAG[k], 1.0 / t[ZIGZAG[k]]) for k in range(64)] for t in tables]

    # First pass: quantised blocks as (DC difference, AC run/size symbols).
    symbols = []  # per block, interleaved by component: (component, dc, [(rs, value)])
    previous = [0] * channels
    for by in range(0, ph, 8):
        for bx in range(0, pw, 8):
            for c in range(channels):
                plane = planes[c]
                coefficients = _fdct([plane[by + y][bx:bx + 8] for y in range(8)])
                zz = [round(coefficients[i] * r) for i, r in steps[table_of[c]]]
                dc = zz[0] - previous[c]
                previous[c] = zz[0]
                ac = []
                run = 0
                for k in range(1, 64):
                    if zz[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        ac.append((0xF0, 0))
                        run -= 16
                    value = max(-1023, min(1023, zz[k]))  # baseline codes sizes up to 10
                    ac.append(((run << 4) | _magnitude(value)[0], value))
                    run = 0
                if run:
                    ac.append((0x00, 0))  # end of block
                symbols.append((c, dc, ac))

    # Huffman tables from the counts: DC and AC, luma and (for colour) chroma.
    dc_counts = [{}, {}]
    ac_counts = [{}, {}]
    for c, dc, ac in symbols:
        t = table_of[c]
        s = _magnitude(dc)[0]
        dc_counts[t][s] = dc_counts[t].get(s, 0) + 1
        for rs, _ in ac:
            ac_counts[t][rs] = ac_counts[t].get(rs, 0) + 1
    used = sorted(set(table_of))
    dc_tables = {t: _huffman_table(dc_counts[t]) for t in used}
    ac_tables = {t: _huffman_table(ac_counts[t]) for t in used}

    writer = _BitWriter()
    for c, dc, ac in symbols:
        t = table_of[c]
        size, bits = _magnitude(dc)
        code, length = dc_tables[t][2][size]
        writer.put(code, length)
        if size:
            writer.put(bits, size)
        for rs, value in ac:
            code, length = ac_tables[t][2][rs]
            writer.put(code, length)
            size = rs & 0x0F
            if size:
                writer.put(_magnitude(value)[1], size)
    writer.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    out = bytearray(b"\xFF\xD8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t in used:
        out += segment(0xDB, bytes([t]) + bytes(tables[t][ZIGZAG[k]] for k in range(64)))
    frame = struct.pack(">BHHB", 8, height, width, channels)
    for c in range(channels):
        frame += bytes([c + 1, 0x11, table_of[c]])
    out += segment(0xC0, frame)
    for t in used:
        for kind, table in ((0x00, dc_tables[t]), (0x10, ac_tables[t])):
            bits, values, _ = table
            out += segment(0xC4, bytes([kind | t]) + bytes(bits) + bytes(values))
    scan = bytes([channels])
    for c in range(channels):
        scan += bytes([c + 1, (table_of[c] << 4) | table_of[c]])
    scan += b"\x00\x3F\x00"
    out += segment(0xDA, scan)
    out += writer.out
    out += b"\xFF\xD9"
    with open(path, "wb") as f:
        f.write(out)
