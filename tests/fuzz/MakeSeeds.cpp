// Writes the fuzz targets' seed corpus: small pictures made by our own
// fixtures, one folder per target, covering the formats each decoder has a
// branch for. The seeds are committed; after changing this file, regenerate
// them with
//     bash scripts/fuzz.sh seeds
// which builds this program in the native tree and runs it on tests/fuzz/seeds.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ImageFixtures.h"

namespace fs = std::filesystem;

namespace {
using Seeds = std::vector<std::pair<std::string, Bytes>>;

// Gradients across the picture with a little noise on top: compresses like a
// photograph rather than like flat colour or like pure noise.
Bytes Smooth(int width, int height, int channels, unsigned seed) {
    const Bytes noise = Pattern(std::size_t(width) * height * channels, seed);
    Bytes out(noise.size());
    std::size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c, ++i) {
                // Channels take turns among three ramps: across x, down y and along the diagonal.
                // The max(..., 1) keeps a one-pixel side from dividing by zero; for width 5, x = 4
                // gives 4 * 255 / 4 = 255.
                const int ramp = c % 3 == 0   ? x * 255 / std::max(width - 1, 1)
                                 : c % 3 == 1 ? y * 255 / std::max(height - 1, 1)
                                              : (x + y) * 255 / std::max(width + height - 2, 1);
                // noise % 17 - 8 adds between -8 and +8, and the clamp holds the result to a byte:
                // a ramp of 250 with +8 becomes 255.
                out[i] = std::uint8_t(std::clamp(ramp + noise[i] % 17 - 8, 0, 255));
            }
    return out;
}

// Packs three pattern bytes into each 0xRRGGBB entry; a count of 0 gives an empty table.
std::vector<std::uint32_t> Colours(int count, unsigned seed) {
    const Bytes b = Pattern(std::size_t(count) * 3, seed);
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(std::uint32_t(b[3 * i]) << 16 | std::uint32_t(b[3 * i + 1]) << 8 |
                          b[3 * i + 2]);
    return colours;
}

// --- BMP ---------------------------------------------------------------
Bytes Bmp(int width, int height, int bitCount, std::uint32_t compression, int colours,
          std::uint32_t clrUsed, Bytes pixels, std::uint32_t sizeImage = 0) {
    BmpFixture s;
    s.width = width;
    s.height = height;
    s.bitCount = std::uint16_t(bitCount);
    s.compression = compression;
    s.clrUsed = clrUsed;
    s.sizeImage = sizeImage;
    // The table's seed comes from the size and depth, so a 13-pixel 1-bit picture seeds with 13 *
    // 31 + 1 = 404.
    s.colours = Colours(colours, unsigned(width * 31 + bitCount));
    s.pixels = std::move(pixels);
    return MakeBmp(s);
}

Bytes Rows(int width, int height, int bitCount, unsigned seed) {
    // Rows are padded to whole 4-byte words: 13 pixels of 1 bit give (13 + 31) / 32 * 4 = 4 bytes,
    // and 7 pixels of 4 bits also give 4.
    const std::size_t rowBytes = std::size_t((bitCount * width + 31) / 32 * 4);
    return Pattern(rowBytes * std::size_t(std::abs(height)), seed);
}

