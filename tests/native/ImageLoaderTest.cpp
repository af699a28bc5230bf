// Loaders, fed with files our fixtures write: what loads, what it loads as,
// and that every malformed file is refused without leaving anything behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "JpegGlue.h"
#include "PixelConversion.h"
#include "TQImage2.h"

namespace {
// Reads the pixel's first three bytes with the first lowest, so a blue, green, red pixel compares
// as 0xRRGGBB: 0x090807 means stored bytes 7, 8, 9.
std::uint32_t Bgr(const TQImage2& img, int x, int y) {
    const unsigned char* p = img.PixelAddress(x, y);
    return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16);
}

// The entry on BMP bytes in memory.
ImageResult DecodeBmpMemory(const Bytes& file, TQImage2& img) {
    // Naming the format sends these bytes to the BMP decoder alone; other formats' bytes then fail
    // its signature check.
    return DecodeImage(ImageRequest::FromMemory(file.data(), file.size(), ImageFormat::kBmp), img);
}

// ---------------------------------------------------------------- BMP

// An 8-bit run-length coded BMP of the given coded bytes, with an all-black table.
BmpFixture Rle8(int width, int height, Bytes coded) {
    BmpFixture f;
    f.width = width;
    f.height = height;
    f.bitCount = 8;
    f.compression = 1;
    // A full 256-entry table covers every index an 8-bit code can hold.
    f.colours.assign(256, 0);
    f.pixels = std::move(coded);
    return f;
}

TEST(BmpLoader, UncompressedFormatsLoadTopDown) {
    // 2 x 2, 24 bits, bottom-up: file rows are bottom first, padded to 8 bytes.
    BmpFixture s;
    // Each row is two 3-byte pixels in blue, green, red order, 6 bytes padded to the 4-byte
    // multiple 8.
    s.pixels = {1, 2, 3, 4,  5,  6,  0, 0,  // bottom row
                7, 8, 9, 10, 11, 12, 0, 0};
    const Bytes bottomUp = MakeBmp(s);
    TQImage2 img;
    ASSERT_TRUE(DecodeBmpMemory(bottomUp, img).Ok()) << LastImageError();
    EXPECT_EQ(img.Height(), 2);
    // The loader turns the rows around: image row 0 is the file's second row (7, 8, 9), and the
    // bottom-right pixel is the second pixel of the file's first row (4, 5, 6).
    EXPECT_EQ(Bgr(img, 0, 0), 0x090807u);  // the picture's top row first
    EXPECT_EQ(Bgr(img, 1, 1), 0x060504u);

    // A negative height marks the same rows as top-down, so the first file row (1, 2, 3) becomes
    // image row 0.
    s.height = -2;  // top-down file
    const Bytes topDown = MakeBmp(s);
    ASSERT_TRUE(DecodeBmpMemory(topDown, img).Ok());
    EXPECT_EQ(Bgr(img, 0, 0), 0x030201u);

    // 4 bits with a short colour table: the DIB gets all 16 entries.
    BmpFixture four;
    four.width = 3;
    four.height = 1;
    four.bitCount = 4;
    four.clrUsed = 2;
    four.colours = {0x000000, 0xFF0000};
    // Each byte packs two 4-bit indices, high nibble first: 0x10 is index 1 then 0; three pixels
    // take two bytes, padded to four.
    four.pixels = {0x10, 0x10, 0, 0};
    const Bytes fourBytes = MakeBmp(four);
    ASSERT_TRUE(DecodeBmpMemory(fourBytes, img).Ok());
    EXPECT_EQ(img.ColourCount(), 16);
    EXPECT_EQ(img.ColourTable()[1].rgbRed, 255);
    // The first pixel byte arrives unchanged, so indices stay packed two to a byte.
    EXPECT_EQ(img.bits[0], 0x10);
}

TEST(BmpLoader, SixteenBitAndBitFieldPicturesConvertToTheirColours) {
    // 16 bits, 5-5-5: pure red (0x7C00) and a grey (16, 16, 16 in 5 bits).
    BmpFixture five;
    five.width = 2;
    five.height = 1;
    five.bitCount = 16;
    // Pixels are little-endian words: 00 7C is 0x7C00, red 31 alone; 10 42 is 0x4210, 16 in each
    // 5-bit field.
    five.pixels = {0x00, 0x7C, 0x10, 0x42};
    Bytes file = MakeBmp(five);
    TQImage2 img;
    ASSERT_TRUE(DecodeBmpMemory(file, img).Ok()) << LastImageError();
    TQImage2 wide;
    // Comparing after conversion to 24 bits puts each channel in one byte.
    ASSERT_TRUE(wide.ConvertTo(24, &img, nullptr));
    EXPECT_EQ(Bgr(wide, 0, 0), 0xFF0000u);  // red only
    EXPECT_EQ(Bgr(wide, 1, 0), 0x838383u);  // 16 of 31 scaled to 255: 131

    // 32 bits with masks red 0xFF, green 0xFF00, blue 0xFF0000 (reversed order).
    BmpFixture fields;
    fields.width = 1;
    fields.height = 1;
    fields.bitCount = 32;
    fields.compression = 3;
    fields.colours = {0x000000FF, 0x0000FF00, 0x00FF0000};
    fields.pixels = {10, 20, 30, 0};  // red 10, green 20, blue 30
    file = MakeBmp(fields);
    ASSERT_TRUE(DecodeBmpMemory(file, img).Ok()) << LastImageError();
    ASSERT_TRUE(wide.ConvertTo(24, &img, nullptr));
    EXPECT_EQ(Bgr(wide, 0, 0), 0x0A141Eu);  // blue 30, green 20, red 10 in B G R bytes
    // A decode that succeeds leaves the last error empty.
    EXPECT_TRUE(LastImageError().empty());
}

