// The buttons' faces, geometry and bitmaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFace.h"
#include "ButtonGeometry.h"
#include "ColorScheme.h"
#include "ImageLoader.h"
#include "TQImage2.h"

namespace {

// Pixels are passed as BGR bytes, three per pixel with blue first, which is why the rows below
// list r.b, r.g, r.r.
ButtonFacePixels Face(int width, int height, std::vector<std::uint8_t> bgr) {
    return ButtonFacePixels{width, height, std::move(bgr)};
}

}  // namespace

// A pixel whose channels are all within 8 of 255, 128 or 192 becomes the scheme's highlight,
// shadow or face. Any other pixel keeps its colour with red in the low byte, so 246,255,255 gives
// 0xFFFFF6 and black stays 0.
TEST(ButtonFace, NormalFaceMapsTheThreeGreys) {
    const ColorScheme scheme = PluginDialogColorScheme();
    struct Row {
        const char* name;
        std::uint8_t r, g, b;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {"near white", 250, 250, 250, scheme.highlight},
        {"near dark grey, channels apart", 120, 128, 135, scheme.shadow},
        {"light grey", 192, 192, 192, scheme.face},
        {"one channel off", 192, 100, 192, 0xC064C0},
        {"8 away is still near", 247, 255, 255, scheme.highlight},
        {"9 away is not", 246, 255, 255, 0xFFFFF6},
        {"black stays", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const ButtonFacePixels out = NormalButtonFace(Face(1, 1, {r.b, r.g, r.r}), scheme);
        EXPECT_EQ(out.At(0, 0), r.expected) << r.name;
    }
}

// The disabled face is one pixel larger each way, so 2 x 2 becomes 3 x 3. The dark pixel at (0,0)
// turns into shadow there and highlight at (1,1), and the rest is face. Too few bytes for the
// size, or an empty face, gives width 0.
TEST(ButtonFace, DisabledFaceEmbossesDarkStrokes) {
    ColorScheme s;
    s.face = 1;
    s.highlight = 2;
    s.shadow = 3;
    // 2 x 2: a black pixel at the top left, the rest light grey.
    const ButtonFacePixels out =
        DisabledButtonFace(Face(2, 2, {0, 0, 0, 192, 192, 192, 192, 192, 192, 192, 192, 192}), s);
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 3);
    const std::uint32_t expected[3][3] = {{3, 1, 1}, {1, 2, 1}, {1, 1, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(out.At(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(DisabledButtonFace(Face(2, 2, {0, 0, 0}), s).width, 0) << "bytes short of the size";
    EXPECT_EQ(NormalButtonFace(ButtonFacePixels{}, s).width, 0);
}

// The values in the table map as follows: 0 and 12 draw push buttons, 1 a default push button, 3
// and 6 check boxes, 9 a radio button, 7 a group box, and 8 and 11 nothing. Bit 0x1000 turns check
// boxes and radio buttons into push buttons, and the high bits in 0x50010000 leave the low value
// to decide.
TEST(ButtonGeometry, DrawingByStyle) {
    struct Row {
        std::uint32_t style;
        ButtonDrawing drawing;
    };
    const Row rows[] = {
        {0, ButtonDrawing::PushButton},
        {1, ButtonDrawing::DefaultPushButton},
        {3, ButtonDrawing::CheckBox},
        {3 | 0x1000, ButtonDrawing::PushButton},
        {6, ButtonDrawing::CheckBox},
        {9, ButtonDrawing::RadioButton},
        {9 | 0x1000, ButtonDrawing::PushButton},
        {7, ButtonDrawing::GroupBox},
        {8, ButtonDrawing::None},
        {11, ButtonDrawing::None},
        {12, ButtonDrawing::PushButton},
        {0x50010000 | 1, ButtonDrawing::DefaultPushButton},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ButtonDrawingFor(r.style), r.drawing) << std::hex << r.style;
}

// The content area is the client inset by 2. The first flag insets it by 3 instead, and the second
// flag shifts the 2-pixel inset down and right by 1. A 16 x 16 bitmap centred in the 18 x 18
// content starts at 3. Its first flag moves the top-left out by 1, and its second flag shifts the
// whole bitmap by 1.
TEST(ButtonGeometry, ContentAndBitmap) {
    const TQRect client{0, 0, 22, 22};
    EXPECT_EQ(PushButtonContent(client, false, false), (TQRect{2, 2, 20, 20}));
    EXPECT_EQ(PushButtonContent(client, true, false), (TQRect{3, 3, 19, 19}));
    EXPECT_EQ(PushButtonContent(client, false, true), (TQRect{3, 3, 21, 21}));
    const TQRect content = PushButtonContent(client, false, false);
    EXPECT_EQ(BitmapPlacement(content, 16, 16, false, false), (TQRect{3, 3, 19, 19}));
    EXPECT_EQ(BitmapPlacement(content, 16, 16, true, false), (TQRect{2, 2, 19, 19}));
    EXPECT_EQ(BitmapPlacement(content, 16, 16, false, true), (TQRect{4, 4, 20, 20}));
}

// The square is 13 x 13, and the caption starts 3 pixels after it at 16. Bit 0x20 puts the square
// at the right (87 to 100) and ends the caption 3 pixels before it, at 84. Bit 0x400 aligns to the
// top, 0x800 to the bottom, and both together centre it: (21 - 13) / 2 = 4.
TEST(ButtonGeometry, CheckBoxLayout) {
    const TQRect client{0, 0, 100, 21};
    struct Row {
        const char* name;
        std::uint32_t style;
        TQRect square;
        int captionLeft, captionRight;
    };
    const Row rows[] = {
        {"left, centred", 3, {0, 4, 13, 17}, 16, 100},
        {"left text: square at the right", 3 | 0x20, {87, 4, 100, 17}, 0, 84},
        {"top", 3 | 0x400, {0, 0, 13, 13}, 16, 100},
        {"bottom", 3 | 0x800, {0, 8, 13, 21}, 16, 100},
        {"both vertical bits: centred", 3 | 0xC00, {0, 4, 13, 17}, 16, 100},
    };
    for (const Row& r : rows) {
        const CheckBoxLayout l = CheckBoxLayoutFor(client, r.style);
        EXPECT_EQ(l.square, r.square) << r.name;
        EXPECT_EQ(l.caption.left, r.captionLeft) << r.name;
        EXPECT_EQ(l.caption.right, r.captionRight) << r.name;
    }
    // With the square at the right of a 10-wide client, the caption width is still not negative.
    EXPECT_FALSE(CheckBoxLayoutFor({0, 0, 10, 13}, 0x20).caption.Width() < 0);
}

TEST(ButtonGeometry, CheckMark) {
    // 11 x 11 inside a 13 x 13 square: runs of 5, the long stroke down from
    // the top right to column 4, the short one back up to column 0.
    const std::vector<TQRect> runs = CheckMarkRuns({0, 0, 11, 11});
    std::vector<int> tops;
    for (const TQRect& r : runs) {
        EXPECT_EQ(r.Height(), 5);
        EXPECT_EQ(r.Width(), 1);
        EXPECT_LE(r.bottom, 11);
        tops.push_back(r.top);
    }
    // There is one run per column: the tops rise from 0 at column 10 to 6 at column 4 and fall
    // back to 2 at column 0.
    EXPECT_EQ(tops, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2}));
    EXPECT_EQ(runs.front().left, 10);
    EXPECT_EQ(runs.back().left, 0);
    // A box only 2 high, or an inverted one, gives no runs.
    EXPECT_TRUE(CheckMarkRuns({0, 0, 11, 2}).empty());
    EXPECT_TRUE(CheckMarkRuns({5, 5, 0, 20}).empty());
}

// The flag picks the default horizontal alignment, centre for true and start otherwise. Bits
// 0x100, 0x200 and 0x300 force start, end and centre. Vertically, 0x400 gives start, 0x800 gives
// end and the default is centre; 0x2000 turns on word wrap.
TEST(ButtonGeometry, CaptionFormat) {
    EXPECT_EQ(CaptionFormatFor(0, true).horizontal, CaptionAlign::Centre);
    EXPECT_EQ(CaptionFormatFor(0, false).horizontal, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x200, true).horizontal, CaptionAlign::End);
    EXPECT_EQ(CaptionFormatFor(0x100, true).horizontal, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x300, false).horizontal, CaptionAlign::Centre);
    EXPECT_EQ(CaptionFormatFor(0x400, false).vertical, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x800, false).vertical, CaptionAlign::End);
    EXPECT_EQ(CaptionFormatFor(0, false).vertical, CaptionAlign::Centre);
    EXPECT_TRUE(CaptionFormatFor(0x2000, false).wordWrap);
    EXPECT_FALSE(CaptionFormatFor(0, false).wordWrap);
}

