// Thumbnails: the reduced decoding behind them must give what the whole
// decode stretched by ConvertTo gives (exactly for PNG and BMP, within the
// averaging of libjpeg's reduced scales for JPEG), and a file that cannot be
// read must show the unreadable marker, whatever the thumbnail held before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "TQImage2.h"
#include "Thumbnail.h"
#include "UnreadableMarker.h"

namespace {
// Smooth colour over the picture; `noise` adds a small per-pixel wobble so
// that picking the wrong pixel shows.
int Level(int x, int y, int channel, int width, int height, int noise = 0) {
    // Each channel ramps from 0 at one edge to 255 at the other: channel 0 across x, channel 1
    // down y, any other along x + y. The std::max keeps a one-pixel-wide or one-pixel-tall picture
    // from dividing by zero; for width 203, x = 202 gives 202 * 255 / 202 = 255.
    const int ramp = channel == 0   ? x * 255 / std::max(width - 1, 1)
                     : channel == 1 ? y * 255 / std::max(height - 1, 1)
                                    : (x + y) * 255 / std::max(width + height - 2, 1);
    // The offset is the top four bits of this hash (0 to 15), taken modulo 2 * noise + 1 and
    // lowered by noise; the clamp then keeps the sum in a byte. With noise 20 the modulus is 41,
    // so the offset lies between -20 and -5.
    const unsigned hash = unsigned(x * 7919 + y * 104729 + channel * 31) * 2654435761u;
    return std::clamp(ramp + (noise ? int(hash >> 28) % (2 * noise + 1) - noise : 0), 0, 255);
}

// Depths below 8 get a packed palette-index pattern. Depth 8 gets one Level byte per channel, so
// colour type 3 at depth 8 uses Level as the palette index.
Bytes PngOf(int width, int height, int colorType, int bitDepth = 8, bool interlaced = false) {
    PngFixture s;
    s.width = width;
    s.height = height;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.interlaced = interlaced;
    // Bytes per pixel at depth 8: RGB 3, RGBA 4, grey with alpha 2, grey and palette 1.
    const int channels = colorType == 2 ? 3 : colorType == 6 ? 4 : colorType == 4 ? 2 : 1;
    if (colorType == 3) {
        for (int i = 0; i < (1 << bitDepth); ++i)
            s.palette.insert(s.palette.end(), {std::uint8_t(i * 37), std::uint8_t(255 - i * 11),
                                               std::uint8_t(i * 90)});
        s.trns = {255, 0};  // entry 1 fully clear: kept as a transparent index
    }
    // Below depth 8, a row packs perByte pixels per byte, rounded up, and counts a single channel;
    // width 130 at 4 bits takes 65 bytes.
    const int perByte = 8 / bitDepth;
    const std::size_t rowBytes =
        bitDepth < 8 ? std::size_t((width + perByte - 1) / perByte) : std::size_t(width) * channels;
    s.rows.assign(rowBytes * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* row = s.rows.data() + rowBytes * std::size_t(y);
            if (bitDepth < 8) {
                // Indices change every 3 columns and every 2 rows. The leftmost pixel of a byte
                // takes its highest bits, so at 4 bits x = 1 shifts by 0 into the low nibble.
                const int index = (x / 3 + y / 2) % (1 << bitDepth);
                row[x / perByte] |= std::uint8_t(index << (8 - bitDepth * (x % perByte + 1)));
            } else {
                // Noise 20 makes neighbouring pixels differ, so a thumbnail that sampled the wrong
                // pixel fails tolerance 0.
                for (int c = 0; c < channels; ++c)
                    row[std::size_t(x) * channels + c] =
                        std::uint8_t(Level(x, y, c, width, height, 20));
            }
        }
    return MakePng(s);
}

// Uncompressed BMP rows, bottom-up unless `height` is negative.
Bytes BmpOf(int width, int height, int bitCount, std::uint32_t compression = 0,
            std::vector<std::uint32_t> headerMasks = {}) {
    BmpFixture s;
    s.width = width;
    s.height = height;
    s.bitCount = std::uint16_t(bitCount);
    s.compression = compression;
    if (!headerMasks.empty()) {
        s.headerSize = 124;
        s.headerMasks = std::move(headerMasks);
    }
    if (bitCount <= 8)
        for (int i = 0; i < (1 << bitCount); ++i)
            s.colours.push_back(std::uint32_t(i * 0x0B1D05 + 0x102030) & 0xFFFFFF);
    const int rows = std::abs(height);
    // Rows are padded to whole 4-byte words: width 211 at 24 bits gives (5064 + 31) / 32 * 4 = 636
    // bytes.
    const std::size_t rowBytes = std::size_t((width * bitCount + 31) / 32 * 4);
    s.pixels.assign(rowBytes * std::size_t(rows), 0);
    // Depths of 8 and more take their bytes from a seeded Pattern. Only width * bitCount / 8 bytes
    // per row are copied, so the row padding stays zero.
    const Bytes noise = Pattern(s.pixels.size(), 7);
    // r counts rows in file order, so it is the picture's top row only when height is negative.
    for (int r = 0; r < rows; ++r) {
        unsigned char* row = s.pixels.data() + rowBytes * std::size_t(r);
        if (bitCount < 8) {
            for (int x = 0; x < width; ++x) {
                // Indices step every 2 columns and shift by one per file row; as in PngOf, the
                // leftmost pixel of a byte takes its highest bits.
                const int index = (x / 2 + r) % (1 << bitCount);
                row[x * bitCount / 8] |=
                    std::uint8_t(index << (8 - bitCount * (x % (8 / bitCount) + 1)));
            }
        } else {
            std::copy_n(noise.begin() + std::ptrdiff_t(rowBytes * std::size_t(r)),
                        std::size_t(width * bitCount / 8), row);
        }
    }
    return MakeBmp(s);
}

// Run-length coded 8 bits: each row a run per 10 pixels, then end of row.
Bytes Rle8Of(int width, int height) {
    BmpFixture s;
    s.width = width;
    s.height = height;
    s.bitCount = 8;
    s.compression = 1;
    for (int i = 0; i < 256; ++i) s.colours.push_back(std::uint32_t(i * 0x010305) & 0xFFFFFF);
    for (int y = 0; y < height; ++y) {
        // Each run is a count (10, or what is left of the row) and a colour index; width 170 gives
        // 17 runs a row.
        for (int x = 0; x < width; x += 10)
            s.pixels.insert(s.pixels.end(), {std::uint8_t(std::min(10, width - x)),
                                             std::uint8_t((x + 3 * y) & 0xFF)});
        // The escape pair {0, 0} ends each line, and {0, 1}, written once after the last row, ends
        // the bitmap.
        s.pixels.insert(s.pixels.end(), {0, 0});
    }
    s.pixels.insert(s.pixels.end(), {0, 1});
    return MakeBmp(s);
}

Bytes JpegOf(int width, int height, int components, int noise) {
    JpegFixture s;
    s.width = width;
    s.height = height;
    s.components = components;
    s.quality = 90;
    s.pixels.resize(std::size_t(width) * height * components);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                s.pixels[i++] = std::uint8_t(Level(x, y, c, width, height, noise));
    return MakeJpeg(s);
}

class ThumbnailFiles : public ::testing::Test {
protected:
    // Every file goes under the test temporary directory with the same prefix, so a repeated name
    // overwrites the earlier file. An empty Bytes leaves a zero-length file because fwrite is
    // skipped. The path is recorded for TearDown once per call.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = testing::TempDir() + "velmora_thumb_" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        written_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& p : written_) std::remove(p.c_str());
    }
    std::vector<std::string> written_;
};