TEST(BmpLoader, RunLengthRowsFillFromTheBottom) {
    // 8 bits, 4 x 3. Bottom row: run of 4 x 5. Next: a literal run of 3 then
    // end of row. Then end of picture: the top row stays 0.
    Bytes file = MakeBmp(Rle8(4, 3, {4, 5, 0, 0, 0, 3, 7, 8, 9, 0, 0, 0, 0, 1}));
    TQImage2 img;
    ASSERT_TRUE(DecodeBmpMemory(file, img).Ok()) << LastImageError();
    EXPECT_EQ(img.BitCount(), 8);
    // The decoded image carries compression 0: its rows are stored expanded.
    EXPECT_EQ(img.info->bmiHeader.biCompression, 0u);
    const unsigned char* top = img.RowAddress(0);
    const unsigned char* middle = img.RowAddress(1);
    const unsigned char* bottom = img.RowAddress(2);
    EXPECT_EQ(std::vector<int>(bottom, bottom + 4), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(std::vector<int>(middle, middle + 4), (std::vector<int>{7, 8, 9, 0}));
    EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{0, 0, 0, 0}));

    // 4 bits: a run alternates nibbles; a delta moves 1 right and 1 up; a run
    // reaching past the row's end loses what does not fit.
    BmpFixture four;
    four.width = 5;
    four.height = 2;
    four.bitCount = 4;
    four.compression = 2;
    four.colours.assign(16, 0);
    // (3, 0x12) writes 1, 2, 1 in the bottom row; (0, 2, 1, 1) is a delta from x 3 to x 4 one row
    // up; (2, 0x34) puts 3 at x 4 and drops 4 for x 5, past the width of 5; (0, 1) ends the
    // picture.
    four.pixels = {3, 0x12, 0, 2, 1, 1, 2, 0x34, 0, 1};
    file = MakeBmp(four);
    ASSERT_TRUE(DecodeBmpMemory(file, img).Ok()) << LastImageError();
    EXPECT_EQ(img.RowAddress(1)[0], 0x12);  // bottom row: 1 2 1 . .
    // x 2 holds 1 in the high nibble; the unwritten x 3 stays 0.
    EXPECT_EQ(img.RowAddress(1)[1], 0x10);
    EXPECT_EQ(img.RowAddress(0)[2], 0x30);  // top row: x 4 gets 3, x 5 is outside
}

// One refused file and the error kind its decode must report.
struct BadBmp {
    const char* name;
    ImageError error;
    BmpFixture fixture;
};

TEST(BmpLoader, MalformedHeadersAreRefused) {
    // Each case starts from the same fixture with 16 pixel bytes and changes only what its lambda
    // sets, so the listed error comes from that change.
    auto base = [] {
        BmpFixture s;
        s.pixels.assign(16, 0);
        return s;
    };
    std::vector<BadBmp> cases;
    // Each change is applied to a fresh base copy, so no case inherits another's edits.
    auto add = [&](const char* name, ImageError error, auto change) {
        BmpFixture s = base();
        change(s);
        cases.push_back({name, error, s});
    };
    using E = ImageError;
    add("unknown header size", E::kUnsupported, [](BmpFixture& s) { s.headerSize = 64; });
    // A 12-byte core header is refused at 32 bits and at width 0.
    add("core header at 32 bits", E::kUnsupported,
        [](BmpFixture& s) { s.headerSize = 12, s.bitCount = 32; });
    add("core header at 0 width", E::kUnsupported,
        [](BmpFixture& s) { s.headerSize = 12, s.width = 0; });
    // A core header has no colour count, so the table is sized from the pixel offset; moving that
    // offset 700 bytes on implies a table the file does not hold.
    add("core colour table past the end", E::kTruncated, [](BmpFixture& s) {
        s.headerSize = 12, s.bitCount = 8, s.colours.assign(4, 0), s.pixels.clear(),
        s.offBitsDelta = 700;
    });
    add("zero width", E::kUnsupported, [](BmpFixture& s) { s.width = 0; });
    add("negative width", E::kUnsupported, [](BmpFixture& s) { s.width = -2; });
    add("zero height", E::kUnsupported, [](BmpFixture& s) { s.height = 0; });
    // 2^30 on each side and 60000 × 60000, 3.6 billion pixels, are both over the limits.
    add("huge", E::kOverLimit, [](BmpFixture& s) { s.width = 1 << 30, s.height = 1 << 30; });
    add("product too large", E::kOverLimit,
        [](BmpFixture& s) { s.width = 60000, s.height = 60000; });
    add("odd bit count", E::kUnsupported, [](BmpFixture& s) { s.bitCount = 7; });
    // One bit allows only two colours, so a count of 3 is refused.
    add("more colours than bits", E::kUnsupported, [](BmpFixture& s) {
        s.bitCount = 1, s.clrUsed = 3, s.colours = {0, 0, 0};
    });
    // 256 table entries of 4 bytes with no pixels after them run past the file's end.
    add("colour table past the end", E::kTruncated,
        [](BmpFixture& s) { s.bitCount = 8, s.clrUsed = 256, s.pixels.clear(); });
    add("offset past the end", E::kTruncated, [](BmpFixture& s) { s.offBitsDelta = 1000; });
    // An offset moved 20 bytes back points into the headers: refused as unsupported, not as
    // truncated.
    add("offset into the header", E::kUnsupported, [](BmpFixture& s) { s.offBitsDelta = -20; });
    // Nine pixel bytes are fewer than the fixture's 16, so the rows end early.
    add("rows cut short", E::kTruncated, [](BmpFixture& s) { s.pixels.resize(9); });
    // A run-length file whose size field claims 5000 bytes of coded data is refused as truncated.
    add("RLE size past the end", E::kTruncated, [](BmpFixture& s) {
        s.bitCount = 8, s.compression = 1, s.colours.assign(256, 0), s.sizeImage = 5000;
    });
    // 8-bit run-length coding is refused at the fixture's 24 bits, and run-length rows are refused
    // when top-down.
    add("RLE8 at 24 bits", E::kUnsupported, [](BmpFixture& s) { s.compression = 1; });
    add("top-down RLE", E::kUnsupported, [](BmpFixture& s) {
        s.bitCount = 8, s.compression = 1, s.height = -2, s.colours.assign(256, 0);
    });
    add("unknown compression", E::kUnsupported, [](BmpFixture& s) { s.compression = 4; });
    // Each refusal must leave the image empty and set the last error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = MakeBmp(c.fixture);
        TQImage2 img;
        const ImageResult result = DecodeBmpMemory(file, img);
        EXPECT_EQ(result.error, c.error) << result.message;
        EXPECT_TRUE(img.IsEmpty());
        EXPECT_FALSE(LastImageError().empty());
    }
    TQImage2 img;
    // A 124-byte V5 header cut to the 14-byte file header plus 100 of its bytes must be refused as
    // truncated, with words naming the cut.
    BmpFixture v5 = base();
    v5.headerSize = 124;
    Bytes v5Cut = MakeBmp(v5);
    v5Cut.resize(14 + 100);
    EXPECT_EQ(DecodeBmpMemory(v5Cut, img).error, E::kTruncated);
    EXPECT_NE(LastImageError().find("cut short"), std::string::npos);
    // Without the BMP signature the file is refused as a bad signature, although byte 14 holds a
    // plausible header size of 40.
    const unsigned char notBmp[] = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0};
    EXPECT_EQ(DecodeBmpMemory(Bytes(notBmp, notBmp + sizeof notBmp), img).error, E::kBadSignature);
    // An empty buffer counts as truncated, not as a bad signature.
    EXPECT_EQ(DecodeBmpMemory(Bytes(), img).error, E::kTruncated);
}

// Pixel (x, y) as 0xAABBGGRR, alpha read only when the image has it.
std::uint32_t Unpacked(const TQImage2& img, int x, int y) {
    // UnpackRow fills one 32-bit value per pixel of row y; the cases below expect a zero top byte
    // when the image has no alpha.
    std::vector<std::uint32_t> row(std::size_t(img.Width()));
    UnpackRow(img, y, row.data(), img.HasAlpha());
    return row[std::size_t(x)];
}