// Every button face is drawn 16 x 16, 24 x 24 and 32 x 32 (for 100, 150 and
// 200 % display scaling), each in the four greys that the bitmap button
// recolours (255, 192, 128) or keeps (0); any other colour would show
// unchanged whatever the colour scheme.
TEST(ButtonBitmaps, SizeAndGreys) {
    const char* const names[] = {
        "ZoomIn",
        "ZoomOut",
        "Locator",
        "MoveLeft",
        "MoveRight",
        "MoveUp",
        "MoveDown",
        "RotateLeft",
        "RotateRight",
        "BlendZoomIn",
        "BlendZoomOut",
        "SquashHorizontally",
        "SpreadHorizontally",
        "SquashVertically",
        "SpreadVertically",
        "ResetBlend",
        "ToggleNavigation",
        "GradientLinear",
        "GradientRadial",
        "HandleAdd",
        "HandleRemove",
        "GradientReverse",
    };
    const struct {
        const char* suffix;
        int side;
    } sizes[] = {{"", 16}, {"@150", 24}, {"@200", 32}};
    // Every name is loaded at each of the three sizes, with the suffix added to the file name.
    for (const auto& size : sizes)
        for (const char* name : names) {
            const std::string face = std::string(name) + size.suffix;
            const std::string path = std::string(VELMORA_BUTTON_BITMAPS) + "/" + face + ".bmp";
            const int side = size.side;
            TQImage2 image;
            ASSERT_TRUE(LoadBmpFile(path, image)) << path << ": " << LastImageError();
            ASSERT_EQ(image.Width(), side) << face;
            ASSERT_EQ(image.Rows(), side) << face;
            ASSERT_EQ(image.BitCount(), 24) << face;
            int glyph = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const unsigned char* p = image.PixelAddress(x, y);
                    // Each pixel must be a grey with B == G == R, at one of the four levels.
                    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << face << " " << x << "," << y;
                    EXPECT_TRUE(p[0] == 0 || p[0] == 128 || p[0] == 192 || p[0] == 255)
                        << face << " " << x << "," << y << " grey " << int(p[0]);
                    // Pixels other than the face grey 192 count as glyph, and a 16-pixel face
                    // needs more than 8 of them.
                    glyph += p[0] != 192;
                }
            EXPECT_GT(glyph, side / 2) << face << " draws something";
            // Its disabled look must still show the glyph.
            ButtonFacePixels pixels{side, side, {}};
            // Rows are copied from their own start addresses, side * 3 bytes each, so any row
            // padding in the image is left out.
            for (int y = 0; y < side; ++y)
                pixels.bgr.insert(pixels.bgr.end(), image.PixelAddress(0, y),
                                  image.PixelAddress(0, y) + side * 3);
            const ColorScheme scheme = PluginDialogColorScheme();
            const ButtonFacePixels disabled = DisabledButtonFace(pixels, scheme);
            // The embossed disabled face must show more than side / 2 pixels in the scheme's
            // shadow colour.
            int shadow = 0;
            for (int y = 0; y < disabled.height; ++y)
                for (int x = 0; x < disabled.width; ++x)
                    shadow += disabled.At(x, y) == scheme.shadow;
            EXPECT_GT(shadow, side / 2) << face << " disabled";
        }
}