Seeds BmpSeeds() {
    Seeds seeds;
    // Arguments after the size: bits, compression (0 for plain rows), table entries written,
    // clrUsed, and the pixels.
    seeds.emplace_back("1bit_13x5.bmp", Bmp(13, 5, 1, 0, 2, 0, Rows(13, 5, 1, 1)));
    // clrUsed of 6 matches the six entries written, where the 8-bit seed after it leaves clrUsed
    // at 0 with a full table of 256.
    seeds.emplace_back("4bit_7x3_six_colours.bmp", Bmp(7, 3, 4, 0, 6, 6, Rows(7, 3, 4, 2)));
    seeds.emplace_back("8bit_9x4_full_table.bmp", Bmp(9, 4, 8, 0, 256, 0, Rows(9, 4, 8, 3)));
    // The negative height makes the rows top-down; Rows is given the positive count.
    seeds.emplace_back("8bit_5x3_top_down.bmp", Bmp(5, -3, 8, 0, 16, 16, Rows(5, 3, 8, 4)));
    seeds.emplace_back("16bit_6x3.bmp", Bmp(6, 3, 16, 0, 0, 0, Rows(6, 3, 16, 5)));
    {
        BmpFixture s;
        s.width = 5;
        s.height = 2;
        s.bitCount = 16;
        s.compression = 3;
        // Compression 3 is BI_BITFIELDS: the three colour slots carry the red, green and blue
        // masks.
        s.colours = {0xF800, 0x07E0, 0x001F};  // 5-6-5 masks in place of a table
        s.pixels = Rows(5, 2, 16, 6);
        seeds.emplace_back("16bit_5x2_bit_fields.bmp", MakeBmp(s));
        s.width = 3;
        s.height = 3;
        s.bitCount = 32;
        s.colours = {0xFF0000, 0xFF00, 0xFF};
        s.pixels = Rows(3, 3, 32, 7);
        seeds.emplace_back("32bit_3x3_bit_fields.bmp", MakeBmp(s));
    }
    {
        // Longer info headers hold the masks themselves; the alpha mask turns
        // the rows into blue, green, red, alpha.
        BmpFixture s;
        // 124 and 108 are the sizes of the V5 and V4 info headers.
        s.headerSize = 124;
        s.width = 4;
        s.height = 3;
        s.bitCount = 32;
        s.compression = 3;
        s.headerMasks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        s.pixels = Smooth(4, 3, 4, 11);
        seeds.emplace_back("32bit_4x3_v5_alpha.bmp", MakeBmp(s));
        s.headerSize = 108;
        s.bitCount = 16;
        s.headerMasks = {0xF800, 0x07E0, 0x001F, 0};
        s.pixels = Rows(4, 3, 16, 12);
        seeds.emplace_back("16bit_4x3_v4_bit_fields.bmp", MakeBmp(s));
        // Core header: 16-bit sizes and 3-byte colour entries.
        BmpFixture core;
        // 12 is the size of BITMAPCOREHEADER.
        core.headerSize = 12;
        core.width = 6;
        core.height = 3;
        core.bitCount = 8;
        core.colours = Colours(256, 13);
        core.pixels = Rows(6, 3, 8, 14);
        seeds.emplace_back("8bit_6x3_core.bmp", MakeBmp(core));
    }
    // A one-channel Smooth grid 16 bytes wide supplies each row: 5 pixels of 3 bytes make 15,
    // padded to 16.
    seeds.emplace_back("24bit_5x3.bmp", Bmp(5, 3, 24, 0, 0, 0, Smooth(5 * 3 + 1, 3, 1, 8)));
    // 4 pixels of 3 bytes make 12, already a multiple of 4, so the rows need no padding.
    seeds.emplace_back("24bit_4x4_top_down.bmp", Bmp(4, -4, 24, 0, 0, 0, Smooth(12, 4, 1, 9)));
    seeds.emplace_back("32bit_4x3.bmp", Bmp(4, 3, 32, 0, 0, 0, Smooth(4, 3, 4, 10)));

    // Run-length rows are bottom-up. Runs, a literal of odd length (padded to
    // an even byte count), a delta, ends of lines and the end of the picture.
    const Bytes rle8 = {3, 5,  0, 3, 21, 22, 23, 0,  2, 7, 0, 0,  // row 0
                        8, 1,  0, 0,                              // row 1
                        0, 2,  3, 1, 4,  9,  0,  0,               // delta to row 3, column 3
                        0, 4,  1, 2, 3,  4,  4,  10, 0, 0,        // row 4
                        2, 11, 0, 1};                             // row 5, end of picture
    // Compression 1 is BI_RLE8 and 2 is BI_RLE4; both need the 16-entry table for their indexes.
    seeds.emplace_back("rle8_8x6.bmp", Bmp(8, 6, 8, 1, 16, 16, rle8));
    // Same stream, with sizeImage set to the stream length in place of 0.
    seeds.emplace_back("rle8_8x6_size_image.bmp",
                       Bmp(8, 6, 8, 1, 16, 16, rle8, std::uint32_t(rle8.size())));
    // A run of four 1s, an end of line, then runs of two 2s and two 3s fill both rows with no
    // end-of-picture marker after them.
    seeds.emplace_back("rle8_4x2_no_end_marker.bmp",
                       Bmp(4, 2, 8, 1, 4, 4, {4, 1, 0, 0, 2, 2, 2, 3}));
    const Bytes rle4 = {5, 0x12, 0,    4,    0x34, 0x56, 0, 0,  // row 0
                        0, 5,    0x78, 0x9A, 0xB0, 0,    4, 0xCD,
                        0, 0,                                   // row 1: literal of 5, padded
                        0, 2,    2,    1,    6,    0xEF, 0, 0,  // delta to row 3, column 2
                        9, 0x11, 0,    1};                      // row 4, end of picture
    seeds.emplace_back("rle4_9x5.bmp", Bmp(9, 5, 4, 2, 16, 16, rle4));
    seeds.emplace_back("rle4_9x5_size_image.bmp",
                       Bmp(9, 5, 4, 2, 16, 0, rle4, std::uint32_t(rle4.size())));
    return seeds;
}