TEST(BmpLoader, EveryInfoHeaderSizeLoads) {
    // 2 x 2 pictures: red, green on top; blue, white below. Files are bottom-up.
    constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
    // Table entries in file order 0x00RRGGBB: 0 red, 1 green, 2 blue, 3 white; the bottom file row
    // 2, 3 is blue and white, the top 0, 1 red and green, each padded to 4 bytes.
    auto indexed = [](std::uint32_t headerSize) {
        BmpFixture s;
        s.headerSize = headerSize;
        s.bitCount = 8;
        s.colours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // as stored: 0x00RRGGBB
        if (headerSize != 12) s.clrUsed = 4;  // a core header has no count: offBits tells
        s.pixels = {2, 3, 0, 0, 0, 1, 0, 0};
        return s;
    };
    // Builds a compression 3 fixture from the given bit count, masks and raw pixel bytes.
    auto bitFields = [](std::uint32_t headerSize, int bits, std::vector<std::uint32_t> masks,
                        Bytes pixels) {
        BmpFixture s;
        s.headerSize = headerSize;
        s.bitCount = std::uint16_t(bits);
        s.compression = 3;
        s.headerMasks = std::move(masks);
        s.pixels = std::move(pixels);
        return s;
    };
    BmpFixture core24;
    core24.headerSize = 12;
    // Blue, green, red bytes: the bottom row blue then white, the top red then green, each 6-byte
    // row padded to 8.
    core24.pixels = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    // Red, green and blue in reversed order, with alpha: bytes R G B A.
    const std::vector<std::uint32_t> reversedRgba = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
    // Under the reversed masks each pixel is R G B A: bottom blue (alpha 0) and white (64), top
    // red (128) and green (255).
    const Bytes rgba = {0, 0, 255, 0, 255, 255, 255, 64, 255, 0, 0, 128, 0, 255, 0, 255};
    BmpFixture v5Rgb;  // masks in the header but no bit fields: read as a 40-byte header is
    v5Rgb.headerSize = 124;
    v5Rgb.bitCount = 32;
    v5Rgb.headerMasks = reversedRgba;
    // Blue, green, red bytes, then a fourth byte of 9 that the expected colours ignore.
    v5Rgb.pixels = {255, 0, 0, 9, 255, 255, 255, 9, 0, 0, 255, 9, 0, 255, 0, 9};
    // In 5-6-5 the words are 0x001F blue, 0xFFFF white, 0xF800 red, 0x07E0 green. In 4-4-4-4
    // 0xFF00 is red with alpha 15 scaled to 255, 0x80F0 green with alpha 8 scaled to 0x88, and the
    // picture arrives at 32 bits. Alpha bytes all zero are reported as no alpha at all.
    struct Case {
        const char* name;
        BmpFixture fixture;
        int bits;
        bool alpha;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"core, 8 bits, short table", indexed(12), 8, false, kRed, kGreen, kBlue, kWhite},
        {"core, 24 bits", core24, 24, false, kRed, kGreen, kBlue, kWhite},
        {"40, 8 bits", indexed(40), 8, false, kRed, kGreen, kBlue, kWhite},
        {"56, 8 bits", indexed(56), 8, false, kRed, kGreen, kBlue, kWhite},
        {"V4, 8 bits", indexed(108), 8, false, kRed, kGreen, kBlue, kWhite},
        {"V5, 8 bits", indexed(124), 8, false, kRed, kGreen, kBlue, kWhite},
        {"V4, 5-6-5",
         bitFields(108, 16, {0xF800, 0x07E0, 0x001F, 0},
                   {0x1F, 0, 0xFF, 0xFF, 0, 0xF8, 0xE0, 0x07}),
         16, false, kRed, kGreen, kBlue, kWhite},
        {"52, reversed masks", bitFields(52, 32, {0xFF, 0xFF00, 0xFF0000}, rgba), 32, false, kRed,
         kGreen, kBlue, kWhite},
        {"V5, alpha mask", bitFields(124, 32, reversedRgba, rgba), 32, true, 0x800000FFu,
         0xFF00FF00, 0x00FF0000, 0x40FFFFFF},
        {"V5, 4-4-4-4 alpha",
         bitFields(124, 16, {0x0F00, 0x00F0, 0x000F, 0xF000},
                   {0x0F, 0x00, 0xFF, 0x0F, 0x00, 0xFF, 0xF0, 0x80}),
         32, true, 0xFF0000FF, 0x8800FF00, 0x00FF0000, 0x00FFFFFF},
        {"V5, alpha mask, all zero",
         bitFields(124, 32, reversedRgba,
                   Bytes{0, 0, 255, 0, 255, 255, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0}),
         32, false, kRed, kGreen, kBlue, kWhite},
        {"V5, no bit fields", v5Rgb, 32, false, kRed, kGreen, kBlue, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = MakeBmp(c.fixture);
        TQImage2 img;
        ASSERT_TRUE(DecodeBmpMemory(file, img).Ok()) << LastImageError();
        EXPECT_EQ(img.Width(), 2);
        EXPECT_EQ(img.Height(), 2);
        EXPECT_EQ(img.BitCount(), c.bits);
        EXPECT_EQ(img.HasAlpha(), c.alpha);
        // Every header size arrives as a 40-byte info header.
        EXPECT_EQ(img.info->bmiHeader.biSize, 40u);
        EXPECT_EQ(Unpacked(img, 0, 0), c.topLeft);
        EXPECT_EQ(Unpacked(img, 1, 0), c.topRight);
        EXPECT_EQ(Unpacked(img, 0, 1), c.bottomLeft);
        EXPECT_EQ(Unpacked(img, 1, 1), c.bottomRight);
    }
}

TEST(BmpLoader, RunsThatLeaveThePictureAreDropped) {
    // A run longer than the row, a delta far outside, a literal run claiming
    // more bytes than the file has.
    const Bytes file = MakeBmp(Rle8(2, 2, {255, 9, 0, 2, 200, 200, 3, 1, 0, 200, 1, 2}));
    TQImage2 img;
    ASSERT_TRUE(DecodeBmpMemory(file, img).Ok());
    EXPECT_EQ(img.RowAddress(1)[0], 9);
    EXPECT_EQ(img.RowAddress(1)[1], 9);
}

// ---------------------------------------------------------------- PNG

