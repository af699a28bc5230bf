// Conversions against a plain model written here from the rules: unpack every
// pixel to 0xAABBGGRR, pick the nearest-neighbour source pixel, and pack it,
// with error diffusion along each row for palette targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "PixelConversion.h"
#include "TQImage2.h"

namespace {
// Reads pixel (x, y) as 0xAABBGGRR. An index with no colour table entry reads as 0, and the alpha
// byte stays 0 unless withAlpha is set on a 32-bit image.
std::uint32_t ModelPixel(const TQDIBBuffer& b, int x, int y, bool withAlpha) {
    const unsigned char* row = b.RowAddress(y);
    auto quad = [&](int i) -> std::uint32_t {
        if (i >= b.ColourCount()) return 0;
        const RGBQUAD& q = b.ColourTable()[i];
        return q.rgbRed | q.rgbGreen << 8 | q.rgbBlue << 16;
    };
    switch (b.BitCount()) {
        // One-bit rows hold the leftmost pixel in the top bit, so x = 3 reads bit 4 of byte 0.
        case 1: return quad((row[x / 8] >> (7 - x % 8)) & 1);
        case 2: return quad((row[x / 4] >> (6 - 2 * (x % 4))) & 3);
        // Even x takes the high nibble and odd x the low one.
        case 4: return quad(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
        case 8: return quad(row[x]);
        // Stored bytes are blue, green, red, so they are swapped to put red in the low byte.
        case 24: return row[3 * x + 2] | row[3 * x + 1] << 8 | row[3 * x] << 16;
        case 32:
            return row[4 * x + 2] | row[4 * x + 1] << 8 | row[4 * x] << 16 |
                   (withAlpha ? std::uint32_t(row[4 * x + 3]) << 24 : 0u);
    }
    return 0;
}

// The expected target rows, top first, rowBytes long.
std::vector<unsigned char> ModelConvert(const TQDIBBuffer& src, int w, int h, int bits,
                                        TQPalette* palette, std::int64_t transparent, bool alpha) {
    const int rowBytes = int(TQDIBBuffer::RowBytesFor(w, bits));
    std::vector<unsigned char> out(std::size_t(rowBytes) * h, 0);
    // This is the palette index that keyed pixels take, or -1 when there is no palette or it lacks
    // magenta; with -1 no pixel is keyed.
    const int magenta = palette ? palette->FindColour(MakeColour(255, 0, 255)) : -1;
    for (int j = 0; j < h; ++j) {
        // Nearest neighbour in 64-bit arithmetic so the product cannot overflow; halving a 4-wide
        // row reads source columns 0 and 2.
        const int sy = int(std::int64_t(j) * src.Rows() / h);
        unsigned char* row = &out[std::size_t(j) * rowBytes];
        // The carried error starts at zero on every row, so diffusion never crosses rows.
        int er = 0, eg = 0, eb = 0;
        for (int i = 0; i < w; ++i) {
            const int sx = int(std::int64_t(i) * src.Width() / w);
            const std::uint32_t v = ModelPixel(src, sx, sy, alpha);
            if (bits == 24) {
                row[3 * i] = v >> 16, row[3 * i + 1] = v >> 8, row[3 * i + 2] = v;
            } else if (bits == 32) {
                row[4 * i] = v >> 16, row[4 * i + 1] = v >> 8, row[4 * i + 2] = v;
                row[4 * i + 3] = alpha ? v >> 24 : 0;
            } else if (transparent >= 0 && (v & 0xFFFFFF) == transparent && magenta >= 0) {
                row[i] = std::uint8_t(magenta);
                er = eg = eb = 0;
            } else {
                // The carried error plus this pixel, clamped per channel to 0..255.
                er = std::clamp(er + int(v & 255), 0, 255);
                eg = std::clamp(eg + int((v >> 8) & 255), 0, 255);
                eb = std::clamp(eb + int((v >> 16) & 255), 0, 255);
                const int k =
                    palette->NearestTable()[(eb & 0xF8) << 7 | (eg & 0xF8) << 2 | er >> 3];
                row[i] = std::uint8_t(k);
                // What the chosen entry missed, which may be negative, carries on to the next
                // pixel in the row.
                er -= palette->Quads()[k].rgbRed;
                eg -= palette->Quads()[k].rgbGreen;
                eb -= palette->Quads()[k].rgbBlue;
            }
        }
    }
    return out;
}

void FillRandom(TQDIBBuffer& b, std::mt19937& random) {
    // This fills all imageSize bytes, including any row padding.
    for (int i = 0; i < b.imageSize; ++i) b.bits[i] = std::uint8_t(random());
}

TEST(PixelConversion, MatchesThePlainModelOnRandomImages) {
    // A fixed seed makes each failing round reproducible from the trace.
    std::mt19937 random(2024);
    TQPalette grey;
    grey.MakeGrey();
    for (int round = 0; round < 300; ++round) {
        const int sourceBits = std::vector<int>{1, 2, 4, 8, 24, 32}[random() % 6];
        const int targetBits = std::vector<int>{8, 24, 32}[random() % 3];
        // Widths are 1..37 and heights 1..9; unscaled rounds keep the source size.
        const int sw = 1 + int(random() % 37), sh = 1 + int(random() % 9);
        const bool scaled = random() % 2;
        const int tw = scaled ? 1 + int(random() % 41) : sw,
                  th = scaled ? 1 + int(random() % 11) : sh;
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": " << sourceBits << "->" << targetBits << " " << sw
                     << "x" << sh << "->" << tw << "x" << th);
        TQImage2 source;
        ASSERT_TRUE(source.Create(sw, sh, sourceBits, &grey));
        FillRandom(source, random);
        // Indexed sources get a random colour table, so the model must go through it rather than
        // use the index.
        if (sourceBits <= 8) {
            for (int i = 0; i < source.ColourCount(); ++i)
                source.ColourTable()[i] =
                    RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0};
        }
        // Only 32-bit sources can carry alpha, and about half of them do.
        source.SetHasAlpha(sourceBits == 32 && random() % 2);
        TQColour transparent = kNoColour;
        // About a third of rounds key magenta. For 24-bit sources, pixel (0, 0) is set to 255, 0,
        // 255 in blue, green, red order, and target pixel (0, 0) always samples it.
        if (random() % 3 == 0) {
            transparent = MakeColour(255, 0, 255);
            source.SetTransparentColour(transparent);
            if (source.BitCount() == 24)
                source.PixelAddress(0, 0)[0] = 255, source.PixelAddress(0, 0)[1] = 0,
                                       source.PixelAddress(0, 0)[2] = 255;
        }
        TQPalette palette = DefaultPalette();
        TQImage2 target;
        ASSERT_TRUE(target.ConvertTo(tw, th, targetBits, &source, &palette));
        // -1 tells the model there is no key, because its check needs transparent >= 0.
        const auto expected =
            ModelConvert(source, tw, th, targetBits, &palette,
                         transparent == kNoColour ? -1 : transparent, source.HasAlpha());
        ASSERT_EQ(target.Height(), th);  // top-down
        ASSERT_EQ(std::vector<unsigned char>(target.bits, target.bits + target.imageSize),
                  expected);
        EXPECT_EQ(target.HasTransparentColour(), transparent != kNoColour);
    }
}

