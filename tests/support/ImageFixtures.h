// Small encoded pictures made by our own code, for tests, fuzz seeds and
// benchmarks: BMP files written byte by byte, PNGs written with libpng and
// JPEGs with libjpeg, all in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// --- BMP ---------------------------------------------------------------
struct BmpFixture {
    std::int32_t width = 2;
    std::int32_t height = 2;  // negative: top-down
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t clrUsed = 0;
    std::uint32_t sizeImage = 0;
    // 12 writes a core header (16-bit sizes, 3-byte colour entries); 52, 56,
    // 108 and 124 write the 40 bytes, then `headerMasks`, then zeros.
    std::uint32_t headerSize = 40;
    std::vector<std::uint32_t> headerMasks;  // red, green, blue (, alpha) inside the header
    std::vector<std::uint32_t> colours;      // 0x00RRGGBB as stored (blue first in the file)
    Bytes pixels;                            // exactly as they go into the file
    std::int64_t offBitsDelta = 0;           // added to the true pixel offset
};
Bytes MakeBmp(const BmpFixture& fixture);
// A 24-bit BMP whose pixel (x, y), top row first, is colour(x, y) (0xRRGGBB).
Bytes MakeBmp24(int width, int height, const std::function<std::uint32_t(int, int)>& colour);

// --- PNG ---------------------------------------------------------------
struct PngFixture {
    int width = 2;
    int height = 2;
    int colorType = 6;  // libpng PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> palette;  // r, g, b triples
    std::vector<std::uint8_t> trns;     // palette alphas
    Bytes rows;                         // packed rows as libpng takes them
};
Bytes MakePng(const PngFixture& fixture);

// --- JPEG --------------------------------------------------------------
struct JpegFixture {
    int width = 16;
    int height = 16;
    int components = 3;  // 1 grey, 3 RGB, 4 CMYK
    bool progressive = false;
    int quality = 95;
    Bytes pixels;  // width * height * components, interleaved, top row first
};
Bytes MakeJpeg(const JpegFixture& fixture);

// A deterministic pattern of `count` bytes.
Bytes Pattern(std::size_t count, unsigned seed = 1);