TEST(PngLoader, FormatsLoadAsTheirDibs) {
    struct Case {
        const char* name;
        PngFixture fixture;
        int bits;
        bool alpha;
        int transparentIndex;  // -1: none
    };
    PngFixture rgba;  // 2 x 2 RGBA
    rgba.rows = {10, 20, 30, 40, 50, 60, 70, 80, 1, 2, 3, 4, 5, 6, 7, 8};
    PngFixture rgb = rgba;
    rgb.colorType = 2;
    PngFixture grey = rgba;
    grey.colorType = 0;
    PngFixture greyAlpha = rgba;
    greyAlpha.colorType = 4;
    PngFixture palette1 = rgba;
    palette1.colorType = 3;
    // Three entries; tRNS leaves 0 and 2 opaque and 1 clear, so the picture loads as 8 bits with
    // index 1 transparent. Two entries not opaque, one half clear, or even all opaque each load as
    // 32 bits with alpha.
    palette1.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette1.trns = {255, 0, 255};
    palette1.rows = {0, 1, 2, 1};
    PngFixture palette2 = palette1;
    palette2.trns = {10, 0};
    PngFixture paletteOpaque = palette1;
    paletteOpaque.trns = {255, 255, 255};
    PngFixture paletteHalf = palette1;
    paletteHalf.trns = {255, 128};
    PngFixture deep = rgba;
    deep.bitDepth = 16;
    deep.rows = Pattern(16);
    PngFixture laced = rgba;
    // 9 is not a multiple of the 8-pixel interlace grid, so the passes cover partial blocks.
    laced.width = laced.height = 9;
    laced.interlaced = true;
    laced.rows = Pattern(9 * 9 * 4);
    PngFixture bits2 = grey;
    bits2.bitDepth = 2;
    bits2.rows = {0xE4, 0x1B};
    const Case cases[] = {
        {"RGBA", rgba, 32, true, -1},
        {"RGB", rgb, 24, false, -1},
        {"grey", grey, 8, false, -1},
        {"grey with alpha", greyAlpha, 32, true, -1},
        {"palette, one clear", palette1, 8, false, 1},
        {"palette, two clear", palette2, 32, true, -1},
        {"palette, tRNS all opaque", paletteOpaque, 32, true, -1},
        {"palette, one half clear", paletteHalf, 32, true, -1},
        {"16 bits", deep, 32, true, -1},
        {"interlaced", laced, 32, true, -1},
        {"2-bit grey", bits2, 8, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = MakePng(c.fixture);
        TQImage2 img;
        ASSERT_TRUE(DecodePng(file.data(), file.size(), img)) << LastImageError();
        EXPECT_EQ(img.Width(), c.fixture.width);
        EXPECT_EQ(img.Height(), c.fixture.height);
        EXPECT_EQ(img.BitCount(), c.bits);
        EXPECT_EQ(img.HasAlpha(), c.alpha);
        // The transparent colour is a palette index carrying kPaletteIndexFlag, or kNoColour when
        // there is none.
        EXPECT_EQ(img.TransparentColour(),
                  c.transparentIndex < 0 ? kNoColour : (kPaletteIndexFlag | c.transparentIndex));
    }
}

TEST(PngLoader, PixelsArriveBlueGreenRed) {
    PngFixture s;
    s.rows = {10, 20, 30, 40, 50, 60, 70, 80, 1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes file = MakePng(s);
    TQImage2 img;
    ASSERT_TRUE(DecodePng(file.data(), file.size(), img));
    // Pixel (1, 0) is R 50, G 60, B 70, A 80 in the file and arrives as 70, 60, 50, 80.
    const unsigned char* p = img.PixelAddress(1, 0);
    EXPECT_EQ(p[0], 70);
    EXPECT_EQ(p[1], 60);
    EXPECT_EQ(p[2], 50);
    EXPECT_EQ(p[3], 80);

    PngFixture ga;  // grey 9 alpha 200: grey copied into three channels
    ga.colorType = 4;
    ga.width = ga.height = 1;
    ga.rows = {9, 200};
    const Bytes gaFile = MakePng(ga);
    ASSERT_TRUE(DecodePng(gaFile.data(), gaFile.size(), img));
    EXPECT_EQ(Bgr(img, 0, 0), 0x090909u);
    // The fourth byte of the first pixel holds the 200 alpha.
    EXPECT_EQ(img.bits[3], 200);

    PngFixture bits2;  // 2-bit grey 3, 2, 1, 0 expands to 255, 170, 85, 0
    bits2.colorType = 0;
    bits2.bitDepth = 2;
    bits2.width = 4;
    bits2.height = 1;
    // 0xE4 is 11 10 01 00 as 2-bit pixels; each level times 85 spans 0 .. 255, and the table is a
    // grey ramp, so index 170 is grey 170.
    bits2.rows = {0xE4};
    const Bytes b2 = MakePng(bits2);
    ASSERT_TRUE(DecodePng(b2.data(), b2.size(), img));
    EXPECT_EQ(std::vector<int>(img.bits, img.bits + 4), (std::vector<int>{255, 170, 85, 0}));
    EXPECT_EQ(img.ColourTable()[170].rgbRed, 170);
}

TEST(PngLoader, PaletteAlphaKeepsItsLevels) {
    // Grey levels through a palette with tRNS: one entry half clear, or every
    // entry opaque. Either way each pixel keeps its exact level and alpha.
    PngFixture s;
    s.colorType = 3;
    // Entry 1 is grey 101 and entry 2 grey 203; pixels (1, 0) and (0, 1) pick 1 and 2.
    s.palette = {0, 0, 0, 101, 101, 101, 203, 203, 203};
    s.rows = {0, 1, 2, 1};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> trns;
        int alphaOfEntry1;
    } cases[] = {{"one half clear", {255, 128}, 128}, {"all opaque", {255, 255, 255}, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.trns = c.trns;
        const Bytes file = MakePng(s);
        TQImage2 img;
        ASSERT_TRUE(DecodePng(file.data(), file.size(), img)) << LastImageError();
        ASSERT_EQ(img.BitCount(), 32);
        // Alpha lives in the pixels, so no single transparent index is reported.
        EXPECT_FALSE(img.HasTransparentColour());
        const unsigned char* p = img.PixelAddress(1, 0);
        EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{101, 101, 101, c.alphaOfEntry1}));
        p = img.PixelAddress(0, 1);
        EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{203, 203, 203, 255}));
    }
}

TEST(PngLoader, DamagedFilesAreRefused) {
    PngFixture s;
    s.width = s.height = 32;
    s.rows = Pattern(32 * 32 * 4);
    const Bytes good = MakePng(s);
    TQImage2 img;
    // One byte short, halfway, 40 bytes, and the 8-byte signature alone: each cut must be refused
    // with the image left empty.
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t(40), std::size_t(8)}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(DecodePng(good.data(), cut, img));
        EXPECT_TRUE(img.IsEmpty());
    }
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0xFF;  // a CRC or the stream breaks
    EXPECT_FALSE(DecodePng(flipped.data(), flipped.size(), img));
    EXPECT_TRUE(img.IsEmpty());
    // A null buffer of size 0 is refused as well.
    EXPECT_FALSE(DecodePng(nullptr, 0, img));

    // A palette image without PLTE: drop the chunk and its 12 bytes of framing.
    PngFixture p;
    p.colorType = 3;
    p.palette = {1, 2, 3};
    p.rows = {0, 0, 0, 0};
    Bytes withPalette = MakePng(p);
    const std::string bytes(withPalette.begin(), withPalette.end());
    const auto at = bytes.find("PLTE");
    ASSERT_NE(at, std::string::npos);
    // Erases from the 4-byte length before "PLTE" through the type, the 3 data bytes and the
    // 4-byte CRC: 15 bytes.
    withPalette.erase(withPalette.begin() + long(at) - 4, withPalette.begin() + long(at) + 8 + 3);
    EXPECT_FALSE(DecodePng(withPalette.data(), withPalette.size(), img));
}