TEST(PixelConversion, ExactCases) {
    TQPalette grey;
    grey.MakeGrey();
    // Pure grey onto the grey palette: index 128 and nothing carried on.
    TQImage2 flat;
    ASSERT_TRUE(flat.Create(4, 1, 24, nullptr));
    // 4 pixels of 3 bytes, each channel 128.
    std::memset(flat.bits, 128, 12);
    TQImage2 indexed;
    ASSERT_TRUE(indexed.ConvertTo(8, &flat, &grey));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(indexed.bits[x], 128);

    // 24 to 24 copies; halving keeps even pixels; doubling repeats.
    TQImage2 strip;
    ASSERT_TRUE(strip.Create(4, 1, 24, nullptr));
    // Pixel p starts at byte 3p, so pixel 1's first byte is 30 and pixel 2's is 60.
    for (int i = 0; i < 12; ++i) strip.bits[i] = std::uint8_t(i * 10);
    TQImage2 same;
    ASSERT_TRUE(same.ConvertTo(24, &strip, nullptr));
    EXPECT_EQ(0, std::memcmp(same.bits, strip.bits, 12));
    TQImage2 half;
    // Target i reads source i * 4 / 2, so target pixel 1 is source pixel 2.
    ASSERT_TRUE(half.ConvertTo(2, 1, 24, &strip, nullptr));
    EXPECT_EQ(half.bits[0], 0);
    EXPECT_EQ(half.bits[3], 60);  // source pixel 2
    TQImage2 twice;
    // Target i reads source i * 4 / 8: targets 0 and 1 read pixel 0, target 2 reads pixel 1.
    ASSERT_TRUE(twice.ConvertTo(8, 1, 24, &strip, nullptr));
    EXPECT_EQ(twice.bits[3], 0);   // pixel 1 repeats pixel 0
    EXPECT_EQ(twice.bits[6], 30);  // pixel 2 is source pixel 1

    // Alpha survives 32 to 32 only when the source says it is alpha.
    TQImage2 rgba;
    ASSERT_TRUE(rgba.Create(1, 1, 32, nullptr));
    // Byte 3 is the alpha of the single 32-bit pixel.
    rgba.bits[3] = 77;
    rgba.SetHasAlpha(true);
    TQImage2 keep;
    ASSERT_TRUE(keep.ConvertTo(32, &rgba, nullptr));
    EXPECT_EQ(keep.bits[3], 77);
    EXPECT_TRUE(keep.HasAlpha());
    rgba.SetHasAlpha(false);
    // The same target is converted into again; without the source's alpha flag the alpha byte
    // comes out 0.
    ASSERT_TRUE(keep.ConvertTo(32, &rgba, nullptr));
    EXPECT_EQ(keep.bits[3], 0);

    // The transparent colour takes magenta and stops the carried error.
    TQImage2 keyed;
    ASSERT_TRUE(keyed.Create(3, 1, 24, nullptr));
    // The middle pixel is magenta between two equal greys.
    const unsigned char px[] = {100, 100, 100, 255, 0, 255, 100, 100, 100};  // BGR
    std::memcpy(keyed.bits, px, 9);
    keyed.SetTransparentColour(MakeColour(255, 0, 255));
    TQImage2 out;
    ASSERT_TRUE(out.ConvertTo(8, &keyed, &DefaultPalette()));
    EXPECT_EQ(out.bits[1], kDefaultMagentaIndex);
    // The first grey's error is dropped at the magenta pixel, so the second grey starts from zero
    // error like the first and gets the same index.
    EXPECT_EQ(out.bits[2], out.bits[0]);  // starts afresh after the reset
    EXPECT_EQ(out.TransparentColour(), MakeColour(255, 0, 255));
}

