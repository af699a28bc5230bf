// The dialog background's arithmetic: the colour ramp that recolours 8-bit
// textures in the dialog's scheme, the overlay blend and the tile positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DialogBackground.h"
#include "TQImage2.h"

namespace {
using background::RampStop;
using background::Tile;

// Red sits in the low byte, green in the next and blue in bits 16 to 23, so Rgb(1, 2, 3) is
// 0x030201; every expected colour in this file is built this way.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// Blue, green, red of pixel (x, y) of a 24-bit image, as a colour value.
std::uint32_t PixelOf(const TQImage2& image, int x, int y) {
    // A 24-bit row stores blue, green, red, three bytes per pixel, so pixel x starts at byte 3x of
    // its row and the bytes are read back in reverse.
    const unsigned char* p = image.RowAddress(y) + x * 3;
    return Rgb(p[2], p[1], p[0]);
}

// The result has one more length than there are stops: a flat run before the first stop, one run
// per gap, and a flat run after the last. Each expected boundary is the stop position times
// entries over 255, rounded down: 51 on 100 entries gives 20 and 204 gives 80, hence 20, 60, 20. A
// stop below the previous one gives a zero run, and the tail is counted from the highest boundary
// reached (256 - 200 = 56).
TEST(DialogBackground, RampSegmentLengths) {
    struct Case {
        const char* name;
        std::vector<RampStop> stops;
        std::int32_t entries;
        std::vector<std::int32_t> lengths;
    };
    const Case cases[] = {
        {"four scheme stops", {{0, 0}, {0, 85}, {0, 170}, {0, 255}}, 256, {0, 85, 85, 86, 0}},
        {"two stops at the ends", {{0, 0}, {0, 255}}, 256, {0, 256, 0}},
        {"stops inside leave flat ends", {{0, 51}, {0, 204}}, 100, {20, 60, 20}},
        {"a stop going backwards gives an empty segment", {{0, 200}, {0, 100}}, 256, {200, 0, 56}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(background::RampSegments(c.stops, c.entries), c.lengths) << c.name;
}

// The scheme ramp is 256 entries, with stops at 0, 85, 170 and 255, the same positions as the
// first case above.
TEST(DialogBackground, SchemeRampRunsThroughTheSchemeColours) {
    const ColorScheme s = PluginDialogColorScheme();
    const std::vector<std::uint32_t> ramp = background::SchemeRamp(s);
    ASSERT_EQ(ramp.size(), 256u);
    // Each segment starts on the stop before it and stops one step short of its own.
    EXPECT_EQ(ramp[0], s.darkShadow);
    EXPECT_EQ(ramp[85], s.shadow);
    EXPECT_EQ(ramp[170], s.face);
    // Entry 42 of the first run (m = 85, k = 42): (114*43 + 146*42) / 85 = 129, ...
    EXPECT_EQ(ramp[42], Rgb(129, 145, 148));
    // The last entry of the last run (m = 86, k = 85): (201 + 240*85) / 86 = 239, ...
    EXPECT_EQ(ramp[255], Rgb(239, 244, 245));
    // A flat first or last segment repeats its colour.
    EXPECT_EQ(background::ColourRamp({{Rgb(10, 20, 30), 128}}, 4),
              (std::vector<std::uint32_t>(4, Rgb(10, 20, 30))));
    // With no stops there is nothing to interpolate, so the ramp is empty whatever the entry
    // count.
    EXPECT_TRUE(background::ColourRamp({}, 256).empty());
}

// An 8-bit texture is recoloured through the scheme ramp, a 24-bit one is copied as it is, and any
// other depth fails.
TEST(DialogBackground, TexturesByDepth) {
    const ColorScheme s = PluginDialogColorScheme();
    TQPalette grey;
    grey.MakeGrey();

    TQImage2 indexed;
    ASSERT_TRUE(indexed.Create(3, 1, 8, &grey));
    unsigned char* row = indexed.RowAddress(0);
    // Indexes 0, 170 and 42 land on ramp entries that the previous test pins, so the same expected
    // colours apply.
    row[0] = 0, row[1] = 170, row[2] = 42;
    TQImage2 out;
    ASSERT_TRUE(background::BuildFromTexture(indexed, s, out));
    EXPECT_EQ(out.BitCount(), 24);
    // The index picks the ramp entry; the palette's own colours do not count.
    EXPECT_EQ(PixelOf(out, 0, 0), s.darkShadow);
    EXPECT_EQ(PixelOf(out, 1, 0), s.face);
    EXPECT_EQ(PixelOf(out, 2, 0), Rgb(129, 145, 148));

    TQImage2 rgb;
    ASSERT_TRUE(rgb.Create(2, 2, 24, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int b = 0; b < 6; ++b) rgb.RowAddress(y)[b] = static_cast<unsigned char>(10 * y + b);
    ASSERT_TRUE(background::BuildFromTexture(rgb, s, out));
    ASSERT_EQ(out.Width(), 2);
    ASSERT_EQ(out.Rows(), 2);
    // Only the 6 pixel bytes of each row are compared; a 2-pixel 24-bit row is padded to 8 bytes
    // and the padding is not part of the picture.
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.RowAddress(y)), 6),
                  std::string(reinterpret_cast<char*>(rgb.RowAddress(y)), 6));

    // Other depths leave what was built before.
    TQImage2 rgba;
    ASSERT_TRUE(rgba.Create(5, 5, 32, nullptr));
    EXPECT_FALSE(background::BuildFromTexture(rgba, s, out));
    // The failed 32-bit build left the 2-pixel-wide result of the 24-bit build in place.
    EXPECT_EQ(out.Width(), 2);
    TQImage2 empty;
    EXPECT_FALSE(background::BuildFromTexture(empty, s, out));
    EXPECT_EQ(out.Width(), 2);
}

// The overlay is 2 x 3 and the background 3 x 2, so only their 2 x 2 overlap is blended; overlay
// bytes are blue, green, red, alpha.
TEST(DialogBackground, OverlayBlendsOverTheCommonSize) {
    TQImage2 back;
    ASSERT_TRUE(back.Create(3, 2, 24, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int b = 0; b < 9; ++b) back.RowAddress(y)[b] = 100;
    TQImage2 overlay;  // 2 x 3: only the left 2 x 2 of the background is covered
    ASSERT_TRUE(overlay.Create(2, 3, 32, nullptr));
    overlay.SetHasAlpha(true);
    const unsigned char pixels[2][8] = {{255, 0, 200, 0, 255, 0, 200, 255},
                                        {255, 0, 200, 128, 0, 0, 0, 255}};
    for (int y = 0; y < 2; ++y)
        for (int b = 0; b < 8; ++b) overlay.RowAddress(y)[b] = pixels[y][b];
    background::BlendOverlay(back, overlay);
    // alpha 0 keeps, alpha 255 replaces, alpha 128: (128*v + 127*100) / 255.
    EXPECT_EQ(PixelOf(back, 0, 0), Rgb(100, 100, 100));
    EXPECT_EQ(PixelOf(back, 1, 0), Rgb(200, 0, 255));
    // Worked: red (25600 + 12700) / 255 = 150, green 12700 / 255 = 49, blue (32640 + 12700) / 255
    // = 177.
    EXPECT_EQ(PixelOf(back, 0, 1),
              Rgb((128 * 200 + 127 * 100) / 255, 127 * 100 / 255, (128 * 255 + 127 * 100) / 255));
    EXPECT_EQ(PixelOf(back, 1, 1), Rgb(0, 0, 0));
    // Column 2 lies outside the overlay's width, so both of its pixels keep the background value.
    EXPECT_EQ(PixelOf(back, 2, 0), Rgb(100, 100, 100));
    EXPECT_EQ(PixelOf(back, 2, 1), Rgb(100, 100, 100));
}

// The image grows to whole copies of its tile: a 5-wide request on a 2-wide texture gives 6, and 3
// x 7 on 2 x 3 gives 4 x 9; requests that already fit leave it unchanged.
TEST(DialogBackground, ATextureIsTiledToCoverALargerOverlay) {
    TQImage2 back;
    ASSERT_TRUE(back.Create(2, 3, 24, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            unsigned char* p = back.RowAddress(y) + x * 3;
            // Blue holds x and green holds y, so each output pixel shows which source pixel it was
            // copied from.
            p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = 9;
        }
    struct Case {
        const char* name;
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{"smaller: kept", 1, 2, 2, 3},
                 {"the same: kept", 2, 3, 2, 3},
                 {"wider: whole copies across", 5, 3, 6, 3},
                 {"taller and wider", 3, 7, 4, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, since TileToCover resizes the image it is given.
        TQImage2 image;
        ASSERT_TRUE(image.Create(2, 3, 24, nullptr));
        for (int y = 0; y < 3; ++y) std::memcpy(image.RowAddress(y), back.RowAddress(y), 6);
        ASSERT_TRUE(background::TileToCover(image, c.width, c.height));
        ASSERT_EQ(image.Width(), c.expectedWidth);
        ASSERT_EQ(image.Rows(), c.expectedHeight);
        for (int y = 0; y < image.Rows(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                EXPECT_EQ(PixelOf(image, x, y), PixelOf(back, x % 2, y % 3)) << x << "," << y;
    }
    TQImage2 paletted;
    ASSERT_TRUE(paletted.Create(2, 2, 8, nullptr));
    // An 8-bit image is refused and keeps its width of 2.
    EXPECT_FALSE(background::TileToCover(paletted, 4, 4));
    EXPECT_EQ(paletted.Width(), 2);
}

// Rectangles are left, top, right, bottom; tiles are 10 x 10 and come row by row, left to right,
// each clipped to the area.
TEST(DialogBackground, TilesCoverTheAreaFromTheOrigin) {
    struct Case {
        const char* name;
        TQRect area;
        std::int32_t ox, oy;
        std::vector<Tile> tiles;
    };
    // T builds the expected Tile from a destination rectangle and the source offset inside the
    // texture.
    auto T = [](TQRect d, std::int32_t sx, std::int32_t sy) { return Tile{d, sx, sy}; };
    // In the expected tiles, the first column starts at source x equal to -ox taken mod 10, placed
    // at the area's left edge: -23 gives 3, so that tile is 7 wide (5 to 12); +4 gives 6, so it is
    // 4 wide.
    const Case cases[] = {
        {"origin zero",
         {0, 0, 25, 15},
         0,
         0,
         {T({0, 0, 10, 10}, 0, 0), T({10, 0, 20, 10}, 0, 0), T({20, 0, 25, 10}, 0, 0),
          T({0, 10, 10, 15}, 0, 0), T({10, 10, 20, 15}, 0, 0), T({20, 10, 25, 15}, 0, 0)}},
        {"negative origin shifts the phase",
         {0, 0, 12, 10},
         -3,
         -4,
         {T({0, 0, 7, 6}, 3, 4), T({7, 0, 12, 6}, 0, 4), T({0, 6, 7, 10}, 3, 0),
          T({7, 6, 12, 10}, 0, 0)}},
        {"origin beyond one tile keeps its remainder",
         {5, 5, 15, 10},
         -23,
         0,
         {T({5, 5, 12, 10}, 3, 0), T({12, 5, 15, 10}, 0, 0)}},
        {"a positive origin still covers the area",
         {0, 0, 12, 5},
         4,
         0,
         {T({0, 0, 4, 5}, 6, 0), T({4, 0, 12, 5}, 0, 0)}},
        {"empty area", {4, 4, 4, 10}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<Tile> seen;
        background::ForEachTile(c.area, c.ox, c.oy, 10, 10,
                                [&](const Tile& t) { seen.push_back(t); });
        ASSERT_EQ(seen.size(), c.tiles.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].destination, c.tiles[i].destination) << c.name << " tile " << i;
            EXPECT_EQ(seen[i].sourceX, c.tiles[i].sourceX) << c.name << " tile " << i;
            EXPECT_EQ(seen[i].sourceY, c.tiles[i].sourceY) << c.name << " tile " << i;
        }
    }
    int calls = 0;
    // A texture of width 0 produces no tiles at all.
    background::ForEachTile({0, 0, 10, 10}, 0, 0, 0, 10, [&](const Tile&) { ++calls; });
    EXPECT_EQ(calls, 0) << "an image without width draws nothing";
}

}  // namespace