// --------------------------------------------------------------- JPEG

TEST(JpegLoader, ColourArrivesBlueGreenRedAndGreyAsEightBits) {
    JpegFixture red;
    red.pixels.clear();
    // 256 red pixels, 16 × 16; JPEG is lossy, so the checks below use ranges.
    for (int i = 0; i < 16 * 16; ++i) red.pixels.insert(red.pixels.end(), {250, 0, 0});
    Bytes file = MakeJpeg(red);
    TQImage2 img;
    ASSERT_TRUE(LoadImageMemory(file.data(), file.size(), ".jpg", img)) << LastImageError();
    EXPECT_EQ(img.BitCount(), 24);
    EXPECT_EQ(img.Height(), 16);
    const unsigned char* p = img.PixelAddress(5, 5);
    EXPECT_GT(p[2], 200);  // red in the third byte
    EXPECT_LT(p[0], 40);

    JpegFixture grey;
    grey.components = 1;
    grey.progressive = true;
    file = MakeJpeg(grey);
    ASSERT_TRUE(LoadImageMemory(file.data(), file.size(), ".JPG", img));
    EXPECT_EQ(img.BitCount(), 8);
    // A grey JPEG arrives as 8 bits with a grey ramp table.
    EXPECT_EQ(img.ColourTable()[99].rgbBlue, 99);
    EXPECT_NEAR(img.PixelAddress(3, 3)[0], 128, 2);
}

TEST(JpegLoader, PreparedBuffersMustFit) {
    JpegFixture s;
    const Bytes file = MakeJpeg(s);
    TQDIBBuffer fits;
    // The negative height asks for top-down rows, as in a DIB header.
    ASSERT_TRUE(fits.Create(16, -16, 8, nullptr));  // a grey copy of a colour JPEG
    EXPECT_TRUE(DecodeJpeg(file.data(), file.size(), fits));
    TQDIBBuffer wrong;
    ASSERT_TRUE(wrong.Create(15, -16, 24, nullptr));
    // A buffer one pixel too narrow, or at 32 bits, is refused.
    EXPECT_FALSE(DecodeJpeg(file.data(), file.size(), wrong));
    EXPECT_FALSE(wrong.IsEmpty());  // the caller's buffer is left as it was
    TQDIBBuffer deep;
    ASSERT_TRUE(deep.Create(16, -16, 32, nullptr));
    EXPECT_FALSE(DecodeJpeg(file.data(), file.size(), deep));
    // Only a JPEG is written in place: another format leaves the buffer be.
    const Bytes png = MakePng(PngFixture{});
    TQDIBBuffer prepared;
    ASSERT_TRUE(prepared.Create(2, -2, 24, nullptr));
    const BITMAPINFO* before = prepared.info;
    const ImageRequest request =
        ImageRequest::FromMemory(png.data(), png.size(), ImageFormat::kAny);
    // With kAny and a prepared buffer, PNG bytes are refused as unsupported and the buffer keeps
    // its header pointer.
    EXPECT_EQ(DecodeImage(request, prepared).error, ImageError::kUnsupported);
    EXPECT_EQ(prepared.info, before);
}

TEST(JpegLoader, TruncatedCmykAndGarbageAreRefused) {
    JpegFixture s;
    s.width = s.height = 64;
    s.pixels = Pattern(64 * 64 * 3);
    const Bytes good = MakeJpeg(s);
    TQImage2 img;
    EXPECT_TRUE(LoadImageMemory(good.data(), good.size(), ".JPG", img));
    // Cuts at two bytes short, halfway, 100 bytes and the 2-byte start marker alone: each must
    // leave the image empty.
    for (std::size_t cut : {good.size() - 2, good.size() / 2, std::size_t(100), std::size_t(2)}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(LoadImageMemory(good.data(), cut, ".JPG", img));
        EXPECT_TRUE(img.IsEmpty());
    }
    JpegFixture cmyk;
    cmyk.components = 4;
    const Bytes cmykFile = MakeJpeg(cmyk);
    EXPECT_FALSE(LoadImageMemory(cmykFile.data(), cmykFile.size(), ".JPG", img));
    EXPECT_NE(LastImageError().find("CMYK"), std::string::npos);
    // Pattern bytes, no JPEG at all, must be refused too.
    const Bytes noise = Pattern(500);
    EXPECT_FALSE(LoadImageMemory(noise.data(), noise.size(), ".JPG", img));
}

// -------------------------------------------------------- LoadImageFile

class ImageFiles : public ::testing::Test {
protected:
    // Writes under the test temp directory with a fixed prefix and records the path so TearDown
    // removes it after each test.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = testing::TempDir() + "velmora_" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        written_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& p : written_) std::remove(p.c_str());
    }
    std::vector<std::string> written_;
};

TEST_F(ImageFiles, ExtensionPicksTheDecoderAndTryAllFormatsFallsBack) {
    PngFixture png;
    png.rows = Pattern(16);
    const Bytes pngBytes = MakePng(png);
    const Bytes jpgBytes = MakeJpeg(JpegFixture{});
    BmpFixture bmp;
    bmp.pixels.assign(16, 1);
    const Bytes bmpBytes = MakeBmp(bmp);
    struct Case {
        const char* name;
        const Bytes* bytes;
        bool loadsStrict;
        bool loadsTrying;
    } cases[] = {
        {"a.png", &pngBytes, true, true},       {"b.PNG", &pngBytes, true, true},
        {"c.bmp", &bmpBytes, true, true},       {"d.JpG", &jpgBytes, true, true},
        {"png-as.bmp", &pngBytes, false, true}, {"e.jpeg", &jpgBytes, false, true},
        {"noext", &bmpBytes, false, true},      {"f.gif", &pngBytes, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, *c.bytes);
        TQImage2 img;
        // Transparency and alpha set beforehand must not stop either load.
        img.SetTransparentColour(5);
        img.SetHasAlpha(true);
        // The strict load (false) picks a decoder by extension alone: .png, .bmp and .jpg in any
        // letter case load; .jpeg, no extension, .gif and PNG bytes named .bmp fail and leave the
        // image empty. The trying load (true) falls back to the other formats and loads each.
        EXPECT_EQ(LoadImageFile(path, img, false), c.loadsStrict);
        EXPECT_EQ(img.IsEmpty(), !c.loadsStrict);
        EXPECT_EQ(LoadImageFile(path, img, true), c.loadsTrying);
        EXPECT_FALSE(img.IsEmpty());
    }
    TQImage2 img;
    // A missing file, and 300 pattern bytes named .png, fail even when every format is tried.
    EXPECT_FALSE(LoadImageFile(testing::TempDir() + "velmora_missing.png", img, true));
    const std::string junk = Write("junk.png", Pattern(300));
    EXPECT_FALSE(LoadImageFile(junk, img, true));
    EXPECT_TRUE(img.IsEmpty());
}