// The largest difference of any channel of any pixel.
int MaxDifference(const TQImage2& a, const TQImage2& b) {
    // Compares Width() * 3 bytes of each row, the colour bytes of a 24-bit row, so both images
    // must be 24 bits and b at least as large as a.
    int worst = 0;
    for (int y = 0; y < a.Rows(); ++y)
        for (int i = 0; i < a.Width() * 3; ++i)
            worst = std::max(worst, std::abs(int(a.RowAddress(y)[i]) - int(b.RowAddress(y)[i])));
    return worst;
}

TEST_F(ThumbnailFiles, ThumbnailIsTheWholeDecodeStretched) {
    // PNG and BMP keep exactly the pixels the stretch reads: tolerance 0. A
    // JPEG reduced by libjpeg averages blocks of 2 to 8 pixels where the
    // stretch picks one; on smooth pictures that differs by a few levels.
    // A JPEG too small on one axis for any reduction must match exactly.
    struct Case {
        const char* name;
        Bytes bytes;
        // The thumbnail's size, not the picture's; tolerance is the largest channel difference
        // MaxDifference may report.
        int width, height;
        int tolerance;
    } cases[] = {
        {"png rgb", PngOf(203, 131, 2), 49, 49, 0},
        {"png rgba", PngOf(150, 90, 6), 60, 60, 0},
        {"png grey", PngOf(300, 77, 0), 60, 60, 0},
        {"png grey with alpha", PngOf(121, 140, 4), 49, 49, 0},
        {"png palette, 4 bits, transparent index", PngOf(130, 70, 3, 4), 49, 49, 0},
        {"png palette, interlaced", PngOf(257, 199, 3, 8, true), 60, 60, 0},
        {"png rgb, interlaced", PngOf(200, 100, 2, 8, true), 49, 49, 0},
        {"png wide: only columns reduced", PngOf(400, 30, 2), 49, 49, 0},
        {"png smaller than the thumbnail", PngOf(20, 13, 2), 49, 49, 0},
        {"bmp 24, bottom-up", BmpOf(211, 97, 24), 49, 49, 0},
        {"bmp 24, top-down", BmpOf(97, -211, 24), 60, 60, 0},
        {"bmp 8, palette", BmpOf(150, -80, 8), 49, 49, 0},
        {"bmp 4", BmpOf(133, 67, 4), 60, 60, 0},
        {"bmp 1", BmpOf(131, 65, 1), 49, 49, 0},
        {"bmp 16", BmpOf(120, 70, 16), 49, 49, 0},
        {"bmp 32, alpha bit fields", BmpOf(99, 88, 32, 3, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), 49,
         49, 0},
        {"bmp run-length coded", Rle8Of(170, 90), 60, 60, 0},
        {"bmp smaller than the thumbnail", BmpOf(7, 5, 24), 60, 60, 0},
        {"jpeg colour, reduced by 8", JpegOf(1732, 1155, 3, 0), 60, 60, 6},
        {"jpeg grey, reduced by 4", JpegOf(300, 200, 1, 0), 49, 49, 6},
        {"jpeg panorama: short side allows no reduction", JpegOf(900, 100, 3, 20), 60, 60, 0},
        {"jpeg smaller than the thumbnail", JpegOf(30, 20, 3, 20), 49, 49, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same file, so each decode sees only its own bytes.
        const std::string path = Write("picture", c.bytes);
        TQImage2 whole, expected;
        ASSERT_TRUE(LoadImageFile(path, whole, true)) << LastImageError();
        ASSERT_TRUE(expected.ConvertTo(c.width, c.height, 24, &whole, nullptr));
        TQImage2 thumb;
        ASSERT_TRUE(thumb.Create(c.width, c.height, 24, nullptr));
        ASSERT_EQ(MakeThumbnail(path, c.width, c.height, thumb), ThumbnailResult::Made);
        EXPECT_LE(MaxDifference(thumb, expected), c.tolerance);
    }
}

TEST_F(ThumbnailFiles, ReducedLoadsKeepOnlyWhatTheirUseNeeds) {
    // Stretch: PNG and BMP come out at the thumbnail's size on each axis that
    // shrinks; JPEG at libjpeg's largest scale covering both axes. Fit (the
    // file preview): every k-th pixel, never smaller than the fitted picture.
    struct Case {
        const char* name;
        Bytes bytes;
        ImageReduction reduction;
        // JPEG 1732 x 1155 at scale 1/8 rounds up to 217 x 145, both still at least 60. 900 x 100
        // at 1/2 is 450 x 50, while 1/4 would leave 25 rows, under 49. Fitting 211 x 97 into 50 x
        // 50 with every 4th pixel gives 53 x 25; every 5th would give only 43 columns.
        int width, height, bitCount;
    } cases[] = {
        {"png stretch", PngOf(203, 131, 2), ImageReduction::ToStretch(49, 49), 49, 49, 24},
        {"png stretch, one axis", PngOf(400, 30, 0), ImageReduction::ToStretch(49, 49), 49, 30, 8},
        {"png stretch, interlaced", PngOf(257, 199, 3, 8, true), ImageReduction::ToStretch(60, 60),
         60, 60, 8},
        {"bmp stretch", BmpOf(211, 97, 4), ImageReduction::ToStretch(60, 60), 60, 60, 4},
        {"bmp stretch, run-length", Rle8Of(170, 90), ImageReduction::ToStretch(60, 60), 60, 60, 8},
        {"jpeg stretch by 8", JpegOf(1732, 1155, 3, 0), ImageReduction::ToStretch(60, 60), 217, 145,
         24},
        {"jpeg stretch limited by the short side", JpegOf(900, 100, 1, 0),
         ImageReduction::ToStretch(49, 49), 450, 50, 8},
        {"png fit: every 8th", PngOf(64, 64, 6), ImageReduction::ToFit(8, 8), 8, 8, 32},
        {"bmp fit: every 4th, rounded up", BmpOf(211, 97, 24), ImageReduction::ToFit(50, 50), 53,
         25, 24},
        {"bmp fit larger than the picture", BmpOf(21, 9, 8), ImageReduction::ToFit(50, 50), 21, 9,
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("reduced", c.bytes);
        TQImage2 img;
        const ImageRequest request =
            ImageRequest::FromFile(path, ImageFormat::kAny).Reduced(c.reduction);
        ASSERT_TRUE(DecodeImage(request, img).Ok()) << LastImageError();
        EXPECT_EQ(img.Width(), c.width);
        EXPECT_EQ(img.Rows(), c.height);
        // The source's depth is kept: an interlaced palette PNG stays at 8 bits and a 4-bit BMP at
        // 4.
        EXPECT_EQ(img.BitCount(), c.bitCount);
        // The bottom-up BMP cases must come out top-down as well.
        EXPECT_TRUE(img.IsTopDown());
    }
}

TEST_F(ThumbnailFiles, UnreadableFilesShowTheMarker) {
    Bytes cutPng = PngOf(100, 100, 2);
    // Keeping the first half leaves the signature and header but cuts off the end of the data.
    cutPng.resize(cutPng.size() / 2);
    Bytes cutJpeg = JpegOf(200, 100, 3, 20);
    cutJpeg.resize(cutJpeg.size() / 2);
    Bytes badBmp = BmpOf(50, 50, 24);
    // In MakeBmp's layout, byte 28 is the low byte of the bit count: 14 file-header bytes, then
    // header size, width and height at 4 bytes each, then planes at 2.
    badBmp[28] = 7;  // bit count 7
    const Bytes empty, junk = Pattern(3000);
    struct Case {
        const char* name;
        const Bytes* bytes;  // null: no file at all
    } cases[] = {
        {"missing file", nullptr},    {"zero bytes", &empty},
        {"not a picture", &junk},     {"png cut short", &cutPng},
        {"jpeg cut short", &cutJpeg}, {"bmp with a bad bit count", &badBmp},
    };
    // The reference marker, drawn once at the thumbnail's 49 x 60 and 24 bits, which every case
    // must match.
    TQImage2 marker;
    ASSERT_TRUE(marker.Create(49, 60, 24, nullptr));
    ASSERT_TRUE(DrawUnreadableMarker(marker));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every written case is named unreadable.png whatever its bytes hold, and the missing
        // case's path is never written.
        const std::string path = c.bytes ? Write("unreadable.png", *c.bytes)
                                         : testing::TempDir() + "velmora_thumb_absent.jpg";
        TQImage2 thumb;
        ASSERT_TRUE(thumb.Create(49, 60, 24, nullptr));
        std::fill_n(thumb.bits, thumb.imageSize, std::uint8_t(0x5A));  // left from before
        EXPECT_EQ(MakeThumbnail(path, 49, 60, thumb), ThumbnailResult::Unreadable);
        // A difference of 0 needs every colour byte overwritten, so a marker drawn over only part
        // of the stale 0x5A fill fails.
        EXPECT_EQ(MaxDifference(thumb, marker), 0);
    }

    // The marker's look: border, cross through the middle, grey between.
    auto colourAt = [&](int x, int y) {
        const unsigned char* p = marker.PixelAddress(x, y);
        return MakeColour(p[2], p[1], p[0]);
    };
    // The corner (0, 0) and the right edge (48, 30) are border, the centre (24, 30) is where the
    // diagonals cross, and (24, 5), near the top middle, lies between them.
    EXPECT_EQ(colourAt(0, 0), kUnreadableBorder);
    EXPECT_EQ(colourAt(48, 30), kUnreadableBorder);
    EXPECT_EQ(colourAt(24, 30), kUnreadableCross);
    EXPECT_EQ(colourAt(24, 5), kUnreadableBackground);
    // Rows 1 to 58 and columns 1 to 47 leave out the one-pixel border.
    for (int y = 1; y < 59; ++y) {  // each row crosses both diagonals
        int crossing = 0;
        for (int x = 1; x < 48; ++x) crossing += colourAt(x, y) == kUnreadableCross;
        EXPECT_GE(crossing, 2) << "row " << y;
    }

    // A thumbnail of the wrong size or depth is the caller's mistake: untouched.
    TQImage2 wrong;
    // The right width and height, but 32 bits instead of 24.
    ASSERT_TRUE(wrong.Create(49, 60, 32, nullptr));
    // written_.front() is the unreadable.png path, which the last case left holding the BMP with
    // the bad bit count.
    EXPECT_EQ(MakeThumbnail(written_.front(), 49, 60, wrong), ThumbnailResult::Unreadable);
    // Every byte still 0 means MakeThumbnail wrote nothing into it, not even the marker.
    EXPECT_EQ(*std::max_element(wrong.bits, wrong.bits + wrong.imageSize), 0);
}
}  // namespace