TEST(PixelConversion, FourBitPixelsReadHighNibbleFirst) {
    TQImage2 img;
    TQPalette grey;
    grey.MakeGrey();
    ASSERT_TRUE(img.Create(2, 1, 4, &grey));
    // High nibble 3 is pixel 0 and low nibble 10 is pixel 1; on the grey palette index i reads as
    // (i, i, i).
    img.bits[0] = 0x3A;
    std::uint32_t values[2] = {};
    UnpackRow(img, 0, values, false);
    EXPECT_EQ(values[0], MakeColour(3, 3, 3));
    EXPECT_EQ(values[1], MakeColour(10, 10, 10));
}

TEST(ImageEffects, ComposeOverCheckerBlendsByAlpha) {
    TQImage2 src;
    ASSERT_TRUE(src.Create(12, 1, 32, nullptr));
    src.SetHasAlpha(true);
    for (int x = 0; x < 12; ++x) {
        unsigned char* p = src.PixelAddress(x, 0);
        // Red pixels, since byte 2 is red, with alpha 255 at x 0, 0 at x 1 and 100 elsewhere.
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = std::uint8_t(x == 0 ? 255 : x == 1 ? 0 : 100);
    }
    TQImage2 out;
    ASSERT_TRUE(out.ComposeOverChecker(24, 10, MakeColour(255, 255, 255), MakeColour(192, 192, 192),
                                       src, nullptr));
    EXPECT_EQ(out.PixelAddress(0, 0)[2], 255);  // opaque: the source
    EXPECT_EQ(out.PixelAddress(0, 0)[0], 0);
    EXPECT_EQ(out.PixelAddress(1, 0)[0], 255);  // clear: square A, white
    // The blue channel is ((255 - alpha) * square + alpha * source blue) / 255; source blue is 0,
    // so at alpha 100 over white it is 155.
    EXPECT_EQ(out.PixelAddress(2, 0)[0], (155 * 255 + 100 * 0) / 255);
    // 155 * 192 / 255 = 29760 / 255, which truncates to 116.
    EXPECT_EQ(out.PixelAddress(11, 0)[0], (155 * 192) / 255);  // second square, B
}

TEST(ImageEffects, TransparentColourToAlphaOnlyForAlphaImages) {
    TQImage2 img;
    ASSERT_TRUE(img.Create(2, 1, 32, nullptr));
    // The first pixel's bytes 3, 2, 1 are blue, green, red, so it matches MakeColour(1, 2, 3); the
    // second is black. Both have alpha 9.
    const unsigned char px[] = {3, 2, 1, 9, 0, 0, 0, 9};
    std::memcpy(img.bits, px, 8);
    img.TransparentColourToAlpha(MakeColour(1, 2, 3));
    EXPECT_EQ(img.bits[3], 9);  // no alpha flag: untouched
    img.SetHasAlpha(true);
    // With the flag set, the matching pixel's alpha becomes 0 and every other pixel's becomes 255.
    img.TransparentColourToAlpha(MakeColour(1, 2, 3));
    EXPECT_EQ(img.bits[3], 0);
    EXPECT_EQ(img.bits[7], 255);
}
}  // namespace