TEST_F(ImageFiles, FailureGivesTheReasonOfTheDecoderTheSignatureNames) {
    // A JPEG whose frame header claims 12-bit samples.
    Bytes deepJpeg = MakeJpeg(JpegFixture{});
    // Finds the first FF C0 frame marker; four bytes on, past its 2-byte length, is the sample
    // precision, set to 12.
    for (std::size_t i = 2; i + 4 < deepJpeg.size(); ++i)
        if (deepJpeg[i] == 0xFF && deepJpeg[i + 1] == 0xC0) {
            deepJpeg[i + 4] = 12;
            break;
        }
    // A PNG whose first IDAT byte is changed: libpng names the chunk and the fault.
    PngFixture png;
    png.rows = Pattern(16);
    Bytes badPng = MakePng(png);
    const std::string text(badPng.begin(), badPng.end());
    // The byte after the "IDAT" type is the chunk's first data byte.
    badPng[text.find("IDAT") + 4] ^= 0xFF;
    BmpFixture bmp;
    bmp.bitCount = 7;
    bmp.pixels.assign(16, 0);
    // The reason follows the decoder the content names, not the extension: deep.png gives the JPEG
    // reason, bad.bmp the PNG one, and BMP bytes in bad.jpg the BMP one.
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // how the text starts
    } cases[] = {
        {"deep.png", deepJpeg, "JPEG: libjpeg: Unsupported JPEG data precision 12"},
        {"deep.jpg", deepJpeg, "JPEG: libjpeg: Unsupported JPEG data precision 12"},
        {"bad.bmp", badPng, "PNG: libpng: IDAT: "},
        {"bad.jpg", MakeBmp(bmp), "BMP: unsupported bit count"},
        {"junk.png", Pattern(300), "neither a BMP, a JPEG nor a PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        TQImage2 img;
        EXPECT_FALSE(LoadImageFile(path, img, true));
        // rfind at 0 checks that the last error starts with the reason.
        EXPECT_EQ(LastImageError().rfind(c.reason, 0), 0u) << LastImageError();
    }
    TQImage2 img;
    // From memory the whole message is exact, with nothing after the library's words.
    EXPECT_FALSE(LoadImageMemory(deepJpeg.data(), deepJpeg.size(), ".jpg", img));
    EXPECT_EQ(LastImageError(), "JPEG: libjpeg: Unsupported JPEG data precision 12");
}

TEST_F(ImageFiles, LoadingResetsTransparencyAndAlpha) {
    BmpFixture bmp;
    bmp.bitCount = 32;
    bmp.pixels.assign(16, 0);
    const std::string path = Write("x.bmp", MakeBmp(bmp));
    TQImage2 img;
    img.SetTransparentColour(MakeColour(1, 2, 3));
    img.SetHasAlpha(true);
    // Loading the 32-bit BMP clears the transparent colour and the alpha flag set before.
    ASSERT_TRUE(LoadImageFile(path, img, false));
    EXPECT_FALSE(img.HasTransparentColour());
    EXPECT_FALSE(img.HasAlpha());
    const Bytes bytes = MakeBmp(bmp);
    EXPECT_FALSE(LoadImageMemory(bytes.data(), bytes.size(), ".BMP", img));  // BMP only from files
}

// ---------------------------------------------------- reduced JPEG decoding

TEST(JpegLoader, ReductionIsTheLargestThatStaysAtLeastTheFit) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        int fitWidth, fitHeight;
        int denominator;
    } cases[] = {
        {"no fit box", 4000, 3000, 0, 0, 1},
        {"picture smaller than the box", 100, 80, 200, 200, 1},
        {"just over twice the box", 401, 100, 200, 200, 2},
        {"exactly four times", 800, 600, 200, 150, 4},
        {"huge photo", 16000, 12000, 112, 127, 8},
        {"tall picture fits by height", 100, 1600, 200, 200, 8},
        {"one pixel short of a half", 399, 399, 200, 200, 1},
    };
    // The expected denominator is the largest of 1, 2, 4 and 8 whose reduced picture still covers
    // the picture scaled into the box: 401 / 2 = 200.5 reaches 200, 399 / 2 = 199.5 does not; 100
    // × 1600 fits 200 × 200 as 12.5 × 200, which 1600 / 8 still reaches. A 0 × 0 box means no
    // reduction.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JpegReductionFor(c.width, c.height, c.fitWidth, c.fitHeight), c.denominator);
    }
}