// --- PNG ---------------------------------------------------------------
Bytes Png(int width, int height, int colorType, int bitDepth, bool interlaced = false,
          int paletteSize = 0, std::vector<std::uint8_t> trns = {}) {
    PngFixture s;
    s.width = width;
    s.height = height;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.interlaced = interlaced;
    // Three pattern bytes make each palette entry; a size of 0 writes no palette.
    s.palette = Pattern(std::size_t(paletteSize) * 3, unsigned(paletteSize + 7));
    s.trns = std::move(trns);
    // Samples per pixel for each PNG colour type: 0 grey and 3 palette have one, 2 RGB three, 4
    // grey with alpha two, and 6 RGBA four.
    const int channels = colorType == 0 || colorType == 3 ? 1
                         : colorType == 2                 ? 3
                         : colorType == 4                 ? 2
                                                          : 4;
    // 8-bit non-palette rows get smooth data; the others get patterned data sized for two bytes a
    // sample, enough for 16 bits: 8 x 8 grey at 16 bits takes 128 bytes.
    if (bitDepth == 8 && colorType != 3)
        s.rows = Smooth(width, height, channels, unsigned(width + colorType));
    else
        s.rows = Pattern(std::size_t(width) * height * channels * 2, unsigned(height + bitDepth));
    return MakePng(s);
}

// Reads a big-endian 32-bit value, as PNG stores chunk lengths.
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Offset of the first chunk of this type, or the file's size.
std::size_t FindChunk(const Bytes& png, const char* type) {
    // Chunks start after the 8-byte signature and each occupies 12 bytes plus its data length.
    std::size_t at = 8;
    while (at + 8 <= png.size() && std::string(png.begin() + std::ptrdiff_t(at) + 4,
                                               png.begin() + std::ptrdiff_t(at) + 8) != type)
        at += 12 + Be32(png, at);
    // When the type is absent the offset is clamped to the file's size, so WithChunk then appends
    // at the end.
    return std::min(at, png.size());
}

Bytes Chunk(const char* type, const Bytes& data) {
    Bytes chunk;
    // The data length goes first, big-endian.
    for (int i = 3; i >= 0; --i) chunk.push_back(std::uint8_t(data.size() >> (8 * i)));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum skips the 4 length bytes and covers type and data.
    const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, uInt(chunk.size() - 4));
    for (int i = 3; i >= 0; --i) chunk.push_back(std::uint8_t(crc >> (8 * i)));
    return chunk;
}

// Puts a chunk in front of the first IDAT; the fixture writes tRNS only for
// palettes, and grey or colour keys reach other branches of the decoder.
Bytes WithChunk(Bytes png, const char* type, const Bytes& data) {
    const Bytes chunk = Chunk(type, data);
    // The new chunk sits in front of the first IDAT, where tRNS must come before the image data.
    png.insert(png.begin() + std::ptrdiff_t(FindChunk(png, "IDAT")), chunk.begin(), chunk.end());
    return png;
}