TEST_F(ImageFiles, FitLoadingDecodesReducedButNotBelowTheFit) {
    JpegFixture photo;
    photo.width = 203;
    photo.height = 64;
    photo.pixels.assign(std::size_t(photo.width) * photo.height * 3, 0);
    // Only the first byte of each triple is set: 220 red, green and blue 0.
    for (std::size_t i = 0; i < photo.pixels.size(); i += 3) photo.pixels[i] = 220;  // red
    const std::string jpg = Write("photo.jpg", MakeJpeg(photo));
    const std::string jpeg = Write("photo.jpeg", MakeJpeg(photo));
    PngFixture png;
    png.width = 64;
    png.height = 64;
    png.rows = Pattern(64 * 64 * 4);
    const std::string pngPath = Write("big.png", MakePng(png));
    // 203 × 64 fits 50 × 50 as 50 × 15.8; reducing by 4 gives 50.75 × 16, rounded up to 51; into
    // 25 × 25 by 8 gives 25.4 × 8, rounded up to 26. The 64 × 64 PNG keeps every 8th pixel for 8 ×
    // 8 and every 5th for 12 × 20, 64 / 5 rounded up being 13, while every 6th would give only 11.
    struct Case {
        const char* name;
        std::string path;
        int fitWidth, fitHeight;
        int width, height;
    } cases[] = {
        {"jpeg reduced by four, sides rounded up", jpg, 50, 50, 51, 16},
        {"jpeg by its content when the extension names none", jpeg, 25, 25, 26, 8},
        {"jpeg whole without a box", jpg, 0, 0, 203, 64},
        {"png keeps every 8th pixel", pngPath, 8, 8, 8, 8},
        {"png every 5th, rounded up, for a box the picture is not a multiple of", pngPath, 12, 20,
         13, 13},
        {"png whole without a box", pngPath, 0, 0, 64, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQImage2 img;
        const ImageReduction fit = ImageReduction::ToFit(c.fitWidth, c.fitHeight);
        ASSERT_TRUE(
            DecodeImage(ImageRequest::FromFile(c.path, ImageFormat::kAny).Reduced(fit), img).Ok());
        EXPECT_EQ(img.Width(), c.width);
        EXPECT_EQ(img.Rows(), c.height);
        // Reduced or whole, rows arrive top-down.
        EXPECT_TRUE(img.IsTopDown());
    }
    // The reduced picture keeps its colour: a blue, green, red pixel that is red.
    TQImage2 img;
    // FormatOfExtension names the JPEG decoder for .jpg, reaching the same reduced path.
    const ImageRequest byExtension = ImageRequest::FromFile(jpg, FormatOfExtension(jpg));
    ASSERT_TRUE(DecodeImage(byExtension.Reduced(ImageReduction::ToFit(25, 25)), img).Ok());
    // Row 3, pixel 10 at 3 bytes a pixel in blue, green, red order; lossy coding allows 6 either
    // way.
    const unsigned char* p = img.RowAddress(3) + 3 * 10;
    EXPECT_NEAR(p[2], 220, 6);
    EXPECT_NEAR(p[1], 0, 6);
    EXPECT_NEAR(p[0], 0, 6);
}

// ------------------------------------------------ the entry: kinds, limits

TEST(ImageEntry, FailuresComeWithTheirKindAndWords) {
    PngFixture png;
    png.width = png.height = 16;
    png.rows = Pattern(16 * 16 * 4);
    const Bytes goodPng = MakePng(png);
    Bytes badIdat = goodPng;
    const std::string text(badIdat.begin(), badIdat.end());
    badIdat[text.find("IDAT") + 4] ^= 0xFF;
    JpegFixture photo;
    photo.width = photo.height = 32;
    photo.pixels = Pattern(32 * 32 * 3);
    const Bytes goodJpeg = MakeJpeg(photo);
    Bytes deepJpeg = goodJpeg;  // the frame header claims 12-bit samples
    for (std::size_t i = 2; i + 4 < deepJpeg.size(); ++i)
        if (deepJpeg[i] == 0xFF && deepJpeg[i + 1] == 0xC0) {
            deepJpeg[i + 4] = 12;
            break;
        }
    JpegFixture cmyk;
    cmyk.components = 4;
    const Bytes cmykJpeg = MakeJpeg(cmyk);
    BmpFixture bmpFixture;
    bmpFixture.pixels.assign(16, 0);
    const Bytes bmp = MakeBmp(bmpFixture);
    // Copies the first n bytes.
    auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + long(n)); };
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        ImageError error;
        const char* libraryWords;  // how the library's own message starts; null: ours
    } cases[] = {
        {"PNG cut in its rows", cut(goodPng, goodPng.size() / 2), ImageFormat::kPng,
         ImageError::kTruncated, nullptr},
        {"JPEG cut in its rows", cut(goodJpeg, goodJpeg.size() / 2), ImageFormat::kJpeg,
         ImageError::kTruncated, nullptr},
        {"BMP cut in its headers", cut(bmp, 20), ImageFormat::kBmp, ImageError::kTruncated,
         nullptr},
        {"BMP asked of PNG bytes", goodPng, ImageFormat::kBmp, ImageError::kBadSignature, nullptr},
        {"JPEG asked of BMP bytes", bmp, ImageFormat::kJpeg, ImageError::kBadSignature, nullptr},
        {"PNG asked of JPEG bytes", goodJpeg, ImageFormat::kPng, ImageError::kBadSignature,
         nullptr},
        {"none of the formats", Pattern(300), ImageFormat::kAny, ImageError::kBadSignature,
         nullptr},
        {"no decoder asked", goodPng, ImageFormat::kUnknown, ImageError::kUnsupported, nullptr},
        {"CMYK JPEG", cmykJpeg, ImageFormat::kAny, ImageError::kUnsupported, nullptr},
        {"PNG with a damaged IDAT", badIdat, ImageFormat::kAny, ImageError::kLibrary, "IDAT: "},
        {"12-bit JPEG", deepJpeg, ImageFormat::kAny, ImageError::kLibrary,
         "Unsupported JPEG data precision 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQImage2 img;
        ASSERT_TRUE(img.Create(3, 3, 24, nullptr));  // a load empties what was there
        const ImageResult result =
            DecodeImage(ImageRequest::FromMemory(c.bytes.data(), c.bytes.size(), c.format), img);
        EXPECT_EQ(result.error, c.error) << result.message;
        EXPECT_TRUE(img.IsEmpty());
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(LastImageError(), result.message);
        // A library failure puts the library's words in libraryMessage and inside message; the
        // loader's own refusals leave libraryMessage empty.
        if (c.libraryWords) {
            EXPECT_EQ(result.libraryMessage.rfind(c.libraryWords, 0), 0u) << result.libraryMessage;
            EXPECT_NE(result.message.find(result.libraryMessage), std::string::npos);
        } else {
            EXPECT_TRUE(result.libraryMessage.empty()) << result.libraryMessage;
        }
    }
    TQImage2 img;
    const ImageResult missing = DecodeImage(
        ImageRequest::FromFile(testing::TempDir() + "velmora_missing.bmp", ImageFormat::kAny), img);
    // A missing file is an input/output failure; the good BMP decode after it clears the last
    // error.
    EXPECT_EQ(missing.error, ImageError::kInputOutput);
    ASSERT_TRUE(
        DecodeImage(ImageRequest::FromMemory(bmp.data(), bmp.size(), ImageFormat::kAny), img).Ok());
    EXPECT_TRUE(LastImageError().empty());
}

// Every step of the size computation checked before the next multiplies.
TEST(ImageLimitsTest, PictureSizeIsCheckedBeforeItIsMultiplied) {
    // With every limit at kOpen only the 64-bit arithmetic can refuse.
    constexpr std::int64_t kOpen = std::numeric_limits<std::int64_t>::max();
    const ImageLimits shipping;
    const ImageLimits open{kOpen, kOpen, kOpen, kOpen};
    constexpr std::int64_t kSide32 = std::numeric_limits<std::int32_t>::max();
    // Rows pad to 4 bytes: 1 pixel at 24 bits is 3 bytes, padded to 4; 13 at 1 bit need 2 bytes,
    // padded to 4, three rows 12; 5 at 4 bits need 20 bits, 3 bytes, padded to 4. 16384 sides at
    // 32 bits make 65536-byte rows and 2^30 bytes, which the shipping limits take; one row more
    // exceeds their pixels, and a limit one under 2^30 bytes refuses the same picture. 2^40
    // squared leaves 64 bits; 2^31 - 1 sides at 32 bits need over 2^63 bytes; one such row at 8
    // bits pads to 2^31.
    struct Case {
        const char* name;
        std::int64_t width, rows;
        int bitCount;
        ImageLimits limits;
        ImageError error;
        std::int64_t rowBytes, bytes;  // when kNone
    } cases[] = {
        {"1 x 1 at 24 bits: one padded row", 1, 1, 24, shipping, ImageError::kNone, 4, 4},
        {"13 x 3 at 1 bit", 13, 3, 1, shipping, ImageError::kNone, 4, 12},
        {"5 x 2 at 4 bits", 5, 2, 4, shipping, ImageError::kNone, 4, 8},
        {"the largest picture at 32 bits", 16384, 16384, 32, shipping, ImageError::kNone, 65536,
         std::int64_t(1) << 30},
        {"zero width", 0, 5, 8, shipping, ImageError::kUnsupported, 0, 0},
        {"negative rows", 5, -1, 8, shipping, ImageError::kUnsupported, 0, 0},
        {"7 bits a pixel", 5, 5, 7, shipping, ImageError::kUnsupported, 0, 0},
        {"a side over the limit", kMaxImageDimension + 1, 1, 8, shipping, ImageError::kOverLimit, 0,
         0},
        {"one row more than the pixels allow", 16384, 16385, 8, shipping, ImageError::kOverLimit, 0,
         0},
        {"one byte row too many",
         16384,
         16384,
         32,
         {kOpen, kOpen, (std::int64_t(1) << 30) - 1, kOpen},
         ImageError::kOverLimit,
         0,
         0},
        {"sides whose product leaves 64 bits", std::int64_t(1) << 40, std::int64_t(1) << 40, 32,
         open, ImageError::kOverLimit, 0, 0},
        {"the largest DIB sides: bytes past 2^63", kSide32, kSide32, 32, open,
         ImageError::kOverLimit, 0, 0},
        {"the widest DIB row under open limits", kSide32, 1, 8, open, ImageError::kNone,
         kSide32 + 1, kSide32 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSize size;
        EXPECT_EQ(CheckPictureSize(c.width, c.rows, c.bitCount, c.limits, &size), c.error);
        // Sizes are only checked when the size is accepted.
        if (c.error == ImageError::kNone) {
            EXPECT_EQ(size.rowBytes, c.rowBytes);
            EXPECT_EQ(size.bytes, c.bytes);
        }
    }
}

TEST(ImageEntry, LimitsLoweredForOneRequestRefuseThePicture) {
    // 40 x 30 pictures in each format: the shipping limits take them; each
    // limit lowered just below the picture refuses it, for that request only.
    constexpr int kWidth = 40, kHeight = 30;
    PngFixture png;
    png.width = kWidth;
    png.height = kHeight;
    png.rows = Pattern(kWidth * kHeight * 4);
    JpegFixture jpeg;
    jpeg.width = kWidth;
    jpeg.height = kHeight;
    jpeg.pixels = Pattern(kWidth * kHeight * 3);
    BmpFixture bmp;
    bmp.width = kWidth;
    bmp.height = kHeight;
    bmp.pixels = Pattern(kWidth * 3 * kHeight);  // 120 bytes a row: no padding
    const struct {
        const char* name;
        Bytes bytes;
        std::int64_t rowBytes;  // the picture's rows as decoded
    } pictures[] = {{"PNG", MakePng(png), kWidth * 4},
                    {"JPEG", MakeJpeg(jpeg), kWidth * 3},
                    {"BMP", MakeBmp(bmp), kWidth * 3}};
    for (const auto& p : pictures) {
        // Starts from the shipping limits and lowers one.
        auto lowered = [&](auto change) {
            ImageLimits limits;
            change(limits);
            return limits;
        };
        // Each limit sits one below the picture: side 39 under width 40, 1199 pixels under 1200,
        // bytes one under rowBytes × 30, encoded bytes one under the file's size.
        const struct {
            const char* name;
            ImageLimits limits;
        } cases[] = {
            {"side", lowered([](ImageLimits& l) { l.maxDimension = kWidth - 1; })},
            {"pixels", lowered([](ImageLimits& l) { l.maxPixels = kWidth * kHeight - 1; })},
            {"bytes", lowered([&](ImageLimits& l) { l.maxImageBytes = p.rowBytes * kHeight - 1; })},
            {"encoded bytes", lowered([&](ImageLimits& l) {
                 l.maxEncodedBytes = std::int64_t(p.bytes.size()) - 1;
             })},
        };
        const ImageRequest request =
            ImageRequest::FromMemory(p.bytes.data(), p.bytes.size(), ImageFormat::kAny);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            TQImage2 img;
            // A reduced decode still reads the whole picture: the same limits hold.
            for (const ImageReduction& r : {ImageReduction::Whole(), ImageReduction::ToFit(4, 4)}) {
                // request is const, so the lowered limits hold for this call only and the plain
                // decode below runs at the defaults.
                const ImageResult refused = DecodeImage(request.Limited(c.limits).Reduced(r), img);
                EXPECT_EQ(refused.error, ImageError::kOverLimit) << refused.message;
                EXPECT_TRUE(img.IsEmpty());
            }
            ASSERT_TRUE(DecodeImage(request, img).Ok()) << LastImageError();
            EXPECT_EQ(img.Width(), kWidth);
            // Exactly at the picture's size is within the limits.
            ImageLimits exact = c.limits;
            // Raising each limit by one sets the lowered one exactly at the picture's size, which
            // must pass: the limits are inclusive.
            ++exact.maxDimension, ++exact.maxPixels, ++exact.maxImageBytes, ++exact.maxEncodedBytes;
            EXPECT_TRUE(DecodeImage(request.Limited(exact), img).Ok()) << LastImageError();
        }
    }
}

TEST(ImageEntry, LoweredDefaultsReachTheNamedLoaders) {
    // How a program lowers the limits for all it loads (the fuzz programs do
    // at start-up): the named loaders take them as every new request does.
    PngFixture png;
    png.width = png.height = 20;
    png.rows = Pattern(20 * 20 * 4);
    const Bytes file = MakePng(png);
    // Saves the defaults on construction and puts them back in its destructor, so later tests see
    // the shipping limits even when a check here fails.
    struct Restore {
        ImageLimits saved = DefaultImageLimits();
        ~Restore() { SetDefaultImageLimits(saved); }
    } restore;
    ImageLimits lowered;
    lowered.maxPixels = 20 * 20 - 1;
    // Lowers the limits for everything loaded from now on; 399 pixels refuse this 400-pixel PNG.
    SetDefaultImageLimits(lowered);
    TQImage2 img;
    EXPECT_FALSE(DecodePng(file.data(), file.size(), img));
    EXPECT_EQ(LastImageError(), "PNG: larger than the image limits");
    // A new request starts from the current defaults.
    EXPECT_EQ(
        ImageRequest::FromMemory(file.data(), file.size(), ImageFormat::kPng).limits.maxPixels,
        lowered.maxPixels);
    // Back at the shipping defaults, the same file loads.
    SetDefaultImageLimits(ImageLimits{});
    EXPECT_TRUE(DecodePng(file.data(), file.size(), img));
}
}  // namespace