// Cuts the palette to its first `count` entries after writing: libpng will
// not write indexes past the palette, but files in the wild have them.
Bytes WithShortPalette(Bytes png, int count) {
    const std::size_t at = FindChunk(png, "PLTE");
    // The entries start 8 bytes into the chunk, past its length and type.
    const Bytes entries(png.begin() + std::ptrdiff_t(at) + 8,
                        png.begin() + std::ptrdiff_t(at) + 8 + count * 3);
    const Bytes chunk = Chunk("PLTE", entries);
    const auto first = png.begin() + std::ptrdiff_t(at);
    // The whole old chunk goes: a 256-entry palette takes 12 + 768 = 780 bytes, and a 40-entry one
    // takes 12 + 120 = 132 in its place.
    png.erase(first, first + std::ptrdiff_t(12 + Be32(png, at)));
    png.insert(png.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
    return png;
}

Seeds PngSeeds() {
    Seeds seeds;
    seeds.emplace_back("grey1_13x7.png", Png(13, 7, 0, 1));
    seeds.emplace_back("grey2_9x5.png", Png(9, 5, 0, 2));
    seeds.emplace_back("grey4_11x3.png", Png(11, 3, 0, 4));
    seeds.emplace_back("grey8_16x8.png", Png(16, 8, 0, 8));
    seeds.emplace_back("grey16_8x8.png", Png(8, 8, 0, 16));
    // A grey key is one 2-byte sample, here grey 40.
    seeds.emplace_back("grey8_8x4_trns.png", WithChunk(Png(8, 4, 0, 8), "tRNS", {0, 40}));
    seeds.emplace_back("grey_alpha8_8x8.png", Png(8, 8, 4, 8));
    seeds.emplace_back("grey_alpha16_4x4.png", Png(4, 4, 4, 16));
    seeds.emplace_back("rgb8_12x8.png", Png(12, 8, 2, 8));
    seeds.emplace_back("rgb16_6x6.png", Png(6, 6, 2, 16));
    // A colour key is three 2-byte samples: red 9, green 8, blue 7.
    seeds.emplace_back("rgb8_6x4_trns.png", WithChunk(Png(6, 4, 2, 8), "tRNS", {0, 9, 0, 8, 0, 7}));
    seeds.emplace_back("rgba8_16x8.png", Png(16, 8, 6, 8));
    seeds.emplace_back("rgba16_5x5.png", Png(5, 5, 6, 16));
    seeds.emplace_back("rgba8_1x1.png", Png(1, 1, 6, 8));
    seeds.emplace_back("palette1_17x3.png", Png(17, 3, 3, 1, false, 2));
    seeds.emplace_back("palette2_9x4.png", Png(9, 4, 3, 2, false, 4));
    seeds.emplace_back("palette4_10x10.png", Png(10, 10, 3, 4, false, 16));
    // Forty entries, and indexes up to 255: most lie past the palette.
    seeds.emplace_back("palette8_16x16_short_palette.png",
                       WithShortPalette(Png(16, 16, 3, 8, false, 256), 40));
    seeds.emplace_back("palette4_8x8_one_transparent.png",
                       Png(8, 8, 3, 4, false, 16, {255, 255, 0, 255}));
    seeds.emplace_back("palette8_8x8_alphas.png",
                       Png(8, 8, 3, 8, false, 256, {0, 64, 128, 255, 9}));
    seeds.emplace_back("rgba8_13x11_interlaced.png", Png(13, 11, 6, 8, true));
    seeds.emplace_back("palette4_9x9_interlaced.png", Png(9, 9, 3, 4, true, 16));
    seeds.emplace_back("grey16_7x7_interlaced.png", Png(7, 7, 0, 16, true));
    return seeds;
}

// --- JPEG --------------------------------------------------------------
Bytes Jpeg(int width, int height, int components, bool progressive, int quality = 75) {
    JpegFixture s;
    s.width = width;
    s.height = height;
    s.components = components;
    s.progressive = progressive;
    s.quality = quality;
    s.pixels = Smooth(width, height, components, unsigned(width * height + components));
    return MakeJpeg(s);
}

Seeds JpegSeeds() {
    Seeds seeds;
    seeds.emplace_back("grey_16x16.jpg", Jpeg(16, 16, 1, false));
    seeds.emplace_back("grey_24x20_progressive.jpg", Jpeg(24, 20, 1, true));
    seeds.emplace_back("colour_32x24.jpg", Jpeg(32, 24, 3, false));
    seeds.emplace_back("colour_17x13.jpg", Jpeg(17, 13, 3, false));
    seeds.emplace_back("colour_32x24_progressive.jpg", Jpeg(32, 24, 3, true));
    seeds.emplace_back("colour_40x8_quality30.jpg", Jpeg(40, 8, 3, false, 30));
    seeds.emplace_back("colour_1x1.jpg", Jpeg(1, 1, 3, false));
    seeds.emplace_back("cmyk_16x16.jpg", Jpeg(16, 16, 4, false));
    return seeds;
}

// --- LoadImageMemory: the first byte picks the extension ------------------
Bytes Prefixed(std::uint8_t which, const Bytes& file) {
    Bytes out{which};
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

Seeds LoadMemorySeeds(const Seeds& bmp, const Seeds& png, const Seeds& jpeg) {
    // A name that is not found ends the program, so renaming a seed above without updating this
    // list fails the run.
    auto find = [](const Seeds& seeds, const std::string& name) {
        for (const auto& [n, bytes] : seeds)
            if (n == name) return bytes;
        std::fprintf(stderr, "no seed %s\n", name.c_str());
        std::exit(1);
    };
    // Indexes into the extension table of FuzzLoadImageMemory.cpp.
    enum : std::uint8_t { kPng, kJpg, kBmp, kGif, kPngLower, kJpgLower, kNone, kPngInName };
    Seeds seeds;
    seeds.emplace_back("png_rgba8_16x8.bin", Prefixed(kPng, find(png, "rgba8_16x8.png")));
    seeds.emplace_back("png_palette_one_transparent.bin",
                       Prefixed(kPng, find(png, "palette4_8x8_one_transparent.png")));
    seeds.emplace_back("png_grey16_interlaced.bin",
                       Prefixed(kPngLower, find(png, "grey16_7x7_interlaced.png")));
    seeds.emplace_back("png_rgb8_trns.bin", Prefixed(kPngInName, find(png, "rgb8_6x4_trns.png")));
    seeds.emplace_back("png_grey_alpha8.bin", Prefixed(kPng, find(png, "grey_alpha8_8x8.png")));
    seeds.emplace_back("jpg_colour_17x13.bin", Prefixed(kJpg, find(jpeg, "colour_17x13.jpg")));
    seeds.emplace_back("jpg_grey_progressive.bin",
                       Prefixed(kJpgLower, find(jpeg, "grey_24x20_progressive.jpg")));
    seeds.emplace_back("jpg_colour_progressive.bin",
                       Prefixed(kJpg, find(jpeg, "colour_32x24_progressive.jpg")));
    seeds.emplace_back("jpg_cmyk.bin", Prefixed(kJpg, find(jpeg, "cmyk_16x16.jpg")));
    seeds.emplace_back("bmp_24bit.bin", Prefixed(kBmp, find(bmp, "24bit_5x3.bmp")));
    // The .GIF entry is not decodable, so this load must fail even though the bytes are a valid
    // PNG.
    seeds.emplace_back("gif_given_png.bin", Prefixed(kGif, find(png, "rgba8_1x1.png")));
    // An empty extension with JPEG bytes reaches the branch for names without an extension.
    seeds.emplace_back("no_extension_jpeg.bin", Prefixed(kNone, find(jpeg, "colour_1x1.jpg")));
    return seeds;
}

bool WriteSeeds(const fs::path& folder, const Seeds& seeds) {
    std::error_code error;
    // Emptying the folder first keeps seeds dropped from this program from lingering in the
    // corpus.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error) return false;
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed write stops here, leaving the remaining seeds unwritten.
        if (!out) return false;
    }
    std::printf("%zu seeds in %s\n", seeds.size(), folder.string().c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds SEED_FOLDER (tests/fuzz/seeds)\n");
        // Exit code 2 marks wrong usage, separate from the 1 for a failed write.
        return 2;
    }
    const fs::path root = argv[1];
    // Each set is built once; LoadMemorySeeds takes its files from these same sets.
    const Seeds bmp = BmpSeeds(), png = PngSeeds(), jpeg = JpegSeeds();
    // The && chain stops at the first folder that fails, so later folders are not written.
    const bool ok = WriteSeeds(root / "bmp", bmp) && WriteSeeds(root / "png", png) &&
                    WriteSeeds(root / "jpeg", jpeg) &&
                    WriteSeeds(root / "load_memory", LoadMemorySeeds(bmp, png, jpeg));
    if (!ok) std::fprintf(stderr, "could not write the seeds under %s\n", root.string().c_str());
    return ok ? 0 : 1;
}
